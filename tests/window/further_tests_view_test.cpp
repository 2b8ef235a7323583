// The further tests both Candidates windows show under the table.
#include <gtest/gtest.h>

#include "window/further_tests_view.h"

#include <algorithm>

#include "data/lines.h"
#include "data/read_data.h"
#include "ident/identify.h"

using namespace velmoran;

namespace {

// The view as the window gets it: from one identification of the offered tests.
FurtherTestsView viewOf(const Explanation& explanation, const LabTestsFile* file, const RecordedCase& recorded)
{
    // Both calls get the same file pointer, null included, so a case without a read file goes
    // through the same path as one with tests. The recorded results must be in place before this
    // line, as the view is built from this one identification.
    const Identification identification =
        identifyWith(explanation, offeredTests(explanation, file), recorded.results());
    return furtherTestsView(explanation, file, recorded, "/data", identification);
}

// The bacterium number counts from 1 and picks the candidate's code in each test: with Oxidase as
// {'+', '-'}, bacterium 1 is positive and bacterium 2 negative.
CandidateExplanation candidate(int bacterium, std::string name)
{
    CandidateExplanation c;
    c.bacterium = bacterium;
    c.name = std::move(name);
    c.matches = true;
    return c;
}

Explanation twoMatches()
{
    // matches holds positions in candidates, not bacterium numbers: 0 and 1 stand for the bacteria
    // numbered 1 and 2. Both are full matches, so they start level and only a test result can part
    // them.
    Explanation e;
    e.infectionChosen = true;
    e.mode = StainShape;
    e.candidates = {candidate(1, "Alpha"), candidate(2, "Beta")};
    e.matches = {0, 1};
    return e;
}

// Oxidase parts Alpha from Beta, while Catalase is positive in both. Tests below refer to them by
// position, 0 and 1, so the order here must stay. A file that was not found keeps its path but
// gets no tests.
LabTestsFile testsFile(bool found, std::vector<LabTestProblem> problems = {})
{
    LabTestsFile file;
    file.found = found;
    file.path = "tests.txt";
    if (found)
        file.tests = {TLabTest{"Oxidase", {'+', '-'}}, TLabTest{"Catalase", {'+', '+'}}};
    file.problems = std::move(problems);
    return file;
}

// Only the stain is filled in, which is enough to tell two cases apart: a query with another stain
// is another case to RecordedCase.
SearchQuery query(std::string stain)
{
    SearchQuery q;
    q.selected.stain = std::move(stain);
    return q;
}

}  // namespace

TEST(FurtherTestsView, OffersTheTestsAndSaysWhatIsWrongWithTheFile)
{
    const Explanation explanation = twoMatches();
    RecordedCase recorded;
    recorded.show(query("Gram-positive"));
    // A missing file and a faulty one both leave a notice, but only the faulty one counts as a
    // problem. One wrong line does not withdraw the other tests: they are still offered beside the
    // notice.
    const struct {
        const char* label;
        LabTestsFile file;
        bool offered;
        bool noticeIsProblem;
        bool hasNotice;
    } cases[] = {
        {"missing", testsFile(false), false, false, true},
        {"one wrong line", testsFile(true, {{3, 48, "a result is no result code"}}), true, true, true},
        {"fine", testsFile(true), true, false, false},
    };
    for (const auto& c : cases) {
        const FurtherTestsView view = viewOf(explanation, &c.file, recorded);
        // Even the missing file counts as looked for, because a LabTestsFile exists and says found
        // = false. Only the null pointer further down means that nothing was read yet.
        EXPECT_TRUE(view.lookedFor) << c.label;
        EXPECT_EQ(view.offered, c.offered) << c.label;
        EXPECT_EQ(view.noticeIsProblem, c.noticeIsProblem) << c.label;
        EXPECT_EQ(!view.notice.empty(), c.hasNotice) << c.label;
        EXPECT_EQ(view.rows.empty(), !c.offered) << c.label;
    }
    const FurtherTestsView unread = viewOf(explanation, nullptr, recorded);
    EXPECT_FALSE(unread.lookedFor || unread.offered) << "not read yet";
    const LabTestsFile fine = testsFile(true);
    // With a good file at hand the tests are still held back, since a default Explanation has no
    // candidates for them to tell apart.
    EXPECT_FALSE(viewOf(Explanation{}, &fine, recorded).offered) << "no candidates";
}

// Follows one RecordedCase through a result, a second case and the way back. The steps build on
// each other, so a record or show call moved elsewhere changes what the later expectations see.
TEST(FurtherTestsView, RecordedResultsFollowTheRankedTestsAndGoWithTheCase)
{
    const Explanation explanation = twoMatches();
    const LabTestsFile file = testsFile(true);
    RecordedCase recorded;
    recorded.show(query("Gram-positive"));
    FurtherTestsView view = viewOf(explanation, &file, recorded);
    ASSERT_FALSE(view.rows.empty());
    EXPECT_EQ(view.rows.front().name, "Oxidase") << "the one test that tells them apart";
    // Alpha and Beta start level at 50 %, and one firm result lifts the one it favours to 99.0 %.
    // The other is still named after "also", because a result makes a candidate less likely
    // without removing it.
    EXPECT_EQ(view.rows.front().ifPositive, "Alpha 99.0 %; also Beta") << "where each result leaves them";
    EXPECT_EQ(view.rows.front().ifNegative, "Beta 99.0 %; also Alpha");
    EXPECT_EQ(view.rows.front().description,
              "Oxidase: positive \u2192 Alpha 99.0 %; also Beta; negative \u2192 Beta 99.0 %; also Alpha");

    // The first argument is the test's position in file.tests, not the row in the view. The two
    // part as soon as the view reorders its rows, as it does here after the result.
    recorded.record(0, true);
    // A view is a snapshot: recording changes nothing in the one already built, so it has to be
    // made again.
    view = viewOf(explanation, &file, recorded);
    // Rows before nextTests are the tests to do next, and the recorded ones begin at nextTests.
    // The assertion stops the test before the lines below would read past the end.
    ASSERT_LT(view.nextTests, view.rows.size());
    EXPECT_EQ(view.rows[view.nextTests].name, "Oxidase") << "the recorded tests follow the next ones";
    EXPECT_EQ(view.rows[view.nextTests].recorded, "positive");
    EXPECT_FALSE(view.answerLines.empty());
    EXPECT_FALSE(view.showEarlierKept);

    recorded.show(query("Gram-positive"));
    EXPECT_EQ(recorded.results().size(), 1u) << "the same case keeps its results";
    // Results are filed by case. Showing another one starts with an empty list but keeps the first
    // case's result, which is what the note about an earlier case tells the user.
    recorded.show(query("Gram-negative"));
    EXPECT_TRUE(recorded.results().empty()) << "another case has none of them";
    EXPECT_TRUE(viewOf(explanation, &file, recorded).showEarlierKept);
    // This result goes to the Gram-negative case alone. The Gram-positive case must still hold
    // just its own, which the return below proves with one result for test 0.
    recorded.record(1, false);
    EXPECT_FALSE(recorded.earlierCaseKept()) << "a new result ends the note";

    recorded.show(query("Gram-positive"));
    ASSERT_EQ(recorded.results().size(), 1u) << "back to the first case, back to its results";
    EXPECT_EQ(recorded.results().front().test, 0u);
    EXPECT_TRUE(recorded.earlierCaseKept()) << "the other case keeps its result too";
    // Showing the current case again must not count as a change of case; otherwise a repeated
    // search would wipe the note before the user had read it.
    recorded.show(query("Gram-positive"));
    EXPECT_TRUE(recorded.earlierCaseKept()) << "the same search again keeps the note";
}

TEST(FurtherTestsView, NothingIsRecordedBeforeTheFirstCase)
{
    // No show call comes first, so there is no case to file the result under. It is dropped, and
    // casesNotTaken stays at 0.
    RecordedCase recorded;
    recorded.record(0, true);
    EXPECT_TRUE(recorded.results().empty());
    EXPECT_EQ(recorded.casesNotTaken(), 0u);
}

TEST(FurtherTestsView, TheListLeadsWithTheTestTheVerdictNames)
{
    // Both tests tell the two apart; the split of the candidates keeps the
    // file's order, the identification takes the cheaper spot test first.
    LabTestsFile file = testsFile(true);
    // Both tests carry the same codes, and Nitrate reduction comes first in the list. Oxidase in
    // row 0 can therefore come only from the identification's order, not from the order of the
    // file.
    file.tests = {TLabTest{"Nitrate reduction", {'+', '-'}, 3}, TLabTest{"Oxidase", {'+', '-'}, 2}};
    RecordedCase recorded;
    recorded.show(query("Gram-negative"));
    const FurtherTestsView view = viewOf(twoMatches(), &file, recorded);
    ASSERT_EQ(view.rows.size(), 2u);
    ASSERT_FALSE(view.verdictLines.empty());
    // The verdict writes the test's name in lower case inside its sentence, while the rows keep
    // the spelling of the file; hence "oxidase" here and "Oxidase" below.
    EXPECT_TRUE(view.verdictLines.front().ends_with("; next: oxidase")) << view.verdictLines.front();
    EXPECT_EQ(view.rows[0].name, "Oxidase");
    EXPECT_EQ(view.rows[1].name, "Nitrate reduction");
}

TEST(FurtherTestsView, SaysTheVerdictTheResultsAgainstTheBestAndWhenNothingFitsWell)
{
    const Explanation explanation = twoMatches();
    LabTestsFile file = testsFile(true);
    // Urease becomes test 2 and is positive in both candidates. A negative result, like a negative
    // catalase, speaks against both at once and makes the fit poor without changing which one
    // leads.
    file.tests.push_back(TLabTest{"Urease", {'+', '+'}});
    RecordedCase recorded;
    recorded.show(query("Gram-positive"));

    FurtherTestsView view = viewOf(explanation, &file, recorded);
    ASSERT_FALSE(view.verdictLines.empty());
    // Nothing is recorded yet, so two equal matches share the probability at 50 % each. The leader
    // is named all the same, together with the test that would part them.
    EXPECT_EQ(view.verdictLines.front(), "Not identified: Alpha leads with 50 %; next: oxidase");
    EXPECT_FALSE(view.poorFit);

    const struct {
        const char* label;
        // Each pair is the test's position in file.tests and whether it was positive; {1, false}
        // is a negative catalase.
        std::vector<std::pair<std::size_t, bool>> results;
        std::vector<std::string> lines;
        bool poorFit;
    } cases[] = {
        {"oxidase tells them apart", {{0, true}}, {"Probable (99.0 %): Alpha; no test in tests.txt tells it from the others"}, false},
        // One firm result against the best caps the verdict and is flagged;
        // two make it not identified.
        {"one result against Alpha", {{0, true}, {1, false}},
         {"Probable (99.0 %): Alpha; against it: catalase negative: positive in 97 % or more of strains; "
              + std::string(DiscordanceAdvice),
          "Against Alpha:", "  catalase negative: positive in 97 % or more of strains", std::string(PoorFitWarning)},
         true},
        {"two results against both", {{0, true}, {1, false}, {2, false}},
         {"Not identified: the results fit Alpha poorly (2 results against); " + std::string(DiscordanceAdvice),
          "Against Alpha:", "  catalase negative: positive in 97 % or more of strains",
          "  urease negative: positive in 97 % or more of strains", std::string(PoorFitWarning)},
         true},
    };
    for (const auto& c : cases) {
        // Every row gets a RecordedCase of its own. A shared one would carry the results of one
        // row into the next, as all of them show the same query.
        RecordedCase now;
        now.show(query("Gram-positive"));
        for (const auto& [test, positive] : c.results)
            now.record(test, positive);
        view = viewOf(explanation, &file, now);
        // The whole list is compared, so an extra line, a missing one or another order fails too.
        // That pins the heading "Against Alpha:" above its results and the warning at the end.
        EXPECT_EQ(view.verdictLines, c.lines) << c.label;
        EXPECT_EQ(view.poorFit, c.poorFit) << c.label;
    }

    // Without tests.txt the verdict weighs the features alone.
    const LabTestsFile missing = testsFile(false);
    // recorded has been shown but holds no results, because the loop wrote into its own objects.
    // The verdict therefore falls back to the level start of 50 %.
    view = viewOf(explanation, &missing, recorded);
    EXPECT_FALSE(view.offered);
    ASSERT_FALSE(view.verdictLines.empty());
    EXPECT_EQ(view.verdictLines.front().rfind("Not identified: Alpha leads with 50 %", 0), 0u) << view.verdictLines.front();
}

TEST(FurtherTestsView, TheTableAndTheVerdictTellOneProbability)
{
    const Explanation explanation = twoMatches();
    const LabTestsFile file = testsFile(true);
    RecordedCase recorded;
    recorded.show(query("Gram-positive"));
    recorded.record(0, true);
    // candidatesAnswer builds the table and the further tests in one call. The test guards against
    // the two working out the probability separately and showing the user different numbers for
    // one candidate.
    const CandidatesAnswer answer = candidatesAnswer("Case", &explanation, &file, recorded, "/data");
    const std::optional<std::size_t> probability = columnIndex(answer.table, CandidateColumn::Probability);
    ASSERT_TRUE(probability.has_value());
    const std::string& alpha = answer.table.rows[0][*probability].value;
    ASSERT_FALSE(alpha.empty());
    ASSERT_FALSE(answer.furtherTests.verdictLines.empty());
    // The cell's text is looked for as it stands, so the rounding has to agree too: a cell of "99
    // %" would not be found in a verdict that says "99.0 %".
    EXPECT_NE(answer.furtherTests.verdictLines.front().find(alpha), std::string::npos)
        << answer.furtherTests.verdictLines.front() << " / " << alpha;
}

TEST(FurtherTestsView, TheTestTheVerdictNamesHasARowWhereOnlyShareOfStrainsTellApart)
{
    // Lactose is positive in most strains of both: no firm result splits
    // them, yet the identification asks for it.
    LabTestsFile file = testsFile(true);
    file.tests = {TLabTest{"Lactose", {'9', '3'}}};
    RecordedCase recorded;
    recorded.show(query("Gram-negative"));
    const FurtherTestsView view = viewOf(twoMatches(), &file, recorded);
    ASSERT_FALSE(view.verdictLines.empty());
    EXPECT_TRUE(view.verdictLines.front().ends_with("; next: lactose")) << view.verdictLines.front();
    ASSERT_FALSE(view.rows.empty());
    EXPECT_EQ(view.rows.front().name, "Lactose");
    // A positive result still moves the percentages, so the row must say where it leads. A test
    // with the same code for both, such as Catalase below, leaves this cell blank.
    EXPECT_FALSE(view.rows.front().ifPositive.empty());
}

TEST(FurtherTestsView, EveryTestOfTheFileCanBeRecorded)
{
    // Catalase tells the two apart no better than nothing, yet a result in
    // hand can be recorded all the same.
    const LabTestsFile file = testsFile(true);
    RecordedCase recorded;
    recorded.show(query("Gram-positive"));
    const FurtherTestsView view = viewOf(twoMatches(), &file, recorded);
    std::vector<std::string> names;
    for (const FurtherTestRow& row : view.rows)
        names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Oxidase", "Catalase"}));
    // Only Oxidase is worth doing next, so nextTests is 1 and Catalase follows at index 1.
    // Anything that offers next tests must stop at nextTests and not run through all rows.
    EXPECT_EQ(view.nextTests, 1u);
    EXPECT_EQ(view.rows[1].ifPositive, "");
}

namespace {

// Alpha and Beta match Gram-negative rods; Gamma, a sphere, differs in its
// shape. Each test is positive for one of them alone.
struct TracedCase {
    TBacterias bacterias;
    TSuppls suppls;
    TInfection row;
    LabTestsFile file;

    // Bacteria and codes both count from 1. All three bacteria get the code 'x' in the infection's
    // row, so Gamma takes part as a candidate although its shape does not match.
    TracedCase()
    {
        bacterias[1] = {"Alpha", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"};
        bacterias[2] = {"Beta", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"};
        bacterias[3] = {"Gamma", "Gram-negative", "Sphere", "Thin + membrane", "Facultative anaerobe"};
        row.Scenario = "Other infections";
        row.Name = "Sepsis";
        for (int k = 1; k <= 3; ++k)
            row.Codes[k] = 'x';
        // The text is parsed from memory, so path and found are set by hand as if a file had been
        // read. The 3 passed below is the number of bacteria, one result column for each.
        file.path = "tests.txt";
        file.found = true;
        parseLabTests("For alpha                                  + - -\n"
                      "For beta                                   - + -\n"
                      "For gamma                                  - - +\n",
                      3, file);
    }
};

}  // namespace

// The results firmly contradict both matches and fit the candidate that
// differs in one feature: the verdict names that one, and so does every line
// under it.
TEST(FurtherTestsView, TheVerdictAndTheLinesUnderItNeverContradict)
{
    const TracedCase c;
    ASSERT_TRUE(c.file.problems.empty());
    // The selection lists the wall before the shape, the other way round from the bacteria above.
    // The last field is empty because StainShape does not need growth.
    const Explanation explanation = Explain(&c.row, std::nullopt, {"Gram-negative", "Thin + membrane", "Rod", ""},
                                            StainShape, c.bacterias, c.suppls);
    RecordedCase recorded;
    recorded.show(query("Gram-negative"));
    // The first two results go against Alpha and then Beta, whose own tests should be positive.
    // The third fits Gamma alone, so the lead has to pass to a candidate that matches one feature
    // less.
    const std::pair<std::size_t, bool> steps[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& [test, positive] : steps) {
        recorded.record(test, positive);
        const Identification identification = identifyWith(explanation, &c.file.tests, recorded.results());
        const FurtherTestsView view = furtherTestsView(explanation, &c.file, recorded, "/data", identification);
        // best() points to an entry whose candidate is a position in explanation.candidates.
        // Taking the name from there, not from a fixed string, lets the check follow the lead as
        // it changes from step to step.
        const std::string best = explanation.candidates[identification.best()->candidate].name;
        ASSERT_EQ(view.answerLines.size(), 1u);
        EXPECT_NE(view.answerLines.front().find(": " + best + " " + percentText(identification.best()->probability)),
                  std::string::npos)
            << view.answerLines.front();
        for (const std::string& line : view.verdictLines)
            EXPECT_EQ(line.find("excluded"), std::string::npos) << line;
        EXPECT_EQ(view.answerLines.front().find("no candidate"), std::string::npos) << view.answerLines.front();
    }
    const Identification last = identifyWith(explanation, &c.file.tests, recorded.results());
    EXPECT_EQ(explanation.candidates[last.best()->candidate].name, "Gamma");
    const FurtherTestsView view = furtherTestsView(explanation, &c.file, recorded, "/data", last);
    EXPECT_EQ(view.verdictLines.front().rfind("Probable (98 %): Gamma", 0), 0u) << view.verdictLines.front();
    // The line names the results in the order they were recorded, then the leader with its
    // percentage, then the others. Contradicted candidates stay listed under "also", in keeping
    // with the ban on "excluded" above.
    EXPECT_EQ(view.answerLines,
              (std::vector<std::string>{"After for alpha negative, for beta negative, for gamma positive: Gamma 98 %; "
                                        "also Alpha, Beta"}));
}

namespace {

struct NextTestsCase {
    const char* infection;
    FeatureSelection selected;
    std::vector<std::pair<const char*, bool>> results;
};

}  // namespace

// The window offers exactly the next tests velmoran-identify prints for the
// same case, in its order: the command line's "Next tests:" lines.
TEST(FurtherTestsView, TheNextTestsAreTheCommandLines)
{
    TBacterias bacterias;
    TInfections infections;
    TSuppls suppls;
    ReadData(bacterias, infections, suppls, VELMORAN_IDENTIFY_FIXTURE);
    // The number of bacteria sets how many results each test line should hold, so the tables must
    // be read before the tests.
    const LabTestsFile file = ReadLabTests(VELMORAN_IDENTIFY_FIXTURE, bacterias.size());
    const auto testNamed = [&](std::string_view name) {
        for (std::size_t t = 0; t < file.tests.size(); ++t)
            if (file.tests[t].Name == name)
                return t;
        // An unknown name marks the test as failed but still returns a valid position, so the
        // remaining cases run. The type is spelled out because both returns of the lambda must
        // deduce the same one.
        ADD_FAILURE() << name;
        return std::size_t{0};
    };
    const FeatureSelection gramNegativeRods{"Gram-negative", "", "Rod", ""};
    const FeatureSelection gramPositiveChains{"Gram-positive", "", "Chain", ""};
    const NextTestsCase cases[] = {
        {"Cystitis (lower UTI)", gramNegativeRods, {}},
        {"Cystitis (lower UTI)", gramNegativeRods, {{"Lactose fermentation", true}}},
        {"Cystitis (lower UTI)", gramNegativeRods, {{"Lactose fermentation", false}, {"Indole", true}}},
        {"Acute bacterial gastroenteritis", gramNegativeRods, {}},
        {"Acute bacterial gastroenteritis", gramNegativeRods, {{"Lactose fermentation", false}}},
        {"Pharyngitis / tonsillitis", gramPositiveChains, {}},
        {"Community-acquired pneumonia", gramNegativeRods, {{"Oxidase", false}}},
    };
    for (const NextTestsCase& c : cases) {
        const auto row = std::find_if(infections.begin(), infections.end(),
                                      [&](const TInfection& r) { return trimmed(r.Name) == c.infection; });
        // Checked before &*row turns the iterator into a pointer; dereferencing end() would be
        // undefined. A failure here ends the whole test, including the cases still to come.
        ASSERT_NE(row, infections.end()) << c.infection;
        const Explanation explanation = Explain(&*row, std::nullopt, c.selected, StainShape, bacterias, suppls);
        RecordedCase recorded;
        recorded.show(query(c.selected.stain));
        for (const auto& [name, positive] : c.results)
            recorded.record(testNamed(name), positive);
        // One identification feeds both the window and the command line, so a difference below can
        // come only from how each of them picks, orders or words the tests.
        const Identification identification = identifyWith(explanation, &file.tests, recorded.results());
        const FurtherTestsView view = furtherTestsView(explanation, &file, recorded, "/data", identification);

        std::vector<std::string> window;
        for (std::size_t r = 0; r < view.nextTests; ++r)
            window.push_back("  " + view.rows[r].description);
        const std::vector<std::string> lines = identificationLines(explanation, file.tests, recorded.results(), identification);
        const auto heading = std::find(lines.begin(), lines.end(), "Next tests:");
        // Takes everything after the heading. Without a heading the range is empty, because
        // heading + 1 would step past the end.
        const std::vector<std::string> commandLine(heading == lines.end() ? lines.end() : heading + 1, lines.end());
        EXPECT_EQ(window, commandLine) << c.infection << " after " << c.results.size() << " results";
        // Two empty lists would compare as equal, so this makes sure that there was something to
        // compare.
        EXPECT_FALSE(window.empty()) << c.infection << " after " << c.results.size() << " results";
    }
}
