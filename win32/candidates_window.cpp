#include "win32/candidates_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "win32/controls.h"
#include "win32/design.h"
#include "win32/placement.h"
#include "win32/resource.h"
#include "win32/text.h"
#include "window/candidates_table.h"
#include "window/window_logic.h"

namespace velmoran::win32 {

namespace {

constexpr wchar_t WindowClassName[] = L"VelmoranCandidates";
constexpr wchar_t WindowTitle[] = L"Candidates";

// In pixels of the 120-ppi design; the window's sizes are in
// window/companion_layout.h.
constexpr int Margin = 10;
constexpr int Spacing = 6;
constexpr int CellPadding = 6;
constexpr int NoteColumnMaximum = 560;

constexpr COLORREF NoticeAmber = RGB(255, 238, 196);

constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD WindowExtendedStyle = WS_EX_CONTROLPARENT;

// Halfway to the window's own colour: a dimmed mark stays readable.
COLORREF faded(COLORREF colour)
{
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    return RGB((GetRValue(colour) + GetRValue(window)) / 2, (GetGValue(colour) + GetGValue(window)) / 2,
               (GetBValue(colour) + GetBValue(window)) / 2);
}

COLORREF rgbOf(PictureColour colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

void insertColumn(HWND list, int index, std::string_view heading, int width)
{
    std::wstring title = widen(heading);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = title.data();
    column.cx = width;
    column.iSubItem = index;
    ListView_InsertColumn(list, index, &column);
}

HWND createChild(HWND parent, int id, const wchar_t* className, DWORD style, DWORD extendedStyle = 0)
{
    return CreateWindowExW(extendedStyle, className, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The height `text` takes in a read-only text field `width` pixels wide.
int textHeight(HWND field, HFONT font, const std::wstring& text, int width)
{
    if (text.empty())
        return 0;
    const DWORD margins = static_cast<DWORD>(SendMessageW(field, EM_GETMARGINS, 0, 0));
    RECT bounds{0, 0, std::max(1, width - LOWORD(margins) - HIWORD(margins) - 2), 0};
    HDC dc = GetDC(field);
    const HGDIOBJ previous = SelectObject(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    SelectObject(dc, previous);
    ReleaseDC(field, dc);
    return bounds.bottom - bounds.top + 4;
}

bool hasGlyphs(HFONT font, const std::wstring& text)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    std::vector<WORD> glyphs(text.size());
    GetGlyphIndicesW(dc, text.c_str(), static_cast<int>(text.size()), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return std::none_of(glyphs.begin(), glyphs.end(), [](WORD glyph) { return glyph == 0xffff; });
}

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

// A text of its own lines, hidden while it has none.
void showLines(HWND control, const std::vector<std::string>& lines)
{
    SetWindowTextW(control, widenLines(joinedLines(lines)).c_str());
    ShowWindow(control, lines.empty() ? SW_HIDE : SW_SHOWNA);
}

}  // namespace

CandidatesWindow::CandidatesWindow(HWND owner, unsigned dpi)
    : TopLevelWindow(owner)
    , dpi_(dpi)
    , noticeBrush_(CreateSolidBrush(NoticeAmber))
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    registerProgramWindowClass(WindowClassName, &CandidatesWindow::windowProc, COLOR_BTNFACE, "Candidates");
    const Extent size = atDensity(CandidatesSizes.preferred, dpi_);
    hwnd_ = CreateWindowExW(WindowExtendedStyle, WindowClassName, WindowTitle, WindowStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, size.width, size.height, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("The Candidates window cannot be created");
    // The density of the monitor the window was created on.
    dpi_ = GetDpiForWindow(hwnd_);
    createControls();
    applyFonts();
    showNoSearch();
}

CandidatesWindow::~CandidatesWindow()
{
    destroy();  // before the fonts and the brush its controls use
    if (symbolFont_ != nullptr)
        DeleteObject(symbolFont_);
    DeleteObject(noticeBrush_);
}

// --- creation ---

void CandidatesWindow::createControls()
{
    const DWORD field = ES_MULTILINE | ES_READONLY | WS_TABSTOP;
    case_ = createChild(hwnd_, IdCandidatesCase, L"EDIT", field);
    summary_ = createChild(hwnd_, IdCandidatesSummary, L"EDIT", field | WS_VSCROLL);
    staleNote_ = createChild(hwnd_, IdCandidatesStaleNote, L"STATIC", SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE);
    SetWindowTextW(staleNote_, widen(StaleAnswerNote).c_str());
    ShowWindow(staleNote_, SW_HIDE);
    list_ = createChild(hwnd_, IdCandidatesList, WC_LISTVIEWW, WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS,
                        WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP
                                                 | LVS_EX_INFOTIP | LVS_EX_GRIDLINES);
    // Screen readers name the list after the window.
    SetWindowTextW(list_, WindowTitle);
    createFurtherTestsPart();
}

void CandidatesWindow::createFurtherTestsPart()
{
    furtherHeading_ = createChild(hwnd_, IdFurtherTestsHeading, L"STATIC", SS_LEFT);
    SetWindowTextW(furtherHeading_, widen(FurtherTestsHeading).c_str());
    testsNotice_ = createChild(hwnd_, IdFurtherTestsNotice, L"EDIT", ES_MULTILINE | ES_READONLY);
    clearedNote_ = createChild(hwnd_, IdFurtherTestsCleared, L"STATIC", SS_LEFT | SS_NOPREFIX);
    SetWindowTextW(clearedNote_, widen(ResultsClearedNote).c_str());
    verdict_ = createChild(hwnd_, IdFurtherTestsVerdict, L"EDIT", ES_MULTILINE | ES_READONLY | WS_TABSTOP);
    testsAnswer_ = createChild(hwnd_, IdFurtherTestsAnswer, L"EDIT", ES_MULTILINE | ES_READONLY | WS_TABSTOP);
    // The heading names the list for screen readers: it comes right before it.
    testsList_ = createChild(hwnd_, IdFurtherTestsList, WC_LISTVIEWW,
                             WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, WS_EX_CLIENTEDGE);
    ListView_SetExtendedListViewStyle(testsList_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
    for (std::size_t i = 0; i < TestsListHeadings.size(); ++i)
        insertColumn(testsList_, static_cast<int>(i), TestsListHeadings[i], scaled(150, dpi_));
    positive_ = createChild(hwnd_, IdRecordPositive, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
    SetWindowTextW(positive_, widen(RecordPositiveCaption).c_str());
    negative_ = createChild(hwnd_, IdRecordNegative, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
    SetWindowTextW(negative_, widen(RecordNegativeCaption).c_str());
    notDone_ = createChild(hwnd_, IdRecordNotDone, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON);
    SetWindowTextW(notDone_, widen(RecordNotDoneCaption).c_str());
    for (HWND control : {testsNotice_, clearedNote_, verdict_, testsAnswer_, testsList_, positive_, negative_, notDone_})
        ShowWindow(control, SW_HIDE);
}

void CandidatesWindow::applyFonts()
{
    fonts_ = Fonts(dpi_);
    for (HWND control : {case_, furtherHeading_})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.bold), TRUE);
    for (HWND control : {summary_, staleNote_, list_, testsNotice_, clearedNote_, verdict_, testsAnswer_, testsList_,
                         positive_, negative_, notDone_})
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.normal), TRUE);
    if (symbolFont_ != nullptr) {
        DeleteObject(symbolFont_);
        symbolFont_ = nullptr;
    }
    // Segoe UI has no check mark or ballot x; Segoe UI Symbol, on every
    // Windows since 7, has both.
    if (!hasGlyphs(fonts_.normal, widen(std::string(MatchSymbol) + std::string(DiffersSymbol)))) {
        LOGFONTW font{};
        GetObjectW(fonts_.normal, sizeof font, &font);
        wcscpy_s(font.lfFaceName, L"Segoe UI Symbol");
        symbolFont_ = CreateFontIndirectW(&font);
    }
}

// --- what it shows ---

void CandidatesWindow::setLabTests(const LabTestsFile* file, std::string folder)
{
    labTests_ = file;
    testsFolder_ = std::move(folder);
}

void CandidatesWindow::showCase(const std::string& caseLine, Explanation explanation, const SearchQuery& query)
{
    recorded_.show(query);
    explanation_ = std::move(explanation);
    searched_ = true;
    SetWindowTextW(case_, widen(caseLine).c_str());
    SetWindowTextW(summary_, widenLines(joinedLines(candidatesExplanationLines(explanation_))).c_str());
    showFurtherTests();
}

void CandidatesWindow::showNoSearch()
{
    explanation_ = {};
    searched_ = false;
    SetWindowTextW(case_, L"");
    SetWindowTextW(summary_, widen(NoSearchYet).c_str());
    showFurtherTests();
}

void CandidatesWindow::showStale(bool stale)
{
    if (stale == stale_)
        return;
    stale_ = stale;
    ShowWindow(staleNote_, stale ? SW_SHOWNA : SW_HIDE);
    layOut();
    for (HWND control : {case_, summary_, list_, verdict_, testsAnswer_})
        InvalidateRect(control, nullptr, TRUE);
}

// The list shows the table as it stands, its columns in the table's order;
// a sort by a column keeps to it while the new table has it.
void CandidatesWindow::fillList(CandidatesTable table)
{
    const std::optional<TableColumn> sortedBy =
        static_cast<std::size_t>(sortColumn_) < table_.columns.size()
        ? std::optional(table_.columns[static_cast<std::size_t>(sortColumn_)])
        : std::nullopt;
    table_ = std::move(table);
    const std::optional<std::size_t> again = sortedBy ? columnIndex(table_, sortedBy->kind, sortedBy->test) : std::nullopt;
    sortColumn_ = again ? static_cast<int>(*again) : 0;
    ascending_ = again ? ascending_ : true;

    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list_);
    HWND header = ListView_GetHeader(list_);
    while (Header_GetItemCount(header) > 0)
        ListView_DeleteColumn(list_, 0);
    for (std::size_t i = 0; i < table_.columns.size(); ++i)
        insertColumn(list_, static_cast<int>(i), copiedHeading(table_.columns[i]), scaled(100, dpi_));
    for (std::size_t row = 0; row < table_.rows.size(); ++row) {
        for (std::size_t i = 0; i < table_.columns.size(); ++i) {
            std::wstring text = widen(table_.rows[row][i].text);
            LVITEMW item{};
            item.iItem = static_cast<int>(row);
            item.iSubItem = static_cast<int>(i);
            item.pszText = text.data();
            item.mask = LVIF_TEXT;
            if (i == 0) {
                item.mask |= LVIF_PARAM;
                item.lParam = static_cast<LPARAM>(row);
                ListView_InsertItem(list_, &item);
            } else {
                ListView_SetItem(list_, &item);
            }
        }
    }
    sortList();
    showColumnHeadings();
    fitColumns();
    SendMessageW(list_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_, nullptr, TRUE);
}

void CandidatesWindow::showFurtherTests()
{
    CandidatesAnswer answer = candidatesAnswer(explanation_, labTests_, recorded_, testsFolder_);
    fillList(std::move(answer.table));
    const FurtherTestsView& view = answer.furtherTests;
    SetWindowTextW(testsNotice_, widenLines(view.notice).c_str());
    ShowWindow(testsNotice_, view.notice.empty() ? SW_HIDE : SW_SHOWNA);
    noticeIsProblem_ = view.noticeIsProblem;
    ShowWindow(clearedNote_, view.showCleared ? SW_SHOWNA : SW_HIDE);
    showLines(verdict_, view.verdictLines);
    showLines(testsAnswer_, view.answerLines);
    fillTestsList(view.rows);
    offered_ = view.offered;
    for (HWND control : {testsList_, positive_, negative_, notDone_})
        ShowWindow(control, view.offered ? SW_SHOWNA : SW_HIDE);
    enableRecording();
    layOut();
}

void CandidatesWindow::fillTestsList(const std::vector<FurtherTestRow>& rows)
{
    ListView_DeleteAllItems(testsList_);
    for (const FurtherTestRow& row : rows) {
        const std::wstring texts[] = {widen(row.name), widen(row.recorded), widen(row.ifPositive), widen(row.ifNegative)};
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = ListView_GetItemCount(testsList_);
        item.pszText = const_cast<wchar_t*>(texts[0].c_str());
        item.lParam = static_cast<LPARAM>(row.test);
        const int index = ListView_InsertItem(testsList_, &item);
        for (int column = 1; column < 4; ++column)
            ListView_SetItemText(testsList_, index, column, const_cast<wchar_t*>(texts[column].c_str()));
    }
    if (rows.empty())
        return;
    // Wide enough for both the heading and the texts.
    const int padding = scaled(2 * CellPadding, dpi_);
    for (int column = 0; column < 4; ++column) {
        ListView_SetColumnWidth(testsList_, column, LVSCW_AUTOSIZE);
        const int content = ListView_GetColumnWidth(testsList_, column);
        ListView_SetColumnWidth(testsList_, column, LVSCW_AUTOSIZE_USEHEADER);
        ListView_SetColumnWidth(testsList_, column, std::max(content, ListView_GetColumnWidth(testsList_, column)) + padding);
    }
    ListView_SetItemState(testsList_, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CandidatesWindow::enableRecording()
{
    const bool chosen = ListView_GetNextItem(testsList_, -1, LVNI_SELECTED) >= 0;
    for (HWND button : {positive_, negative_, notDone_})
        EnableWindow(button, chosen);
}

void CandidatesWindow::recordForChosenTest(std::optional<bool> positive)
{
    const int chosen = ListView_GetNextItem(testsList_, -1, LVNI_SELECTED);
    if (chosen < 0 || !offered_)
        return;
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = chosen;
    ListView_GetItem(testsList_, &item);
    recorded_.record(static_cast<std::size_t>(item.lParam), positive);
    showFurtherTests();
    SetFocus(testsList_);
}

void CandidatesWindow::sortBy(int column)
{
    if (column < 0 || column >= Header_GetItemCount(ListView_GetHeader(list_)))
        return;
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    sortList();
    showColumnHeadings();
}

void CandidatesWindow::sortList()
{
    const auto compare = [](LPARAM a, LPARAM b, LPARAM self) -> int {
        const auto& window = *reinterpret_cast<const CandidatesWindow*>(self);
        const auto column = static_cast<std::size_t>(window.sortColumn_);
        const std::size_t aRank = window.table_.rows.at(static_cast<std::size_t>(a)).at(column).rank;
        const std::size_t bRank = window.table_.rows.at(static_cast<std::size_t>(b)).at(column).rank;
        const int order = aRank < bRank ? -1 : (aRank > bRank ? 1 : 0);
        return window.ascending_ ? order : -order;
    };
    if (static_cast<std::size_t>(sortColumn_) < table_.columns.size())
        ListView_SortItems(list_, compare, reinterpret_cast<LPARAM>(this));
}

void CandidatesWindow::showColumnHeadings()
{
    HWND header = ListView_GetHeader(list_);
    for (int i = 0; i < Header_GetItemCount(header); ++i) {
        std::wstring heading = widen(copiedHeading(table_.columns.at(static_cast<std::size_t>(i))));
        HDITEMW item{};
        item.mask = HDI_FORMAT | HDI_TEXT;
        Header_GetItem(header, static_cast<int>(i), &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == sortColumn_)
            item.fmt |= ascending_ ? HDF_SORTUP : HDF_SORTDOWN;
        item.pszText = heading.data();
        Header_SetItem(header, i, &item);
    }
}

void CandidatesWindow::fitColumns()
{
    const int padding = scaled(2 * CellPadding, dpi_);
    for (int column = 0; column < Header_GetItemCount(ListView_GetHeader(list_)); ++column) {
        ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE);
        const int content = ListView_GetColumnWidth(list_, column) + padding;
        ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE_USEHEADER);
        // The heading's room leaves the sort mark none of its text.
        int width = std::max(content, ListView_GetColumnWidth(list_, column) + padding);
        // A long note is cut; its tip and a copy give it whole.
        if (table_.columns.at(static_cast<std::size_t>(column)).wraps)
            width = std::min(width, scaled(NoteColumnMaximum, dpi_));
        ListView_SetColumnWidth(list_, column, width);
    }
}

void CandidatesWindow::layOut()
{
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int margin = scaled(Margin, dpi_);
    const int spacing = scaled(Spacing, dpi_);
    const int width = std::max(1, static_cast<int>(client.right) - 2 * margin);
    int top = margin;

    const int caseHeight = textHeight(case_, fonts_.bold, windowText(case_), width);
    ShowWindow(case_, caseHeight > 0 ? SW_SHOWNA : SW_HIDE);
    SetWindowPos(case_, nullptr, margin, top, width, caseHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    if (caseHeight > 0)
        top += caseHeight + spacing / 2;

    // The explanation takes what it needs, up to a quarter of the window; it
    // scrolls beyond that, and leaves the table and the tests their rows.
    const int scrollBar = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    const int wanted = textHeight(summary_, fonts_.normal, windowText(summary_), width);
    const int room = std::max(lineHeightOf(fonts_.normal) * 2, static_cast<int>(client.bottom) / 4);
    const bool scrolls = wanted > room;
    ShowScrollBar(summary_, SB_VERT, scrolls);
    const int summaryHeight =
        scrolls ? room : textHeight(summary_, fonts_.normal, windowText(summary_), width - (scrolls ? scrollBar : 0));
    SetWindowPos(summary_, nullptr, margin, top, width, summaryHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    top += summaryHeight + spacing;

    if (stale_) {
        const int noteHeight = lineHeightOf(fonts_.normal) + scaled(8, dpi_);
        SetWindowPos(staleNote_, nullptr, margin, top, width, noteHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        top += noteHeight + spacing;
    }
    // The list and the further tests share the rest, three parts to two;
    // the further tests take at least what their texts need and about six
    // rows of tests, as far as that leaves the list its heading and a few
    // rows.
    const int bottom = static_cast<int>(client.bottom) - margin;
    const int rest = std::max(0, bottom - top);
    const bool further = labTests_ != nullptr;
    ShowWindow(furtherHeading_, further ? SW_SHOWNA : SW_HIDE);
    int listBottom = bottom;
    if (further) {
        const int line = lineHeightOf(fonts_.normal);
        const int wanted = std::max(rest * 2 / 5, layOutFurtherTests(0, width, 0) + (offered_ ? 8 * line : 0));
        listBottom = bottom - std::min(wanted, std::max(0, rest - 6 * line)) - spacing;
    }
    SetWindowPos(list_, nullptr, margin, top, width, std::max(0, listBottom - top), SWP_NOZORDER | SWP_NOACTIVATE);
    if (further)
        layOutFurtherTests(listBottom + spacing, width, bottom);
    // Moved controls leave what they showed where they were, and a list's
    // heading is not drawn again by its move alone: everything is, once.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Places the further tests from `top` down to `bottom`, the tests list
// taking what the texts and buttons leave; with `bottom` 0 places nothing.
// Returns the height the texts and buttons need.
int CandidatesWindow::layOutFurtherTests(int top, int width, int bottom)
{
    const int margin = scaled(Margin, dpi_);
    const int spacing = scaled(Spacing, dpi_) / 2;
    const int buttonHeight = lineHeightOf(fonts_.normal) + scaled(12, dpi_);
    const auto heightOf = [&](HWND control, HFONT font) {
        return IsWindowVisible(control) || (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0
            ? textHeight(control, font, windowText(control), width)
            : 0;
    };
    const std::pair<HWND, int> texts[] = {{furtherHeading_, lineHeightOf(fonts_.bold) + 2},
                                          {testsNotice_, heightOf(testsNotice_, fonts_.normal)},
                                          {clearedNote_, heightOf(clearedNote_, fonts_.normal)},
                                          {verdict_, heightOf(verdict_, fonts_.normal)},
                                          {testsAnswer_, heightOf(testsAnswer_, fonts_.normal)}};
    const bool offered = (GetWindowLongPtrW(testsList_, GWL_STYLE) & WS_VISIBLE) != 0;
    int needed = offered ? buttonHeight + spacing : 0;
    for (const auto& [control, height] : texts)
        needed += height > 0 ? height + spacing : 0;
    if (bottom <= 0)
        return needed;
    int y = top;
    for (const auto& [control, height] : texts) {
        if (height == 0)
            continue;
        SetWindowPos(control, nullptr, margin, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        y += height + spacing;
    }
    if (!offered)
        return needed;
    // The buttons that record a result stay inside the window, whatever the
    // texts above them leave the list.
    const int listBottom = std::max(y, bottom - buttonHeight - spacing);
    const int buttonsTop = std::min(listBottom + spacing, bottom - buttonHeight);
    SetWindowPos(testsList_, nullptr, margin, y, width, std::max(0, buttonsTop - spacing - y),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    shareOutcomeColumns();
    int x = margin;
    for (HWND button : {positive_, negative_, notDone_}) {
        RECT size{};
        const std::wstring caption = windowText(button);
        HDC dc = GetDC(button);
        const HGDIOBJ previous = SelectObject(dc, fonts_.normal);
        DrawTextW(dc, caption.c_str(), -1, &size, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(dc, previous);
        ReleaseDC(button, dc);
        const int buttonWidth = std::max(static_cast<int>(size.right) + scaled(24, dpi_), scaled(110, dpi_));
        SetWindowPos(button, nullptr, x, buttonsTop, buttonWidth, buttonHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        x += buttonWidth + scaled(Spacing, dpi_);
    }
    return needed;
}

// What a result would leave takes what the test's name and its recorded
// result leave of the list's width, shared by the two outcomes, so that
// "If negative" is in sight without scrolling sideways; where the list is
// narrow, the names give way first, to a third of the list and at the
// least to their heading (a cut name shows whole in its tip).
void CandidatesWindow::shareOutcomeColumns()
{
    HWND header = ListView_GetHeader(testsList_);
    const auto headingWidth = [&](int column) {
        const std::wstring title = widen(TestsListHeadings.at(static_cast<std::size_t>(column)));
        HDC dc = GetDC(header);
        const HGDIOBJ previous = SelectObject(dc, fonts_.normal);
        SIZE text{};
        GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &text);
        SelectObject(dc, previous);
        ReleaseDC(header, dc);
        return static_cast<int>(text.cx) + scaled(2 * CellPadding, dpi_);
    };
    RECT inside{};
    GetClientRect(testsList_, &inside);
    const int room = static_cast<int>(inside.right) - GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    const int recorded = ListView_GetColumnWidth(testsList_, 1);
    const int outcomeLeast = std::max(headingWidth(2), headingWidth(3));
    const int names = std::min(ListView_GetColumnWidth(testsList_, 0),
                               std::max(headingWidth(0), std::min(room / 3, room - recorded - 2 * outcomeLeast)));
    ListView_SetColumnWidth(testsList_, 0, names);
    const int share = std::max(outcomeLeast, (room - names - recorded) / 2);
    for (int column = 2; column < 4; ++column)
        ListView_SetColumnWidth(testsList_, column, share);
}

// --- showing ---

void CandidatesWindow::open()
{
    keepInsideWorkArea(hwnd_);
    ShowWindow(hwnd_, SW_SHOW);
    SetActiveWindow(hwnd_);
    // The caret belongs in the list, where the keys select and copy rows.
    SetFocus(list_);
    if (ListView_GetItemCount(list_) > 0 && ListView_GetNextItem(list_, -1, LVNI_FOCUSED) < 0)
        ListView_SetItemState(list_, 0, LVIS_FOCUSED, LVIS_FOCUSED);
}

// --- keys and copying ---

bool CandidatesWindow::translateOwnKeys(MSG& message)
{
    if (!contains(message.hwnd))
        return false;
    if (message.message == WM_KEYDOWN) {
        const bool control = GetKeyState(VK_CONTROL) < 0;
        const bool shift = GetKeyState(VK_SHIFT) < 0;
        const bool alt = GetKeyState(VK_MENU) < 0;
        if (message.wParam == VK_ESCAPE && !control && !shift && !alt) {
            close();
            return true;
        }
        if (control && !shift && !alt && message.wParam == 'C' && message.hwnd == list_) {
            copySelectedRows();
            return true;
        }
        if (control && !shift && !alt && message.wParam == 'A' && message.hwnd == list_) {
            ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
            return true;
        }
        if (message.hwnd == testsList_ && (message.wParam == VK_DELETE || message.wParam == VK_BACK)) {
            recordForChosenTest(std::nullopt);
            return true;
        }
    }
    // The characters rather than the keys: + and - lie on other keys on
    // other keyboards.
    if (message.message == WM_CHAR && message.hwnd == testsList_) {
        switch (message.wParam) {
        case L'+': recordForChosenTest(true); return true;
        case L'-': recordForChosenTest(false); return true;
        case L'0': recordForChosenTest(std::nullopt); return true;
        default: break;
        }
    }
    if (message.message == WM_SYSKEYDOWN && message.wParam == 'F' && IsWindowVisible(testsList_)) {
        SetFocus(testsList_);
        return true;
    }
    return false;
}

bool CandidatesWindow::translateDialogKeys(MSG& message)
{
    return contains(message.hwnd) && IsDialogMessageW(hwnd_, &message) != FALSE;
}

std::wstring CandidatesWindow::selectedRowsText() const
{
    std::vector<std::size_t> columns(table_.columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = i;
    std::vector<CopiedRow> rows;
    for (int item = ListView_GetNextItem(list_, -1, LVNI_SELECTED); item >= 0;
         item = ListView_GetNextItem(list_, item, LVNI_SELECTED)) {
        LVITEMW query{};
        query.mask = LVIF_PARAM;
        query.iItem = item;
        if (ListView_GetItem(list_, &query) != FALSE)
            rows.push_back(CopiedRow{static_cast<std::size_t>(query.lParam), columns});
    }
    return widen(copiedText(table_, rows, "\r\n"));
}

void CandidatesWindow::copySelectedRows() const
{
    const std::wstring text = selectedRowsText();
    if (text.empty() || OpenClipboard(hwnd_) == FALSE)
        return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
            GlobalFree(memory);
    }
    CloseClipboard();
}

// --- messages ---

LRESULT CALLBACK CandidatesWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return routeToWindow(hwnd, message, wParam, lParam, &CandidatesWindow::hwnd_, &CandidatesWindow::handleMessage);
}

LRESULT CandidatesWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (list_ != nullptr)
            layOut();
        return 0;
    case WM_GETMINMAXINFO:
        keepMinimumSize(lParam, CandidatesSizes.minimum, dpi_);
        return 0;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.hwndFrom == list_)
            return onListNotify(header);
        if (header.hwndFrom == testsList_ && header.code == LVN_ITEMCHANGED)
            enableRecording();
        break;
    }
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED) {
            switch (LOWORD(wParam)) {
            case IdRecordPositive: recordForChosenTest(true); return 0;
            case IdRecordNegative: recordForChosenTest(false); return 0;
            case IdRecordNotDone: recordForChosenTest(std::nullopt); return 0;
            default: break;
            }
        }
        break;
    case WM_CTLCOLORSTATIC:
        if (HBRUSH brush = colourOf(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_DPICHANGED:
        onDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_CLOSE:
        close();
        return 0;
    case WM_DESTROY:
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

HBRUSH CandidatesWindow::colourOf(HWND control, HDC dc) const
{
    // Amber for what needs the user: the stale answer, a wrong line of tests.txt.
    if (control == staleNote_ || (control == testsNotice_ && noticeIsProblem_)) {
        SetBkColor(dc, NoticeAmber);
        return noticeBrush_;
    }
    if (control == case_ || control == summary_ || control == verdict_ || control == testsAnswer_) {
        // What belongs to earlier choices is dimmed; its text stays.
        SetTextColor(dc, GetSysColor(stale_ ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    return nullptr;
}

LRESULT CandidatesWindow::onListNotify(const NMHDR& header)
{
    switch (header.code) {
    case NM_CUSTOMDRAW:
        return customDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
    case LVN_COLUMNCLICK:
        sortBy(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
        return 0;
    case LVN_GETINFOTIPW: {
        auto& tip = *reinterpret_cast<NMLVGETINFOTIPW*>(const_cast<NMHDR*>(&header));
        LVITEMW query{};
        query.mask = LVIF_PARAM;
        query.iItem = tip.iItem;
        if (ListView_GetItem(list_, &query) == FALSE || tip.pszText == nullptr || tip.cchTextMax <= 0)
            return 0;
        const std::wstring wide = widenLines(table_.rowTips.at(static_cast<std::size_t>(query.lParam)));
        wcsncpy_s(tip.pszText, static_cast<std::size_t>(tip.cchTextMax), wide.c_str(), _TRUNCATE);
        return 0;
    }
    default:
        return 0;
    }
}

LRESULT CandidatesWindow::customDraw(NMLVCUSTOMDRAW& draw)
{
    switch (draw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const auto column = static_cast<std::size_t>(draw.iSubItem);
        const auto row = static_cast<std::size_t>(draw.nmcd.lItemlParam);
        if (row >= table_.rows.size() || column >= table_.columns.size())
            return CDRF_DODEFAULT;
        const TableCell& cell = table_.rows[row][column];
        if (cell.colours) {
            paintMarkedCell(draw, draw.iSubItem, cell);
            return CDRF_SKIPDEFAULT;
        }
        draw.clrText = GetSysColor(stale_ ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        draw.clrTextBk = GetSysColor(COLOR_WINDOW);
        SelectObject(draw.nmcd.hdc, cell.emphasised ? fonts_.bold : fonts_.normal);
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

// A cell with a mark: its colour behind, its symbol and its text; a
// selected row keeps the selection's colours, and the symbol still tells
// the mark.
void CandidatesWindow::paintMarkedCell(NMLVCUSTOMDRAW& draw, int column, const TableCell& marked)
{
    const int item = static_cast<int>(draw.nmcd.dwItemSpec);
    RECT cell{};
    ListView_GetSubItemRect(list_, item, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &cell);
    const bool selected = (ListView_GetItemState(list_, item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const bool focused = GetFocus() == list_;
    const MarkColours& colours = *marked.colours;
    COLORREF background = colours.background ? rgbOf(*colours.background) : GetSysColor(COLOR_WINDOW);
    COLORREF text = rgbOf(colours.text);
    if (selected) {
        background = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
        text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    } else if (stale_) {
        background = faded(background);
        text = GetSysColor(COLOR_GRAYTEXT);
    }
    HDC dc = draw.nmcd.hdc;
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &cell, brush);
    DeleteObject(brush);

    const std::wstring symbol = widen(marked.symbol);
    const std::wstring rest = L" " + widen(marked.value);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, text);
    RECT place = cell;
    place.left += scaled(CellPadding, dpi_);
    const HGDIOBJ previous = SelectObject(dc, symbolFont_ != nullptr ? symbolFont_ : fonts_.normal);
    RECT measured = place;
    DrawTextW(dc, symbol.c_str(), static_cast<int>(symbol.size()), &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    DrawTextW(dc, symbol.c_str(), static_cast<int>(symbol.size()), &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    place.left = measured.right;
    SelectObject(dc, fonts_.normal);
    DrawTextW(dc, rest.c_str(), static_cast<int>(rest.size()), &place,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, previous);
}

void CandidatesWindow::onDpiChanged(unsigned dpi, const RECT& suggested)
{
    dpi_ = dpi;
    applyFonts();
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    fitColumns();
    layOut();
}

}  // namespace velmoran::win32
