// What both windows say about the last search and its summary, and the
// results recorded for each case: kept with it, in its summary alone, and
// asked about before they would be lost by quitting.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "support/candidates_cases.h"
#include "support/kept_results_cases.h"
#include "window/case_session.h"

using namespace velmoran;
using velmoran::testing::RodsThenSpheres;
using velmoran::testing::withoutMadeAt;

namespace {

// What a window keeps: its logic and, beside it, the case session.
struct SessionWindow {
    // Must stand before the session: members are initialised in the order they are declared, and
    // the session is built on this logic.
    WindowLogic logic;
    CaseSession session{logic};
};

void choose(WindowLogic& logic, const std::pair<Feature, const char*>& choice)
{
    const auto captions = captionsOf(choice.first);
    const auto item = std::find(captions.begin(), captions.end(), choice.second);
    // Ends only this function, not the calling test. The failure is recorded, the mark stays as it
    // was, and the caller goes on.
    ASSERT_NE(item, captions.end()) << choice.second;
    logic.selectFeature(choice.first, static_cast<int>(item - captions.begin()));
}

// The session is told only after the logic has searched, so that it meets the finished search and
// not the one before.
void search(SessionWindow& window)
{
    window.logic.search();
    window.session.searched();
}

// Changes one mark and keeps the rest of the form. That is enough to make another case, and
// setting the mark back returns to the first one.
void searchWith(SessionWindow& window, const std::pair<Feature, const char*>& choice)
{
    choose(window.logic, choice);
    search(window);
}

std::size_t testNamed(CaseSession& session, const char* name)
{
    const std::vector<TLabTest>& tests = session.labTests().tests;
    const auto test = std::find_if(tests.begin(), tests.end(), [name](const TLabTest& t) { return t.Name == name; });
    // The function returns a value, so it cannot use ASSERT_NE. A name that is not found fails
    // here and still returns the number of tests, one past the last index.
    EXPECT_NE(test, tests.end()) << name;
    return static_cast<std::size_t>(test - tests.begin());
}

// The time and the files' stamps are fixed, so that two summaries can be compared as whole texts
// and differ only by what the session holds.
std::string summary(const CaseSession& session)
{
    return withoutMadeAt(plainText(session.caseSummary("now", [](std::string_view name) {
        return ReferenceFileStamp{std::string(name), "2026-01-01 00:00", false};
    })));
}

// The candidates fixture with its tests.txt, in a folder of the test's own.
class RecordedResultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name in the path keeps tests that run at the same time out of each other's
        // files.
        folder_ = std::filesystem::temp_directory_path()
            / ("velmoran-case-session-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An interrupted run may have left the folder behind, and copy_file fails when its target
        // already exists.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        for (const char* name : {"bacteria.txt", "infections.txt", "suppl.txt"})
            std::filesystem::copy_file(std::filesystem::path(VELMORAN_CANDIDATES_FIXTURE) / name, folder_ / name);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a window loads the folder. Binary mode keeps the line ends as the constant has them.
        std::ofstream(folder_ / "tests.txt", std::ios::binary) << velmoran::testing::FixtureTests;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A window on the fixture with the first case's scenario, infection and
    // marks picked, not searched yet; its Candidates window has read tests.txt.
    std::unique_ptr<SessionWindow> atFirstCase() const
    {
        // On the heap, so that the logic stays at one address while the window is handed to the
        // test, as the session works on that same object.
        auto window = std::make_unique<SessionWindow>();
        WindowLogic& logic = window->logic;
        logic.load(folder_);
        const auto scenario = std::find(ScenarioCaptions.begin(), ScenarioCaptions.end(), RodsThenSpheres.scenario);
        // The steps follow the form from top to bottom: the infections are filled after the
        // scenario is picked, and the conditions after the infection.
        logic.pickScenario(static_cast<int>(scenario - ScenarioCaptions.begin()));
        logic.fillInfections();
        const auto& entries = logic.infectionEntries();
        // An entry's name may go on after the infection's own name, so only its beginning is
        // compared.
        const auto infection = std::find_if(entries.begin(), entries.end(), [](const InfectionEntry& entry) {
            return entry.name.starts_with(RodsThenSpheres.infection);
        });
        logic.pickInfection(static_cast<int>(infection - entries.begin()));
        logic.fillConditions();
        choose(logic, RodsThenSpheres.marked);
        window->session.labTests();
        return window;
    }

    std::filesystem::path folder_;
};

}  // namespace

TEST_F(RecordedResultsTest, AnotherCasesSummaryCarriesNoneOfTheResultsAndTheFirstCaseGetsThemBack)
{
    // A second window that never records anything gives the summary the other case must have.
    const std::unique_ptr<SessionWindow> untouched = atFirstCase();
    searchWith(*untouched, RodsThenSpheres.other);
    const std::string otherCaseAlone = summary(untouched->session);

    const std::unique_ptr<SessionWindow> window = atFirstCase();
    CaseSession& session = window->session;
    search(*window);
    const std::string beforeAnyResult = summary(session);
    session.record(testNamed(session, RodsThenSpheres.test), RodsThenSpheres.positive);
    const std::string withTheResult = summary(session);
    // If the result never reached the summary, the comparisons further down would pass without
    // proving anything.
    ASSERT_NE(withTheResult, beforeAnyResult) << "the result is in the summary";

    searchWith(*window, RodsThenSpheres.other);
    EXPECT_TRUE(session.recorded().results().empty());
    EXPECT_EQ(summary(session), otherCaseAlone);
    // The hint about results kept earlier shows while they belong to another case, and goes once
    // that case is searched again.
    EXPECT_TRUE(session.candidatesAnswer().furtherTests.showEarlierKept);

    searchWith(*window, RodsThenSpheres.markedBack);
    // Stops the test on an empty list, where front() would be undefined.
    ASSERT_EQ(session.recorded().results().size(), 1u);
    EXPECT_EQ(session.recorded().results().front().positive, RodsThenSpheres.positive);
    EXPECT_EQ(summary(session), withTheResult);
    EXPECT_FALSE(session.candidatesAnswer().furtherTests.showEarlierKept);
}

TEST_F(RecordedResultsTest, QuittingAsksWhileAnyCaseHoldsResultsNoSummaryTook)
{
    enum class Step { Record, RecordAnother, SetBack, TakeSummary, SearchOther, SearchBack };
    // The number counts cases, not results. Taking a summary settles only the case on screen:
    // record, search the other case, take its summary, and the first case still counts as 1.
    const struct {
        const char* label;
        std::vector<Step> steps;
        std::size_t casesNotTaken;
    } cases[] = {
        {"nothing recorded", {}, 0},
        {"a result", {Step::Record}, 1},
        {"a result, then the summary taken", {Step::Record, Step::TakeSummary}, 0},
        {"another result after the summary", {Step::Record, Step::TakeSummary, Step::RecordAnother}, 1},
        {"the result set back to not done", {Step::Record, Step::SetBack}, 0},
        {"another case searched after the result", {Step::Record, Step::SearchOther}, 1},
        {"the other case's summary takes not the first case's results",
         {Step::Record, Step::SearchOther, Step::TakeSummary}, 1},
        {"results in both cases", {Step::Record, Step::SearchOther, Step::Record}, 2},
        {"back in the first case, its summary taken",
         {Step::Record, Step::SearchOther, Step::SearchBack, Step::TakeSummary}, 0},
    };
    for (const auto& c : cases) {
        // A new window for each row, so that no results or taken summaries carry over.
        const std::unique_ptr<SessionWindow> window = atFirstCase();
        CaseSession& session = window->session;
        search(*window);
        // The test the list offers first, as a user takes it.
        const auto firstOffered = [&session] { return session.candidatesAnswer().furtherTests.rows.at(0).test; };
        // Remembers the test for SetBack, because the list is asked anew each time and may begin
        // with another test after a result is recorded.
        std::size_t recorded = 0;
        for (const Step step : c.steps) {
            switch (step) {
            case Step::Record: recorded = firstOffered(); session.record(recorded, false); break;
            case Step::RecordAnother: session.record(firstOffered(), true); break;
            // No value takes the result back. The case then holds nothing to lose, and quitting
            // does not ask.
            case Step::SetBack: session.record(recorded, std::nullopt); break;
            case Step::TakeSummary: session.summaryTaken(); break;
            case Step::SearchOther: searchWith(*window, RodsThenSpheres.other); break;
            case Step::SearchBack: searchWith(*window, RodsThenSpheres.markedBack); break;
            }
        }
        EXPECT_EQ(session.quittingLosesResults(), c.casesNotTaken > 0) << c.label;
        // The wording is compared only where there is something to ask about.
        if (c.casesNotTaken > 0) {
            EXPECT_EQ(session.quitQuestion(), (BoxTexts{std::string(QuitQuestionTitle), resultsNotTakenText(c.casesNotTaken),
                                                         std::string(QuitQuestion)}))
                << c.label;
        }
    }
}

TEST(CaseSession, TheQuestionCountsTheCases)
{
    // One case is written as a word with a singular noun, more as digits with a plural.
    EXPECT_EQ(resultsNotTakenText(1), "The results recorded for one case were not copied, saved or printed.");
    EXPECT_EQ(resultsNotTakenText(2), "The results recorded for 2 cases were not copied, saved or printed.");
}

TEST(CaseSession, TheStatusBarNamesWhereTheMarkedFeaturesMatchOnlyWhenNoCandidateDoes)
{
    // The first list holds the infections where the bacterium is common, the second those where it
    // is uncommon.
    const ElsewhereMatch tuberculosis{1, "Mycobacterium tuberculosis", {"Pulmonary tuberculosis"}, {}};
    const ElsewhereMatch kansasii{2, "Mycobacterium kansasii", {}, {"Pulmonary tuberculosis", "Lung abscess"}};
    // With both lists empty the status says "under no infection".
    const ElsewhereMatch nowhere{3, "Nocardia asteroides", {}, {}};
    // A match among the candidates leaves the status empty, even when there are matches elsewhere.
    // Otherwise the first one is named with its infections and the rest are counted: three give
    // one name "and 2 more".
    const struct {
        std::vector<std::size_t> matches;
        std::vector<ElsewhereMatch> elsewhere;
        std::string status;
    } cases[] = {
        {{}, {}, ""},
        {{0}, {tuberculosis}, ""},
        {{}, {tuberculosis},
         "Matches elsewhere: Mycobacterium tuberculosis, under Pulmonary tuberculosis; Ctrl+K for more"},
        {{}, {kansasii},
         "Matches elsewhere: Mycobacterium kansasii, as uncommon under Pulmonary tuberculosis and Lung abscess; "
         "Ctrl+K for more"},
        {{}, {nowhere, tuberculosis, kansasii},
         "Matches elsewhere: Nocardia asteroides, under no infection; and 2 more; Ctrl+K for more"},
    };
    for (const auto& c : cases) {
        Explanation explanation;
        explanation.infectionChosen = true;
        explanation.matches = c.matches;
        explanation.elsewhere = c.elsewhere;
        EXPECT_EQ(searchStatusText(explanation), c.status);
    }
}

TEST(CaseSession, ThePrinterIsNamedOrCalledThePrinter)
{
    EXPECT_EQ(summaryPrintedText("Office"), "Case summary sent to Office");
    // With an empty name the sentence falls back to "the printer".
    EXPECT_EQ(summaryNotPrintedText(""), "The case summary could not be printed on the printer.");
    EXPECT_EQ(summaryNotSavedText("/tmp/a.pdf"), "The case summary could not be written to /tmp/a.pdf.");
}
