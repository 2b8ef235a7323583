// The last search and what both windows make of it: the scenario it was
// made under, its case line and explanation, the further tests (tests.txt,
// read once, when first needed), the results recorded for each case, the
// Candidates window's answer and the case summary. Both Candidates windows
// send a recorded result here and show the answer they are handed; the
// summary, copied, saved or printed, reads the same one case. The windows
// keep only what their toolkit does: the clock, the files' dates, the
// clipboard and the dialogs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lab_tests.h"
#include "ident/case_summary.h"
#include "ident/explain.h"
#include "window/further_tests_view.h"
#include "window/window_logic.h"

namespace velmoran {

struct LastSearch {
    SearchQuery query;
    std::string scenario;  // the scenario list's text at the search
};

class CaseSession {
public:
    // `logic` outlives the session; its files are read already.
    explicit CaseSession(const WindowLogic& logic);

    // After each search: what it read, and under which scenario; the
    // results kept for its case come back with it.
    void searched();
    const std::optional<LastSearch>& last() const { return last_; }

    // The case in one line, for the head of the Candidates window.
    std::string caseLine() const;
    // The answer of the last search, explained once, at the search; empty
    // before the first.
    const Explanation& explanation() const { return explanation_; }
    // tests.txt from the folder of the other reference files, read on first use.
    const LabTestsFile& labTests();
    // The folder the reference files were read from, as the texts name it.
    std::string folderText() const;

    // The files the summary dates: the three, and tests.txt where it was found.
    std::vector<std::string_view> summaryFiles() const;
    // A file's date, as the window's toolkit finds it.
    using FileStamp = std::function<ReferenceFileStamp(std::string_view name)>;
    // The summary of the last search with its case's results, line by
    // line; empty before the first.
    std::vector<SummaryLine> caseSummary(const std::string& madeAt, const FileStamp& stamp) const;

    // A result for `test` (its line in tests.txt) in the case of the last
    // search; std::nullopt sets it back to not done.
    void record(std::size_t test, std::optional<bool> positive);
    const RecordedCase& recorded() const { return recorded_; }
    // What the Candidates window shows for the last search and its results;
    // reads tests.txt on first use. Before the first search: nothing.
    CandidatesAnswer candidatesAnswer();

    // The user copied, saved or printed the summary: its results are in hand.
    void summaryTaken() { recorded_.summaryTaken(); }
    // Whether quitting now would lose recorded results, and so asks first.
    bool quittingLosesResults() const { return recorded_.casesNotTaken() > 0; }
    // The question before quitting then.
    BoxTexts quitQuestion() const;

private:
    const WindowLogic& logic_;
    std::optional<LastSearch> last_;
    Explanation explanation_;
    std::optional<LabTestsFile> labTests_;
    RecordedCase recorded_;
};

// What the main window's status bar says after a search, beside its
// answers: where the marked features match when no candidate does
// ("Matches elsewhere: Mycobacterium tuberculosis, under Pulmonary
// tuberculosis; Ctrl+K for more"); empty otherwise.
std::string searchStatusText(const Explanation& explanation);

// --- what the status bar and the boxes say about the summary ---

// The question before quitting with results that would be lost: titled
// after the program; "Yes" quits, "No" (the default) stays.
inline constexpr std::string_view QuitQuestionTitle = "Velmoran";
// "The results recorded for one case were not copied, saved or printed."
std::string resultsNotTakenText(std::size_t cases);
inline constexpr std::string_view QuitQuestion =
    "Quit and lose them? To keep them, choose No, search with the case's choices again and copy, save or print "
    "its summary.";

inline constexpr std::string_view SummaryCopied = "Case summary copied to the clipboard";
inline constexpr std::string_view ClipboardBusy = "The clipboard is in use by another program: copy again";
// "Saved to /home/a/case.pdf".
std::string summarySavedText(std::string_view path);
// "Case summary sent to Office printer".
std::string summaryPrintedText(std::string_view printer);
// "The case summary could not be written to /home/a/case.pdf."
std::string summaryNotSavedText(std::string_view path);
// "The case summary could not be printed on Office printer."
std::string summaryNotPrintedText(std::string_view printer);

}  // namespace velmoran
