// The main window's design where it is larger than the work area of its
// monitor: the window becomes resizable and scrolls the design. It moves
// each control rather than the window's pixels, since scrolling pixels
// would leave a hidden window's controls where they were.
#pragma once

#include <windows.h>

namespace velmoran::win32 {

// The frame of a window that scrolls: resizable, maximisable, with scroll bars.
inline constexpr DWORD ScrollingWindowStyle = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;

class ScrolledDesign {
public:
    // `window` is the window's handle, set once it exists.
    explicit ScrolledDesign(const HWND& window) : window_(window) {}

    // The client area the design needs at the window's density; laying the
    // design out again starts it from its top left.
    void setContent(SIZE content);
    SIZE content() const { return content_; }
    void setScrolls(bool scrolls) { scrolls_ = scrolls; }
    bool scrolls() const { return scrolls_; }
    // The design's point at the client area's top left.
    POINT scrolled() const { return scrolled_; }

    // The frame of the whole design in the scrolling window.
    SIZE frameSize(unsigned dpi, DWORD extendedStyle) const;
    // The same with both scroll bars: where the window is cut in one
    // direction, its bar takes room that the other direction needs.
    SIZE largestFrameSize(unsigned dpi, DWORD extendedStyle) const;
    // Each scroll bar shows what part of the design the client area holds,
    // and hides where it holds all of it along that axis.
    void showScrollBars();
    // A WM_HSCROLL or WM_VSCROLL request on `bar`.
    void onScroll(int bar, int request, unsigned dpi);
    // A turn of the mouse wheel, in WHEEL_DELTA steps.
    void onWheel(int delta, unsigned dpi);
    // Moves the controls so that the design's point (x, y), kept inside
    // what the scroll bars allow, is at the client area's top left.
    void scrollTo(int x, int y);

private:
    const HWND& window_;
    SIZE content_{};
    bool scrolls_ = false;
    POINT scrolled_{};
};

}  // namespace velmoran::win32
