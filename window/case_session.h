// The last search and what both windows make of it: the scenario it was
// made under, its case line and explanation, the further tests (tests.txt,
// read once, when first needed) and the case summary. The windows keep
// only what their toolkit does: the clock, the files' dates, the clipboard
// and the dialogs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lab_tests.h"
#include "ident/case_summary.h"
#include "ident/explain.h"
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

    // After each search: what it read, and under which scenario.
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
    // The summary of the last search, line by line; empty before the first.
    std::vector<SummaryLine> caseSummary(const std::string& madeAt, const FileStamp& stamp,
                                         const RecordedResults& recorded) const;

private:
    const WindowLogic& logic_;
    std::optional<LastSearch> last_;
    Explanation explanation_;
    std::optional<LabTestsFile> labTests_;
};

// What the main window's status bar says after a search, beside its
// answers: where the marked features match when no candidate does
// ("Matches elsewhere: Mycobacterium tuberculosis, under Pulmonary
// tuberculosis; Ctrl+K for more"); empty otherwise.
std::string searchStatusText(const Explanation& explanation);

// --- what the status bar and the boxes say about the summary ---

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
