// Help > Using Velmoran (F1): the short guide in a window of its own, which
// stays open beside the main window while the user works. Resizable, it
// scrolls; Esc closes it. The text is the one written for both windows
// (window/guide.h), as plain text.
#pragma once

#include <windows.h>

#include "win32/controls.h"
#include "win32/fonts.h"

namespace velmoran::win32 {

inline constexpr int IdGuideText = 700;

class GuideWindow : public TopLevelWindow {
public:
    // Created hidden, owned by `owner`.
    explicit GuideWindow(HWND owner);
    ~GuideWindow();

    HWND text() const { return text_; }

    // Shows it inside the work area and gives it the keyboard; the owner
    // places it beside itself before it first shows (win32/placement.h).
    void open();
    // The message loop's share while the guide has the keyboard: Esc closes
    // it. True when `message` was used.
    bool translateOwnKeys(MSG& message);

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void applyFonts();
    void layOut();

    HWND text_ = nullptr;
    unsigned dpi_ = 96;
    Fonts fonts_;
};

}  // namespace velmoran::win32
