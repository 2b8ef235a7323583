// Where the windows beside the main window (the Candidates window, the
// guide) open: as window/companion_layout.h decides for both front ends,
// clear of the main window's answers, Search and feature groups.
#pragma once

#include <QRect>

#include "window/companion_layout.h"

class QWidget;

namespace velmoran {

// The main window's answers, Search and feature groups, hidden groups too
// (a mode chosen later shows its group where a window beside may already
// be), in global coordinates.
QRect keptClear(const QWidget& mainWindow);
// What no window beside may cover, wherever the screen leaves it a place:
// the answers and Search.
QRect essentialClear(const QWidget& mainWindow);

// Resizes `companion` to a frame of `preferred` size, or what the screen
// leaves down to `minimum` (down to `narrowest` wide at the screen's
// height), and moves it beside `mainWindow`; moves `mainWindow` too where
// that makes the room.
void placeCompanion(QWidget& companion, QWidget& mainWindow, Extent preferred, Extent minimum, int narrowest);

}  // namespace velmoran
