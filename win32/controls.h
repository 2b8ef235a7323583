// One thin class per kind of control: each holds its window handle and
// offers the typed operations the main window needs. Texts come in as
// UTF-8 bytes and are converted for display only (win32/text.h).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "window/companion_layout.h"
#include "window/design.h"

namespace velmoran::win32 {

RECT scaledRect(const DesignRect& rect, unsigned dpi);
// A control's text as it shows it.
std::wstring windowText(HWND window);

// Where the arrow keys stop. Each control of the main window starts a group
// of its own, and only a radio group's items share one; the Candidates
// window's controls start none, so that the arrow keys step from a button
// to its neighbours.
enum class ArrowGroup { Starts, Continues };

class Control {
public:
    HWND handle() const { return hwnd_; }
    void place(const DesignRect& rect, unsigned dpi);
    // At `left`, `top`, `width` by `height` window pixels.
    void place(int left, int top, int width, int height);
    void setVisible(bool visible);
    bool isVisible() const;
    void setFont(HFONT font);
    // The height its text takes in `font` where it is `width` pixels wide,
    // broken into lines as a read-only field breaks it; 0 without text.
    int textHeight(HFONT font, int width) const;
    // The width its text takes on one line in `font`, an "&" that marks an
    // Alt key left out.
    int textWidth(HFONT font) const;

protected:
    void create(HWND parent, int id, const wchar_t* className, DWORD style, DWORD extendedStyle = 0,
                std::string_view utf8 = {}, ArrowGroup group = ArrowGroup::Starts);
    HWND hwnd_ = nullptr;
};

// A static text. A label's "&" marks its Alt key; it names the control that
// follows it for screen readers, also while it is hidden.
class Label : public Control {
public:
    // `style`: its alignment (SS_LEFT, ...) and SS_ flags.
    void create(HWND parent, int id, std::string_view utf8, DWORD style = SS_LEFT,
                ArrowGroup group = ArrowGroup::Starts);
};

// A read-only text field, one line or several.
class TextField : public Control {
public:
    void createSingleLine(HWND parent, int id, bool tabStop);
    void createMultiLine(HWND parent, int id, bool tabStop, bool scrollBar);
    // Lines of text without a frame, on the window's own background.
    void createText(HWND parent, int id, bool tabStop, bool scrollBar, ArrowGroup group = ArrowGroup::Starts);
    // Replaces the text; a multi-line field breaks it at CR, LF and CR LF.
    void setBytes(std::string_view utf8);
    void setLines(const std::vector<std::string>& lines);

private:
    void showFromStart(const std::wstring& text);
};

class Button : public Control {
public:
    void createDefault(HWND parent, int id, std::string_view utf8);
    void createPush(HWND parent, int id, std::string_view utf8, ArrowGroup group = ArrowGroup::Starts);
    void enable(bool enabled);
};

// A list of rows in columns (a report-view list view). Each row's item data
// is the number it stands for (a table row, a test), never its text.
class ListView : public Control {
public:
    // `style`: the LVS_ styles and WS_TABSTOP; `listStyle`: the LVS_EX_ ones.
    void create(HWND parent, int id, DWORD style, DWORD listStyle, ArrowGroup group = ArrowGroup::Starts);
    void addColumn(std::string_view heading, int width);
    int columnCount() const;
    void removeColumns();
    void addRow(const std::vector<std::string_view>& cells, LPARAM itemData);
    void removeRows();
    int rowCount() const;
    // The first selected row; -1 when none is.
    int selected() const;
    // -1 where there is no such row.
    LPARAM itemData(int row) const;
    // Selects `row` and gives it the focus mark.
    void choose(int row);
    int columnWidth(int column) const;
    void setColumnWidth(int column, int width);
    // The width at which `column` shows its heading and each of its texts
    // whole, `padding` more.
    int fittingWidth(int column, int padding);
};

// The frame and caption around a radio group.
class GroupBox : public Control {
public:
    void create(HWND parent, int id, std::string_view utf8);
};

// A drop-down list to choose from, without typing. Each entry's item data is
// the number it stands for (a table row, an entry index), never its text.
class ComboBox : public Control {
public:
    void create(HWND parent, int id, bool tabStop);
    void clear();
    void add(std::string_view utf8, LPARAM itemData);
    int count() const;
    void select(int index);  // -1 or an index past the end selects nothing
    int selected() const;    // -1 when nothing is selected
    // The open list as wide as its longest entry (never narrower than the
    // closed one), in the list's font.
    void fitOpenWidth();
    // Places the closed list at `rect`, its entries `designEntryHeight` high
    // and up to `visibleEntries` of them in the dropped-down list.
    void placeList(const DesignRect& rect, int designEntryHeight, int visibleEntries, unsigned dpi);
};

// A group box of radio items, one per line, sharing its height evenly.
class RadioGroup {
public:
    void create(HWND parent, int groupId, std::string_view caption, const std::vector<std::string_view>& items,
                int initial);
    HWND box() const { return box_.handle(); }
    HWND item(int index) const;
    int count() const { return static_cast<int>(items_.size()); }
    // The item that `controlId` is, or -1 when it is none of this group's.
    int itemOf(int controlId) const;
    int selected() const;
    void select(int index);
    // After the user checked an item: Tab comes back to it.
    void moveTabStopToSelected();
    void place(const DesignRect& rect, unsigned dpi, int captionHeight);
    void setVisible(bool visible);
    bool isVisible() const { return box_.isVisible(); }
    void setFont(HFONT font);

private:
    GroupBox box_;
    std::vector<HWND> items_;
    int groupId_ = 0;
};

class StatusBar : public Control {
public:
    void create(HWND parent, int id);
    void setText(std::string_view utf8);
    int height() const;
    // Status bars place themselves at the bottom of their parent.
    void follow();
};

// What the objects of the program's top-level windows beside the main
// window share: each owns its window, which it destroys at the latest with
// itself, and the window is owned by the main window, which it gives the
// keyboard back to when it closes.
class TopLevelWindow {
public:
    TopLevelWindow(const TopLevelWindow&) = delete;
    TopLevelWindow& operator=(const TopLevelWindow&) = delete;

    HWND handle() const { return hwnd_; }
    bool isVisible() const;
    // Whether `window` is this window or one of its controls.
    bool contains(HWND window) const;
    // Hides it; when it was active, the owner becomes active again.
    void close();

protected:
    explicit TopLevelWindow(HWND owner) : owner_(owner) {}
    ~TopLevelWindow() { destroy(); }
    // Destroys the window now, if it is still there: for a destructor that
    // then frees what the window's controls still use.
    void destroy();

    HWND owner_;
    HWND hwnd_ = nullptr;
};

// Answers WM_GETMINMAXINFO for a resizable window: its frame stays at
// least `minimum` (96-ppi pixels) at `dpi`.
void keepMinimumSize(LPARAM minMaxInfo, Extent minimum, UINT dpi);

// Answers WM_GETMINMAXINFO for a window of the design's size: its frame
// can be made `frame` (pixels), larger than the screen too; where
// `noLarger`, it grows no larger than that.
void allowFrameSize(LPARAM minMaxInfo, SIZE frame, bool noLarger);

// The colours of a notice that needs the user (a wrong line, an answer for
// earlier choices), for WM_CTLCOLORSTATIC: amber behind its text. The brush
// lasts as long as the program.
HBRUSH noticeColours(HDC dc);

// The colours of an answer on the system colour `background`
// (COLOR_WINDOW, COLOR_BTNFACE), for WM_CTLCOLORSTATIC: an answer for
// earlier choices is dimmed, and its text stays.
HBRUSH answerColours(HDC dc, bool dimmed, int background);

// Registers one of the program's top-level window classes, with its icon
// and the system colour `background` (COLOR_BTNFACE, COLOR_WINDOW, ...),
// the first time it is asked for; `what` names the window in the error.
void registerProgramWindowClass(const wchar_t* name, WNDPROC windowProc, int background, const char* what);

// The window procedure's work for a window object: the object is the last
// argument of CreateWindowEx, learns its handle at WM_NCCREATE, and gets
// every message from then on in `handleMessage`.
template <typename Window, typename HandleOwner>
LRESULT routeToWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HWND HandleOwner::*handle,
                      LRESULT (Window::*handleMessage)(UINT, WPARAM, LPARAM))
{
    if (message == WM_NCCREATE) {
        auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        window->*handle = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (window == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return (window->*handleMessage)(message, wParam, lParam);
}

}  // namespace velmoran::win32
