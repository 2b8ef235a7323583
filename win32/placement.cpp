#include "win32/placement.h"

#include <algorithm>

namespace velmoran::win32 {

namespace {

// The start of a length `size` placed at `start` inside [low, high).
LONG fittedStart(LONG start, LONG size, LONG low, LONG high)
{
    if (size >= high - low)
        return low;
    return std::clamp(start, low, high - size);
}

}  // namespace

RECT workAreaOf(const RECT& frame)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor);
    return monitor.rcWork;
}

RECT placedInside(const RECT& frame, const RECT& area)
{
    const LONG width = frame.right - frame.left;
    const LONG height = frame.bottom - frame.top;
    const LONG left = fittedStart(frame.left, width, area.left, area.right);
    const LONG top = fittedStart(frame.top, height, area.top, area.bottom);
    return {left, top, left + width, top + height};
}

RECT besideRect(const RECT& main, SIZE preferred, int minimumWidth, const RECT& area, int gap)
{
    const LONG rightRoom = area.right - main.right - gap;
    const LONG leftRoom = main.left - area.left - gap;
    const bool right = rightRoom >= leftRoom;
    const LONG room = std::max<LONG>(right ? rightRoom : leftRoom, 0);
    const LONG width = std::min<LONG>(preferred.cx, std::max<LONG>(room, minimumWidth));
    const LONG height = std::min<LONG>(preferred.cy, area.bottom - area.top);
    const LONG left = right ? main.right + gap : main.left - gap - width;
    const RECT wanted{left, main.top, left + width, main.top + height};
    return placedInside(wanted, area);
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
