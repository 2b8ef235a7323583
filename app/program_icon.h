// The program's icon, from the PNG files compiled into the program
// (icons/icons.qrc), one for each size a desktop asks for.
#pragma once

#include <QIcon>

namespace velmoran {

// Each size is decoded only when it is asked for, and not kept: the window
// hands the desktop every size once, and nothing else draws the icon often.
QIcon programIcon();

}  // namespace velmoran
