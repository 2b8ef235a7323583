// The small pictures beside the tooltip of each feature choice: what a
// stain, a cell wall, a shape or a growth looks like, as the recipes of
// window/choice_pictures.h say, drawn with GDI alone. They are drawn larger
// and then averaged down, which smooths their edges as anti-aliasing would.
#pragma once

#include <windows.h>

#include "ident/search.h"

namespace velmoran::win32 {

// The picture's size at `dpi`: 88 × 48 pixels at 96 ppi.
SIZE choicePictureSize(unsigned dpi);

// Draws the picture of item `index` of `group` (as data/captions.h lists
// the captions) with its top left at `origin` on `dc`, over `background`.
// An index outside the group draws the empty field.
void drawChoicePicture(HDC dc, POINT origin, Feature group, int index, unsigned dpi, COLORREF background);

}  // namespace velmoran::win32
