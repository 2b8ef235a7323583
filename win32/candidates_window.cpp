#include "win32/candidates_window.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <stdexcept>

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

// In pixels of the 120-ppi design.
constexpr int PreferredWidth = 1125;
constexpr int MinimumWidth = 650;
constexpr int MinimumHeight = 400;
constexpr int Margin = 10;
constexpr int Spacing = 6;
constexpr int BesideGap = 10;
constexpr int CellPadding = 6;
constexpr int NoteColumnMaximum = 560;

constexpr COLORREF MatchBackground = RGB(0xdc, 0xef, 0xd6);
constexpr COLORREF MatchText = RGB(0x1c, 0x55, 0x1c);
constexpr COLORREF DiffersBackground = RGB(0xf7, 0xd8, 0xd6);
constexpr COLORREF DiffersText = RGB(0x8a, 0x18, 0x18);
constexpr COLORREF NotComparedText = RGB(0x66, 0x66, 0x66);
constexpr COLORREF NoticeAmber = RGB(255, 238, 196);

constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD WindowExtendedStyle = WS_EX_CONTROLPARENT;

CandidateColumn columnAt(int index)
{
    return AllCandidateColumns.at(static_cast<std::size_t>(index));
}

// Halfway to the window's own colour: a dimmed mark stays readable.
COLORREF faded(COLORREF colour)
{
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    return RGB((GetRValue(colour) + GetRValue(window)) / 2, (GetGValue(colour) + GetGValue(window)) / 2,
               (GetBValue(colour) + GetBValue(window)) / 2);
}

COLORREF backgroundOf(FeatureMark mark)
{
    switch (mark) {
    case FeatureMark::Match: return MatchBackground;
    case FeatureMark::Differs: return DiffersBackground;
    case FeatureMark::NotCompared: break;
    }
    return GetSysColor(COLOR_WINDOW);
}

COLORREF textColourOf(FeatureMark mark)
{
    switch (mark) {
    case FeatureMark::Match: return MatchText;
    case FeatureMark::Differs: return DiffersText;
    case FeatureMark::NotCompared: break;
    }
    return NotComparedText;
}

void registerWindowClass(WNDPROC windowProc)
{
    static bool registered = false;
    if (registered)
        return;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = WindowClassName;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VELMORAN));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VELMORAN), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    if (RegisterClassExW(&windowClass) == 0)
        throw std::runtime_error("The Candidates window's class cannot be registered");
    registered = true;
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

std::wstring headingOf(const Explanation& explanation, CandidateColumn column)
{
    const std::string detail = columnDetail(explanation, column);
    return widen(detail.empty() ? columnTitle(column) : columnTitle(column) + " (" + detail + ")");
}

}  // namespace

CandidatesWindow::CandidatesWindow(HWND owner, unsigned dpi)
    : owner_(owner)
    , dpi_(dpi)
    , noticeBrush_(CreateSolidBrush(NoticeAmber))
{
    const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    registerWindowClass(&CandidatesWindow::windowProc);
    const int width = scaled(PreferredWidth, dpi_);
    hwnd_ = CreateWindowExW(WindowExtendedStyle, WindowClassName, WindowTitle, WindowStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, width, scaled(MinimumHeight, dpi_) * 3 / 2, owner, nullptr,
                            GetModuleHandleW(nullptr), this);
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
    if (IsWindow(hwnd_))
        DestroyWindow(hwnd_);
    if (symbolFont_ != nullptr)
        DeleteObject(symbolFont_);
    DeleteObject(noticeBrush_);
}

bool CandidatesWindow::isVisible() const
{
    return IsWindowVisible(hwnd_) != FALSE;
}

bool CandidatesWindow::contains(HWND window) const
{
    return window != nullptr && (window == hwnd_ || IsChild(hwnd_, window));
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
    for (std::size_t i = 0; i < AllCandidateColumns.size(); ++i) {
        std::wstring title = widen(columnTitle(AllCandidateColumns[i]));
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = title.data();
        column.cx = scaled(100, dpi_);
        column.iSubItem = static_cast<int>(i);
        ListView_InsertColumn(list_, static_cast<int>(i), &column);
    }
}

void CandidatesWindow::applyFonts()
{
    fonts_ = Fonts(dpi_);
    SendMessageW(case_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.bold), TRUE);
    for (HWND control : {summary_, staleNote_, list_})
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

void CandidatesWindow::showCase(const std::string& caseLine, Explanation explanation)
{
    explanation_ = std::move(explanation);
    searched_ = true;
    SetWindowTextW(case_, widen(caseLine).c_str());
    std::string summary;
    for (const std::string& line : explanationLines(explanation_)) {
        if (!summary.empty())
            summary += '\n';
        summary += line;
    }
    SetWindowTextW(summary_, widenLines(summary).c_str());
    fillList();
    layOut();
}

void CandidatesWindow::showNoSearch()
{
    explanation_ = {};
    searched_ = false;
    SetWindowTextW(case_, L"");
    SetWindowTextW(summary_, widen(NoSearchYet).c_str());
    fillList();
    layOut();
}

void CandidatesWindow::showStale(bool stale)
{
    if (stale == stale_)
        return;
    stale_ = stale;
    ShowWindow(staleNote_, stale ? SW_SHOWNA : SW_HIDE);
    layOut();
    for (HWND control : {case_, summary_, list_})
        InvalidateRect(control, nullptr, TRUE);
}

void CandidatesWindow::fillList()
{
    SendMessageW(list_, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(list_);
    for (std::size_t row = 0; row < explanation_.candidates.size(); ++row) {
        const CandidateExplanation& candidate = explanation_.candidates[row];
        for (std::size_t i = 0; i < AllCandidateColumns.size(); ++i) {
            std::wstring text = widen(cellText(candidate, AllCandidateColumns[i]));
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

void CandidatesWindow::sortBy(int column)
{
    if (column < 0 || column >= static_cast<int>(AllCandidateColumns.size()))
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
        const auto& candidates = window.explanation_.candidates;
        const auto aRow = static_cast<std::size_t>(a);
        const auto bRow = static_cast<std::size_t>(b);
        const CandidateColumn column = columnAt(window.sortColumn_);
        int order = 0;
        if (sortsBefore(candidates[aRow], aRow, candidates[bRow], bRow, column))
            order = -1;
        else if (sortsBefore(candidates[bRow], bRow, candidates[aRow], aRow, column))
            order = 1;
        return window.ascending_ ? order : -order;
    };
    ListView_SortItems(list_, compare, reinterpret_cast<LPARAM>(this));
}

void CandidatesWindow::showColumnHeadings()
{
    HWND header = ListView_GetHeader(list_);
    for (std::size_t i = 0; i < AllCandidateColumns.size(); ++i) {
        std::wstring heading = headingOf(explanation_, AllCandidateColumns[i]);
        HDITEMW item{};
        item.mask = HDI_FORMAT | HDI_TEXT;
        Header_GetItem(header, static_cast<int>(i), &item);
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (static_cast<int>(i) == sortColumn_)
            item.fmt |= ascending_ ? HDF_SORTUP : HDF_SORTDOWN;
        item.pszText = heading.data();
        Header_SetItem(header, static_cast<int>(i), &item);
    }
}

void CandidatesWindow::fitColumns()
{
    const int padding = scaled(2 * CellPadding, dpi_);
    for (int column = 0; column < static_cast<int>(AllCandidateColumns.size()); ++column) {
        ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE);
        const int content = ListView_GetColumnWidth(list_, column) + padding;
        ListView_SetColumnWidth(list_, column, LVSCW_AUTOSIZE_USEHEADER);
        int width = std::max(content, ListView_GetColumnWidth(list_, column));
        // A long note is cut; its tip and a copy give it whole.
        if (columnAt(column) == CandidateColumn::Note)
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

    // The explanation takes what it needs, up to a third of the window; it
    // scrolls beyond that.
    const int scrollBar = GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    const int wanted = textHeight(summary_, fonts_.normal, windowText(summary_), width);
    const int room = std::max(lineHeightOf(fonts_.normal) * 2, static_cast<int>(client.bottom) / 3);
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
    SetWindowPos(list_, nullptr, margin, top, width, std::max(0, static_cast<int>(client.bottom) - margin - top),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

// --- placement and showing ---

void CandidatesWindow::placeBeside(HWND main)
{
    RECT mainFrame{};
    GetWindowRect(main, &mainFrame);
    const RECT area = workAreaOf(mainFrame);
    // As tall as the main window, so that the two read as one desk.
    const SIZE preferred{scaled(PreferredWidth, dpi_), mainFrame.bottom - mainFrame.top};
    RECT frame{0, 0, scaled(MinimumWidth, dpi_), 0};
    AdjustWindowRectExForDpi(&frame, WindowStyle, FALSE, WindowExtendedStyle, dpi_);
    const RECT place = besideRect(mainFrame, preferred, frame.right - frame.left, area, scaled(BesideGap, dpi_));
    SetWindowPos(hwnd_, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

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

void CandidatesWindow::close()
{
    const bool active = GetActiveWindow() == hwnd_;
    ShowWindow(hwnd_, SW_HIDE);
    if (active && IsWindow(owner_))
        SetActiveWindow(owner_);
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
    }
    return false;
}

bool CandidatesWindow::translateDialogKeys(MSG& message)
{
    return contains(message.hwnd) && IsDialogMessageW(hwnd_, &message) != FALSE;
}

std::wstring CandidatesWindow::selectedRowsText() const
{
    std::vector<std::wstring> lines;
    for (int item = ListView_GetNextItem(list_, -1, LVNI_SELECTED); item >= 0;
         item = ListView_GetNextItem(list_, item, LVNI_SELECTED)) {
        LVITEMW query{};
        query.mask = LVIF_PARAM;
        query.iItem = item;
        ListView_GetItem(list_, &query);
        const CandidateExplanation& candidate = explanation_.candidates.at(static_cast<std::size_t>(query.lParam));
        std::string line;
        for (const CandidateColumn column : AllCandidateColumns) {
            if (column != AllCandidateColumns.front())
                line += '\t';
            line += cellText(candidate, column);
        }
        lines.push_back(widen(line));
    }
    std::wstring text;
    if (!lines.empty() && static_cast<int>(lines.size()) == ListView_GetItemCount(list_)) {
        for (const CandidateColumn column : AllCandidateColumns)
            text += (text.empty() ? L"" : L"\t") + headingOf(explanation_, column);
        text += L"\r\n";
    }
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i > 0 ? L"\r\n" : L"") + lines[i];
    return text;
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
    if (message == WM_NCCREATE) {
        auto* window = static_cast<CandidatesWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<CandidatesWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->handleMessage(message, wParam, lParam);
}

LRESULT CandidatesWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (list_ != nullptr)
            layOut();
        return 0;
    case WM_GETMINMAXINFO: {
        RECT frame{0, 0, scaled(MinimumWidth, dpi_), scaled(MinimumHeight, dpi_)};
        AdjustWindowRectExForDpi(&frame, WindowStyle, FALSE, WindowExtendedStyle, dpi_);
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = {frame.right - frame.left, frame.bottom - frame.top};
        return 0;
    }
    case WM_NOTIFY: {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (header.hwndFrom == list_)
            return onListNotify(header);
        break;
    }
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
    if (control == staleNote_) {
        SetBkColor(dc, NoticeAmber);
        return noticeBrush_;
    }
    if (control == case_ || control == summary_) {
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
        const CandidateExplanation& candidate = explanation_.candidates.at(static_cast<std::size_t>(query.lParam));
        std::string text = cellTip(explanation_, candidate, CandidateColumn::Result);
        if (const std::string note = cellText(candidate, CandidateColumn::Note); !note.empty())
            text += "\n" + note;
        const std::wstring wide = widenLines(text);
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
        const int column = draw.iSubItem;
        const auto row = static_cast<std::size_t>(draw.nmcd.lItemlParam);
        if (row >= explanation_.candidates.size())
            return CDRF_DODEFAULT;
        const CandidateExplanation& candidate = explanation_.candidates[row];
        if (cellMark(candidate, columnAt(column))) {
            paintMarkedCell(draw, column);
            return CDRF_SKIPDEFAULT;
        }
        draw.clrText = GetSysColor(stale_ ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        draw.clrTextBk = GetSysColor(COLOR_WINDOW);
        const bool bold = columnAt(column) == CandidateColumn::Name && candidate.matches;
        SelectObject(draw.nmcd.hdc, bold ? fonts_.bold : fonts_.normal);
        return CDRF_NEWFONT;
    }
    default:
        return CDRF_DODEFAULT;
    }
}

// A cell with a mark: its colour behind, its symbol and its text; a
// selected row keeps the selection's colours, and the symbol still tells
// the mark.
void CandidatesWindow::paintMarkedCell(NMLVCUSTOMDRAW& draw, int column)
{
    const int item = static_cast<int>(draw.nmcd.dwItemSpec);
    const CandidateExplanation& candidate = explanation_.candidates[static_cast<std::size_t>(draw.nmcd.lItemlParam)];
    const FeatureMark mark = *cellMark(candidate, columnAt(column));
    RECT cell{};
    ListView_GetSubItemRect(list_, item, column, column == 0 ? LVIR_LABEL : LVIR_BOUNDS, &cell);
    const bool selected = (ListView_GetItemState(list_, item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const bool focused = GetFocus() == list_;
    COLORREF background = backgroundOf(mark);
    COLORREF text = textColourOf(mark);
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

    const std::wstring symbol = widen(symbolOf(mark));
    std::wstring rest = widen(cellText(candidate, columnAt(column)));
    rest.erase(0, std::min(rest.size(), symbol.size()));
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
