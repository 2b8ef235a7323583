// Where a user finds the guide to the reference files once the program is
// installed: the Debian package puts it with the program's documentation,
// the Windows zip beside velmoran.exe. Pointers to it name this place, not
// the source tree that users of a package never see.
#pragma once

#include <string_view>

namespace velmoran {

// A literal too, so that fixed texts can take it in at compile time.
#ifdef _WIN32
#define VELMORAN_REFERENCE_GUIDE_PLACE "reference-files.md beside velmoran.exe"
#else
#define VELMORAN_REFERENCE_GUIDE_PLACE "/usr/share/doc/velmoran/reference-files.md.gz"
#endif
inline constexpr std::string_view ReferenceGuidePlace = VELMORAN_REFERENCE_GUIDE_PLACE;

}  // namespace velmoran
