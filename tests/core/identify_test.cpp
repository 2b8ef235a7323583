// The identification by probability on a small matrix whose cells the
// tests fix (identify_fixture): the worked cases of the bench reviews, the
// "?" that is never a discriminator, the order of recording, the cost tier
// and the fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/lab_tests.h"
#include "data/lines.h"
#include "data/read_data.h"
#include "ident/explain.h"
#include "ident/evaluate.h"
#include "ident/identify.h"
#include "support/fixture_matrix.h"

using namespace velmoran;

namespace {

using velmoran::testing::FixtureMatrix;

// The fixture is loaded on the first call and kept for the rest of the run, so the tests share one
// read-only copy. The helpers below hand out pointers and indexes into it, which stay valid
// because nothing reloads or changes it.
const FixtureMatrix& matrix()
{
    static const FixtureMatrix loaded = velmoran::testing::loadFixtureMatrix(VELMORAN_IDENTIFY_FIXTURE);
    return loaded;
}

// Finds a row by its trimmed name, so padding around the stored name does not matter. The first
// match wins, and an unknown name gives a null pointer that the caller has to check.
const TInfection* infectionNamed(std::string_view name)
{
    // The loop variable has to be a reference: the address returned below must be that of the row
    // in the matrix, not of a copy that dies with the loop.
    for (const TInfection& row : matrix().infections) {
        if (trimmed(row.Name) == name)
            return &row;
    }
    return nullptr;
}

// The index returned is a position in the matrix's list of tests. The recorded results are keyed
// by it, so it fits that list or a copy that has only been added to at the end.
std::size_t testNamed(std::string_view name)
{
    return velmoran::testing::testNamedIn(matrix().tests.tests, name);
}

// One bench result as the tables below write it. The name is a bare pointer to a literal, so
// comparing two of them by name needs a conversion to a string first.
struct Result {
    const char* test;
    bool positive;
};

// Builds the candidates for the common case where stain and shape are marked. The wall, second in
// the selection, is left blank to go with the StainShape mode; a case that marks the wall calls
// Explain itself, as VerdictRules does.
Explanation explained(std::string_view infection, std::optional<std::string_view> condition, const char* stain,
                      const char* shape)
{
    const TInfection* row = infectionNamed(infection);
    // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function returning
    // void. After a misspelt name the null row goes on to Explain, which takes it as no infection
    // chosen, and the test is already marked as failed.
    EXPECT_NE(row, nullptr) << infection;
    return Explain(row, condition, FeatureSelection{stain, "", shape, ""}, StainShape, matrix().bacterias,
                   matrix().suppls);
}

// Turns names into the indexed form that identify takes, adding the results in the order given.
// TheOrderOfRecordingChangesNothing relies on that to feed the same results in different orders.
RecordedResults recorded(const std::vector<Result>& results)
{
    RecordedResults recorded;
    for (const Result& result : results)
        recordResult(recorded, testNamed(result.test), result.positive);
    return recorded;
}

// The index is a position in the explanation's candidates, not a rank in the identification. Pass
// the candidate field of a scored entry, and the same explanation that identify was given.
std::string nameOf(const Explanation& explanation, std::size_t candidate)
{
    return explanation.candidates[candidate].name;
}

// Searches by name because the scored candidates are ranked, so a candidate's place changes with
// the results. A missing name fails the test at once; the 0 returned only lets the caller run on.
double probabilityOf(const Explanation& explanation, const Identification& identification, std::string_view name)
{
    for (const ScoredCandidate& scored : identification.candidates) {
        if (nameOf(explanation, scored.candidate) == name)
            return scored.probability;
    }
    ADD_FAILURE() << "no candidate " << name;
    return 0;
}

// Names the results that speak against the leading candidate, in the order identify lists them.
// The leader is dereferenced unchecked, so assert first that best() is not null.
std::vector<std::string> againstBest(const Identification& identification)
{
    std::vector<std::string> names;
    for (const std::size_t t : identification.best()->againstTests)
        names.push_back(matrix().tests.tests[t].Name);
    return names;
}

// Keeps the order of the proposals, so comparing two of these lists compares the ranking as well
// as the choice. The names come from the fixture's list: an identification made with an extended
// list of tests has to look up its own names.
std::vector<std::string> nextTests(const Identification& identification)
{
    std::vector<std::string> names;
    for (const ProposedTest& proposed : identification.next)
        names.push_back(matrix().tests.tests[proposed.test].Name);
    return names;
}

// One row of the table below. The last two members have defaults, so a row spells them out only
// where a second candidate stays likely or the fit is flagged.
struct WorkedCase {
    const char* label;
    const char* infection;
    std::optional<std::string_view> condition;
    const char* stain;
    const char* shape;
    std::vector<Result> results;
    const char* best;
    Verdict verdict;
    // Compared as a whole list, so the order counts too, and an empty list demands that nothing
    // speaks against the best candidate.
    std::vector<std::string> against;  // the best candidate's
    const char* stillInPlay = nullptr;  // a candidate that keeps a real probability
    bool flagged = false;               // one firm result against the best is flagged
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be shown as raw bytes instead of its label.
void PrintTo(const WorkedCase& c, std::ostream* os) { *os << c.label; }

class WorkedCases : public ::testing::TestWithParam<WorkedCase> {};

// Runs the whole path for one row: explain the infection, record the results, identify, then
// compare the leader, the verdict, the results against it and the fit flag.
TEST_P(WorkedCases, NameTheOrganismWithTheResultsAgainstIt)
{
    const WorkedCase& c = GetParam();
    const Explanation explanation = explained(c.infection, c.condition, c.stain, c.shape);
    const RecordedResults results = recorded(c.results);
    const Identification identification = identify(explanation, matrix().tests.tests, results);
    // Fatal, because the next lines and againstBest dereference the leader.
    ASSERT_NE(identification.best(), nullptr);
    EXPECT_EQ(nameOf(explanation, identification.best()->candidate), c.best);
    EXPECT_EQ(identification.verdict, c.verdict)
        << verdictText(explanation, matrix().tests.tests, results, identification);
    EXPECT_EQ(againstBest(identification), c.against);
    // Checked for each row, so a case that leaves the flag at its default also proves that the fit
    // is not called poor.
    EXPECT_EQ(identification.poorFit, c.flagged);
    // The odd result may cost this candidate the lead but must leave it more than a quarter of the
    // probability.
    if (c.stillInPlay != nullptr) {
        EXPECT_GT(probabilityOf(explanation, identification, c.stillInPlay), 0.25);
    }
}

// The labels become part of the test names, so each must be unique and made of letters, digits and
// underscores. The two Yersinia rows differ only in the motility line that holds the negative
// reading: at 35-37 °C it fits and Yersinia is Probable, at 22-25 °C Shigella takes the lead
// without being identified. Lactose-negative Escherichia coli is still Identified and unflagged,
// since about one strain in ten gives that result, while beta-haemolysis against Staphylococcus
// epidermidis is flagged.
INSTANTIATE_TEST_SUITE_P(
    Reviews, WorkedCases,
    ::testing::Values(
        WorkedCase{"Yersinia_motility_read_at_37_on_its_own_line", "Acute bacterial gastroenteritis", std::nullopt,
                   "Gram-negative", "Rod",
                   {{"Lactose fermentation", false}, {"Motility (35-37 °C)", false}, {"Urease", true}},
                   "Yersinia enterocolitica", Verdict::Probable, {}},
        // The 25 °C line read at 37 °C: an atypical result, not an exclusion.
        WorkedCase{"Yersinia_motility_read_at_37_on_the_25_line", "Acute bacterial gastroenteritis", std::nullopt,
                   "Gram-negative", "Rod",
                   {{"Lactose fermentation", false}, {"Motility (22-25 °C)", false}, {"Urease", true}},
                   "Shigella species", Verdict::NotIdentified, {"Urease"}, "Yersinia enterocolitica", true},
        WorkedCase{"beta_haemolytic_coagulase_negative_staphylococcus", "Catheter-related bloodstream infection",
                   std::nullopt, "Gram-positive", "Clump",
                   {{"Beta-haemolysis", true}, {"Coagulase", false}, {"DNase", false}}, "Staphylococcus epidermidis",
                   Verdict::Probable, {"Beta-haemolysis"}, nullptr, true},
        WorkedCase{"lactose_negative_Escherichia_coli_in_cystitis", "Cystitis (lower UTI)", std::nullopt,
                   "Gram-negative", "Rod",
                   {{"Lactose fermentation", false},
                    {"Indole", true},
                    {"Urease", false},
                    {"H2S production", false},
                    {"Motility (35-37 °C)", true},
                    {"Citrate (Simmons)", false}},
                   "Escherichia coli", Verdict::Identified, {"Lactose fermentation"}},
        WorkedCase{"pneumonia_with_Gram_negative_coccobacilli", "Community-acquired pneumonia", std::nullopt,
                   "Gram-negative", "Rod",
                   {{"Growth on MacConkey agar", false},
                    {"X factor requirement", true},
                    {"V factor requirement", true}},
                   "Haemophilus influenzae", Verdict::Identified, {}},
        WorkedCase{"neonatal_gonococcal_conjunctivitis", "Bacterial conjunctivitis", "Newborn", "Gram-negative",
                   "Sphere",
                   {{"Oxidase", true}, {"DNase", false}, {"Butyrate esterase", false}, {"X factor requirement", false}},
                   "Neisseria gonorrhoeae", Verdict::Identified, {}},
        WorkedCase{"group_A_streptococcus_in_a_sore_throat", "Pharyngitis / tonsillitis", std::nullopt,
                   "Gram-positive", "Chain",
                   {{"Beta-haemolysis", true}, {"Bacitracin susceptibility", true}, {"PYR", true}},
                   "Streptococcus pyogenes", Verdict::Identified, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Pins the wording and layout of the full report for one case of the table above: verdict first,
// then the probabilities, then what speaks against the leader, with a proposed test on the last
// line.
TEST(Identify, TheWordsOfTheLactoseNegativeEscherichiaColi)
{
    const Explanation explanation = explained("Cystitis (lower UTI)", std::nullopt, "Gram-negative", "Rod");
    const RecordedResults results = recorded({{"Lactose fermentation", false},
                                              {"Indole", true},
                                              {"Urease", false},
                                              {"H2S production", false},
                                              {"Motility (35-37 °C)", true},
                                              {"Citrate (Simmons)", false}});
    const TLabTests& tests = matrix().tests.tests;
    const Identification identification = identify(explanation, tests, results);
    const std::vector<std::string> lines = identificationLines(explanation, tests, results, identification);
    // Fatal, because the fixed positions below are read without a further check.
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Identified (> 99.9 %): Escherichia coli");
    EXPECT_EQ(lines[1], "Probabilities:");
    EXPECT_EQ(lines[2], "  Escherichia coli > 99.9 %");
    // Looked up by its heading rather than by position, since the number of probability lines
    // above it depends on how many candidates are shown.
    const auto against = std::find(lines.begin(), lines.end(), "Against Escherichia coli:");
    ASSERT_NE(against, lines.end());
    EXPECT_EQ(*(against + 1), "  lactose fermentation negative: positive in about 90 % of strains");
    // Identified, the test that tells it from a look-alike stays listed.
    ASSERT_FALSE(identification.next.empty());
    // all_of is true for an empty list, so this says something only after the check above that a
    // test is proposed at all.
    EXPECT_TRUE(std::all_of(identification.next.begin(), identification.next.end(),
                            [](const ProposedTest& proposed) { return proposed.confirming; }));
    // The 32 counts bytes, not characters: the degree sign takes two bytes in UTF-8, so the 31
    // visible characters, two leading blanks included, fill 32.
    EXPECT_EQ(lines.back().substr(0, 32), "  Motility (22-25 °C): positive");
}

TEST(Identify, TheVerdictSaysHowSureAndWhatToDoNext)
{
    const TLabTests& tests = matrix().tests.tests;
    const Explanation yersinia = explained("Acute bacterial gastroenteritis", std::nullopt, "Gram-negative", "Rod");
    const RecordedResults results
        = recorded({{"Lactose fermentation", false}, {"Motility (35-37 °C)", false}, {"Urease", true}});
    // The text joins four things: the level, the rounded probability, how common the organism is
    // in this infection, and the test that would confirm it.
    EXPECT_EQ(verdictText(yersinia, tests, results, identify(yersinia, tests, results)),
              "Probable (98 %): Yersinia enterocolitica (uncommon); confirm with motility (22-25 °C)");

    // With nothing recorded, the candidates are still ranked by how common they are and by the
    // marked features, but here that is not enough to name one.
    const Identification start = identify(yersinia, tests, {});
    EXPECT_EQ(start.verdict, Verdict::NotIdentified);
    EXPECT_EQ(verdictText(yersinia, tests, {}, start).substr(0, 16), "Not identified: ");

    // A null row stands for no infection chosen. The explanation then has no candidates, and
    // identify has to answer with a verdict of its own instead of a leader.
    const Explanation none = Explain(nullptr, std::nullopt, {}, StainShape, matrix().bacterias, matrix().suppls);
    const Identification nothing = identify(none, tests, {});
    EXPECT_EQ(nothing.verdict, Verdict::NoCandidate);
    EXPECT_EQ(verdictText(none, tests, {}, nothing), "No candidate: no infection is chosen");
    // The report shrinks to the verdict alone, with no headings over empty lists.
    EXPECT_EQ(identificationLines(none, tests, {}, nothing),
              std::vector<std::string>{"No candidate: no infection is chosen"});
}

// Takes one order as the reference and compares every permutation of the four results with it, 24
// in all.
TEST(Identify, TheOrderOfRecordingChangesNothing)
{
    const Explanation explanation = explained("Cystitis (lower UTI)", std::nullopt, "Gram-negative", "Rod");
    std::vector<Result> results = {{"Urease", true}, {"Indole", false}, {"Lactose fermentation", false},
                                   {"Citrate (Simmons)", true}};
    const TLabTests& tests = matrix().tests.tests;
    const Identification first = identify(explanation, tests, recorded(results));
    // next_permutation stops after the last order in sorting sequence, so starting from the sorted
    // one is what reaches all 24. The names are compared as strings, because comparing the
    // pointers would order them by address.
    std::sort(results.begin(), results.end(),
              [](const Result& a, const Result& b) { return std::string(a.test) < b.test; });
    do {
        const Identification other = identify(explanation, tests, recorded(results));
        // Fatal, because the loop indexes both lists by the same position.
        ASSERT_EQ(other.candidates.size(), first.candidates.size());
        for (std::size_t i = 0; i < first.candidates.size(); ++i) {
            EXPECT_EQ(other.candidates[i].candidate, first.candidates[i].candidate);
            // Exact equality on purpose. Multiplying in the order of recording could change the
            // last bits through rounding, and with them the order of near ties.
            EXPECT_EQ(other.candidates[i].probability, first.candidates[i].probability);
        }
        EXPECT_EQ(nextTests(other), nextTests(first));
    } while (std::next_permutation(results.begin(), results.end(), [](const Result& a, const Result& b) {
        // Must order the results exactly as the sort above does, or the loop would end early or
        // run through a different set of orders.
        return std::string(a.test) < b.test;
    }));
}

// Pneumonia: Legionella does not grow on blood agar ("?" for haemolysis),
// the others are non-haemolytic.
TEST(Identify, AnUnknownIsNeverADiscriminatorAndMovesNoProbability)
{
    const Explanation explanation = explained("Community-acquired pneumonia", std::nullopt, "Gram-negative", "Rod");
    const TLabTests& tests = matrix().tests.tests;
    const Identification before = identify(explanation, tests, {});
    const std::vector<std::string> offered = nextTests(before);
    // Among candidates whose known cells agree, the one unknown cell must not make the test look
    // as if it could tell them apart.
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Beta-haemolysis"), 0);
    // The counterpart: a test that does separate the candidates is offered, so the check above
    // does not pass merely because the list is empty.
    EXPECT_NE(std::count(offered.begin(), offered.end(), "L-cysteine requirement (BCYE)"), 0);

    // A positive result is the hard case. If the non-haemolytic candidates were multiplied by 0.01
    // and the unknown cell by 1, Legionella would gain a hundredfold for being unknown. The
    // tolerance allows for rounding alone.
    const Identification after = identify(explanation, tests, recorded({{"Beta-haemolysis", true}}));
    for (const char* name : {"Haemophilus influenzae", "Legionella pneumophila", "Klebsiella pneumoniae"})
        EXPECT_NEAR(probabilityOf(explanation, after, name), probabilityOf(explanation, before, name), 1e-12) << name;
}

TEST(Identify, AmongEquallyGoodTestsTheCheaperTierComesFirst)
{
    const Explanation explanation = explained("Community-acquired pneumonia", std::nullopt, "Gram-negative", "Rod");
    // A copy, because the shared matrix must not change under the other tests. The indexes from
    // testNamed still fit it, as the new test is added at the end.
    TLabTests tests = matrix().tests.tests;
    // Taken by value, so it keeps the same cells and gives exactly the same information; just the
    // name and the tier are changed below.
    TLabTest cheap = tests[testNamed("X factor requirement")];
    cheap.Name = "X factor, read off the plate";
    cheap.Tier = CheapestTier;
    // Added last, so falling back on the order of the list would place it after the original.
    // Coming first can then be due to its tier alone.
    tests.push_back(cheap);
    const std::vector<ProposedTest> next = identify(explanation, tests, {}).next;
    // Gives the place in the ranking, looking names up in the local list, since nextTests reads
    // the fixture's list, which does not hold the added test.
    const auto position = [&](std::string_view name) {
        return std::find_if(next.begin(), next.end(),
                            [&](const ProposedTest& p) { return tests[p.test].Name == name; })
            - next.begin();
    };
    EXPECT_LT(position("X factor, read off the plate"), position("X factor requirement"));
    // Equal information shows that the two were tied and that the tier decided between them.
    EXPECT_EQ(next[static_cast<std::size_t>(position("X factor, read off the plate"))].information,
              next[static_cast<std::size_t>(position("X factor requirement"))].information);
}

// --- the verdict never claims more than the evidence ---

struct VerdictRule {
    const char* label;
    const char* infection;
    // The full selection and its mode, unlike WorkedCase, so that a row can mark the cell wall in
    // place of the stain.
    FeatureSelection marks;
    int mode;
    std::vector<Result> results;
    const char* best;
    Verdict verdict;
    // Checked beside the verdict because one verdict has several causes: Probable can come from a
    // single listed cause, from a firm result against the leader, or from a reporting test still
    // to be done.
    VerdictReason reason;
    const char* says;  // how the verdict begins
};

void PrintTo(const VerdictRule& c, std::ostream* os) { *os << c.label; }

class VerdictRules : public ::testing::TestWithParam<VerdictRule> {};

// The probability alone does not settle the verdict: several rows below read > 99.9 % and are
// still held at Probable.
TEST_P(VerdictRules, TheVerdictIsCappedByWhatTheResultsShow)
{
    const VerdictRule& c = GetParam();
    const TInfection* row = infectionNamed(c.infection);
    ASSERT_NE(row, nullptr) << c.infection;
    const Explanation explanation
        = Explain(row, std::nullopt, c.marks, c.mode, matrix().bacterias, matrix().suppls);
    const RecordedResults results = recorded(c.results);
    const TLabTests& tests = matrix().tests.tests;
    const Identification identification = identify(explanation, tests, results);
    ASSERT_NE(identification.best(), nullptr);
    EXPECT_EQ(nameOf(explanation, identification.best()->candidate), c.best);
    EXPECT_EQ(identification.verdict, c.verdict);
    EXPECT_EQ(identification.reason, c.reason);
    const std::string verdict = verdictText(explanation, tests, results, identification);
    // Compares just the beginning, so a row may stop before a part it does not fix, as the
    // Legionella row does ahead of its percentage.
    EXPECT_EQ(verdict.substr(0, std::string_view(c.says).size()), c.says) << verdict;
}

const FeatureSelection GramNegativeRods{"Gram-negative", "", "Rod", ""};
// Shared by three rows: by itself it gives Identified, and adding one contrary result or marking
// the wrong stain brings it down to Probable. Changing a value here moves all three.
const std::vector<Result> TypicalColi{
    {"Lactose fermentation", true}, {"Indole", true}, {"Urease", false}, {"Citrate (Simmons)", false}};
const std::vector<Result> TypicalSalmonella{{"Lactose fermentation", false}, {"H2S production", true},
                                            {"Indole", false}, {"Urease", false}, {"Motility (35-37 °C)", true}};

// Takes the list by value, so the shared constants stay as they are and each row gets its own
// extended copy.
std::vector<Result> with(std::vector<Result> results, Result more)
{
    results.push_back(more);
    return results;
}

// Many rows differ in one thing. Bullous impetigo lists a single cause, which holds the whole
// probability whatever is recorded, so it stays Probable until a firm result agrees: coagulase
// positive makes it Identified, and marking a Gram-negative rod brings it to NotIdentified with
// two results against, coagulase notwithstanding. Salmonella is held at Probable until the
// antisera result is recorded. The two urethritis rows use the wall: the NAAT identifies
// Chlamydia, while bench results turn the lead to Neisseria, with the marked wall against it.
INSTANTIATE_TEST_SUITE_P(
    Evidence, VerdictRules,
    ::testing::Values(
        VerdictRule{"one_cause_and_nothing_recorded", "Bullous impetigo", {"Gram-positive", "", "Clump", ""},
                    StainShape, {}, "Staphylococcus aureus", Verdict::Probable, VerdictReason::OneCause,
                    "Probable: the infection names one cause, Staphylococcus aureus; confirm with coagulase"},
        VerdictRule{"one_cause_confirmed_by_a_firm_result", "Bullous impetigo", {"Gram-positive", "", "Clump", ""},
                    StainShape, {{"Coagulase", true}}, "Staphylococcus aureus", Verdict::Identified,
                    VerdictReason::Level, "Identified (> 99.9 %): Staphylococcus aureus"},
        VerdictRule{"one_cause_with_every_marked_feature_against_it", "Bullous impetigo", GramNegativeRods,
                    StainShape, {{"Coagulase", true}}, "Staphylococcus aureus", Verdict::NotIdentified,
                    VerdictReason::FirmAgainst,
                    "Not identified: the results fit Staphylococcus aureus poorly (2 results against); check purity"},
        VerdictRule{"one_firm_result_against_the_leader", "Cystitis (lower UTI)", GramNegativeRods, StainShape,
                    with(TypicalColi, {"Oxidase", true}), "Escherichia coli", Verdict::Probable,
                    VerdictReason::OneFirmAgainst,
                    "Probable (> 99.9 %): Escherichia coli; against it: oxidase positive: positive in 3 % or fewer "
                    "of strains; check purity, repeat, or consider an organism not in the list"},
        VerdictRule{"a_differing_Gram_reaction", "Cystitis (lower UTI)", {"Gram-positive", "", "Rod", ""},
                    StainShape, TypicalColi, "Escherichia coli", Verdict::Probable, VerdictReason::OneFirmAgainst,
                    "Probable (> 99.9 %): Escherichia coli; against it: stain: recorded Gram-negative, marked "
                    "Gram-positive; check purity"},
        VerdictRule{"typical_results_with_a_firm_one_among_them", "Cystitis (lower UTI)", GramNegativeRods,
                    StainShape, TypicalColi, "Escherichia coli", Verdict::Identified, VerdictReason::Level,
                    "Identified (> 99.9 %): Escherichia coli"},
        VerdictRule{"recorded_results_the_leader_s_cells_do_not_know", "Community-acquired pneumonia",
                    GramNegativeRods, StainShape,
                    {{"Lactose fermentation", false}, {"Indole", false}, {"Growth on MacConkey agar", false},
                     {"X factor requirement", false}},
                    "Legionella pneumophila", Verdict::NotIdentified, VerdictReason::UnknownResults,
                    "Not identified: Legionella pneumophila leads with"},
        VerdictRule{"reported_only_after_agglutination", "Acute bacterial gastroenteritis", GramNegativeRods,
                    StainShape, TypicalSalmonella, "Salmonella enterica", Verdict::Probable,
                    VerdictReason::AwaitsReportingTest,
                    "Probable (> 99.9 %): Salmonella enterica; confirm with Salmonella antisera (a laboratory "
                    "reports it only after that test)"},
        VerdictRule{"agglutinated", "Acute bacterial gastroenteritis", GramNegativeRods, StainShape,
                    with(TypicalSalmonella, {"Salmonella antisera", true}), "Salmonella enterica",
                    Verdict::Identified, VerdictReason::Level, "Identified (> 99.9 %): Salmonella enterica"},
        VerdictRule{"an_organism_not_grown_in_culture_by_its_NAAT", "Urethritis", {"", "None", "Sphere", ""},
                    WallShape, {{"Chlamydia trachomatis NAAT", true}}, "Chlamydia trachomatis",
                    Verdict::Identified, VerdictReason::Level, "Identified"},
        // The isolate grew: a bench result counts against what never grows.
        VerdictRule{"a_bench_result_on_an_isolate", "Urethritis", {"", "None", "Sphere", ""}, WallShape,
                    {{"Oxidase", true}, {"Butyrate esterase", false}}, "Neisseria gonorrhoeae",
                    Verdict::Probable, VerdictReason::OneFirmAgainst,
                    "Probable (99.0 %): Neisseria gonorrhoeae; against it: cell wall"}),
    [](const auto& info) { return std::string(info.param.label); });

// Brucellosis lists one cause, so the organism passes the hazard share before any result is
// recorded, and the warning has to be there from the start.
TEST(Identify, AHazardGroup3OrganismStopsOpenBenchWork)
{
    const TLabTests& tests = matrix().tests.tests;
    const Explanation brucellosis = explained("Brucellosis", std::nullopt, "Gram-negative", "Rod");
    const Identification identification = identify(brucellosis, tests, {});
    EXPECT_EQ(identification.hazards.size(), 1u);
    EXPECT_TRUE(identification.next.empty()) << "no open-bench test";
    const std::vector<std::string> lines = identificationLines(brucellosis, tests, {}, identification);
    ASSERT_GE(lines.size(), 2u);
    // The warning comes before the verdict, which moves to the second line; in reports without a
    // hazard the verdict is the first.
    EXPECT_EQ(lines[0], std::string(HazardWarning) + " (Brucella species > 99.9 %)");
    EXPECT_EQ(lines[1], "Probable: the infection names one cause, Brucella species; confirm at the reference laboratory");
    // The short form has to open with the same warning, so that it is not lost where the full
    // report is not shown.
    EXPECT_EQ(verdictLines(brucellosis, tests, {}, identification).front(), lines[0]);

    // Below the share, the tests stay open.
    const Identification without = identify(explained("Cystitis (lower UTI)", std::nullopt, "Gram-negative", "Rod"),
                                            tests, {});
    // The control: it shows that the empty list of tests above comes from the hazard and not from
    // having nothing recorded.
    EXPECT_TRUE(without.hazards.empty());
    EXPECT_FALSE(without.next.empty());
}

// A "?" cell tells nothing of what its candidate gives, so no result of a
// proposed test may name it as the one leading then.
TEST(Identify, AnOutcomeNeverNamesACandidateWhoseCellIsUnknown)
{
    const TLabTests& tests = matrix().tests.tests;
    for (const char* infection : {"Community-acquired pneumonia", "Acute bacterial gastroenteritis", "Urethritis"}) {
        const Explanation explanation = explained(infection, std::nullopt, "Gram-negative", "Rod");
        const Identification identification = identify(explanation, tests, {});
        for (const ProposedTest& proposed : identification.next) {
            for (const Outcome& outcome : {proposed.ifPositive, proposed.ifNegative}) {
                // An outcome not marked as known names no candidate, so its index must not be
                // used.
                if (!outcome.known)
                    continue;
                // Two steps: the outcome holds a position in the explanation's candidates, and
                // that candidate holds the number of the bacterium by which the test's cells are
                // looked up.
                const int bacterium = explanation.candidates[outcome.candidate].bacterium;
                EXPECT_NE(tests[proposed.test].resultFor(bacterium), UnknownResult)
                    << infection << ": " << tests[proposed.test].Name;
            }
        }
    }
    const Explanation pneumonia = explained("Community-acquired pneumonia", std::nullopt, "Gram-negative", "Rod");
    // Candidate 0 and a probability of 0.6 are filled in, yet the outcome is not known, so the
    // text must leave both out.
    EXPECT_EQ(outcomeText(pneumonia, Outcome{0, 0.6, false, {}}), "no candidate is known to give this result");
}

TEST(Identify, ResultsThatFitNoCandidateAreFlagged)
{
    const Explanation explanation = explained("Community-acquired pneumonia", std::nullopt, "Gram-negative", "Rod");
    const TLabTests& tests = matrix().tests.tests;
    // The results contradict each other for these candidates: Haemophilus needs the X factor but
    // was identified above with no growth on MacConkey agar, and here both are positive. Some
    // candidate still leads, and the fit has to show how little that means.
    const RecordedResults results = recorded({{"Growth on MacConkey agar", true},
                                              {"X factor requirement", true},
                                              {"L-cysteine requirement (BCYE)", true},
                                              {"Oxidase", false}});
    const Identification identification = identify(explanation, tests, results);
    EXPECT_TRUE(identification.poorFit);
    EXPECT_LT(identification.fit, PoorFitRatio);
    const std::vector<std::string> lines = identificationLines(explanation, tests, results, identification);
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(PoorFitWarning)), lines.end());
    // With no result recorded there is nothing to fit badly, so the ratio is exactly 1.
    EXPECT_EQ(identify(explanation, tests, {}).fit, 1.0);
}

TEST(Identify, SharesAndPercentages)
{
    EXPECT_EQ(positiveShare('+'), FirmShare);
    EXPECT_EQ(positiveShare('-'), 1 - FirmShare);
    EXPECT_EQ(positiveShare('v'), 0.5);
    // A digit stands for tenths. The comparison is exact: 7 / 10.0 gives the same double as 0.7,
    // while 7 * 0.1 does not.
    EXPECT_EQ(positiveShare('7'), 0.7);
    // No share at all, rather than the 0.5 of a variable cell: variable is knowledge about the
    // strains, unknown is not.
    EXPECT_EQ(positiveShare('?'), std::nullopt);
    // A factor of zero would rule a candidate out for good, since no later result could raise the
    // product again.
    EXPECT_GT(1 - FirmShare, 0.0);  // no result is ever certain
    EXPECT_EQ(cellText('7'), "70 % positive");
    EXPECT_EQ(cellText('v'), "variable");
    EXPECT_EQ(cellText('?'), "not known");

    struct Shown {
        // The rows below test the edges. Whole percents are shown in the middle and tenths near
        // either end: 0.0995 reads 10 %, 0.0994 reads 9.9 %. Rounding up stops short of 95 % and
        // 99.9 %, so 0.9496 reads 94 % and 0.99899 reads 99.8 %, though the higher step is nearer;
        // 0.9899 may still round up to 99.0 %.
        double p;
        const char* text;
    };
    // To the nearest shown step, but never over a verdict's level.
    for (const Shown& s : {Shown{0.99996, "> 99.9 %"}, Shown{0.9994, "99.9 %"}, Shown{0.99949, "99.9 %"},
                           Shown{0.99899, "99.8 %"}, Shown{0.9899, "99.0 %"}, Shown{0.9496, "94 %"},
                           Shown{0.9504, "95 %"}, Shown{0.167, "17 %"}, Shown{0.5, "50 %"}, Shown{0.0995, "10 %"},
                           Shown{0.0994, "9.9 %"}, Shown{0.0006, "0.1 %"}, Shown{0.0004, "< 0.1 %"}})
        EXPECT_EQ(percentText(s.p), s.text) << s.p;
}

TEST(Identify, TheMatrixEvaluationCountsEveryCandidateOfEveryInfection)
{
    const Evaluation evaluation
        = evaluateMatrix(matrix().bacterias, matrix().infections, matrix().suppls, matrix().tests.tests);
    // A property of the fixture: adding or removing a candidate of any infection there changes
    // this number.
    EXPECT_EQ(evaluation.pairs, 24);
    // Each pair is counted as identified or listed as a miss, so none drops out unnoticed.
    EXPECT_EQ(evaluation.identified + static_cast<int>(evaluation.notIdentified.size()), evaluation.pairs);
    // The streptococci of a sore throat other than S. pyogenes share every
    // test of this small matrix but PYR and bacitracin.
    for (const EvaluationMiss& miss : evaluation.notIdentified)
        EXPECT_EQ(miss.infection, "Pharyngitis / tonsillitis") << miss.organism;

    // An organism the infection does not list, or an atypical strain, is
    // never confidently named as another.
    EXPECT_GT(evaluation.leaveOneOut.profiles, 0);
    EXPECT_EQ(evaluation.leaveOneOut.identifiedAsAnother, 0);
    // Naming another organism as Probable is tolerated here only if the identification also
    // carries a flag.
    EXPECT_EQ(evaluation.leaveOneOut.probableAsAnotherUnflagged, 0);
    // The zero below would mean nothing if no altered profile had been tried.
    EXPECT_GT(evaluation.oneFlip.profiles, 0);
    EXPECT_EQ(evaluation.oneFlip.identifiedAsAnother, 0);
}

}  // namespace

// The worked example atop ident/identify.h, number for number.
TEST(IdentifyWorkedExample, PriorFeaturesAndOneResultGiveTwoThirdsToOneThird)
{
    // Builds its own two organisms instead of using the fixture, so the numbers below can be
    // worked out by hand and do not move when the fixture changes.
    TBacterias bacterias;
    // Here the shape comes before the wall, while the feature selection passed to Explain below
    // has the wall before the shape.
    bacterias[1] = {"Alpha", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"};
    bacterias[2] = {"Beta", "Gram-negative", "Sphere", "Thin + membrane", "Facultative anaerobe"};
    TSuppls suppls;
    suppls[1] = {"Uncommon", "", ""};
    TInfection row;
    row.Scenario = "Other infections";
    row.Name = "Sepsis";
    // The codes use the same keys as the bacteria. The character '1' refers to entry 1 of the
    // supplements, so Beta is marked uncommon and gets half of Alpha's weight.
    row.Codes[1] = 'x';
    row.Codes[2] = '1';
    LabTestsFile file;
    file.path = "tests.txt";
    // One cell for each of the two bacteria, in order: Alpha is oxidase negative, Beta positive.
    parseLabTests("Oxidase                                    - +\n", 2, file);
    ASSERT_TRUE(file.problems.empty());
    const Explanation explanation = Explain(&row, std::nullopt, {"Gram-negative", "Thin + membrane", "Rod", ""},
                                            StainShape, bacterias, suppls);
    ASSERT_EQ(explanation.candidates.size(), 2u);

    const Identification before = identify(explanation, file.tests, {});
    ASSERT_EQ(before.candidates.size(), 2u);
    // Alpha: 2 × 0.99 × 0.99 = 1.9602, as stain and shape both match. Beta: 1 × 0.99 × 0.01 =
    // 0.0099, as a sphere does not match the marked rod. The wall is the same for both and cannot
    // shift the ratio. Alpha holds about 99.5 %.
    EXPECT_NEAR(before.candidates[0].probability, 1.9602 / (1.9602 + 0.0099), 1e-12);

    // Test 0 is oxidase, recorded as positive. Alpha becomes 1.9602 × 0.01 = 0.019602 and Beta
    // 0.0099 × 0.99 = 0.009801, exactly two to one.
    const Identification after = identify(explanation, file.tests, {{0, true}});
    ASSERT_EQ(after.candidates.size(), 2u);
    EXPECT_EQ(explanation.candidates[after.candidates[0].candidate].name, "Alpha");
    EXPECT_NEAR(after.candidates[0].probability, 2.0 / 3, 1e-12);
    EXPECT_NEAR(after.candidates[1].probability, 1.0 / 3, 1e-12);
    EXPECT_EQ(percentText(after.candidates[0].probability), "67 %");
    EXPECT_EQ(percentText(after.candidates[1].probability), "33 %");
    EXPECT_EQ(after.inPlay().size(), 2u);
    // One result against Alpha takes it from about 99.5 % to 67 %, too little to name it, and both
    // candidates stay in play.
    EXPECT_EQ(after.verdict, Verdict::NotIdentified);
}
