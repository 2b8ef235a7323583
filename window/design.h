// The stored design of the main window: places and sizes in pixels at 120
// pixels per inch, measured in the client area. The one table of both
// windows: the Windows window places its controls from it, and the Qt
// window's form (app/bacterio.ui) holds the same places at 96 pixels per
// inch, which its tests check against this table.
#pragma once

#include <cmath>

namespace velmoran {

inline constexpr int DesignDpi = 120;

// A design length at `dpi`, rounded half to even.
inline int scaled(int designPixels, unsigned dpi)
{
    return static_cast<int>(std::nearbyint(static_cast<double>(designPixels) * dpi / DesignDpi));
}

struct DesignRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

namespace design {

inline constexpr int WindowLeft = 273;  // kept as it is: only the size scales
inline constexpr int WindowTop = 60;
inline constexpr int ClientWidth = 982;
inline constexpr int ClientHeight = 747;

inline constexpr int FontHeight = 17;       // character height, without leading
inline constexpr int TitleFontHeight = 20;  // StaticText1
inline constexpr int ComboEntryHeight = 23;
inline constexpr int RadioSideSpacing = 6;

inline constexpr DesignRect StaticText1{219, 10, 545, 29};
inline constexpr DesignRect Memo1{10, 56, 962, 132};
inline constexpr DesignRect Label1{10, 212, 137, 23};
inline constexpr DesignRect cobSelection{157, 208, 335, 31};
inline constexpr DesignRect Label2{512, 212, 116, 23};
inline constexpr DesignRect cobActual{637, 208, 335, 31};
inline constexpr DesignRect Label3{10, 296, 131, 23};
inline constexpr DesignRect rgStain{10, 336, 210, 104};
inline constexpr DesignRect rgShape{386, 336, 210, 176};
inline constexpr DesignRect rgGrowth{762, 336, 210, 128};
inline constexpr DesignRect Label4{10, 544, 115, 23};
inline constexpr DesignRect Label5{10, 672, 128, 23};
inline constexpr DesignRect edCause{157, 668, 815, 31};
inline constexpr DesignRect btSearch{878, 711, 94, 31};
inline constexpr DesignRect cobActual2{637, 248, 335, 31};
inline constexpr DesignRect edCauses{157, 544, 815, 112};
inline constexpr DesignRect rgWall{144, 336, 210, 128};

// Additions below the design's controls. The condition list's label sits
// in the free space left of the list, right-aligned up to the gap that
// "Actual scenario" keeps from its list.
inline constexpr DesignRect conditionLabel{497, 252, 131, 23};
// The notice of a failed load, under the design's area; the window grows
// by its height (and the gap above it) only while it shows.
inline constexpr DesignRect loadNotice{10, 757, 962, 120};
inline constexpr int LoadNoticeGrowth = 130;

}  // namespace design

}  // namespace velmoran
