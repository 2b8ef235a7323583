// The Candidates window's spacing, in pixels of the 120-ppi design: the
// window and its further tests (win32/further_tests_part.h) keep to the
// same. The window's sizes are in window/companion_layout.h.
#pragma once

namespace velmoran::win32::candidates_design {

inline constexpr int Margin = 10;
inline constexpr int Spacing = 6;
inline constexpr int CellPadding = 6;  // either side of a list's texts

}  // namespace velmoran::win32::candidates_design
