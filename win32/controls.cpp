/*
 * Wraps the Win32 controls in small classes and adds helpers for top-level windows, their colours
 * and their classes. A control is created as a child of size zero and gets its position and font
 * later, from a design rectangle scaled to the density. Texts come in as UTF-8 and are widened
 * before they reach Windows. Selections, rows and texts are read back from the controls and not
 * stored a second time, so the windows themselves hold the state.
 */
#include "win32/controls.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>

#include "win32/resource.h"
#include "win32/text.h"

namespace velmoran::win32 {

// Width and height are scaled on their own, not as the difference of two scaled edges, so controls
// of one design size get the same pixel size wherever they stand.
RECT scaledRect(const DesignRect& rect, unsigned dpi)
{
    const int left = scaled(rect.left, dpi);
    const int top = scaled(rect.top, dpi);
    return {left, top, left + scaled(rect.width, dpi), top + scaled(rect.height, dpi)};
}

// --- Control ---

void Control::create(HWND parent, int id, const wchar_t* className, DWORD style, DWORD extendedStyle,
                     std::string_view utf8, ArrowGroup group)
{
    // WS_GROUP marks where the arrow keys' range begins; it runs on to the next control that has
    // the style.
    const DWORD grouping = group == ArrowGroup::Starts ? WS_GROUP : 0;
    // For a child window the menu parameter carries the control's id.
    hwnd_ = CreateWindowExW(extendedStyle, className, widen(utf8).c_str(), WS_CHILD | grouping | style, 0, 0, 0, 0, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

void Control::place(const DesignRect& rect, unsigned dpi)
{
    const RECT r = scaledRect(rect, dpi);
    place(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void Control::place(int left, int top, int width, int height)
{
    // The order of the windows is left alone because it is also the Tab order.
    SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void Control::setVisible(bool visible)
{
    // SW_SHOWNA shows the control without activating it.
    ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::isVisible() const
{
    // Reads the control's own style bit, so a control counts as visible even while its parent is
    // hidden. IsWindowVisible would answer false then.
    return (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0;
}

void Control::setFont(HFONT font)
{
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

std::wstring windowText(HWND window)
{
    // Room for the terminating null, which GetWindowTextW writes but does not count in its answer;
    // the resize cuts it off again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

namespace {

// `bounds` as DrawText measures `text` in `font` on `window`'s display.
RECT measured(HWND window, HFONT font, const std::wstring& text, RECT bounds, UINT format)
{
    HDC dc = GetDC(window);
    // The window's device context starts with the system font, so measuring without this would
    // give the wrong size. DT_CALCRECT only adjusts the rectangle and draws nothing.
    const HGDIOBJ previous = SelectObject(dc, font);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, DT_CALCRECT | format);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return bounds;
}

}  // namespace

int Control::textHeight(HFONT font, int width) const
{
    const std::wstring text = windowText(hwnd_);
    if (text.empty())
        return 0;
    // A static text answers no margins: it has none.
    const DWORD margins = static_cast<DWORD>(SendMessageW(hwnd_, EM_GETMARGINS, 0, 0));
    // Wraps as an edit control does, in the width left between its margins. The answer packs the
    // left margin in the low word and the right in the high word: width 200 with margins of 3 and
    // 3 leaves 200 - 6 - 2 = 192. The floor of 1 keeps the width usable when the control is very
    // narrow.
    const RECT bounds = measured(hwnd_, font, text, {0, 0, std::max(1, width - LOWORD(margins) - HIWORD(margins) - 2), 0},
                                 DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    return bounds.bottom - bounds.top + 4;
}

int Control::textWidth(HFONT font) const
{
    // Measured as one line, without any padding. As DT_NOPREFIX is not given, an ampersand that
    // marks a shortcut letter adds no width.
    return measured(hwnd_, font, windowText(hwnd_), {}, DT_SINGLELINE).right;
}

// --- Label ---

void Label::create(HWND parent, int id, std::string_view utf8, DWORD style, ArrowGroup group)
{
    Control::create(parent, id, L"STATIC", WS_VISIBLE | style, 0, utf8, group);
}

// --- TextField ---

void TextField::createSingleLine(HWND parent, int id, bool tabStop)
{
    Control::create(parent, id, L"EDIT", WS_VISIBLE | WS_BORDER | ES_READONLY | ES_AUTOHSCROLL | (tabStop ? WS_TABSTOP : 0),
                    WS_EX_CLIENTEDGE);
}

void TextField::createMultiLine(HWND parent, int id, bool tabStop, bool scrollBar)
{
    // Without ES_AUTOHSCROLL a multi-line field wraps its text at its width.
    Control::create(parent, id, L"EDIT",
                    WS_VISIBLE | ES_READONLY | ES_MULTILINE | ES_AUTOVSCROLL | (tabStop ? WS_TABSTOP : 0)
                        | (scrollBar ? WS_VSCROLL : 0),
                    WS_EX_CLIENTEDGE);
}

void TextField::createText(HWND parent, int id, bool tabStop, bool scrollBar, ArrowGroup group)
{
    // Like createMultiLine but with neither the sunken edge nor automatic scrolling, so it looks
    // like plain text that can still be selected.
    Control::create(parent, id, L"EDIT",
                    WS_VISIBLE | ES_MULTILINE | ES_READONLY | (tabStop ? WS_TABSTOP : 0) | (scrollBar ? WS_VSCROLL : 0), 0,
                    {}, group);
}

void TextField::setBytes(std::string_view utf8)
{
    showFromStart(widenLines(utf8));
}

void TextField::setLines(const std::vector<std::string>& lines)
{
    showFromStart(widenLines(lines));
}

void TextField::showFromStart(const std::wstring& text)
{
    SetWindowTextW(hwnd_, text.c_str());
    // A long answer is read from its start.
    SendMessageW(hwnd_, EM_SETSEL, 0, 0);
    SendMessageW(hwnd_, EM_SCROLLCARET, 0, 0);
}

// --- Button ---

void Button::createDefault(HWND parent, int id, std::string_view utf8)
{
    Control::create(parent, id, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, utf8);
}

void Button::createPush(HWND parent, int id, std::string_view utf8, ArrowGroup group)
{
    Control::create(parent, id, L"BUTTON", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, utf8, group);
}

void Button::enable(bool enabled)
{
    EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

// --- ListView ---

void ListView::create(HWND parent, int id, DWORD style, DWORD listStyle, ArrowGroup group)
{
    Control::create(parent, id, WC_LISTVIEWW, WS_VISIBLE | LVS_REPORT | style, WS_EX_CLIENTEDGE, {}, group);
    // The list view's own extended styles are no window styles; they can be set only once the
    // control exists.
    ListView_SetExtendedListViewStyle(hwnd_, listStyle);
}

void ListView::addColumn(std::string_view heading, int width)
{
    // A named string, because the column structure wants a pointer to writable characters that
    // stays valid during the call.
    std::wstring title = widen(heading);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = title.data();
    column.cx = width;
    // The number of columns before the insertion is the index of the new last one.
    column.iSubItem = columnCount();
    ListView_InsertColumn(hwnd_, column.iSubItem, &column);
}

int ListView::columnCount() const
{
    return Header_GetItemCount(ListView_GetHeader(hwnd_));
}

void ListView::removeColumns()
{
    // The columns behind a deleted one move down, so index 0 is deleted until none is left.
    while (columnCount() > 0)
        ListView_DeleteColumn(hwnd_, 0);
}

// The first cell creates the row and carries itemData, which belongs to the whole row; the other
// cells are set on it. Empty `cells` add no row.
void ListView::addRow(const std::vector<std::string_view>& cells, LPARAM itemData)
{
    int row = rowCount();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::wstring text = widen(cells[i]);
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.iSubItem = static_cast<int>(i);
        item.pszText = text.data();
        if (i == 0) {
            item.mask |= LVIF_PARAM;
            item.lParam = itemData;
            // The list answers where the row really went, which in a sorting list need not be the
            // end, and the remaining cells must follow it there.
            row = ListView_InsertItem(hwnd_, &item);
        } else {
            ListView_SetItem(hwnd_, &item);
        }
    }
}

void ListView::removeRows()
{
    ListView_DeleteAllItems(hwnd_);
}

int ListView::rowCount() const
{
    return ListView_GetItemCount(hwnd_);
}

int ListView::selected() const
{
    // The first selected row, or -1 when there is none.
    return ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
}

LPARAM ListView::itemData(int row) const
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    // A row that does not exist, such as the -1 from selected(), gives -1, which cannot be told
    // from a stored -1.
    return ListView_GetItem(hwnd_, &item) != FALSE ? item.lParam : -1;
}

void ListView::choose(int row)
{
    // Selects the row and gives it the focus within the list. In a list that allows several
    // selections, rows chosen before stay chosen.
    ListView_SetItemState(hwnd_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int ListView::columnWidth(int column) const
{
    return ListView_GetColumnWidth(hwnd_, column);
}

void ListView::setColumnWidth(int column, int width)
{
    ListView_SetColumnWidth(hwnd_, column, width);
}

// Windows measures only by resizing, so the column is fitted to its texts and then to its heading,
// and read after each. With texts of 120, a heading of 90 and padding 8 the answer is 128. The
// column is left at the heading's fit, so the caller still has to set the width. For the last
// column the heading's fit also fills the rest of the list.
int ListView::fittingWidth(int column, int padding)
{
    setColumnWidth(column, LVSCW_AUTOSIZE);
    const int texts = columnWidth(column);
    setColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
    return std::max(texts, columnWidth(column)) + padding;
}

// --- GroupBox ---

void GroupBox::create(HWND parent, int id, std::string_view utf8)
{
    Control::create(parent, id, L"BUTTON", WS_VISIBLE | BS_GROUPBOX, 0, utf8);
}

// --- ComboBox ---

void ComboBox::create(HWND parent, int id, bool tabStop)
{
    Control::create(parent, id, WC_COMBOBOXW, WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | (tabStop ? WS_TABSTOP : 0));
}

void ComboBox::clear()
{
    SendMessageW(hwnd_, CB_RESETCONTENT, 0, 0);
}

void ComboBox::add(std::string_view utf8, LPARAM itemData)
{
    const std::wstring text = widen(utf8);
    const LRESULT index = SendMessageW(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    // The data is attached at the index that CB_ADDSTRING answered, not at an assumed last place.
    SendMessageW(hwnd_, CB_SETITEMDATA, static_cast<WPARAM>(index), itemData);
}

int ComboBox::count() const
{
    return static_cast<int>(SendMessageW(hwnd_, CB_GETCOUNT, 0, 0));
}

void ComboBox::select(int index)
{
    // An index past the end clears the selection, as -1 does. Selecting this way sends no
    // CBN_SELCHANGE to the parent.
    SendMessageW(hwnd_, CB_SETCURSEL, static_cast<WPARAM>(index < count() ? index : -1), 0);
}

int ComboBox::selected() const
{
    return static_cast<int>(SendMessageW(hwnd_, CB_GETCURSEL, 0, 0));
}

// Widens the opened list to its longest entry, measured in the list's own font. The entries and
// the font must be set first, and the call repeated when either changes.
void ComboBox::fitOpenWidth()
{
    HDC dc = GetDC(hwnd_);
    const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hwnd_, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    for (int i = 0; i < count(); ++i) {
        std::wstring entry(static_cast<std::size_t>(SendMessageW(hwnd_, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
        entry.resize(static_cast<std::size_t>(SendMessageW(hwnd_, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data()))));
        // Drops the trailing blanks. In an entry of blanks alone nothing is found, npos + 1 wraps
        // to 0, and the whole text is erased.
        entry.erase(entry.find_last_not_of(L' ') + 1);
        SIZE text{};
        GetTextExtentPoint32W(dc, entry.c_str(), static_cast<int>(entry.size()), &text);
        widest = std::max(widest, text.cx);
    }
    SelectObject(dc, previous);
    ReleaseDC(hwnd_, dc);
    // The entry's margins, the list's frame and its scroll bar.
    const UINT dpi = GetDpiForWindow(hwnd_);
    // With an edge of 2 pixels and a scroll bar of 17 at 96 dpi this is 2 × (2 + 4) + 17 = 29.
    const int around = 2 * (GetSystemMetricsForDpi(SM_CXEDGE, dpi) + MulDiv(4, static_cast<int>(dpi), 96))
        + GetSystemMetricsForDpi(SM_CXVSCROLL, dpi);
    // Back to the closed list's width first: Wine keeps a wider open list
    // and refuses a narrower width than that.
    SendMessageW(hwnd_, CB_SETDROPPEDWIDTH, 1, 0);
    SendMessageW(hwnd_, CB_SETDROPPEDWIDTH, static_cast<WPARAM>(widest + around), 0);
}

void ComboBox::placeList(const DesignRect& rect, int designEntryHeight, int visibleEntries, unsigned dpi)
{
    // A drop-down list's window height includes its dropped-down part; the
    // closed list is its selection field plus the frame around it.
    const int entry = scaled(designEntryHeight, dpi);
    DesignRect withList = rect;
    // The closed height plus all the visible entries and 2 for the frame: 21 with 10 entries of 16
    // gives 183.
    withList.height = rect.height + visibleEntries * designEntryHeight + 2;
    place(withList, dpi);
    // Index 0 sets the height of the entries in the opened list; -1, used below, is the selection
    // field.
    SendMessageW(hwnd_, CB_SETITEMHEIGHT, 0, entry);
    const auto closedHeight = [this] {
        RECT closed{};
        GetWindowRect(hwnd_, &closed);
        return static_cast<int>(closed.bottom - closed.top);
    };
    // What the field's height adds to the closed list (frame, margins)
    // differs between systems: the height is set once, then corrected by
    // what the closed list measures.
    const int wanted = scaled(rect.height, dpi);
    int field = static_cast<int>(SendMessageW(hwnd_, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Takes off what the closed list has too much, or adds what it lacks. A field of 16 in a
        // closed list of 22 where 24 is wanted becomes 16 - (22 - 24) = 18. If the list follows
        // exactly, the second round changes nothing.
        field -= closedHeight() - wanted;
        SendMessageW(hwnd_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    }
    SendMessageW(hwnd_, CB_SETMINVISIBLE, static_cast<WPARAM>(visibleEntries), 0);
}

// --- RadioGroup ---

void RadioGroup::create(HWND parent, int groupId, std::string_view caption, const std::vector<std::string_view>& items,
                        int initial)
{
    groupId_ = groupId;
    box_.create(parent, groupId, caption);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The first item starts the group; the arrow keys move among the items.
        const DWORD style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0);
        // Item i gets the id groupId + 1 + i, which itemOf turns back into i. The buttons are
        // children of `parent`, not of the box, so their commands go to the parent. Groups whose
        // ids are 10 apart have room for nine items.
        items_.push_back(CreateWindowExW(0, L"BUTTON", widen(items[i]).c_str(), style, 0, 0, 0, 0, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(groupId + 1 + static_cast<int>(i))),
                                         GetModuleHandleW(nullptr), nullptr));
    }
    select(initial);
}

HWND RadioGroup::item(int index) const
{
    // An index outside the group throws std::out_of_range.
    return items_.at(static_cast<std::size_t>(index));
}

int RadioGroup::itemOf(int controlId) const
{
    // In group 210 the id 212 is item 1. The box itself, 210, and the ids of other groups give -1.
    const int index = controlId - groupId_ - 1;
    return index >= 0 && index < count() ? index : -1;
}

int RadioGroup::selected() const
{
    for (int i = 0; i < count(); ++i) {
        if (SendMessageW(item(i), BM_GETCHECK, 0, 0) == BST_CHECKED)
            return i;
    }
    return -1;
}

// Sets every button, because unlike a click BM_SETCHECK does not uncheck the others. An index of
// -1 leaves none checked.
void RadioGroup::select(int index)
{
    for (int i = 0; i < count(); ++i)
        SendMessageW(item(i), BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    moveTabStopToSelected();
}

void RadioGroup::moveTabStopToSelected()
{
    // Tab enters the group at its checked item, as in a dialog.
    const int chosen = selected();
    for (int i = 0; i < count(); ++i) {
        const LONG_PTR style = GetWindowLongPtrW(item(i), GWL_STYLE);
        // Exactly the checked item keeps the Tab stop; with none checked, no item has one.
        SetWindowLongPtrW(item(i), GWL_STYLE, i == chosen ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP)));
    }
}

void RadioGroup::place(const DesignRect& rect, unsigned dpi, int captionHeight)
{
    box_.place(rect, dpi);
    // Below the caption the items share the height evenly, one per line, with
    // the design's spacing at the left and right.
    const RECT whole = scaledRect(rect, dpi);
    const int spacing = scaled(design::RadioSideSpacing, dpi);
    const int top = whole.top + captionHeight;
    const int bottom = whole.bottom - scaled(4, dpi);
    // The guard avoids dividing by zero in a group without items. A box 100 high with a caption of
    // 16 has (96 - 16) / 4 = 20 for each of four items at 96 dpi; pixels left over by the division
    // stay empty at the bottom.
    const int rowHeight = count() > 0 ? (bottom - top) / count() : 0;
    for (int i = 0; i < count(); ++i) {
        SetWindowPos(item(i), nullptr, whole.left + spacing, top + i * rowHeight, (whole.right - whole.left) - 2 * spacing,
                     rowHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void RadioGroup::setVisible(bool visible)
{
    // The items are siblings of the box, so hiding the box alone would leave them on the screen.
    box_.setVisible(visible);
    for (HWND button : items_)
        ShowWindow(button, visible ? SW_SHOWNA : SW_HIDE);
}

void RadioGroup::setFont(HFONT font)
{
    box_.setFont(font);
    for (HWND button : items_)
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

// --- StatusBar ---

void StatusBar::create(HWND parent, int id)
{
    Control::create(parent, id, STATUSCLASSNAMEW, WS_VISIBLE);
}

void StatusBar::setText(std::string_view utf8)
{
    const std::wstring text = widen(utf8);
    SendMessageW(hwnd_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

int StatusBar::height() const
{
    RECT r{};
    GetWindowRect(hwnd_, &r);
    return r.bottom - r.top;
}

void StatusBar::follow()
{
    // A status bar places itself along its parent's bottom edge when it gets WM_SIZE and needs no
    // numbers in the message. Call this whenever the parent has changed its size.
    SendMessageW(hwnd_, WM_SIZE, 0, 0);
}

bool TopLevelWindow::isVisible() const
{
    return IsWindowVisible(hwnd_) != FALSE;
}

bool TopLevelWindow::contains(HWND window) const
{
    // IsChild finds descendants at any depth, so a control inside another control counts too.
    return window != nullptr && (window == hwnd_ || IsChild(hwnd_, window));
}

// Only hides the window, which can be shown again; destroy ends it. Whether it was active is asked
// first, because hiding changes that, and the owner is activated only if it was.
void TopLevelWindow::close()
{
    const bool active = GetActiveWindow() == hwnd_;
    ShowWindow(hwnd_, SW_HIDE);
    if (active && IsWindow(owner_))
        SetActiveWindow(owner_);
}

void TopLevelWindow::destroy()
{
    // The window may already have gone together with its owner. Clearing hwnd_ makes a second call
    // do nothing.
    if (IsWindow(hwnd_))
        DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}

void keepMinimumSize(LPARAM minMaxInfo, Extent minimum, UINT dpi)
{
    const Extent frame = atDensity(minimum, dpi);
    // `minMaxInfo` is the lParam of WM_GETMINMAXINFO. The limit applies to the whole window,
    // borders and title included.
    reinterpret_cast<MINMAXINFO*>(minMaxInfo)->ptMinTrackSize = {frame.width, frame.height};
}

void allowFrameSize(LPARAM minMaxInfo, SIZE frame, bool noLarger)
{
    POINT& largest = reinterpret_cast<MINMAXINFO*>(minMaxInfo)->ptMaxTrackSize;
    // Either fixes the limit at `frame` or only raises the system's own where it is too small. A
    // limit of 1940 × 1100 with a frame of 800 × 1300 becomes 1940 × 1300.
    if (noLarger) {
        largest = {frame.cx, frame.cy};
    } else {
        largest.x = std::max(largest.x, frame.cx);
        largest.y = std::max(largest.y, frame.cy);
    }
}

HBRUSH noticeColours(HDC dc)
{
    constexpr COLORREF NoticeAmber = RGB(255, 238, 196);
    // Made once and kept while the program runs, so the caller must not delete it. The text's
    // background colour is set to match, or the letters would stand on patches of another colour.
    static const HBRUSH brush = CreateSolidBrush(NoticeAmber);
    SetBkColor(dc, NoticeAmber);
    return brush;
}

HBRUSH answerColours(HDC dc, bool dimmed, int background)
{
    SetTextColor(dc, GetSysColor(dimmed ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(background));
    // `background` is a system colour index such as COLOR_WINDOW. The brush belongs to the system
    // and must not be deleted.
    return GetSysColorBrush(background);
}

void registerProgramWindowClass(const wchar_t* name, WNDPROC windowProc, int background, const char* what)
{
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // A class already registered under this name is kept with the procedure and background it was
    // first given, so opening a second window is no error.
    if (GetClassInfoExW(instance, name, &windowClass))
        return;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows expects a system colour in place of a brush as its index plus one, so that index 0
    // is not taken for no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
    windowClass.lpszClassName = name;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_VELMORAN));
    // The small icon is loaded at its own size, as LoadIconW gives only the large one.
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_VELMORAN), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    if (RegisterClassExW(&windowClass) == 0)
        throw std::runtime_error(std::string("The ") + what + " window's class cannot be registered");
}

}  // namespace velmoran::win32
