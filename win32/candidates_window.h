// The Candidates window: every candidate of the last search in a list, its
// recorded features each marked as matching, differing or not compared, by
// a symbol as well as a colour, and above it the case and the explanation
// of the answer. The texts come from the same explanation as the Qt
// window's (ident/explain.h, window/candidates_table.h).
//
// It is a window of its own, owned by the main window: it stays beside it,
// never keeps the program running, and closing it only hides it. While it
// shows, it follows every search; when a choice changes after the search,
// it is dimmed and says so, as the main window's answer is.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "ident/explain.h"
#include "win32/fonts.h"

namespace velmoran::win32 {

enum CandidatesControlId : int {
    IdCandidatesCase = 600,
    IdCandidatesSummary,
    IdCandidatesStaleNote,
    IdCandidatesList,
};

class CandidatesWindow {
public:
    // Created hidden, at `dpi`, owned by `owner`.
    CandidatesWindow(HWND owner, unsigned dpi);
    ~CandidatesWindow();
    CandidatesWindow(const CandidatesWindow&) = delete;
    CandidatesWindow& operator=(const CandidatesWindow&) = delete;

    HWND handle() const { return hwnd_; }
    HWND list() const { return list_; }
    bool isVisible() const;
    bool contains(HWND window) const;

    // `caseLine` heads the summary, the explanation's lines follow it.
    void showCase(const std::string& caseLine, Explanation explanation);
    // Before the first search.
    void showNoSearch();
    // The choices changed since the search shown (or were set back).
    void showStale(bool stale);
    bool isStale() const { return stale_; }

    // Moves the window beside `main`, on the side with more room, inside
    // the work area.
    void placeBeside(HWND main);
    // Shows it and gives it the keyboard.
    void open();
    void close();

    // The message loop's share while the window has the keyboard: its own
    // keys first (Esc closes it, Ctrl+C copies the selected rows, Ctrl+A
    // selects them all), then, after the main window's shortcuts, the
    // dialog keys that move between its parts. True when `message` was used.
    bool translateOwnKeys(MSG& message);
    bool translateDialogKeys(MSG& message);

    // The selected rows in the order the list shows them: cells separated
    // by tabs, rows by CR LF; a heading line first when every row is selected.
    std::wstring selectedRowsText() const;
    // Sorts by `column` (a CandidateColumn); again on the same column turns the order round.
    void sortBy(int column);

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    void applyFonts();
    void layOut();
    void fillList();
    void sortList();
    void showColumnHeadings();
    void fitColumns();
    void copySelectedRows() const;
    HBRUSH colourOf(HWND control, HDC dc) const;
    LRESULT onListNotify(const NMHDR& header);
    LRESULT customDraw(NMLVCUSTOMDRAW& draw);
    void paintMarkedCell(NMLVCUSTOMDRAW& draw, int column);
    void onDpiChanged(unsigned dpi, const RECT& suggested);

    HWND owner_;
    HWND hwnd_ = nullptr;
    HWND case_ = nullptr;
    HWND summary_ = nullptr;
    HWND staleNote_ = nullptr;
    HWND list_ = nullptr;
    unsigned dpi_;
    Fonts fonts_;
    HFONT symbolFont_ = nullptr;  // for ✓ and ✗ where the window's face lacks them
    HBRUSH noticeBrush_ = nullptr;

    Explanation explanation_;
    bool searched_ = false;
    bool stale_ = false;
    int sortColumn_ = 0;
    bool ascending_ = true;
};

}  // namespace velmoran::win32
