/*
 * Shows the answer of a search in a window of its own: a case line, an explanation, a sortable
 * list and, below it, further tests whose results go back to the owner through a callback. show()
 * takes a whole answer, refills the list and lays everything out again, while showAnswerStale()
 * keeps the contents and only dims them. Sorting never reorders table_: each list item carries the
 * number of its table row, and sorting, copying, tips and drawing all find their cells through it.
 * Layout runs downwards, each part starting where the one above ended. Fonts and measures follow
 * dpi_, so a new density needs the fonts made first, then the columns fitted and the controls
 * placed.
 */
#include "win32/candidates_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <stdexcept>

#include "win32/candidates_design.h"
#include "win32/controls.h"
#include "win32/control_ids.h"
#include "win32/placement.h"
#include "win32/resource.h"
#include "win32/text.h"
#include "window/candidates_table.h"
#include "window/window_logic.h"

namespace velmoran::win32 {

namespace {

constexpr wchar_t WindowClassName[] = L"VelmoranCandidates";

using namespace candidates_design;

// In pixels of the 120-ppi design.
constexpr int NoteColumnMaximum = 560;
// Provisional only: fillList adds every column at this width, and fitColumns replaces it before
// the list is drawn again.
constexpr int FirstColumnWidth = 100;
// Added to one line's height; SS_CENTERIMAGE centres the text, so half of it shows above and half
// below.
constexpr int StaleNotePadding = 8;
// Lines of the window's font the list keeps, for its heading and a few rows.
constexpr int ListLeastLines = 5;

constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD WindowExtendedStyle = WS_EX_CONTROLPARENT;

// Halfway to the window's own colour: a dimmed mark stays readable.
COLORREF faded(COLORREF colour)
{
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // The mean of each channel, in whole numbers: on a white window a channel of 100 becomes (100
    // + 255) / 2 = 177.
    return RGB((GetRValue(colour) + GetRValue(window)) / 2, (GetGValue(colour) + GetGValue(window)) / 2,
               (GetBValue(colour) + GetBValue(window)) / 2);
}

COLORREF rgbOf(PictureColour colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

// Asks for one glyph index per UTF-16 unit; with this flag a character the font lacks comes back
// as 0xffff. One missing character makes the answer false.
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

}  // namespace

// The given density only sizes the new window; the one read back after creation serves the fonts
// and controls. The controls must exist before applyFonts hands them fonts, and both must be there
// before show() measures texts.
CandidatesWindow::CandidatesWindow(HWND owner, unsigned dpi, RecordResult onRecord)
    : TopLevelWindow(owner)
    , dpi_(dpi)
    , onRecord_(std::move(onRecord))
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    registerProgramWindowClass(WindowClassName, &CandidatesWindow::windowProc, COLOR_BTNFACE, "Candidates");
    const Extent size = atDensity(CandidatesSizes.preferred, dpi_);
    // Passes this as the creation parameter for windowProc. Messages already arrive during this
    // call, before any control exists, which is why WM_SIZE checks for the list.
    hwnd_ = CreateWindowExW(WindowExtendedStyle, WindowClassName, widen(CandidatesWindowTitle).c_str(), WindowStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, size.width, size.height, owner, nullptr,
                            GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("The Candidates window cannot be created");
    // The density of the monitor the window was created on.
    dpi_ = GetDpiForWindow(hwnd_);
    createControls();
    applyFonts();
    show(CandidatesAnswer{});  // the main window shows its last search before it opens this one
}

CandidatesWindow::~CandidatesWindow()
{
    destroy();  // before the fonts its controls use
    // A plain GDI handle that this class owns: applyFonts deletes it before making another, and
    // the last one is deleted here.
    if (symbolFont_ != nullptr)
        DeleteObject(symbolFont_);
}

// --- creation ---

void CandidatesWindow::createControls()
{
    constexpr auto group = ArrowGroup::Continues;
    case_.createText(hwnd_, IdCandidatesCase, true, false, group);
    summary_.createText(hwnd_, IdCandidatesSummary, true, true, group);
    staleNote_.create(hwnd_, IdCandidatesStaleNote, StaleAnswerNote, SS_LEFT | SS_NOPREFIX | SS_CENTERIMAGE, group);
    staleNote_.setVisible(false);
    // LVS_SHOWSELALWAYS keeps the selection visible without the focus, a state paintMarkedCell has
    // its own colours for. LVS_EX_INFOTIP brings the LVN_GETINFOTIPW requests that onListNotify
    // answers.
    list_.create(hwnd_, IdCandidatesList, WS_TABSTOP | LVS_SHOWSELALWAYS,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP | LVS_EX_INFOTIP | LVS_EX_GRIDLINES, group);
    // Screen readers name the list after the window.
    SetWindowTextW(list_.handle(), widen(CandidatesWindowTitle).c_str());
    tests_.create(hwnd_, dpi_, [this](std::optional<bool> positive) { recordForChosenTest(positive); });
}

// Runs at creation and at every change of density, and expects dpi_ to be set already.
void CandidatesWindow::applyFonts()
{
    fonts_ = Fonts(dpi_);
    case_.setFont(fonts_.bold);
    for (Control* control : std::initializer_list<Control*>{&summary_, &staleNote_, &list_})
        control->setFont(fonts_.normal);
    tests_.applyFonts(fonts_, dpi_);
    // The old symbol font has the old size. Null afterwards means that the normal font draws the
    // symbols too.
    if (symbolFont_ != nullptr) {
        DeleteObject(symbolFont_);
        symbolFont_ = nullptr;
    }
    // Segoe UI has no check mark or ballot x; Segoe UI Symbol, on every
    // Windows since 7, has both.
    if (!hasGlyphs(fonts_.normal, widen(std::string(MatchSymbol) + std::string(DiffersSymbol)))) {
        LOGFONTW font{};
        // Starts from the normal font's own description, so that only the face differs and symbol
        // and text keep the same size and weight.
        GetObjectW(fonts_.normal, sizeof font, &font);
        wcscpy_s(font.lfFaceName, L"Segoe UI Symbol");
        symbolFont_ = CreateFontIndirectW(&font);
    }
}

// --- what it shows ---

void CandidatesWindow::show(CandidatesAnswer answer)
{
    SetWindowTextW(case_.handle(), widen(answer.caseLine).c_str());
    SetWindowTextW(summary_.handle(), widenLines(answer.explanationLines).c_str());
    // Hands the table over, so answer.table must not be read after this line.
    fillList(std::move(answer.table));
    tests_.show(answer.furtherTests);
    // Comes last because the heights depend on the new texts and on whether further tests are
    // shown.
    layOut();
}

void CandidatesWindow::showAnswerStale(bool stale)
{
    // Repeated calls with the same state cost no new layout and no flicker.
    if (stale == stale_)
        return;
    // Set before layout and drawing, which both read it: layOutExplanation to give the note its
    // room, colourOf and customDraw to choose the dimmed colours.
    stale_ = stale;
    staleNote_.setVisible(stale);
    layOut();
    for (const Control* control : std::initializer_list<const Control*>{&case_, &summary_, &list_})
        InvalidateRect(control->handle(), nullptr, TRUE);
    tests_.redrawAnswer();
}

// The list shows the table as it stands, its columns in the table's order;
// a sort by a column keeps to it while the new table has it.
void CandidatesWindow::fillList(CandidatesTable table)
{
    // Remembers the sorted column by kind and test, not by position, and must do so before table_
    // is replaced. If a test's column moves from 3 to 5, sortColumn_ becomes 5 and the direction
    // stays; if it is gone, the list sorts by column 0, ascending.
    const std::optional<TableColumn> sortedBy =
        static_cast<std::size_t>(sortColumn_) < table_.columns.size()
        ? std::optional(table_.columns[static_cast<std::size_t>(sortColumn_)])
        : std::nullopt;
    table_ = std::move(table);
    const std::optional<std::size_t> again = sortedBy ? columnIndex(table_, sortedBy->kind, sortedBy->test) : std::nullopt;
    sortColumn_ = again ? static_cast<int>(*again) : 0;
    ascending_ = again ? ascending_ : true;

    // Holds back drawing while rows and columns are rebuilt; the matching TRUE below must follow,
    // or the list would stay frozen.
    SendMessageW(list_.handle(), WM_SETREDRAW, FALSE, 0);
    list_.removeRows();
    list_.removeColumns();
    for (const TableColumn& column : table_.columns)
        list_.addColumn(copiedHeading(column), scaled(FirstColumnWidth, dpi_));
    for (std::size_t row = 0; row < table_.rows.size(); ++row) {
        std::vector<std::string_view> cells;
        for (const TableCell& cell : table_.rows[row])
            cells.push_back(cell.text);
        // The row's number in table_ becomes the item's data, the one link from an item back to
        // its cells once sorting has moved it.
        list_.addRow(cells, static_cast<LPARAM>(row));
    }
    sortList();
    showColumnHeadings();
    fitColumns();
    SendMessageW(list_.handle(), WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list_.handle(), nullptr, TRUE);
}

// Does nothing without a chosen test or a callback. The keyboard then goes back to the list of
// tests, so that the next result can follow at once.
void CandidatesWindow::recordForChosenTest(std::optional<bool> positive)
{
    const std::optional<std::size_t> test = tests_.chosenTest();
    if (!test || !onRecord_)
        return;
    onRecord_(*test, positive);
    tests_.focusList();
}

void CandidatesWindow::sortBy(int column)
{
    if (column < 0 || column >= list_.columnCount())
        return;
    // Must come before sortColumn_ changes, as it compares with the column sorted until now. From
    // a list sorted by column 0, clicks on 2, 2 and 0 give ascending, descending and ascending.
    ascending_ = column == sortColumn_ ? !ascending_ : true;
    sortColumn_ = column;
    sortList();
    showColumnHeadings();
}

// ListView_SortItems passes the two items' data, thus table rows and not list positions. Ranks are
// compared rather than subtracted because they are unsigned and a difference could wrap round.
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
    // Without this check an empty table would make at() throw inside the comparison.
    if (static_cast<std::size_t>(sortColumn_) < table_.columns.size())
        ListView_SortItems(list_.handle(), compare, reinterpret_cast<LPARAM>(this));
}

void CandidatesWindow::showColumnHeadings()
{
    HWND header = ListView_GetHeader(list_.handle());
    for (int i = 0; i < Header_GetItemCount(header); ++i) {
        std::wstring heading = widen(copiedHeading(table_.columns.at(static_cast<std::size_t>(i))));
        HDITEMW item{};
        item.mask = HDI_FORMAT | HDI_TEXT;
        // Reads the present format first, so that writing it back changes the sort arrows and
        // leaves the alignment alone.
        Header_GetItem(header, static_cast<int>(i), &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == sortColumn_)
            item.fmt |= ascending_ ? HDF_SORTUP : HDF_SORTDOWN;
        // The header item takes a pointer to writable text, so heading is a non-const local that
        // lives until Header_SetItem returns.
        item.pszText = heading.data();
        Header_SetItem(header, i, &item);
    }
}

// Only columns marked as wrapping are capped: at 120 ppi a note that needs 700 pixels gets 560,
// while another column of that width keeps its 700.
void CandidatesWindow::fitColumns()
{
    const int padding = scaled(2 * CellPadding, dpi_);
    for (int column = 0; column < list_.columnCount(); ++column) {
        // The heading's room leaves the sort mark none of its text.
        int width = list_.fittingWidth(column, padding);
        // A long note is cut; its tip and a copy give it whole.
        if (table_.columns.at(static_cast<std::size_t>(column)).wraps)
            width = std::min(width, scaled(NoteColumnMaximum, dpi_));
        list_.setColumnWidth(column, width);
    }
}

// --- placing ---

int CandidatesWindow::contentWidth() const
{
    RECT client{};
    GetClientRect(hwnd_, &client);
    // At 120 ppi a client width of 400 leaves 400 - 20 = 380. At least 1 is returned, so no text
    // is measured against a zero or negative width.
    return std::max(1, static_cast<int>(client.right) - 2 * scaled(Margin, dpi_));
}

void CandidatesWindow::layOut()
{
    RECT client{};
    GetClientRect(hwnd_, &client);
    const int margin = scaled(Margin, dpi_);
    const int bottom = static_cast<int>(client.bottom) - margin;
    // The explanation takes what it needs, up to a fifth of the window; in a
    // window too short for that, the list's least rows and the further
    // tests (a small screen at a high density), two lines. It scrolls
    // beyond that.
    const int lines = lineHeightOf(fonts_.normal);
    // With lines of 20 pixels, a client height of 600 allows the explanation max(40, 120) = 120,
    // and one of 150 allows max(40, 30) = 40.
    int top = layOutExplanation(margin, contentWidth(), std::max(lines * 2, static_cast<int>(client.bottom) / 5));
    const int needed = ListLeastLines * lines + scaled(Spacing, dpi_) + tests_.furtherTestsHeight(contentWidth());
    // The second pass places the same controls again from the same top, so it simply replaces the
    // first. With no further tests the list has the whole rest and needs none.
    if (tests_.isShown() && bottom - top < needed)
        top = layOutExplanation(margin, contentWidth(), lines * 2);
    shareRestBetweenListAndTests(top, bottom);
    // Moved controls leave what they showed where they were, and a list's
    // heading is not drawn again by its move alone: everything is, once.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// Places case line, explanation and stale note below one another and returns the top of what
// follows. A case line of no height is hidden and takes no gap either.
int CandidatesWindow::layOutExplanation(int top, int width, int room)
{
    const int margin = scaled(Margin, dpi_);
    const int spacing = scaled(Spacing, dpi_);
    const int caseHeight = case_.textHeight(fonts_.bold, width);
    case_.setVisible(caseHeight > 0);
    case_.place(margin, top, width, caseHeight);
    if (caseHeight > 0)
        top += caseHeight + spacing / 2;

    const int wanted = summary_.textHeight(fonts_.normal, width);
    // With room for 120 pixels, a text of 150 gets 120 and a scroll bar, while one of 80 gets just
    // its 80.
    const bool scrolls = wanted > room;
    ShowScrollBar(summary_.handle(), SB_VERT, scrolls);
    const int summaryHeight = scrolls ? room : wanted;
    summary_.place(margin, top, width, summaryHeight);
    top += summaryHeight + spacing;

    if (stale_) {
        const int noteHeight = lineHeightOf(fonts_.normal) + scaled(StaleNotePadding, dpi_);
        staleNote_.place(margin, top, width, noteHeight);
        top += noteHeight + spacing;
    }
    return top;
}

// The list and the further tests share the rest, three parts to two; the
// further tests take at least what their texts, about six rows of tests
// and their buttons need, as far as that leaves the list its heading and a
// few rows.
void CandidatesWindow::shareRestBetweenListAndTests(int top, int bottom)
{
    const int margin = scaled(Margin, dpi_);
    const int spacing = scaled(Spacing, dpi_);
    const int width = contentWidth();
    int listBottom = bottom;
    if (tests_.isShown()) {
        const int rest = std::max(0, bottom - top);
        // Suppose the tests need 150 and the list at least 100. A rest of 500 gives the tests
        // max(200, 150) = 200; a rest of 180 gives them only 180 - 100 = 80. The gap between the
        // two comes out of the list's share.
        const int testsHeight = std::max(rest * 2 / 5, tests_.furtherTestsHeight(width));
        const int listLeast = ListLeastLines * lineHeightOf(fonts_.normal);
        listBottom = bottom - std::min(testsHeight, std::max(0, rest - listLeast)) - spacing;
    }
    list_.place(margin, top, width, std::max(0, listBottom - top));
    if (tests_.isShown())
        tests_.placeFurtherTests(listBottom + spacing, width, bottom);
}

// --- showing ---

void CandidatesWindow::open()
{
    // Moved before it is shown, so that the window does not appear in one place and jump to
    // another.
    keepInsideWorkArea(hwnd_);
    ShowWindow(hwnd_, SW_SHOW);
    SetActiveWindow(hwnd_);
    // The caret belongs in the list, where the keys select and copy rows.
    SetFocus(list_.handle());
    // Gives the arrow keys a row to start from, without selecting it. A row that already has the
    // focus keeps it, so opening the window again does not lose the user's place.
    if (list_.rowCount() > 0 && ListView_GetNextItem(list_.handle(), -1, LVNI_FOCUSED) < 0)
        ListView_SetItemState(list_.handle(), 0, LVIS_FOCUSED, LVIS_FOCUSED);
}

// --- keys and copying ---

bool CandidatesWindow::translateOwnKeys(MSG& message)
{
    // Keys meant for other windows pass through untouched.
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
        // Only with the focus in the list; in other controls Ctrl+C and Ctrl+A are not taken here.
        if (control && !shift && !alt && message.wParam == 'C' && message.hwnd == list_.handle()) {
            copySelectedRows();
            return true;
        }
        if (control && !shift && !alt && message.wParam == 'A' && message.hwnd == list_.handle()) {
            // The index -1 applies the state to all items at once.
            ListView_SetItemState(list_.handle(), -1, LVIS_SELECTED, LVIS_SELECTED);
            return true;
        }
    }
    return tests_.translateKeys(message);
}

bool CandidatesWindow::translateDialogKeys(MSG& message)
{
    // IsDialogMessageW would turn Esc into an IDCANCEL command, so translateOwnKeys has to see the
    // key first. A message used here must not be dispatched again.
    return contains(message.hwnd) && IsDialogMessageW(hwnd_, &message) != FALSE;
}

std::wstring CandidatesWindow::selectedRowsText() const
{
    std::vector<std::size_t> columns(table_.columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = i;
    std::vector<CopiedRow> rows;
    // Walks down the list as displayed, so the copied rows keep the order of the current sort,
    // while itemData gives each one's row in table_.
    for (int item = list_.selected(); item >= 0; item = ListView_GetNextItem(list_.handle(), item, LVNI_SELECTED)) {
        if (const LPARAM row = list_.itemData(item); row >= 0)
            rows.push_back(CopiedRow{static_cast<std::size_t>(row), columns});
    }
    return widen(copiedText(table_, rows, "\r\n"));
}

void CandidatesWindow::copySelectedRows() const
{
    const std::wstring text = selectedRowsText();
    // Returns before EmptyClipboard, so with nothing to copy the clipboard keeps what it held.
    if (text.empty() || OpenClipboard(hwnd_) == FALSE)
        return;
    EmptyClipboard();
    // Counts the closing null, which CF_UNICODETEXT requires: 10 characters take 11 * 2 = 22
    // bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::copy_n(text.c_str(), text.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
        GlobalUnlock(memory);
        // Once SetClipboardData succeeds the system owns the memory; only after a failure is it
        // still ours to free.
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
        if (list_.handle() != nullptr)
            layOut();
        return 0;
    case WM_GETMINMAXINFO:
        // As narrow as it may be placed beside a main window that fills a small screen.
        keepMinimumSize(lParam, {CandidatesSizes.narrowest, CandidatesSizes.minimum.height}, dpi_);
        return 0;
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        // The list's result has to be returned, since custom drawing steers the control through
        // it.
        if (header.hwndFrom == list_.handle())
            return onListNotify(header);
        tests_.onNotify(header);
        break;
    }
    case WM_COMMAND:
        if (tests_.onCommand(wParam))
            return 0;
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
        // Unties the window from this object, so that messages still to come, such as
        // WM_NCDESTROY, are not handled through it.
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
    if (control == staleNote_.handle())
        return noticeColours(dc);
    // A null brush means the control is not one the tests colour, and the search goes on; null at
    // the end leaves the colours to Windows.
    if (HBRUSH brush = tests_.colourOf(control, dc, stale_))
        return brush;
    // What belongs to earlier choices is dimmed; its text stays.
    if (control == case_.handle() || control == summary_.handle())
        return answerColours(dc, stale_, COLOR_BTNFACE);
    return nullptr;
}

LRESULT CandidatesWindow::onListNotify(const NMHDR& header)
{
    switch (header.code) {
    case NM_CUSTOMDRAW:
        // The structure carries answers as well as questions: customDraw writes colours into it
        // for the control to read, hence the cast.
        return customDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(const_cast<NMHDR*>(&header)));
    case LVN_COLUMNCLICK:
        sortBy(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
        return 0;
    case LVN_GETINFOTIPW: {
        auto& tip = *reinterpret_cast<NMLVGETINFOTIPW*>(const_cast<NMHDR*>(&header));
        const LPARAM row = list_.itemData(tip.iItem);
        if (row < 0 || tip.pszText == nullptr || tip.cchTextMax <= 0)
            return 0;
        const std::wstring wide = widenLines(table_.rowTips.at(static_cast<std::size_t>(row)));
        // Cuts a long tip to the control's buffer, null included: a cchTextMax of 10 leaves 9
        // characters.
        wcsncpy_s(tip.pszText, static_cast<std::size_t>(tip.cchTextMax), wide.c_str(), _TRUNCATE);
        return 0;
    }
    default:
        return 0;
    }
}

// The control asks in stages, and each return value requests the next: the whole list, then each
// item, then each cell. Only at the cell stage is anything coloured or drawn.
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
        // Item data of -1 turns into a huge unsigned number and is turned away here as well.
        if (row >= table_.rows.size() || column >= table_.columns.size())
            return CDRF_DODEFAULT;
        const TableCell& cell = table_.rows[row][column];
        if (cell.colours) {
            paintMarkedCell(draw, draw.iSubItem, cell);
            return CDRF_SKIPDEFAULT;
        }
        // Set for every plain cell, so that none depends on the colours left by the cell before
        // it.
        draw.clrText = GetSysColor(stale_ ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        draw.clrTextBk = GetSysColor(COLOR_WINDOW);
        SelectObject(draw.nmcd.hdc, cell.emphasised ? fonts_.bold : fonts_.normal);
        // Tells the control that another font was selected into its device context.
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
    // For column 0 LVIR_BOUNDS would give the whole row, and filling it would paint over the other
    // cells; LVIR_LABEL keeps to the first one.
    ListView_GetSubItemRect(list_.handle(), item, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &cell);
    const bool selected = (ListView_GetItemState(list_.handle(), item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const bool focused = GetFocus() == list_.handle();
    const MarkColours& colours = *marked.colours;
    COLORREF background = colours.background ? rgbOf(*colours.background) : GetSysColor(COLOR_WINDOW);
    COLORREF text = rgbOf(colours.text);
    // Selection is tested before staleness, so a selected row looks selected even when the answer
    // is stale.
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
    // DT_CALCRECT draws nothing and shrinks measured to the symbol. With place.left at 106 and a
    // symbol 14 wide, the text starts at 120, its leading blank making the gap.
    DrawTextW(dc, symbol.c_str(), static_cast<int>(symbol.size()), &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    DrawTextW(dc, symbol.c_str(), static_cast<int>(symbol.size()), &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    place.left = measured.right;
    SelectObject(dc, fonts_.normal);
    DrawTextW(dc, rest.c_str(), static_cast<int>(rest.size()), &place,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    // The device context is the list's, so it gets back the font it came with.
    SelectObject(dc, previous);
}

void CandidatesWindow::onDpiChanged(unsigned dpi, const RECT& suggested)
{
    // Density and fonts come first because resizing sends WM_SIZE, whose layout already measures
    // with them. Column widths are not part of layOut and need fitColumns; the last layOut also
    // serves when the size stayed the same and no WM_SIZE came.
    dpi_ = dpi;
    applyFonts();
    SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    fitColumns();
    layOut();
}

}  // namespace velmoran::win32
