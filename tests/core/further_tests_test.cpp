// The further tests on a small fixture: where recorded results leave the
// candidates (the best one, and those still in play), which tests come
// next and where each result of them would leave the candidates, the words
// every text about tests shares, and what the case summary says.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/lab_tests.h"
#include "ident/case_summary.h"
#include "ident/identify.h"
#include "ident/reference_guide.h"

using namespace velmoran;

namespace {

// Bacteria 1-6; one infection whose causes are all six, Enterococcus and
// S. epidermidis uncommon. Enterococcus stands before the streptococci in
// the alphabet but after them as an uncommon cause.
//                                       SA SE Spy Sag Efa Eco
constexpr std::string_view TestsFile =
    "Catalase                                   + + - - - +\n"
    "Coagulase                                  + - - - - ?\n"
    "Bacitracin susceptibility                  ? ? + - - ?\n"
    "CAMP                                       ? ? - + - ?\n"
    "Bile-aesculin                              ? ? - - + ?\n"
    "Beta-haemolysis                            + - + + v v\n"
    "PYR                                        ? ? + - + ?\n";

// Holds one infection with all six bacteria as causes and the test table parsed from TestsFile.
// Explanations name candidates by position, and recorded results name tests by position in
// file_.tests, so the tests translate both to names through the helpers.
class FurtherTestsFixture : public ::testing::Test {
protected:
    FurtherTestsFixture()
    {
        bacterias_[1] = {"Staphylococcus aureus", "Gram-positive", "Clump", "Thick", "Facultative anaerobe"};
        bacterias_[2] = {"Staphylococcus epidermidis", "Gram-positive", "Clump", "Thick", "Facultative anaerobe"};
        bacterias_[3] = {"Streptococcus pyogenes", "Gram-positive", "Chain", "Thick", "Facultative anaerobe"};
        bacterias_[4] = {"Streptococcus agalactiae", "Gram-positive", "Chain", "Thick", "Facultative anaerobe"};
        bacterias_[5] = {"Enterococcus faecalis", "Gram-positive", "Chain", "Thick", "Facultative anaerobe"};
        bacterias_[6] = {"Escherichia coli", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"};
        suppls_[1] = {"Uncommon", "", ""};
        row_.Scenario = "Other infections";
        row_.Name = "Sepsis";
        for (int k = 1; k <= 6; ++k)
            row_.Codes[k] = 'x';
        // Every cause is plain at first and the two uncommon ones are overwritten afterwards, so
        // these lines must follow the loop. Code 1 points at the Uncommon entry.
        row_.Codes[2] = '1';
        row_.Codes[5] = '1';
        file_.path = "tests.txt";
        // Each line of TestsFile has one result per bacterium, and 6 says how many there are; a
        // seventh bacterium needs a column in each line as well.
        parseLabTests(TestsFile, 6, file_);
    }

    // Wall and growth are fixed and have no effect, as StainShape compares stain and shape only.
    // Candidate positions belong to the explanation returned here, so identify and the texts must
    // get the same one.
    Explanation explained(std::string stain, std::string shape) const
    {
        return Explain(&row_, std::nullopt, {std::move(stain), "Thick", std::move(shape), "Facultative anaerobe"},
                       StainShape, bacterias_, suppls_);
    }

    std::size_t testNamed(std::string_view name) const
    {
        for (std::size_t t = 0; t < file_.tests.size(); ++t) {
            if (file_.tests[t].Name == name)
                return t;
        }
        // A misspelt name ends the test here rather than yielding a position that no test has.
        throw std::logic_error("no such test");
    }

    RecordedResults results(const std::vector<std::pair<std::string_view, bool>>& recorded) const
    {
        RecordedResults out;
        for (const auto& [name, positive] : recorded)
            recordResult(out, testNamed(name), positive);
        return out;
    }

    TBacterias bacterias_;
    TSuppls suppls_;
    TInfection row_;
    LabTestsFile file_;
};

std::vector<std::string> namesOf(const Explanation& explanation, const std::vector<std::size_t>& indices)
{
    std::vector<std::string> names;
    for (const std::size_t i : indices)
        names.push_back(explanation.candidates[i].name);
    return names;
}

}  // namespace

TEST_F(FurtherTestsFixture, TheFixtureReadsWhole)
{
    ASSERT_TRUE(file_.problems.empty());
    ASSERT_EQ(file_.tests.size(), 7u);
}

// E. coli is "?" for coagulase, and "?" tells nothing: where a result
// would leave it ahead, the result is named as known for no candidate,
// rather than as E. coli's.
TEST_F(FurtherTestsFixture, AnUnknownNeverLeadsAfterAResult)
{
    // No bacterium is a Gram-negative clump. The staphylococci differ in stain and E. coli in
    // shape, one feature each, so these three are nearest; the chains differ in both.
    const Explanation nearest = explained("Gram-negative", "Clump");
    // Positive beta-haemolysis fits S. aureus (+), speaks against S. epidermidis (-) and does not
    // touch E. coli (v); positive catalase fits all three.
    const Identification identification =
        identify(nearest, file_.tests, results({{"Beta-haemolysis", true}, {"Catalase", true}}));
    EXPECT_EQ(namesOf(nearest, identification.inPlay()),
              (std::vector<std::string>{"Staphylococcus aureus", "Escherichia coli", "Staphylococcus epidermidis"}));
    // An empty list would let the loop pass without checking anything.
    ASSERT_FALSE(identification.next.empty());
    for (const ProposedTest& proposed : identification.next) {
        for (const Outcome* outcome : {&proposed.ifPositive, &proposed.ifNegative}) {
            if (outcome->known) {
                EXPECT_NE(file_.tests[proposed.test].resultFor(nearest.candidates[outcome->candidate].bacterium),
                          UnknownResult)
                    << file_.tests[proposed.test].Name;
            }
        }
    }
}

TEST_F(FurtherTestsFixture, TheMatchesLeadAndTheNearestStayInPlay)
{
    // Three chains match; both common streptococci come before the uncommon Enterococcus. E. coli
    // differs in stain and shape, so it is not in play.
    const Explanation chains = explained("Gram-positive", "Chain");
    // The staphylococci differ in their shape alone: a misread slide keeps them in play.
    EXPECT_EQ(namesOf(chains, identify(chains, file_.tests, {}).inPlay()),
              (std::vector<std::string>{"Streptococcus agalactiae", "Streptococcus pyogenes", "Enterococcus faecalis",
                                        "Staphylococcus aureus", "Staphylococcus epidermidis"}));

    // One candidate matches; every other one differs in two features.
    const Explanation rods = explained("Gram-negative", "Rod");
    const Identification one = identify(rods, file_.tests, {});
    EXPECT_EQ(namesOf(rods, one.inPlay()), std::vector<std::string>{"Escherichia coli"});

    // Gram-positive rods: none matches, and every candidate differs in one feature.
    const Explanation none = explained("Gram-positive", "Rod");
    // Here the smallest difference is one feature and all six have it: the five Gram-positive ones
    // in shape, E. coli in stain.
    ASSERT_TRUE(none.matches.empty());
    EXPECT_EQ(identify(none, file_.tests, {}).inPlay().size(), 6u);
}

// The field best is the candidate expected to lead after the results; inPlay is the full list in
// order, so it also shows who has dropped out. The label becomes the name of the test and may hold
// only letters, digits and underscores.
struct Narrowing {
    const char* label;
    std::vector<std::pair<std::string_view, bool>> recorded;
    std::string best;
    std::vector<std::string> inPlay;
};

void PrintTo(const Narrowing& c, std::ostream* os) { *os << c.label; }

class FurtherTestsNarrowing : public FurtherTestsFixture, public ::testing::WithParamInterface<Narrowing> {};

// A firm result counts against a candidate without ruling it out; a
// variable or unknown cell counts for nothing.
TEST_P(FurtherTestsNarrowing, AFirmResultAgainstLowersACandidate)
{
    const Explanation chains = explained("Gram-positive", "Chain");
    const Identification identification = identify(chains, file_.tests, results(GetParam().recorded));
    ASSERT_NE(identification.best(), nullptr);
    EXPECT_EQ(chains.candidates[identification.best()->candidate].name, GetParam().best);
    EXPECT_EQ(namesOf(chains, identification.inPlay()), GetParam().inPlay);
}

// Beta-haemolysis negative counts against the three with +, so the uncommon Enterococcus, a v,
// takes the lead. S. aureus also has the wrong shape and drops out; the streptococci, with the
// right shape, stay. Two results against two different candidates leave both in play, but PYR and
// bacitracin negative both speak against S. pyogenes and put it out, while Enterococcus loses on
// PYR alone. Catalase positive speaks against all three matches, so S. aureus leads and even E.
// coli, two features away, is back in play.
INSTANTIATE_TEST_SUITE_P(
    Cases, FurtherTestsNarrowing,
    ::testing::Values(
        Narrowing{"positive_counts_against_minus", {{"Bacitracin susceptibility", true}}, "Streptococcus pyogenes",
                  {"Streptococcus pyogenes", "Streptococcus agalactiae", "Enterococcus faecalis", "Staphylococcus aureus",
                   "Staphylococcus epidermidis"}},
        // S. aureus, "+" and its shape misread, falls out of play.
        Narrowing{"negative_counts_against_plus_and_not_variable", {{"Beta-haemolysis", false}},
                  "Enterococcus faecalis",
                  {"Enterococcus faecalis", "Streptococcus agalactiae", "Streptococcus pyogenes",
                   "Staphylococcus epidermidis"}},
        Narrowing{"variable_counts_for_nothing", {{"Beta-haemolysis", true}}, "Streptococcus agalactiae",
                  {"Streptococcus agalactiae", "Streptococcus pyogenes", "Enterococcus faecalis", "Staphylococcus aureus"}},
        Narrowing{"two_results_against_two_candidates", {{"CAMP", false}, {"Bile-aesculin", false}},
                  "Streptococcus pyogenes",
                  {"Streptococcus pyogenes", "Streptococcus agalactiae", "Enterococcus faecalis", "Staphylococcus aureus",
                   "Staphylococcus epidermidis"}},
        Narrowing{"two_results_against_the_same_two", {{"PYR", false}, {"Bacitracin susceptibility", false}},
                  "Streptococcus agalactiae",
                  {"Streptococcus agalactiae", "Enterococcus faecalis", "Staphylococcus aureus",
                   "Staphylococcus epidermidis"}},
        Narrowing{"against_every_match_a_nearest_one_leads", {{"Catalase", true}}, "Staphylococcus aureus",
                  {"Staphylococcus aureus", "Streptococcus agalactiae", "Streptococcus pyogenes", "Enterococcus faecalis",
                   "Staphylococcus epidermidis", "Escherichia coli"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Both staphylococci are "?" for bacitracin: the result moves them
// against the streptococci, never against each other.
TEST_F(FurtherTestsFixture, NotKnownCountsForNothing)
{
    const Explanation clusters = explained("Gram-positive", "Clump");
    // Compares the two with each other, since a result that moves the streptococci may change the
    // probability of both staphylococci by the same factor and leave the ratio alone.
    const auto aureusToEpidermidis = [&](const RecordedResults& recorded) {
        double aureus = 0, epidermidis = 0;
        // The loop runs over a member of the temporary that identify returns; binding to the
        // member directly keeps the temporary alive until the loop ends.
        for (const ScoredCandidate& scored : identify(clusters, file_.tests, recorded).candidates) {
            const std::string& name = clusters.candidates[scored.candidate].name;
            if (name == "Staphylococcus aureus")
                aureus = scored.probability;
            if (name == "Staphylococcus epidermidis")
                epidermidis = scored.probability;
        }
        return aureus / epidermidis;
    };
    EXPECT_NEAR(aureusToEpidermidis(results({{"Bacitracin susceptibility", true}})), aureusToEpidermidis({}), 1e-9);
}

TEST_F(FurtherTestsFixture, TheNextTestsSayWhereEachResultLeavesTheCandidates)
{
    const Explanation chains = explained("Gram-positive", "Chain");
    const Identification identification = identify(chains, file_.tests, {});
    std::vector<std::string> texts;
    std::vector<std::string> names;
    // The proposals come with the most telling test first, and texts and names are filled side by
    // side, so texts[0] belongs to names[0]. Coagulase comes last: the chains are all -, so it
    // only parts the two staphylococci, which are already a feature away.
    for (const ProposedTest& proposed : identification.next) {
        texts.push_back(proposedTestText(chains, file_.tests, proposed));
        names.push_back(file_.tests[proposed.test].Name);
    }
    // PYR, bacitracin and CAMP each set one streptococcus against the other
    // two and tell as much; the file's order among them.
    EXPECT_EQ(names, (std::vector<std::string>{"PYR", "Bacitracin susceptibility", "CAMP", "Bile-aesculin",
                                               "Beta-haemolysis", "Catalase", "Coagulase"}));
    ASSERT_FALSE(texts.empty());
    // Each outcome names the leader with its probability and three others, then counts the rest:
    // with five in play, 1 + 3 leaves "1 more". An uncommon cause is marked as such.
    EXPECT_EQ(texts[0],
              "PYR: positive \u2192 Streptococcus pyogenes 66 %; also Enterococcus faecalis (uncommon), Streptococcus "
              "agalactiae, Staphylococcus aureus and 1 more; negative \u2192 Streptococcus agalactiae 98 %; also "
              "Streptococcus pyogenes, Enterococcus faecalis (uncommon), Staphylococcus aureus and 1 more");
}

TEST_F(FurtherTestsFixture, TheNextTestsFollowTheRecordedResults)
{
    const Explanation chains = explained("Gram-positive", "Chain");
    // PYR is recorded and no longer proposed. Positive, it leaves S. pyogenes and Enterococcus
    // ahead; bile-aesculin (- and +) tells these two apart and moves up to second, while CAMP (-
    // and -) does not and falls behind beta-haemolysis.
    const Identification identification = identify(chains, file_.tests, results({{"PYR", true}}));
    std::vector<std::string> tests;
    for (const ProposedTest& proposed : identification.next)
        tests.push_back(file_.tests[proposed.test].Name);
    EXPECT_EQ(tests, (std::vector<std::string>{"Bacitracin susceptibility", "Bile-aesculin", "Beta-haemolysis", "CAMP",
                                               "Catalase", "Coagulase"}));
}

TEST_F(FurtherTestsFixture, TheAnswerAfterTheResults)
{
    const Explanation chains = explained("Gram-positive", "Chain");
    // The results go in twice, to identify for the probabilities and to answerAfterText for the
    // wording; both must be the same list, or the sentence would name other results than were
    // scored.
    const auto answer = [&](const RecordedResults& recorded) {
        return answerAfterText(chains, file_.tests, recorded, identify(chains, file_.tests, recorded));
    };
    EXPECT_EQ(answer({}), "");
    // Catalase negative counts against both staphylococci (+), whose shape is wrong too, so three
    // candidates remain and no "more" is counted.
    EXPECT_EQ(answer(results({{"Catalase", false}, {"Bacitracin susceptibility", true}})),
              "After catalase negative, bacitracin susceptibility positive: Streptococcus pyogenes 99 %; also "
              "Streptococcus agalactiae, Enterococcus faecalis (uncommon)");
    // The same 66 % and the same order as in the positive outcome forecast for PYR among the
    // proposals: a forecast must agree with the answer once its result is recorded.
    EXPECT_EQ(answer(results({{"PYR", true}})),
              "After PYR positive: Streptococcus pyogenes 66 %; also Enterococcus faecalis (uncommon), Streptococcus "
              "agalactiae, Staphylococcus aureus and 1 more");
    // Against every chain: the clusters, their shape misread, come first.
    EXPECT_EQ(answer(results({{"Catalase", true}})),
              "After catalase positive: Staphylococcus aureus 25 %; also Streptococcus agalactiae, Streptococcus "
              "pyogenes, Enterococcus faecalis (uncommon) and 2 more");
}

TEST(RecordedResults, AChangedResultKeepsItsPlaceAndNotDoneRemovesIt)
{
    RecordedResults recorded;
    recordResult(recorded, 4, false);
    recordResult(recorded, 1, true);
    // The list keeps the order of recording and is not sorted by test: 4 stays before 1, and
    // changing it to positive updates its entry in place.
    recordResult(recorded, 4, true);
    EXPECT_EQ(recorded, (RecordedResults{{4, true}, {1, true}}));
    EXPECT_EQ(recordedResultOf(recorded, 4), true);
    // An empty optional means not done; it removes the entry, and looking the test up then gives
    // an empty optional, which differs from a negative result.
    recordResult(recorded, 4, std::nullopt);
    EXPECT_EQ(recorded, (RecordedResults{{1, true}}));
    EXPECT_EQ(recordedResultOf(recorded, 4), std::nullopt);
}

TEST(FurtherTestsText, ATestsNameInASentence)
{
    // A first letter is lowered only for an ordinary word. Abbreviations (PYR, H2S), single
    // letters (X, L), proper names (Lancefield, Lyme, Salmonella) and names that begin with a
    // non-ASCII byte stay as they are. Later letters do not change: NaCl keeps its capitals.
    const std::pair<const char*, const char*> cases[] = {
        {"Catalase", "catalase"},
        {"Growth in 6.5 % NaCl", "growth in 6.5 % NaCl"},
        {"CAMP", "CAMP"},
        {"PYR", "PYR"},
        {"H2S production", "H2S production"},
        {"X factor requirement", "X factor requirement"},
        {"L-cysteine requirement (BCYE)", "L-cysteine requirement (BCYE)"},
        {"\xCE\xB2-haemolysis", "\xCE\xB2-haemolysis"},
        {"Voges\xE2\x80\x93Proskauer", "Voges\xE2\x80\x93Proskauer"},
        {"Lancefield group A antigen", "Lancefield group A antigen"},
        {"Lyme serology (two-tier)", "Lyme serology (two-tier)"},
        {"Treponemal serology", "treponemal serology"},
        {"Salmonella antisera (poly O, Vi)", "Salmonella antisera (poly O, Vi)"},
    };
    for (const auto& [name, inSentence] : cases)
        EXPECT_EQ(testInSentence(name), inSentence) << name;
}

TEST(FurtherTestsText, TheNoticeSaysWhereToPutTheFileOrWhichLinesWereLeftOut)
{
    LabTestsFile missing;
    missing.path = "/data/ref/tests.txt";
    EXPECT_EQ(labTestsNotice(missing, "/data/ref"),
              "Further tests are offered when tests.txt is in the folder of the other reference files, /data/ref. "
              "The reference guide, " VELMORAN_REFERENCE_GUIDE_PLACE ", describes it.");

    LabTestsFile wrong = missing;
    wrong.found = true;
    EXPECT_EQ(labTestsNotice(wrong, "/data/ref"), "");
    // Each problem holds line, column and text and is printed as path:line:column: text. The
    // second text shows that the wording is passed through unchanged.
    wrong.problems = {{3, 48, "\"x\" in column 48 (bacterium 3) is no result code: write +, -, v or ?"},
                      {7, 43, "what is wrong"}};
    EXPECT_EQ(labTestsNotice(wrong, "/data/ref"),
              "2 lines of tests.txt are wrong and were left out; the other tests are offered.\n"
              "/data/ref/tests.txt:3:48: \"x\" in column 48 (bacterium 3) is no result code: write +, -, v or ?\n"
              "/data/ref/tests.txt:7:43: what is wrong");

    wrong.problems = {{0, 0, "Access denied"}};
    EXPECT_EQ(labTestsNotice(wrong, "/data/ref"),
              "tests.txt could not be read, so no further tests are offered.\n/data/ref/tests.txt: Access denied");
}

TEST_F(FurtherTestsFixture, TheCaseSummaryAddsTheRecordedResultsAndTheAnswerAfterThem)
{
    // No reference files are listed, so the part after the explanation has three lines: the
    // heading, an empty line and the disclaimer.
    const CaseSummaryInputs inputs{
        "2026-03-05 14:20", "Other infections",
        {&row_, std::nullopt, {"Gram-positive", "Thick", "Chain", "Facultative anaerobe"}, StainShape}, "/ref", {}};
    const std::vector<std::string> before = caseSummaryLines(inputs, bacterias_, suppls_);
    // Only a pointer to file_.tests is kept here. That pointer brings the Identification section;
    // the Further tests section needs results as well.
    RecordedTests recorded{&file_.tests, {}};
    const std::vector<std::string> unrecorded = caseSummaryLines(inputs, bacterias_, suppls_, nullptr, recorded);
    EXPECT_EQ(std::find(unrecorded.begin(), unrecorded.end(), "Further tests:"), unrecorded.end())
        << "no result recorded: no further tests";
    const auto identification = std::find(unrecorded.begin(), unrecorded.end(), "Identification:");
    ASSERT_NE(identification, unrecorded.end()) << "with tests.txt, how sure the identification is";
    EXPECT_EQ(std::vector<std::string>(identification, identification + 4),
              (std::vector<std::string>{"Identification:",
                                        "  Not identified: Streptococcus agalactiae leads with 40 %; next: PYR",
                                        "  Probabilities:", "    Streptococcus agalactiae 40 %"}));
    // The new section starts at before.size() - 3, the place where the reference heading stood
    // without it.
    EXPECT_EQ(std::find(unrecorded.begin(), unrecorded.end(), "Identification:"),
              unrecorded.begin() + static_cast<std::ptrdiff_t>(before.size() - 3))
        << "after the explanation, before the reference files";
    EXPECT_EQ(std::find(before.begin(), before.end(), "Identification:"), before.end()) << "without tests.txt";

    recorded.results = results({{"Catalase", false}, {"Bacitracin susceptibility", true}});
    const std::vector<std::string> lines = caseSummaryLines(inputs, bacterias_, suppls_, nullptr, recorded);
    const auto heading = std::find(lines.begin(), lines.end(), "Further tests:");
    ASSERT_NE(heading, lines.end());
    EXPECT_EQ(std::vector<std::string>(heading, heading + 3),
              (std::vector<std::string>{
                  "Further tests:", "  Recorded results: catalase negative, bacitracin susceptibility positive",
                  "  After catalase negative, bacitracin susceptibility positive: Streptococcus pyogenes 99 %; also "
                  "Streptococcus agalactiae, Enterococcus faecalis (uncommon)"}));
    // After the explanation, before the reference files.
    EXPECT_EQ(*(heading + 3), "Reference files read from /ref:");
}
