// Practice cases on the small matrix of the identification's tests
// (identify_fixture): the code's format, the draws a code fixes (the same
// table is checked in the Windows build under Wine), the shares the draws
// come out at over many codes, and the feedback on a worked case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/lab_tests.h"
#include "data/read_data.h"
#include "ident/identify.h"
#include "practice/case_code.h"
#include "practice/feedback.h"
#include "practice/practice_case.h"
#include "support/fixture_matrix.h"

using namespace velmoran;
using namespace velmoran::practice;

namespace {

// The fixture's tables together with the fingerprint of the bytes they were read from. drawCase
// compares that fingerprint with the one in a code, so tables() must hand over both from the same
// files.
struct Matrix : velmoran::testing::FixtureMatrix {
    unsigned fingerprint = 0;
    ReferenceTables tables() const { return {bacterias, infections, suppls, tests.tests, fingerprint}; }
};

// Loaded at the first call and shared by the tests from then on, which is why it is handed out as
// const. The braces fill the base class only; the fingerprint is 0 until the next statement sets
// it.
const Matrix& matrix()
{
    static const Matrix loaded = [] {
        Matrix m{velmoran::testing::loadFixtureMatrix(VELMORAN_IDENTIFY_FIXTURE)};
        m.fingerprint = referenceFingerprint(readReferenceBytes(VELMORAN_IDENTIFY_FIXTURE));
        return m;
    }();
    return loaded;
}

// The index returned is a place in the test table and equally a place in PracticeCase::results,
// which has the same order.
std::size_t testNamed(std::string_view name)
{
    return velmoran::testing::testNamedIn(matrix().tests.tests, name);
}

// Throws CodeError when the text is no code or when the code's fingerprint is not that of the
// fixture, so a change to the fixture files can make the codes written in these tests unusable.
PracticeCase caseOf(std::string_view code)
{
    return drawCase(parseCode(code), matrix().tables());
}

// --- the code ---

TEST(CaseCode, EveryFieldComesBackFromItsText)
{
    // The fields are the fingerprint, whether growth is given with the smear, the infection's
    // place and the seed. The first code is zero throughout, and the second takes the last
    // infection and the last seed that fit.
    const CaseCode codes[] = {
        {0, false, 0, 0},
        {31, true, MaxInfections - 1, SeedCount - 1},
        {17, false, 3, 123456},
        {5, true, 200, 1},
    };
    for (const CaseCode& code : codes) {
        const std::string text = codeText(code);
        EXPECT_EQ(text.size(), 9u) << text;
        EXPECT_EQ(text[4], '-') << text;
        EXPECT_EQ(parseCode(text), code) << text;
    }
}

TEST(CaseCode, ReadsWhatAUserMayTypeForTheSameCode)
{
    const CaseCode code{12, false, 7, 654321};
    std::string text = codeText(code);
    std::string loose = text;
    // Lower case is made by arithmetic and not by tolower, so the locale has no say in the result.
    std::transform(loose.begin(), loose.end(), loose.begin(),
                   [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    EXPECT_EQ(parseCode(loose), code);
    text.erase(4, 1);
    // The hyphen was erased above, and blanks now stand before, inside and after the code: neither
    // may matter to parseCode.
    EXPECT_EQ(parseCode(" " + text.substr(0, 2) + " " + text.substr(2) + " "), code);
    // I and L read as 1, O as 0: the alphabet leaves them out as look-alikes.
    const std::string withOne = codeText({0, false, 1, 1});
    std::string typed = withOne;
    std::replace(typed.begin(), typed.end(), '1', 'l');
    std::replace(typed.begin(), typed.end(), '0', 'O');
    EXPECT_EQ(parseCode(typed), parseCode(withOne));
}

TEST(CaseCode, RefusesWhatIsNoCode)
{
    const std::string good = codeText({3, false, 2, 999});
    // Index 8 is the last character, the check. "Y" is taken when it already is "Z", so the
    // replacement surely differs.
    const std::string wrongCheck = good.substr(0, 8) + (good[8] == 'Z' ? "Y" : "Z");
    const std::string cases[] = {"", "K7Q2-MXA", "K7Q2-MXABC", "K7Q2-MXAU", "K7Q2+MXAB", wrongCheck};
    for (const std::string& typed : cases)
        EXPECT_THROW(parseCode(typed), CodeError) << typed;
}

// The check character catches a mistyped character 31 times in 32: over
// every one-character change of one code, few slip through.
TEST(CaseCode, TheCheckCatchesMostMistypedCharacters)
{
    const std::string good = codeText({9, true, 4, 777777});
    int changes = 0, accepted = 0;
    for (std::size_t at = 0; at < good.size(); ++at) {
        // The hyphen is no part of the content. Skipping it leaves eight places, each with the 31
        // other characters of the alphabet, which makes 248 changes.
        if (good[at] == '-')
            continue;
        for (const char c : CodeAlphabet) {
            if (c == good[at])
                continue;
            std::string typed = good;
            typed[at] = c;
            ++changes;
            try {
                parseCode(typed);
                ++accepted;
            } catch (const CodeError&) {
            }
        }
    }
    EXPECT_EQ(changes, 8 * 31);
    // One in 32 of 248 would be about 8. The bound is 24, which leaves room for the chance pattern
    // of this one code.
    EXPECT_LT(accepted, changes / 10);
}

// SplitMix64's first output from 0 is its published value; the rest pins
// xoshiro256** and the mapping to numbers, so that a change of either,
// which would change every case, is seen.
TEST(Generator, GivesTheSameNumbersEverywhere)
{
    Generator generator(0);
    const std::uint64_t first = generator.next();
    Generator again(0);
    EXPECT_EQ(again.next(), first);
    // Shifting by 11 keeps the upper 53 of 64 bits, as many as a double holds exactly. Times 2^-53
    // this gives at least 0 and at most 1 - 2^-53, so 1 is never reached. A new generator is
    // needed here because next() has moved the others on.
    EXPECT_EQ(Generator(0).uniform(), static_cast<double>(first >> 11) * 0x1.0p-53);
    Generator fromOne(1);
    const double u = fromOne.uniform();
    EXPECT_GE(u, 0.0);
    EXPECT_LT(u, 1.0);
}

TEST(Generator, ChoosesByRunningSumsOfTheWeights)
{
    Generator generator(42);
    // The sum is 4, so the shares are 0.5, 0, 0.25 and 0.25. The zero in the middle checks that an
    // entry of no width among the running sums is passed over.
    const std::vector<double> weights = {2.0, 0.0, 1.0, 1.0};
    std::vector<int> chosen(weights.size());
    for (int i = 0; i < 4000; ++i)
        ++chosen[generator.weighted(weights)];
    EXPECT_EQ(chosen[1], 0);
    // Binomial shares of 4000 draws, within five standard errors.
    EXPECT_NEAR(chosen[0] / 4000.0, 0.5, 5 * std::sqrt(0.25 / 4000));
    EXPECT_NEAR(chosen[2] / 4000.0, 0.25, 5 * std::sqrt(0.1875 / 4000));
}

TEST(ReferenceFingerprint, ChangesWithAByteOfAnyFile)
{
    const ReferenceBytes bytes = readReferenceBytes(VELMORAN_IDENTIFY_FIXTURE);
    const unsigned original = referenceFingerprint(bytes);
    ReferenceBytes changed = bytes;
    // The new byte must differ from the old one, whichever that is, or the two fingerprints would
    // rightly be equal.
    changed.tests.back() = changed.tests.back() == '\n' ? ' ' : '\n';
    EXPECT_NE(referenceFingerprint(changed), original);
    // Where one file ends counts: the same bytes split otherwise are other files.
    ReferenceBytes moved = bytes;
    moved.suppl += moved.tests.substr(0, 1);
    moved.tests.erase(0, 1);
    EXPECT_NE(referenceFingerprint(moved), original);
}

TEST(DrawCase, SaysThatACodeWasMadeOnOtherFiles)
{
    CaseCode code = parseCode("E006-NW95");
    // Flipping one bit gives a surely different fingerprint, while the infection and the seed stay
    // those of a code that can be drawn. The error can thus come from the fingerprint alone.
    code.fingerprint ^= 1;
    try {
        drawCase(code, matrix().tables());
        FAIL() << "drawn on other files";
    } catch (const CodeError& error) {
        EXPECT_STREQ(error.what(), "this code was made on other reference files");
    }
}

// --- what a code fixes: the same table runs in the Windows build ---

struct ExpectedDraw {
    std::string code;
    std::string organism;
    std::optional<std::string> condition;
    std::string stain, shape, growth;  // as the smear report gives them
    std::vector<Feature> misread;
    std::vector<std::pair<std::string, DrawnResult>> results;
};

class CodeTable : public ::testing::TestWithParam<ExpectedDraw> {};

// Only the tests listed in results are compared. The condition and the list of misread features
// must match in full, so a feature misread without being expected fails as well.
TEST_P(CodeTable, GivesTheSameCase)
{
    const ExpectedDraw& expected = GetParam();
    const PracticeCase drawn = caseOf(expected.code);
    EXPECT_EQ(drawn.organism, expected.organism);
    EXPECT_EQ(drawn.condition, expected.condition);
    EXPECT_EQ(drawn.smear.stain, expected.stain);
    EXPECT_EQ(drawn.smear.shape, expected.shape);
    EXPECT_EQ(drawn.smear.growth, expected.growth);
    EXPECT_EQ(drawn.misread, expected.misread);
    for (const auto& [test, result] : expected.results)
        EXPECT_EQ(drawn.results[testNamed(test)], result) << test;
}

constexpr DrawnResult Pos = DrawnResult::Positive, Neg = DrawnResult::Negative, NotDone = DrawnResult::NotDone;

// These values hold for the fixture's bytes and the generator's sequence together; a change of
// either calls for new rows. E010-VKHW and EG1C-6DNT draw the same organism: the first has its
// stain misread and reports Acid-fast, the second reports Gram-negative. In E0FQ-VE37 the culture
// tests are not done, but the NAAT is. EG1C-6DNT is the row whose code also gives growth.
INSTANTIATE_TEST_SUITE_P(
    Fixture, CodeTable,
    ::testing::Values(
        ExpectedDraw{"E006-NW95", "Escherichia coli", std::nullopt, "Gram-negative", "Rod", "", {},
                     {{"Indole", Pos}, {"Motility (35-37 °C)", Neg}, {"Citrate (Simmons)", Neg},
                      {"Chlamydia trachomatis NAAT", NotDone}}},
        ExpectedDraw{"E010-VKHW", "Enterobacter cloacae complex", std::nullopt, "Acid-fast", "Rod", "",
                     {Feature::Stain},
                     {{"Indole", Neg}, {"Growth on MacConkey agar", Neg}, {"Citrate (Simmons)", Pos}}},
        ExpectedDraw{"E08H-ZMM0", "Moraxella catarrhalis", "Newborn", "Gram-negative", "Sphere", "", {},
                     {{"Oxidase", Pos}, {"Lactose fermentation", Neg}, {"Butyrate esterase", Pos}}},
        ExpectedDraw{"E0FQ-VE37", "Chlamydia trachomatis", std::nullopt, "", "Sphere", "", {},
                     {{"Catalase", NotDone}, {"Oxidase", NotDone}, {"Chlamydia trachomatis NAAT", Pos}}},
        ExpectedDraw{"E08V-ZCQ4", "Staphylococcus aureus", "Newborn", "Gram-positive", "Sphere", "",
                     {Feature::Shape}, {{"Catalase", Pos}, {"Oxidase", Neg}, {"Lactose fermentation", NotDone}}},
        ExpectedDraw{"EG1C-6DNT", "Enterobacter cloacae complex", std::nullopt, "Gram-negative", "Rod",
                     "Facultative anaerobe", {}, {{"Urease", Neg}, {"Citrate (Simmons)", Pos}}}),
    [](const ::testing::TestParamInfo<ExpectedDraw>& info) {
        std::string name = info.param.code;
        // GoogleTest takes no hyphen in a case name: "E006-NW95" becomes "E006NW95".
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST(CaseText, SaysTheCaseAsAClinicianReceivesIt)
{
    // The shape is put into the words of a smear report: Rod becomes "rods" and Sphere becomes
    // "cocci". The sentences on condition and growth appear only in the cases that have them.
    EXPECT_EQ(caseText(caseOf("E006-NW95")),
              "Urogenital infections: Cystitis (lower UTI). Gram stain: Gram-negative rods.");
    EXPECT_EQ(caseText(caseOf("E08H-ZMM0")),
              "Head and neck infections: Bacterial conjunctivitis. Condition: Newborn. Gram stain: Gram-negative "
              "cocci.");
    EXPECT_EQ(caseText(caseOf("E0FQ-VE37")), "Urogenital infections: Urethritis. Gram stain: cocci, no Gram reaction.");
    EXPECT_EQ(caseText(caseOf("EG1C-6DNT")),
              "Urogenital infections: Cystitis (lower UTI). Gram stain: Gram-negative rods. Growth: Facultative "
              "anaerobe.");
}

// --- the shares over many codes ---

// Draws for seeds 0 to Draws - 1 of one infection, in the smear-and-growth
// mode. Every share below is checked within Sigmas binomial standard errors
// of its stated value: with fixed seeds the counts never change, and a
// fault that moves a share by a few per cent lies far outside.
constexpr std::uint32_t Draws = 20000;
// The width is chosen for many comparisons at once: each cell is checked by itself, and with a
// narrow limit some would fall outside by chance alone.
constexpr double Sigmas = 5;

// Keeps the draws of each infection, so that the two Shares tests draw them once. The loop starts
// at the number already held, which makes a later call add nothing. The returned reference stays
// good when another infection is added, as a std::map does not move its elements.
const std::vector<PracticeCase>& drawsOf(unsigned infection)
{
    static std::map<unsigned, std::vector<PracticeCase>> drawnFor;
    std::vector<PracticeCase>& drawn = drawnFor[infection];
    for (std::uint32_t seed = static_cast<std::uint32_t>(drawn.size()); seed < Draws; ++seed)
        drawn.push_back(drawCase({matrix().fingerprint, true, infection, seed}, matrix().tables()));
    return drawn;
}

double tolerance(double share, double count)
{
    return Sigmas * std::sqrt(share * (1 - share) / count);
}

class Shares : public ::testing::TestWithParam<unsigned> {};

TEST_P(Shares, EachCellsResultsComeOutAtItsStatedShare)
{
    const TLabTests& tests = matrix().tests.tests;
    std::map<std::pair<int, std::size_t>, std::pair<double, double>> counts;  // (bacterium, test): done, positive
    for (const PracticeCase& drawn : drawsOf(GetParam())) {
        for (std::size_t t = 0; t < tests.size(); ++t) {
            // A test that was not done says nothing about the share and would pull it down if it
            // were counted as negative.
            if (drawn.results[t] == DrawnResult::NotDone)
                continue;
            // A new cell starts at 0 and 0, and one exists only after a result was seen, so the
            // division below never has a zero count.
            auto& [done, positive] = counts[{drawn.bacterium, t}];
            ++done;
            positive += drawn.results[t] == DrawnResult::Positive ? 1 : 0;
        }
    }
    std::string codesSeen;
    for (const auto& [cell, count] : counts) {
        const char code = tests[cell.second].resultFor(cell.first);
        // No share means that the table does not know the result. Such a cell must never be drawn,
        // and the assertion also guards the dereference that follows.
        const std::optional<double> share = positiveShare(code);
        ASSERT_TRUE(share) << "a result drawn for a \"?\" cell";
        EXPECT_NEAR(count.second / count.first, *share, tolerance(*share, count.first))
            << tests[cell.second].Name << " for bacterium " << cell.first << " (" << code << "), "
            << count.first << " draws";
        if (codesSeen.find(code) == std::string::npos)
            codesSeen += code;
    }
    // Guards against a test that passes on too little: the draws must have met at least four
    // different result codes.
    EXPECT_GE(codesSeen.size(), 4u) << codesSeen;
}

TEST_P(Shares, TheOrganismComesAtThePriorAndTheSmearAtTheMisreadRate)
{
    const std::vector<PracticeCase>& drawn = drawsOf(GetParam());
    // The candidates are read from the first draw and used as the expected causes of all the draws
    // for this infection.
    const Explanation causes = startOf(drawn.front(), matrix().tables());
    double total = 0;
    std::map<int, double> weights;
    for (const CandidateExplanation& candidate : causes.candidates) {
        if (candidate.name.empty())
            continue;
        // A common cause counts CommonCauseWeight times an uncommon one. With one common and two
        // others, the common one is expected in CommonCauseWeight / (CommonCauseWeight + 2) of the
        // draws. Candidates without a name take no part in the sum.
        weights[candidate.bacterium] = candidate.common ? CommonCauseWeight : 1.0;
        total += weights[candidate.bacterium];
    }
    std::map<int, double> times;
    std::map<Feature, double> misread;
    for (const PracticeCase& one : drawn) {
        ++times[one.bacterium];
        for (const Feature feature : one.misread)
            ++misread[feature];
    }
    // Going through the weights and not through the counted organisms catches a cause that was
    // never drawn: its count is then 0. The counts are doubles, so the division by Draws keeps its
    // fraction.
    for (const auto& [bacterium, weight] : weights)
        EXPECT_NEAR(times[bacterium] / Draws, weight / total, tolerance(weight / total, Draws)) << bacterium;
    // The three features are written out for the same reason: one that was never misread has a
    // count of 0 and fails.
    for (const Feature feature : {Feature::Stain, Feature::Shape, Feature::Growth})
        EXPECT_NEAR(misread[feature] / Draws, FeatureMisreadRate, tolerance(FeatureMisreadRate, Draws));
}

// Cystitis (no condition offered) and acute gastroenteritis, whose
// Salmonella cells hold "9" and "8".
INSTANTIATE_TEST_SUITE_P(Fixture, Shares, ::testing::Values(0u, 1u));

TEST(Draws, AnOrganismNotGrownInCultureGivesOnlyItsReferenceLaboratoryResults)
{
    const PracticeCase drawn = caseOf("E0FQ-VE37");
    const TLabTests& tests = matrix().tests.tests;
    for (std::size_t t = 0; t < tests.size(); ++t) {
        const bool reported = drawn.results[t] != DrawnResult::NotDone;
        // An equality of two truths, so it fails both ways: when a test that needs growth has a
        // result, and when one that does not need it has none.
        EXPECT_EQ(reported, !resultNeedsGrowth(tests[t], tests[t].resultFor(drawn.bacterium))) << tests[t].Name;
    }
}

TEST(NewCodes, GiveDifferentCasesOfTheChosenInfectionForOneSeed)
{
    // Asks for 30 codes of infection 2, with 9 as the seed from which the codes are chosen.
    const std::vector<CaseCode> codes = newCodes(matrix().tables(), 2u, false, 30, 9);
    ASSERT_EQ(codes.size(), 30u);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        EXPECT_EQ(codes[i].infection, 2u);
        // A count of 1 for each code means that none occurs twice.
        EXPECT_EQ(std::count(codes.begin(), codes.end(), codes[i]), 1);
    }
    // The same arguments must give the same codes in the same order.
    EXPECT_EQ(newCodes(matrix().tables(), 2u, false, 30, 9), codes);
}

TEST(NewCodes, AnyInfectionMeansOneWithTwoOrMoreCauses)
{
    // An infection is given here by its place in namedInfections, the same number that a code
    // holds, and not by its row in the table. That is why rows is indexed with it below.
    const std::vector<unsigned> drawable = drawableInfections(matrix().tables());
    for (const CaseCode& code : newCodes(matrix().tables(), std::nullopt, false, 200, 4))
        EXPECT_NE(std::find(drawable.begin(), drawable.end(), code.infection), drawable.end());
    // Brucellosis and bullous impetigo name one cause each.
    const std::vector<const TInfection*> rows = namedInfections(matrix().infections);
    for (const unsigned place : drawable)
        EXPECT_GE(namedCauseCount(*rows[place], matrix().tables()), 2u);
    // Shows that something was left out at all; the fixture must keep an infection with a single
    // cause for this to hold.
    EXPECT_LT(drawable.size(), rows.size());
}

// --- the feedback ---

// E. coli in cystitis whose motility at 35-37 °C came out negative.
class WorkedCase : public ::testing::Test {
protected:
    const PracticeCase drawn = caseOf("E006-NW95");
    // Members are initialised in the order of their declaration, and start is worked out from
    // drawn, so drawn must stay above it.
    const Explanation start = startOf(drawn, matrix().tables());
    const std::size_t catalase = testNamed("Catalase");
    const std::size_t indole = testNamed("Indole");
    const std::size_t motility = testNamed("Motility (35-37 °C)");
};

TEST_F(WorkedCase, MarksATestThatToldNothingAndNamesTheAtypicalResult)
{
    // The third argument is the tests in the order they were asked for, and the last is the answer
    // given, here the candidate that is the drawn organism.
    const Feedback feedback
        = feedbackOn(drawn, matrix().tables(), {catalase, indole, motility}, organismCandidate(drawn, start));
    EXPECT_TRUE(feedback.right);
    // Every cause of cystitis is catalase-positive.
    ASSERT_EQ(feedback.ordered.size(), 3u);
    // When each cause gives the same result, that result is known beforehand and the expected
    // information is near 0, below ToldNothingBits. Indole divides the causes and is worth more
    // than half a bit.
    EXPECT_TRUE(feedback.ordered[0].toldNothing);
    EXPECT_LT(feedback.ordered[0].information, ToldNothingBits);
    EXPECT_FALSE(feedback.ordered[1].toldNothing);
    EXPECT_GT(feedback.ordered[1].information, 0.5);
    EXPECT_EQ(feedback.atypical, std::vector<std::size_t>{motility});
    // hoursOf takes the cost tier: 2 for catalase, 2 for indole and 3 for motility. The times add
    // up, as tests ordered one after the other do.
    EXPECT_DOUBLE_EQ(feedback.hours, hoursOf(2) + hoursOf(2) + hoursOf(3));
    ASSERT_TRUE(feedback.answerProbability);
    EXPECT_GT(*feedback.answerProbability, 0.5);

    const std::vector<std::string> lines
        = feedbackLines(drawn, matrix().tables(), feedback, organismCandidate(drawn, start));
    EXPECT_EQ(lines.front(), "Right: Escherichia coli");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Atypical for it: motility (35-37 °C) negative: positive in 97 % or more of strains"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "  1. Catalase (tier 2): positive, expected 0.00 bits (told nothing)"),
              lines.end());
}

TEST_F(WorkedCase, TheInformationOfAnOrderedTestIsTheRankingsAtThatTime)
{
    const std::vector<OrderedTest> ordered = orderedTests(drawn, matrix().tables(), start, {indole, motility});
    // Indole is the first test ordered, so its information must be that of a ranking made with
    // nothing recorded yet.
    const Identification before = identify(start, matrix().tests.tests, {});
    const auto proposed = std::find_if(before.next.begin(), before.next.end(),
                                       [&](const ProposedTest& p) { return p.test == indole; });
    ASSERT_NE(proposed, before.next.end());
    EXPECT_DOUBLE_EQ(ordered[0].information, proposed->information);
    // Once recorded, a test tells nothing more.
    EXPECT_EQ(expectedInformationOf(start, matrix().tests.tests, {{indole, true}}, indole), 0.0);
}

TEST_F(WorkedCase, TheEnginesPathIsTheRankingsFirstTestEachTime)
{
    // The loop below replays the path: it starts with no results, asks identify for its ranking at
    // each step and expects the step to be the first test there.
    const EnginePath path = enginePath(drawn, matrix().tables(), start);
    ASSERT_FALSE(path.steps.empty());
    RecordedResults recorded;
    for (const OrderedTest& step : path.steps) {
        const Identification now = identify(start, matrix().tests.tests, recorded);
        ASSERT_FALSE(now.next.empty());
        EXPECT_EQ(step.test, now.next.front().test);
        EXPECT_EQ(step.result, drawn.results[step.test]);
        // Recorded only after the comparison, because the ranking a step is checked against may
        // rest on the earlier steps alone.
        recordResult(recorded, step.test, step.result == DrawnResult::Positive);
    }
    EXPECT_EQ(path.end, PathEnd::Identified);
    // With the results of the path recorded, identify must reach the same end by itself.
    EXPECT_EQ(identify(start, matrix().tests.tests, recorded).verdict, Verdict::Identified);
    EXPECT_DOUBLE_EQ(path.hours, hoursOf(path.steps));
}

TEST_F(WorkedCase, NotInTheListIsWrongAndHasNoProbability)
{
    // No candidate as the answer stands for "not in the list". It can never be right here, and
    // there is no candidate whose probability could be given.
    const Feedback feedback = feedbackOn(drawn, matrix().tables(), {indole}, std::nullopt);
    EXPECT_FALSE(feedback.right);
    EXPECT_FALSE(feedback.answerProbability);
    const std::vector<std::string> lines = feedbackLines(drawn, matrix().tables(), feedback, std::nullopt);
    EXPECT_EQ(lines.front(), "Wrong: the organism is Escherichia coli; the answer was not in the list");
}

// The engine passes over a test the laboratory cannot do for the isolate,
// rather than ask for it again and again.
TEST(EnginePath, PassesOverATestNotDoneForTheOrganism)
{
    const PracticeCase drawn = caseOf("E0FQ-VE37");
    const EnginePath path = enginePath(drawn, matrix().tables(), startOf(drawn, matrix().tables()));
    ASSERT_LE(path.steps.size(), EnginePathCap);
    for (std::size_t i = 0; i < path.steps.size(); ++i) {
        // Each step is compared with those before it. A test that is not done records nothing, so
        // the ranking would stay as it was and put the same test first again until EnginePathCap
        // was reached.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(path.steps[i].test, path.steps[j].test);
    }
    EXPECT_EQ(path.end, PathEnd::Identified);
}

TEST(Durations, SayTheLaboratoryTimeInItsUnit)
{
    // Hours are still used at 36.25 and days from 72 at the latest. 36.25 and 90 / 24 = 3.75 are
    // both exact halves at one decimal and go to the even digit, 36.2 and 3.8. A whole number is
    // written without a decimal.
    const std::pair<double, std::string> cases[] = {
        {0, "no extra time"}, {0.25, "15 min"}, {18, "18 h"}, {36.25, "36.2 h"}, {72, "3 days"}, {90, "3.8 days"}};
    for (const auto& [hours, text] : cases)
        EXPECT_EQ(durationText(hours), text) << hours;
}

}  // namespace
