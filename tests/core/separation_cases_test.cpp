// The bundled tests.txt against the bundled infections, end to end: every
// bacterium has a result in every test, every pair of look-alikes that an
// infection lists together is told apart by a test, and textbook cases
// reach the textbook organism through the results a laboratory would
// report, the look-alikes it rules out left far behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/captions.h"
#include "data/lab_tests.h"
#include "ident/explain.h"
#include "ident/identify.h"
#include "reference/bundled_data.h"

using namespace velmoran;
using velmoran::testing::BundledData;
using velmoran::testing::bundledData;
using velmoran::testing::chosenRow;
using velmoran::testing::ReferenceDir;

namespace {

// Bacteria are numbered from 1, so this count is also the number of the last bacterium. The
// line-length check below relies on that when it asks for the column of bacterium bacteriaCount().
int bacteriaCount()
{
    return bundledData().bacterias.size();
}

const LabTestsFile& bundledTests()
{
    // The function-local static reads the file on the first call and keeps it until the program
    // ends. Each helper therefore sees the same tests in the same order, and an index returned by
    // testNamed or testsSeparating can be used on bundledTests().tests in a later call.
    static const LabTestsFile file = ReadLabTests(ReferenceDir, bacteriaCount());
    return file;
}

// Scans for an exact name, case and punctuation included, and returns the index of the first
// match. The optional is needed because index 0 is a real test: callers ask whether there is a
// value, not whether the index is non-zero.
std::optional<std::size_t> testNamed(std::string_view name)
{
    const TLabTests& tests = bundledTests().tests;
    for (std::size_t t = 0; t < tests.size(); ++t) {
        if (tests[t].Name == name)
            return t;
    }
    return std::nullopt;
}

// Just the two decided codes count. When one organism is positive and the other carries a code
// that is neither of these, the test does not separate them, however strongly that other code
// leans.
bool isFirm(char result)
{
    return result == PositiveResult || result == NegativeResult;
}

bool notCultured(int bacterium)
{
    // Takes the last growth caption as the one for organisms not grown in culture, so that caption
    // has to stay at the end of GrowthCaptions. With another caption after it, this would turn
    // false for those organisms and gives() would credit them with results that need growth.
    return bundledData().bacterias[bacterium].Growth == GrowthCaptions.back();
}

// Whether the organism can give a result of the test at all: one not grown
// in culture gives only its NAAT, serology or reference-laboratory results.
bool gives(const TLabTest& test, int bacterium)
{
    // A cultured organism passes on the first condition, whatever the test. For one not cultured
    // the answer depends on its own result as well as on the test, so the same test can count for
    // one organism and not for another.
    return !notCultured(bacterium) || !resultNeedsGrowth(test, test.resultFor(bacterium));
}

// The tests whose results for bacteria a and b are firm and opposite.
std::vector<std::size_t> testsSeparating(int a, int b)
{
    // Indexes come out in ascending order, and the look-alike test records the first of them.
    // Swapping a and b gives the same list, because the condition treats both alike.
    std::vector<std::size_t> found;
    const TLabTests& tests = bundledTests().tests;
    for (std::size_t t = 0; t < tests.size(); ++t) {
        const char ra = tests[t].resultFor(a);
        const char rb = tests[t].resultFor(b);
        // Once both codes are firm, being different means that one is positive and the other
        // negative. Without the isFirm checks a positive against an undecided code would pass as a
        // separation; without the gives() checks, so would a growth-dependent result of an
        // organism that is not cultured.
        if (isFirm(ra) && isFirm(rb) && ra != rb && gives(tests[t], a) && gives(tests[t], b))
            found.push_back(t);
    }
    return found;
}

// Each candidate's probability after the recorded results, by the name the
// infection shows.
std::map<std::string, double> probabilities(const Explanation& explanation, const RecordedResults& recorded)
{
    // Keyed by the shown name, so a caller holding a cause can look it up without knowing its
    // candidate index. A name that is not in the map reads as 0.0 through operator[].
    std::map<std::string, double> byName;
    // scored.candidate is an index into explanation.candidates, neither a bacterium number nor a
    // place in the scored list, so the name has to be fetched through the explanation.
    for (const ScoredCandidate& scored : identify(explanation, bundledTests().tests, recorded).candidates)
        byName[explanation.candidates[scored.candidate].name] = scored.probability;
    return byName;
}

// A candidate a laboratory would set aside: under a tenth of the best one.
constexpr double FarBehind = 0.1;

}  // namespace

TEST(BundledTests, EveryLineIsReadWithAResultForEveryBundledBacterium)
{
    const LabTestsFile& file = bundledTests();
    // Fatal, because without the file the checks below would have no lines to look at.
    ASSERT_TRUE(file.found) << file.path;
    // These failures do not stop the test, so one run reports all the problems the reader noted.
    for (const LabTestProblem& problem : file.problems)
        ADD_FAILURE() << problemText(file, problem);

    // The bytes are read again because the parsed tests do not show how long each line was.
    const std::string bytes = readFileBytes(ReferenceDir / LabTestsFileName);
    for (const SourceLine& line : splitLines(bytes)) {
        // An exact length catches both slips: a shorter line has no result for the last bacterium,
        // and a longer one carries text past it. Columns count from 1, so a line whose last
        // character stands in column n has size n. A bacterium added to the bundled table
        // therefore needs a further result on each line of the tests file.
        EXPECT_EQ(line.text.size(), columns::tests::resultColumn(bacteriaCount()))
            << "line " << line.number << " must end in the result for bacterium " << bacteriaCount();
        EXPECT_EQ(line.leading, 0u) << "line " << line.number;
    }
}

TEST(BundledTests, HoldsTheTestsACourseSeparatesTheBundledOrganismsWith)
{
    for (const char* name : {"Catalase", "Coagulase (slide)", "Coagulase (tube)", "Oxidase", "Beta-haemolysis (sheep blood agar)",
                             "Alpha-haemolysis (sheep blood agar)", "Optochin susceptibility",
                             "Bacitracin susceptibility", "Lancefield group A antigen", "Lancefield group B antigen",
                             "Bile solubility", "Bile-aesculin", "Growth in 6.5 % NaCl", "CAMP", "Novobiocin resistance",
                             "Lactose on MacConkey (18\u201324 h)", "Indole", "Urease", "H2S production",
                             "Citrate (Simmons)", "Voges\u2013Proskauer", "Ornithine decarboxylase",
                             "Lysine decarboxylase", "Nitrate reduction", "Motility (22\u201325 \u00b0C)",
                             "Motility (35\u201337 \u00b0C)", "Spores", "X factor requirement", "V factor requirement",
                             "Glucose utilisation", "Butyrate esterase", "Arginine dihydrolase",
                             "Caramel odour (blood agar, 24\u201348 h)", "Vancomycin 5 \u00b5g disc susceptibility",
                             "Colistin 10 \u00b5g disc susceptibility", "Brown-black pigment (blood agar)"})
        EXPECT_TRUE(testNamed(name)) << name;
}

// Pairs no single routine test tells apart, and what does.
struct Unseparated {
    // Names as the bacteria table spells them. Which of the two comes first does not matter, since
    // knownUnseparated tries both orders.
    std::string_view a, b;
    std::string_view why;
};
// The look-alike test holds this list to the data from both sides: a pair without a separating
// test has to be here, and a pair with one must not be. Giving two listed organisms firm, opposite
// results in tests.txt therefore means removing their entry as well.
constexpr Unseparated NoTestSeparates[] = {
    {"Streptococcus anginosus group", "Viridans group streptococci",
     "the other viridans streptococci vary in every routine test; species identification (MALDI-TOF or a "
     "biochemical panel) separates them"},
    // Neuroborreliosis and leptospiral meningitis: spirochaetes that no routine
    // medium grows. Treponemal serology tells both from neurosyphilis; Lyme
    // serology and leptospiral PCR or MAT tell them apart, but each misses some
    // patients, so neither result is firm.
    {"Borrelia burgdorferi", "Leptospira interrogans", "not cultured: serology and PCR of blood and CSF decide"},
    // One species genetically: an inactive E. coli (non-motile, lactose late or
    // negative) looks like Shigella in every routine test, and some E. coli
    // agglutinate in Shigella antisera.
    {"Escherichia coli", "Shigella species",
     "lysine, indole and motility lean; Shigella antisera with a biochemical panel or MALDI-TOF decide"},
    {"Escherichia coli", "Yersinia enterocolitica",
     "lactose, urease, lysine and motility at 22-25 degrees lean, none firm on both sides; a panel decides"},
    {"Escherichia coli", "Citrobacter freundii",
     "H2S, citrate, indole and lysine lean, none firm on both sides; a biochemical panel or MALDI-TOF decides"},
    // About 5-10 % of the other viridans streptococci hydrolyse aesculin.
    {"Streptococcus gallolyticus", "Viridans group streptococci",
     "bile-aesculin and Voges-Proskauer lean; species identification (MALDI-TOF or a panel) decides"},
};

bool knownUnseparated(std::string_view a, std::string_view b)
{
    // Both orders are compared because the caller passes a and b as the infection happens to list
    // them, and that can differ from one infection to the next.
    return std::any_of(std::begin(NoTestSeparates), std::end(NoTestSeparates), [&](const Unseparated& pair) {
        return (pair.a == a && pair.b == b) || (pair.a == b && pair.b == a);
    });
}

// Look-alikes: candidates of one infection that stain (or cell wall) and
// shape cannot tell apart. Each pair is told apart by a test with firm,
// opposite results, or by its recorded growth, which the modes with growth
// compare.
TEST(BundledTests, EveryPairOfLookAlikesInAnInfectionIsToldApart)
{
    const BundledData& data = bundledData();
    int pairs = 0;
    for (const TInfection& row : data.infections) {
        // No condition is chosen, the same as in the Explain call further down, so the shown names
        // of these causes can be looked up among that explanation's candidates.
        const std::vector<PossibleCause> causes = possibleCausesOf(row, std::nullopt, data.bacterias, data.suppls);
        for (std::size_t i = 0; i < causes.size(); ++i) {
            const TBacteria& a = data.bacterias[causes[i].bacterium];
            // Starting at i + 1 takes each pair once and never sets a cause against itself: four
            // causes give 3 + 2 + 1 = 6 pairs. A pair that occurs in two infections is checked in
            // both, since each infection gets its own explanation and probabilities.
            for (std::size_t j = i + 1; j < causes.size(); ++j) {
                const TBacteria& b = data.bacterias[causes[j].bacterium];
                // The features of a play the part of a user's selection, so the question becomes
                // whether somebody who saw a would also be offered b.
                const FeatureSelection likeA{a.Stain, a.Wall, a.Shape, a.Growth};
                // Stain and shape are tried first, provided a has a stain; otherwise, or when the
                // stains differ, wall and shape get their turn. The mode that matched is kept
                // because Explain has to be asked in the same mode, or b might not be among its
                // matches. 0 means that neither makes the two alike.
                const int mode = !a.Stain.empty() && matchesFeatures(b, likeA, StainShape) ? StainShape
                               : matchesFeatures(b, likeA, WallShape)                     ? WallShape
                                                                                          : 0;
                if (mode == 0 || a.Growth != b.Growth)
                    continue;
                // Counted before the tests are consulted, so the pairs listed in NoTestSeparates
                // count too.
                ++pairs;
                const std::string pair = a.Name + " and " + b.Name + " in " + std::string(trimmed(row.Name));
                const std::vector<std::size_t> separating = testsSeparating(causes[i].bacterium, causes[j].bacterium);
                // With no test to record, the one question left is whether the pair is listed. The
                // continue also keeps front() below from being called on an empty vector.
                if (separating.empty()) {
                    EXPECT_TRUE(knownUnseparated(a.Name, b.Name)) << "no test tells apart " << pair;
                    continue;
                }
                EXPECT_FALSE(knownUnseparated(a.Name, b.Name)) << pair << " are told apart now";
                // Recording a's result on that test leaves b far behind a.
                const std::size_t test = separating.front();
                // The test came from testsSeparating, so a's code is firm and "not positive" can
                // only mean negative. If a is negative and b positive, false is recorded: a
                // negative result, which is evidence, not an absent one.
                const bool positive = bundledTests().tests[test].resultFor(causes[i].bacterium) == PositiveResult;
                const Explanation explanation = Explain(&row, std::nullopt, likeA, mode, data.bacterias, data.suppls);
                std::map<std::string, double> after = probabilities(explanation, {{test, positive}});
                // With a at 0.9 the limit is 0.09, so b passes at 0.05 and fails at 0.2. Were a
                // missing from the map, its 0.0 would make the limit 0 and the check would fail,
                // as no probability is below 0.
                EXPECT_LT(after[causes[j].shown], after[causes[i].shown] * FarBehind) << pair;
            }
        }
    }
    // Guards against a pass with nothing checked: if the infections were empty, or no two causes
    // ever matched, the loops above would finish without a single failure. At least 21 pairs are
    // required.
    EXPECT_GT(pairs, 20) << "the bundled infections list look-alikes together";
}

// One row holds what a user would enter (infection, mode, features, results) and which organisms
// should be left. Tests are given by name and turned into indexes in the test body, so a row stays
// valid when lines move in tests.txt.
struct SeparationCase {
    // Becomes the last part of the GoogleTest name, so it must be unique in the suite and hold
    // only letters, digits and underscores.
    const char* label;
    std::string_view scenario;
    std::string_view infection;
    // Decides which features of selected count: StainShape leaves growth out of the comparison,
    // StainShapeGrowth takes it in.
    int mode;
    FeatureSelection selected;
    // Test name and reading, true for positive and false for negative. A false is recorded like a
    // true; a test that gave no reading is left out of the list.
    std::vector<std::pair<std::string_view, bool>> results;
    // The textbook organism first; any others the results cannot tell from
    // it stay close, and every other candidate falls far behind.
    std::vector<std::string> remaining;
};

// GoogleTest finds this function through argument-dependent lookup, so it has to stay in the
// namespace of SeparationCase. Without it, a failing case would be shown as raw bytes in place of
// its label.
void PrintTo(const SeparationCase& c, std::ostream* os) { *os << c.label; }

class BundledSeparation : public ::testing::TestWithParam<SeparationCase> {};

TEST_P(BundledSeparation, TheRecordedResultsGiveTheTextbookOrganism)
{
    const SeparationCase& c = GetParam();
    const BundledData& data = bundledData();
    const TInfection* row = chosenRow(data, c.scenario, c.infection);
    // A scenario or infection name that picks no row ends the case here, before Explain is handed
    // a null row.
    ASSERT_NE(row, nullptr) << c.infection;
    const Explanation explanation = Explain(row, std::nullopt, c.selected, c.mode, data.bacterias, data.suppls);
    // With a single match the features alone would name the organism, and the case would say
    // nothing about the recorded results.
    ASSERT_GE(explanation.matches.size(), 2u) << "the features alone leave several candidates";
    RecordedResults recorded;
    for (const auto& [name, positive] : c.results) {
        const std::optional<std::size_t> test = testNamed(name);
        // Has to come before *test, since dereferencing an empty optional is undefined. A failed
        // ASSERT leaves the whole test body, not just the loop, so no probabilities are judged on
        // half of the results.
        ASSERT_TRUE(test) << name;
        recordResult(recorded, *test, positive);
    }
    const Identification identification = identify(explanation, bundledTests().tests, recorded);
    ASSERT_NE(identification.best(), nullptr);
    // The limits are relative to the best candidate, not fixed. With a best of 0.6 the line lies
    // at 0.06: a candidate at 0.07 must be named in remaining, and one at 0.05 must not be. The
    // best one clears its own limit, 0.6 against 0.06.
    const double best = identification.best()->probability;
    EXPECT_EQ(explanation.candidates[identification.best()->candidate].name, c.remaining.front());
    for (const ScoredCandidate& scored : identification.candidates) {
        const std::string& name = explanation.candidates[scored.candidate].name;
        // Each scored candidate goes into one of the two branches, so an unlisted organism that
        // stays close fails the case just as a listed one that falls behind does. The names are
        // compared as the explanation shows them.
        const bool close = std::find(c.remaining.begin(), c.remaining.end(), name) != c.remaining.end();
        if (close)
            EXPECT_GE(scored.probability, best * FarBehind) << name << " stays close";
        else
            EXPECT_LT(scored.probability, best * FarBehind) << name << " falls far behind";
    }
}

// The fields are stain, wall, shape and growth, in the same order as in likeA above.
const FeatureSelection GramNegativeFacultativeRods{"Gram-negative", "Thick", "Rod", "Facultative anaerobe"};
// The same values under a name without the growth, for cases run with StainShape, where the
// facultative entry does not rule out rods that grow otherwise. It is a copy, so it has to stay
// below the original, which must be initialised first.
const FeatureSelection GramNegativeRods = GramNegativeFacultativeRods;
const FeatureSelection GramPositiveChains{"Gram-positive", "Thick", "Chain", "Facultative anaerobe"};
const FeatureSelection GramPositiveClusters{"Gram-positive", "Thick", "Clump", "Facultative anaerobe"};
const FeatureSelection GramPositiveRods{"Gram-positive", "Thick", "Rod", "Facultative anaerobe"};
const FeatureSelection GramNegativeDiplococci{"Gram-negative", "Thick", "Sphere", "Aerobical"};
// The cases pair this with StainShapeGrowth, so here the growth entry does count and keeps the
// choice to anaerobic rods.
const FeatureSelection GramNegativeAnaerobicRods{"Gram-negative", "Thick", "Rod", "Anaerobical"};
// This selection and the next are for organisms that are not cultured, so the cases that use them
// record a NAAT or a serology, results that need no growth.
const FeatureSelection UnstainedRodsNotCultured{"", "", "Rod", "Non culturable"};
const FeatureSelection UnstainedSpiralsNotCultured{"", "", "Spindle", "Non culturable"};

// Several cases come in pairs that differ in one reading, to show what that reading does. Moving
// the negative motility from 35–37 to 22–25 degrees drops Yersinia and leaves Shigella alone.
// Adding a negative lysine to lactose and indole brings Citrobacter back beside E. coli. A
// negative tube coagulase leaves S. epidermidis alone, while a negative slide test keeps S. aureus
// close. A change to one result in tests.txt can therefore move the expected list of more than one
// case. The lambda at the end names each case by its label.
INSTANTIATE_TEST_SUITE_P(
    Cases, BundledSeparation,
    ::testing::Values(
        SeparationCase{"cap_facultative_rods_lactose_fermenter", ScenarioCaptions[0], "Community-acquired pneumonia",
                       StainShapeGrowth, GramNegativeFacultativeRods, {{"Lactose on MacConkey (18\u201324 h)", true}},
                       {"Klebsiella pneumoniae"}},
        SeparationCase{"cap_facultative_rods_needing_x_and_v", ScenarioCaptions[0], "Community-acquired pneumonia",
                       StainShapeGrowth, GramNegativeFacultativeRods,
                       {{"X factor requirement", true}, {"V factor requirement", true}}, {"Haemophilus influenzae"}},
        SeparationCase{"cap_rods_growing_only_on_bcye", ScenarioCaptions[0], "Community-acquired pneumonia",
                       StainShape, GramNegativeRods, {{"L-cysteine requirement (BCYE)", true}},
                       {"Legionella pneumophila"}},
        SeparationCase{"hap_oxidase_positive_rods_on_macconkey", ScenarioCaptions[0],
                       "Hospital-acquired pneumonia (HAP/VAP)", StainShape, GramNegativeRods,
                       {{"Oxidase", true}, {"Growth on MacConkey agar", true}}, {"Pseudomonas aeruginosa"}},
        SeparationCase{"neonatal_sepsis_chains_camp_positive", ScenarioCaptions[6], "Neonatal sepsis / meningitis",
                       StainShape, GramPositiveChains, {{"CAMP", true}}, {"Streptococcus agalactiae"}},
        SeparationCase{"neonatal_sepsis_chains_bile_aesculin_and_salt", ScenarioCaptions[6],
                       "Neonatal sepsis / meningitis", StainShape, GramPositiveChains,
                       {{"Bile-aesculin", true}, {"Growth in 6.5 % NaCl", true}}, {"Enterococcus faecalis"}},
        SeparationCase{"endocarditis_chains_neither_group_b_nor_enterococcus", ScenarioCaptions[5],
                       "Infective endocarditis", StainShape, GramPositiveChains,
                       {{"Beta-haemolysis (sheep blood agar)", false}, {"Bile-aesculin", false}, {"CAMP", false}},
                       {"Viridans group streptococci"}},
        SeparationCase{"gastroenteritis_rods_non_lactose_fermenter_making_h2s", ScenarioCaptions[4],
                       "Acute bacterial gastroenteritis", StainShape, GramNegativeRods,
                       {{"Lactose on MacConkey (18\u201324 h)", false}, {"H2S production", true}}, {"Salmonella enterica"}},
        SeparationCase{"gastroenteritis_rods_lactose_fermenter_indole_positive", ScenarioCaptions[4],
                       "Acute bacterial gastroenteritis", StainShape, GramNegativeRods,
                       {{"Oxidase", false}, {"Lactose on MacConkey (18\u201324 h)", true}, {"Indole", true}},
                       {"Escherichia coli"}},
        // Yersinia is motile only below 30 degrees: a 37 degree reading keeps it.
        // Lysine counts against Salmonella; a non-motile, lactose-negative,
        // lysine-negative E. coli (the inactive strains) is possible, but
        // three results each seen in a tenth of its strains leave it far
        // behind until serology and a panel.
        SeparationCase{"gastroenteritis_rods_non_motile_at_37_non_lactose_fermenter", ScenarioCaptions[4],
                       "Acute bacterial gastroenteritis", StainShape, GramNegativeRods,
                       {{"Lactose on MacConkey (18\u201324 h)", false}, {"Motility (35\u201337 \u00b0C)", false},
                        {"Lysine decarboxylase", false}},
                       {"Shigella species", "Yersinia enterocolitica"}},
        SeparationCase{"gastroenteritis_rods_non_motile_at_25_non_lactose_fermenter", ScenarioCaptions[4],
                       "Acute bacterial gastroenteritis", StainShape, GramNegativeRods,
                       {{"Lactose on MacConkey (18\u201324 h)", false}, {"Motility (22\u201325 \u00b0C)", false},
                        {"Lysine decarboxylase", false}},
                       {"Shigella species"}},
        SeparationCase{"gastroenteritis_gram_positive_rods_listeria_not_lost_at_37", ScenarioCaptions[4],
                       "Acute bacterial gastroenteritis", StainShape, GramPositiveRods,
                       {{"Catalase", true}, {"Motility (35\u201337 \u00b0C)", false}}, {"Listeria monocytogenes"}},
        SeparationCase{"hap_lactose_fermenter_citrate_negative", ScenarioCaptions[0],
                       "Hospital-acquired pneumonia (HAP/VAP)", StainShapeGrowth, GramNegativeFacultativeRods,
                       {{"Lactose on MacConkey (18\u201324 h)", true}, {"Citrate (Simmons)", false},
                        {"Lysine decarboxylase", true}},
                       {"Escherichia coli"}},
        SeparationCase{"hap_lactose_fermenter_voges_proskauer_and_ornithine_positive", ScenarioCaptions[0],
                       "Hospital-acquired pneumonia (HAP/VAP)", StainShapeGrowth, GramNegativeFacultativeRods,
                       {{"Lactose on MacConkey (18\u201324 h)", true}, {"Voges\u2013Proskauer", true},
                        {"Ornithine decarboxylase", true}},
                       {"Enterobacter cloacae complex"}},
        SeparationCase{"conjunctivitis_diplococci_butyrate_esterase_positive", ScenarioCaptions[1],
                       "Bacterial conjunctivitis", StainShape, GramNegativeDiplococci,
                       {{"Butyrate esterase", true}}, {"Moraxella catarrhalis"}},
        SeparationCase{"conjunctivitis_diplococci_using_glucose", ScenarioCaptions[1], "Bacterial conjunctivitis",
                       StainShape, GramNegativeDiplococci, {{"Glucose utilisation", true}}, {"Neisseria gonorrhoeae"}},
        SeparationCase{"lung_abscess_anaerobic_rods_catalase_positive", ScenarioCaptions[0], "Lung abscess",
                       StainShapeGrowth, GramNegativeAnaerobicRods, {{"Catalase", true}}, {"Bacteroides fragilis"}},
        SeparationCase{"lemierre_anaerobic_rods_kanamycin_susceptible", ScenarioCaptions[1], "Lemierre syndrome",
                       StainShapeGrowth, GramNegativeAnaerobicRods, {{"Kanamycin 1 mg disc susceptibility", true}},
                       {"Fusobacterium necrophorum"}},
        SeparationCase{"peritonsillar_anaerobic_rods_bile_and_kanamycin_resistant", ScenarioCaptions[1],
                       "Peritonsillar / deep neck abscess", StainShapeGrowth, GramNegativeAnaerobicRods,
                       {{"Bile-aesculin", false}, {"Kanamycin 1 mg disc susceptibility", false}},
                       {"Prevotella / Porphyromonas species"}},
        SeparationCase{"peritonsillar_chains_without_group_a_antigen", ScenarioCaptions[1], "Peritonsillar / deep neck abscess",
                       StainShape, GramPositiveChains, {{"Lancefield group A antigen", false}},
                       {"Streptococcus anginosus group"}},
        SeparationCase{"brain_abscess_chains_arginine_negative", ScenarioCaptions[5], "Brain abscess", StainShape,
                       GramPositiveChains, {{"Arginine dihydrolase", false}}, {"Viridans group streptococci"}},
        SeparationCase{"brain_abscess_anaerobic_rods_vancomycin_resistant_colistin_susceptible",
                       ScenarioCaptions[5], "Brain abscess", StainShapeGrowth, GramNegativeAnaerobicRods,
                       {{"Vancomycin 5 \u00b5g disc susceptibility", false}, {"Colistin 10 \u00b5g disc susceptibility", true}},
                       {"Prevotella / Porphyromonas species"}},
        SeparationCase{"urethritis_not_cultured_mycoplasma_genitalium_naat_positive", ScenarioCaptions[2],
                       "Urethritis / cervicitis", StainShapeGrowth, UnstainedRodsNotCultured,
                       {{"Mycoplasma genitalium NAAT", true}}, {"Mycoplasma genitalium"}},
        SeparationCase{"meningitis_spirochaetes_treponemal_serology_positive", ScenarioCaptions[6],
                       "Community-acquired meningitis", StainShapeGrowth, UnstainedSpiralsNotCultured,
                       {{"Treponemal serology", true}}, {"Treponema pallidum"}},
        SeparationCase{"gastroenteritis_rods_urease_positive", ScenarioCaptions[4], "Acute bacterial gastroenteritis",
                       StainShape, GramNegativeRods, {{"Urease", true}}, {"Yersinia enterocolitica"}},
        // Citrobacter, a third of whose strains make indole, falls under a
        // tenth of E. coli.
        SeparationCase{"cystitis_rods_lactose_and_indole_positive", ScenarioCaptions[2], "Cystitis (lower UTI)",
                       StainShape, GramNegativeRods, {{"Lactose on MacConkey (18\u201324 h)", true}, {"Indole", true}},
                       {"Escherichia coli"}},
        // Lysine-negative: the Citrobacter a third of whose strains make indole.
        SeparationCase{"cystitis_rods_lactose_and_indole_positive_lysine_negative", ScenarioCaptions[2],
                       "Cystitis (lower UTI)", StainShape, GramNegativeRods,
                       {{"Lactose on MacConkey (18\u201324 h)", true}, {"Indole", true}, {"Lysine decarboxylase", false}},
                       {"Escherichia coli", "Citrobacter freundii"}},
        SeparationCase{"line_infection_clusters_coagulase_positive", ScenarioCaptions[5],
                       "Catheter-related bloodstream infection", StainShape, GramPositiveClusters,
                       {{"Coagulase (tube)", true}}, {"Staphylococcus aureus (incl. MRSA)"}},
        SeparationCase{"line_infection_clusters_coagulase_negative", ScenarioCaptions[5],
                       "Catheter-related bloodstream infection", StainShape, GramPositiveClusters,
                       {{"Coagulase (tube)", false}}, {"Staphylococcus epidermidis"}},
        // The slide test misses some S. aureus and is positive for S. lugdunensis,
        // which S. epidermidis stands for: it leans towards S. epidermidis and
        // keeps both close.
        SeparationCase{"line_infection_clusters_slide_coagulase_negative_keeps_both", ScenarioCaptions[5],
                       "Catheter-related bloodstream infection", StainShape, GramPositiveClusters,
                       {{"Coagulase (slide)", false}},
                       {"Staphylococcus epidermidis", "Staphylococcus aureus (incl. MRSA)"}}),
    [](const auto& info) { return std::string(info.param.label); });
