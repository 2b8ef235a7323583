// Where the windows go on the screen: inside the work area of their monitor
// (the screen without the taskbar), at every density, and the companion
// windows beside the main window where the screen has room.
#pragma once

#include <windows.h>

#include "window/companion_layout.h"

namespace velmoran::win32 {

// The work area of the monitor that holds most of `frame`, or the nearest one.
RECT workAreaOf(const RECT& frame);

// `frame` moved inside `area`, as little as will do along each axis; where
// it is larger than the area, it starts at the area's left or top edge.
RECT placedInside(const RECT& frame, const RECT& area);

Box boxOf(const RECT& rect);

// Moves `companion` (the Candidates window, the guide) where
// window/companion_layout.h places a window of `sizes` at `dpi` beside
// `main`, clear of `keepClear` (screen pixels), and `main` too where that
// makes the room.
void placeCompanion(HWND companion, HWND main, const RECT& keepClear, const RECT& essential, const CompanionSizes& sizes,
                    unsigned dpi);

// Moves `window` inside the work area of its monitor.
void keepInsideWorkArea(HWND window);

}  // namespace velmoran::win32
