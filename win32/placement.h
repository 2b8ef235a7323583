// Where the windows go on the screen: inside the work area of their monitor
// (the screen without the taskbar), at every density, and the companion
// windows beside the main window where the screen has room.
#pragma once

#include <windows.h>

namespace velmoran::win32 {

// The work area of the monitor that holds most of `frame`, or the nearest one.
RECT workAreaOf(const RECT& frame);

// `frame` moved inside `area`, as little as will do along each axis; where
// it is larger than the area, it starts at the area's left or top edge.
RECT placedInside(const RECT& frame, const RECT& area);

// Where a window of `preferred` size goes beside the frame `main` within
// `area`: on the side with more room, `gap` apart, narrowed to that room
// down to `minimumWidth`, no taller than the area, and moved over `main`
// only as far as the area leaves no other place.
RECT besideRect(const RECT& main, SIZE preferred, int minimumWidth, const RECT& area, int gap);

// Moves `window` inside the work area of its monitor.
void keepInsideWorkArea(HWND window);

}  // namespace velmoran::win32
