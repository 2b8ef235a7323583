// The further tests under the Candidates table, as both windows show them:
// whether tests are offered, the notice about tests.txt, the note that the
// earlier case keeps its results, how sure the identification is, where
// the recorded results leave the candidates and the rows of the tests
// list. All of it comes from one identification, so no line can say what
// the verdict does not. Each window's further-tests part only shows this
// view; new lines or columns of the list are added here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lab_tests.h"
#include "ident/explain.h"
#include "ident/results.h"
#include "ident/identify.h"
#include "window/candidates_table.h"

namespace velmoran {

// The results recorded for each case searched since the program started,
// kept with their case (its infection, condition, mode and marks): a search
// with other choices shows that case's results, and searching the earlier
// choices again brings theirs back. The case session holds the one
// RecordedCase; the Candidates windows only show what it says.
class RecordedCase {
public:
    // A search's case is shown, with the results kept for it.
    void show(const SearchQuery& query);
    // A result for `test` in the case shown; std::nullopt sets it back to
    // not done. Before the first case there is nothing to record it for.
    void record(std::size_t test, std::optional<bool> positive);
    // The results of the case shown.
    const RecordedResults& results() const;
    // Whether the last search left a case whose results are kept with it.
    bool earlierCaseKept() const { return earlierCaseKept_; }

    // The case shown went, with its results, into a summary the user
    // copied, saved or printed.
    void summaryTaken();
    // How many cases hold results that went into no summary the user took
    // since they were last changed: quitting would lose them.
    std::size_t casesNotTaken() const;

private:
    struct KeptCase {
        SearchQuery query;
        RecordedResults results;
        bool taken = false;
    };
    KeptCase* shownCase();

    std::vector<KeptCase> cases_;
    std::optional<std::size_t> shown_;
    bool earlierCaseKept_ = false;
};

inline constexpr std::string_view FurtherTestsHeading = "&Further tests";
inline constexpr std::array<std::string_view, 4> TestsListHeadings = {"Test", "Recorded", "If positive", "If negative"};
inline constexpr std::string_view RecordPositiveCaption = "&Positive (+)";
inline constexpr std::string_view RecordNegativeCaption = "&Negative (\u2212)";
inline constexpr std::string_view RecordNotDoneCaption = "Not &done (0)";
// Whether Alt with `letter` belongs to the Candidates window itself (its
// further tests and result buttons) rather than to the main window, whose
// Alt letters work there too.
bool candidatesWindowUsesAltLetter(char letter);
// What screen readers call the parts that have no label of their own in sight.
inline constexpr std::string_view TestsNoticeAccessibleName = "Further tests file";
inline constexpr std::string_view VerdictAccessibleName = "Identification";
inline constexpr std::string_view TestsListAccessibleName = "Further tests";
inline constexpr std::string_view TestsListDescription =
    "The tests that best tell the candidates in play apart and where each result leaves them, the recorded "
    "tests, then every other test of tests.txt. Plus records positive, minus negative, 0 not done.";

// Under the tests after a search with other choices, while the earlier
// case keeps its results.
inline constexpr std::string_view EarlierResultsKeptNote =
    "The results recorded for the earlier case are kept with it: search with its choices again to see them.";

// The tests offered for `explanation`: tests.txt's, when it was found and
// there are candidates to tell apart; nullptr otherwise.
const TLabTests* offeredTests(const Explanation& explanation, const LabTestsFile* file);

struct FurtherTestRow {
    std::size_t test = 0;  // its line in tests.txt
    std::string name;
    std::string recorded;  // "positive", "negative"; empty while not done
    // Where each result of a next test would leave the candidates: the one
    // leading then and the others in play, "Klebsiella pneumoniae 97 %;
    // also Escherichia coli". Empty for a recorded test and for the other
    // tests, which can be recorded all the same.
    std::string ifPositive;
    std::string ifNegative;
    std::string description;  // the whole row in a sentence, for screen readers
};

struct FurtherTestsView {
    bool lookedFor = false;       // tests.txt was looked for (at the first search)
    bool offered = false;         // the list and the buttons show
    std::string notice;           // about tests.txt: where to put it, or a wrong line
    bool noticeIsProblem = false;  // a wrong line, rather than a missing file
    bool showEarlierKept = false;  // EarlierResultsKeptNote
    // The verdict, "Against <best>:" with each result against it, and the
    // warning when the results fit no candidate well.
    std::vector<std::string> verdictLines;
    bool poorFit = false;
    // Where the recorded results leave the candidates, or how to begin.
    std::vector<std::string> answerLines;
    // The identification's next tests first, in its order (the command
    // line's), then the recorded ones, which can be changed or set back to
    // not done, then every other test of tests.txt in the file's order, for
    // a result already in hand.
    std::vector<FurtherTestRow> rows;
    std::size_t nextTests = 0;  // how many rows are next tests
};

// The lines above the tests list: where the recorded results leave the
// candidates; or that one candidate needs no test; or how many candidates
// are in play and how to record a result.
std::vector<std::string> furtherTestsAnswerLines(const Explanation& explanation, const TLabTests& tests,
                                                 const RecordedResults& recorded,
                                                 const Identification& identification);

// `file` null: tests.txt is not read yet, and nothing shows. `folder` is
// where tests.txt was looked for; `identification` was made with the
// offered tests (offeredTests) and the recorded results.
FurtherTestsView furtherTestsView(const Explanation& explanation, const LabTestsFile* file,
                                  const RecordedCase& recorded, std::string_view folder,
                                  const Identification& identification);

// Everything the Candidates window shows for one answer: the case line and
// the explanation's lines, the table, then the further tests. The table
// and the tests come from one identification, so the probabilities in the
// table and the verdict under it are one computation. Before the first
// search the case line is empty and the lines say how to begin.
struct CandidatesAnswer {
    std::string caseLine;
    std::vector<std::string> explanationLines;
    CandidatesTable table;
    FurtherTestsView furtherTests;
};
// `explanation` null: no search yet.
CandidatesAnswer candidatesAnswer(const std::string& caseLine, const Explanation* explanation,
                                  const LabTestsFile* file, const RecordedCase& recorded, std::string_view folder);

}  // namespace velmoran
