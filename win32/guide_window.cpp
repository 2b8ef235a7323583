/*
 * Puts the guide's text in a read-only edit control that fills a top-level window. The constructor
 * builds both and sizes the window while it is still hidden; open() then shows it and moves the
 * keyboard to the text. Messages come through windowProc to handleMessage, where a size change
 * lays the text out again and a density change renews the font first. The font, the margins and
 * the minimum size are computed from dpi_, so it has to be current before them.
 */
#include "win32/guide_window.h"

#include <stdexcept>

#include "win32/controls.h"
#include "win32/placement.h"
#include "win32/resource.h"
#include "win32/text.h"
#include "window/design.h"
#include "window/guide.h"

namespace velmoran::win32 {

namespace {

constexpr wchar_t WindowClassName[] = L"VelmoranGuide";

// In pixels of the 120-ppi design.
constexpr int Margin = 8;

constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;

}  // namespace

GuideWindow::GuideWindow(HWND owner) : TopLevelWindow(owner)
{
    registerProgramWindowClass(WindowClassName, &GuideWindow::windowProc, COLOR_WINDOW, "guide");
    hwnd_ = CreateWindowExW(0, WindowClassName, widen(GuideTitle).c_str(), WindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleHandleW(nullptr), this);
    if (hwnd_ == nullptr)
        throw std::runtime_error("The guide window cannot be created");
    dpi_ = GetDpiForWindow(hwnd_);
    // A read-only text that the keys scroll and select in; it is the
    // window's only control, so it always has the keyboard.
    text_ = CreateWindowExW(0, L"EDIT", widenLines(guidePlainText()).c_str(),
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                            0, 0, 0, 0, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IdGuideText)),
                            GetModuleHandleW(nullptr), nullptr);
    applyFonts();
    const Extent size = atDensity(GuideSizes.preferred, dpi_);
    // The edit was created with no size; this resize brings a WM_SIZE, and layOut() then fills the
    // client area with it.
    SetWindowPos(hwnd_, nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

GuideWindow::~GuideWindow()
{
    destroy();  // before the font its text uses
}

void GuideWindow::open()
{
    keepInsideWorkArea(hwnd_);
    ShowWindow(hwnd_, SW_SHOW);
    SetActiveWindow(hwnd_);
    SetFocus(text_);
    // Read from the top, with nothing selected.
    SendMessageW(text_, EM_SETSEL, 0, 0);
}

bool GuideWindow::translateOwnKeys(MSG& message)
{
    if (!contains(message.hwnd))
        return false;
    // GetKeyState is negative while a key is held down, so this takes Esc without Ctrl or Shift
    // and leaves those combinations alone.
    if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE && GetKeyState(VK_CONTROL) >= 0
        && GetKeyState(VK_SHIFT) >= 0) {
        close();
        return true;
    }
    return false;
}

void GuideWindow::applyFonts()
{
    fonts_ = Fonts(dpi_);
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.normal), TRUE);
    const int margin = scaled(Margin, dpi_);
    SendMessageW(text_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(margin, margin));
}

void GuideWindow::layOut()
{
    RECT client{};
    GetClientRect(hwnd_, &client);
    SetWindowPos(text_, nullptr, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK GuideWindow::windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return routeToWindow(hwnd, message, wParam, lParam, &GuideWindow::hwnd_, &GuideWindow::handleMessage);
}

LRESULT GuideWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // WM_SIZE can come while the constructor is still inside CreateWindowExW, before there is
        // a text to lay out.
        if (text_ != nullptr)
            layOut();
        return 0;
    case WM_SETFOCUS:
        SetFocus(text_);
        return 0;
    case WM_GETMINMAXINFO:
        keepMinimumSize(lParam, GuideSizes.minimum, dpi_);
        return 0;
    // A read-only edit asks for its colours with this message, and the default answer would be the
    // dialog grey. The system owns the brush returned here, so it must not be deleted.
    case WM_CTLCOLORSTATIC:
        // Read-only, the text still reads as a page.
        if (reinterpret_cast<HWND>(lParam) == text_) {
            SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_DPICHANGED: {
        // The SetWindowPos below sends WM_GETMINMAXINFO and WM_SIZE while it runs, so the new
        // density must be stored first.
        dpi_ = HIWORD(wParam);
        applyFonts();
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CLOSE:
        close();
        return 0;
    case WM_DESTROY:
        // WM_NCDESTROY still follows this message; by then the window's user data is zero.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace velmoran::win32
