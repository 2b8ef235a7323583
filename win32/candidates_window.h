// The Candidates window: every candidate of the last search in a list, its
// recorded features each marked as matching, differing or not compared, by
// a symbol as well as a colour, and above it the case and the explanation
// of the answer. The list paints the table of window/candidates_table.h,
// which the Qt window shows too.
//
// Under the list, the further tests (win32/further_tests_part.h), where
// the user records results. A recorded result goes to the case session
// (window/case_session.h), which keeps it with its case; the window shows
// the answer it is handed back, where the results are columns of the list,
// next to the names, and narrow the answer above the tests. The main
// window's result texts never change here.
//
// It is a window of its own, owned by the main window: it stays beside it,
// never keeps the program running, and closing it only hides it. While it
// shows, it follows every search; when a choice changes after the search,
// it is dimmed and says so, as the main window's answer is.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ident/explain.h"
#include "win32/controls.h"
#include "win32/fonts.h"
#include "win32/further_tests_part.h"
#include "window/candidates_table.h"
#include "window/further_tests_view.h"

namespace velmoran::win32 {

enum CandidatesControlId : int {
    IdCandidatesCase = 600,
    IdCandidatesSummary,
    IdCandidatesStaleNote,
    IdCandidatesList,
};
static_assert(IdFurtherTestsHeading == IdCandidatesList + 1, "the further tests' controls follow the window's");

class CandidatesWindow : public TopLevelWindow {
public:
    // A result the user recorded for a test (its line in tests.txt);
    // std::nullopt: not done.
    using RecordResult = std::function<void(std::size_t test, std::optional<bool> positive)>;

    // Created hidden, at `dpi`, owned by `owner`; each result recorded goes
    // to `onRecord`.
    CandidatesWindow(HWND owner, unsigned dpi, RecordResult onRecord);
    ~CandidatesWindow();

    HWND list() const { return list_.handle(); }

    // The case line heads the window, the explanation's lines follow it,
    // then the list and the further tests; the window paints what it is
    // handed, at each search and after each recorded result.
    void show(CandidatesAnswer answer);
    // The choices changed since the search shown (or were set back).
    void showAnswerStale(bool stale);
    bool isStale() const { return stale_; }

    // Asks for a result (std::nullopt: not done) for the test chosen in the
    // further tests list; the answer after it comes back through showAnswer.
    void recordForChosenTest(std::optional<bool> positive);
    HWND testsList() const { return tests_.list(); }

    // Shows it and gives it the keyboard.
    void open();

    // The message loop's share while the window has the keyboard: its own
    // keys first (Esc closes it, Ctrl+C copies the selected rows, Ctrl+A
    // selects them all, Alt+F goes to the further tests, where +, - and 0
    // record a result), then, after the main window's shortcuts, the
    // dialog keys that move between its parts. True when `message` was used.
    bool translateOwnKeys(MSG& message);
    bool translateDialogKeys(MSG& message);

    // The selected rows in the order the list shows them: cells separated
    // by tabs, rows by CR LF; a heading line first when every row is selected.
    std::wstring selectedRowsText() const;
    // Sorts by the list's column `column`, in the table's order; again on
    // the same column turns the order round.
    void sortBy(int column);

    // The table as the window shows it.
    const CandidatesTable& shownTable() const { return table_; }
    // The further tests as the window shows them.
    const FurtherTestsView& shownFurtherTests() const { return tests_.shownView(); }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    void applyFonts();
    void fillList(CandidatesTable table);
    void sortList();
    void showColumnHeadings();
    void fitColumns();
    void copySelectedRows() const;

    int contentWidth() const;
    void layOut();
    // The case and the explanation from `top` down, with the note on a
    // stale answer; returns the top of what follows.
    // `room`: the explanation's most height before it scrolls.
    int layOutExplanation(int top, int width, int room);
    void shareRestBetweenListAndTests(int top, int bottom);

    HBRUSH colourOf(HWND control, HDC dc) const;
    LRESULT onListNotify(const NMHDR& header);
    LRESULT customDraw(NMLVCUSTOMDRAW& draw);
    void paintMarkedCell(NMLVCUSTOMDRAW& draw, int column, const TableCell& marked);
    void onDpiChanged(unsigned dpi, const RECT& suggested);

    TextField case_;
    TextField summary_;
    Label staleNote_;
    ListView list_;
    FurtherTestsPart tests_;
    unsigned dpi_;
    Fonts fonts_;
    HFONT symbolFont_ = nullptr;  // for ✓ and ✗ where the window's face lacks them

    RecordResult onRecord_;
    CandidatesTable table_;
    bool stale_ = false;
    int sortColumn_ = 0;
    bool ascending_ = true;
};

}  // namespace velmoran::win32
