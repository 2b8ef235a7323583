/*
 * Scrolls a design by shifting the window's child controls and keeping the offset in scrolled_.
 * The content size and the client area set up the scroll bars, whose range and page then limit how
 * far the design can go. Scroll requests and wheel turns only compute a wanted position; scrollTo
 * limits it, moves the controls by the difference and updates offset and bars. After the content
 * or the client area changes, showScrollBars has to run so that the limits fit again.
 */
#include "win32/scrolled_design.h"

#include <algorithm>
#include <utility>

#include "window/design.h"

namespace velmoran::win32 {

namespace {

// A click on a scroll bar's arrow, in pixels of the 120-ppi design.
constexpr int ScrollLine = 20;

// SIF_ALL also fetches nTrackPos, which onScroll needs while the thumb is dragged.
SCROLLINFO scrollInfoOf(HWND window, int bar)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    return info;
}

}  // namespace

void ScrolledDesign::setContent(SIZE content)
{
    // Only the offset is reset here and no control moves, so the controls have to be laid out from
    // the unscrolled origin, or later shifts start from the wrong place.
    content_ = content;
    scrolled_ = {};
}

SIZE ScrolledDesign::frameSize(unsigned dpi, DWORD extendedStyle) const
{
    RECT frame{0, 0, content_.cx, content_.cy};
    // TRUE makes room for a menu bar. The call leaves out the scroll bars even though the style
    // names them, which is why largestFrameSize adds them.
    AdjustWindowRectExForDpi(&frame, ScrollingWindowStyle, TRUE, extendedStyle, dpi);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void ScrolledDesign::showScrollBars()
{
    RECT client{};
    GetClientRect(window_, &client);
    const std::pair<int, std::pair<LONG, LONG>> bars[] = {{SB_HORZ, {content_.cx, client.right}},
                                                          {SB_VERT, {content_.cy, client.bottom}}};
    for (const auto& [bar, lengths] : bars) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range includes its last value: a content of 1000 runs from 0 to 999. Windows hides a
        // bar whose page covers its whole range.
        info.nMax = static_cast<int>(lengths.first) - 1;
        info.nPage = static_cast<UINT>(std::max<LONG>(lengths.second, 0));
        info.nPos = bar == SB_HORZ ? scrolled_.x : scrolled_.y;
        SetScrollInfo(window_, bar, &info, TRUE);
    }
    // The bars keep their positions inside what the window now shows.
    scrollTo(scrollInfoOf(window_, SB_HORZ).nPos, scrollInfoOf(window_, SB_VERT).nPos);
}

void ScrolledDesign::onScroll(int bar, int request, unsigned dpi)
{
    const SCROLLINFO info = scrollInfoOf(window_, bar);
    const int line = scaled(ScrollLine, dpi);
    int position = info.nPos;
    switch (request) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: position += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    // The position comes from the bar itself, since the scroll message carries only 16 bits of it.
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = info.nMin; break;
    // This lies beyond the last useful position; scrollTo brings it back.
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
    }
    scrollTo(bar == SB_HORZ ? position : scrolled_.x, bar == SB_VERT ? position : scrolled_.y);
}

void ScrolledDesign::onWheel(int delta, unsigned dpi)
{
    const int lines = delta / WHEEL_DELTA * 3;
    scrollTo(scrolled_.x, scrolled_.y - lines * scaled(ScrollLine, dpi));
}

void ScrolledDesign::scrollTo(int x, int y)
{
    const auto limited = [this](int bar, int position) {
        // A design that does not scroll goes back to its origin, whatever position was asked for.
        if (!scrolls_)
            return 0;
        const SCROLLINFO info = scrollInfoOf(window_, bar);
        // With a range of 0 to 999 and a page of 600, the last position is 999 - 599 = 400. A page
        // larger than the content would give a value below nMin, so max keeps the bounds of the
        // clamp in order.
        const int last = std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
        return std::clamp(position, info.nMin, last);
    };
    x = limited(SB_HORZ, x);
    y = limited(SB_VERT, y);
    if (x == scrolled_.x && y == scrolled_.y)
        return;
    // Controls move against the scrolling: going from 0 to 60 shifts them by -60.
    const int right = scrolled_.x - x;
    const int down = scrolled_.y - y;
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        // GetWindowRect answers in screen coordinates, while a child is placed in its parent's
        // client coordinates; the RECT is mapped as two points.
        MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
        SetWindowPos(child, nullptr, place.left + right, place.top + down, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(window_, nullptr, TRUE);
    scrolled_ = {x, y};
    SetScrollPos(window_, SB_HORZ, x, TRUE);
    SetScrollPos(window_, SB_VERT, y, TRUE);
}

SIZE ScrolledDesign::largestFrameSize(unsigned dpi, DWORD extendedStyle) const
{
    const SIZE design = frameSize(dpi, extendedStyle);
    return {design.cx + GetSystemMetricsForDpi(SM_CXVSCROLL, dpi), design.cy + GetSystemMetricsForDpi(SM_CYHSCROLL, dpi)};
}

}  // namespace velmoran::win32
