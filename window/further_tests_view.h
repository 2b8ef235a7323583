// The further tests under the Candidates table, as both windows show them:
// whether tests are offered, the notice about tests.txt, the note that
// the earlier case keeps its results, how sure the identification is, the answer
// after the recorded results and the rows of the tests list. Each window's further-tests part only shows
// this view; new lines or columns of the list are added here.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lab_tests.h"
#include "ident/explain.h"
#include "ident/further_tests.h"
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
    // What each result would do: the one leading then and the others it
    // leaves, "Escherichia coli 47 %; also Klebsiella pneumoniae"; only the
    // candidates left where no probability tells them apart.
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
    std::vector<std::string> answerLines;
    // The ranked tests first, best at the top, then the recorded ones, which
    // can be changed or set back to not done.
    std::vector<FurtherTestRow> rows;
};

// `file` null: tests.txt is not read yet, and nothing shows. `folder` is
// where tests.txt was looked for.
FurtherTestsView furtherTestsView(const Explanation& explanation, const LabTestsFile* file,
                                  const RecordedCase& recorded, std::string_view folder);
// The same, with an identification already made with the offered tests.
FurtherTestsView furtherTestsView(const Explanation& explanation, const LabTestsFile* file,
                                  const RecordedCase& recorded, std::string_view folder,
                                  const Identification& identification);

// What the Candidates window shows under its case line for one answer: the
// table, then the further tests. Both come from one identification, so the
// probabilities in the table and the verdict under it are one computation.
struct CandidatesAnswer {
    CandidatesTable table;
    FurtherTestsView furtherTests;
};
CandidatesAnswer candidatesAnswer(const Explanation& explanation, const LabTestsFile* file,
                                  const RecordedCase& recorded, std::string_view folder);

}  // namespace velmoran
