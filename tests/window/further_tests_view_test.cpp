// The further tests both Candidates windows show under the table.
#include <gtest/gtest.h>

#include "window/further_tests_view.h"

using namespace velmoran;

namespace {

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
    Explanation e;
    e.infectionChosen = true;
    e.mode = StainShape;
    e.candidates = {candidate(1, "Alpha"), candidate(2, "Beta")};
    e.matches = {0, 1};
    return e;
}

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
        const FurtherTestsView view = furtherTestsView(explanation, &c.file, recorded, "/data");
        EXPECT_TRUE(view.lookedFor) << c.label;
        EXPECT_EQ(view.offered, c.offered) << c.label;
        EXPECT_EQ(view.noticeIsProblem, c.noticeIsProblem) << c.label;
        EXPECT_EQ(!view.notice.empty(), c.hasNotice) << c.label;
        EXPECT_EQ(view.rows.empty(), !c.offered) << c.label;
    }
    const FurtherTestsView unread = furtherTestsView(explanation, nullptr, recorded, "/data");
    EXPECT_FALSE(unread.lookedFor || unread.offered) << "not read yet";
    const LabTestsFile fine = testsFile(true);
    EXPECT_FALSE(furtherTestsView(Explanation{}, &fine, recorded, "/data").offered) << "no candidates";
}

TEST(FurtherTestsView, RecordedResultsFollowTheRankedTestsAndGoWithTheCase)
{
    const Explanation explanation = twoMatches();
    const LabTestsFile file = testsFile(true);
    RecordedCase recorded;
    recorded.show(query("Gram-positive"));
    FurtherTestsView view = furtherTestsView(explanation, &file, recorded, "/data");
    ASSERT_FALSE(view.rows.empty());
    EXPECT_EQ(view.rows.front().name, "Oxidase") << "the one test that tells them apart";
    EXPECT_EQ(view.rows.front().ifPositive, "Alpha 99.0 %") << "where each result leaves the lead";
    EXPECT_EQ(view.rows.front().ifNegative, "Beta 99.0 %");
    EXPECT_EQ(view.rows.front().description, "Oxidase: positive \u2192 Alpha 99.0 %; negative \u2192 Beta 99.0 %");

    recorded.record(0, true);
    view = furtherTestsView(explanation, &file, recorded, "/data");
    ASSERT_FALSE(view.rows.empty());
    EXPECT_EQ(view.rows.back().name, "Oxidase");
    EXPECT_EQ(view.rows.back().recorded, "positive");
    EXPECT_FALSE(view.answerLines.empty());
    EXPECT_FALSE(view.showEarlierKept);

    recorded.show(query("Gram-positive"));
    EXPECT_EQ(recorded.results().size(), 1u) << "the same case keeps its results";
    recorded.show(query("Gram-negative"));
    EXPECT_TRUE(recorded.results().empty()) << "another case has none of them";
    EXPECT_TRUE(furtherTestsView(explanation, &file, recorded, "/data").showEarlierKept);
    recorded.record(1, false);
    EXPECT_FALSE(recorded.earlierCaseKept()) << "a new result ends the note";

    recorded.show(query("Gram-positive"));
    ASSERT_EQ(recorded.results().size(), 1u) << "back to the first case, back to its results";
    EXPECT_EQ(recorded.results().front().test, 0u);
    EXPECT_TRUE(recorded.earlierCaseKept()) << "the other case keeps its result too";
    recorded.show(query("Gram-positive"));
    EXPECT_TRUE(recorded.earlierCaseKept()) << "the same search again keeps the note";
}

TEST(FurtherTestsView, NothingIsRecordedBeforeTheFirstCase)
{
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
    file.tests = {TLabTest{"Nitrate reduction", {'+', '-'}, 3}, TLabTest{"Oxidase", {'+', '-'}, 2}};
    RecordedCase recorded;
    recorded.show(query("Gram-negative"));
    const FurtherTestsView view = furtherTestsView(twoMatches(), &file, recorded, "/data");
    ASSERT_EQ(view.rows.size(), 2u);
    ASSERT_FALSE(view.verdictLines.empty());
    EXPECT_TRUE(view.verdictLines.front().ends_with("; next: oxidase")) << view.verdictLines.front();
    EXPECT_EQ(view.rows[0].name, "Oxidase");
    EXPECT_EQ(view.rows[1].name, "Nitrate reduction");
}

TEST(FurtherTestsView, SaysTheVerdictTheResultsAgainstTheBestAndWhenNothingFitsWell)
{
    const Explanation explanation = twoMatches();
    LabTestsFile file = testsFile(true);
    file.tests.push_back(TLabTest{"Urease", {'+', '+'}});
    RecordedCase recorded;
    recorded.show(query("Gram-positive"));

    FurtherTestsView view = furtherTestsView(explanation, &file, recorded, "/data");
    ASSERT_FALSE(view.verdictLines.empty());
    EXPECT_EQ(view.verdictLines.front(), "Not identified: Alpha leads with 50 %; next: oxidase");
    EXPECT_FALSE(view.poorFit);

    const struct {
        const char* label;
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
        RecordedCase now;
        now.show(query("Gram-positive"));
        for (const auto& [test, positive] : c.results)
            now.record(test, positive);
        view = furtherTestsView(explanation, &file, now, "/data");
        EXPECT_EQ(view.verdictLines, c.lines) << c.label;
        EXPECT_EQ(view.poorFit, c.poorFit) << c.label;
    }

    // Without tests.txt the verdict weighs the features alone.
    const LabTestsFile missing = testsFile(false);
    view = furtherTestsView(explanation, &missing, recorded, "/data");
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
    const CandidatesAnswer answer = candidatesAnswer(explanation, &file, recorded, "/data");
    const std::optional<std::size_t> probability = columnIndex(answer.table, CandidateColumn::Probability);
    ASSERT_TRUE(probability.has_value());
    const std::string& alpha = answer.table.rows[0][*probability].value;
    ASSERT_FALSE(alpha.empty());
    ASSERT_FALSE(answer.furtherTests.verdictLines.empty());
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
    const FurtherTestsView view = furtherTestsView(twoMatches(), &file, recorded, "/data");
    ASSERT_FALSE(view.verdictLines.empty());
    EXPECT_TRUE(view.verdictLines.front().ends_with("; next: lactose")) << view.verdictLines.front();
    ASSERT_FALSE(view.rows.empty());
    EXPECT_EQ(view.rows.front().name, "Lactose");
    EXPECT_FALSE(view.rows.front().ifPositive.empty());
}
