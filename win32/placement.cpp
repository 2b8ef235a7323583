/*
 * Fits windows to the work area of their monitor. Screen rectangles become boxes of position and
 * size, the shared window logic works out the new place, and SetWindowPos carries it out. Sizes
 * stay as they are, except for the companion's, which comes from the computed place.
 */
#include "win32/placement.h"

#include <algorithm>

namespace velmoran::win32 {

RECT workAreaOf(const RECT& frame)
{
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless cbSize is set before the call.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

Box boxOf(const RECT& rect)
{
    // A RECT holds edges and a Box a size: edges 100 and 400 give a width of 300.
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

RECT placedInside(const RECT& frame, const RECT& area)
{
    const Box placed = velmoran::placedInside(boxOf(frame), boxOf(area));
    return {placed.left, placed.top, placed.right(), placed.bottom()};
}

void placeCompanion(HWND companion, HWND main, const RECT& keepClear, const RECT& essential, const CompanionSizes& sizes,
                    unsigned dpi)
{
    RECT mainFrame{};
    GetWindowRect(main, &mainFrame);
    const CompanionPlace place = besidePlace(boxOf(mainFrame), boxOf(keepClear), boxOf(essential), atDensity(sizes.preferred, dpi),
                                             atDensity(sizes.minimum, dpi), atDensity(sizes.narrowest, dpi),
                                             boxOf(workAreaOf(mainFrame)),
                                             atDensity(CompanionGap, dpi));
    // The main window is touched only if its place changed; SWP_NOSIZE makes the two zeros for its
    // size count for nothing.
    if (place.main.left != mainFrame.left || place.main.top != mainFrame.top)
        SetWindowPos(main, nullptr, place.main.left, place.main.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const Box& frame = place.companion;
    SetWindowPos(companion, nullptr, frame.left, frame.top, frame.width, frame.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void keepInsideWorkArea(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    const RECT inside = placedInside(frame, workAreaOf(frame));
    if (inside.left != frame.left || inside.top != frame.top)
        SetWindowPos(window, nullptr, inside.left, inside.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace velmoran::win32
