// Where the windows that work beside the main window (the Candidates
// window, the guide) open, decided once for both front ends, on plain
// boxes in screen pixels: the Qt window's logical pixels, or the Windows
// window's physical ones. Their sizes are kept here too, in pixels of a
// 96-ppi screen, which is what Qt counts in and what the Windows window
// scales to its monitor's density.
#pragma once

namespace velmoran {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }  // one past the last column
    int bottom() const { return top + height; }  // one past the last row
    bool overlaps(const Box& other) const;
    bool contains(const Box& other) const;
    friend bool operator==(const Box&, const Box&) = default;
};

// The smallest box that holds both; an empty box (no width or no height)
// adds nothing.
Box united(const Box& a, const Box& b);
// `box` moved inside `area`, as little as will do along each axis; along an
// axis where it is larger than `area`, from the area's left or top edge.
Box placedInside(const Box& box, const Box& area);

struct Extent {
    int width = 0;
    int height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

// A companion window's frame: the size it opens at where the screen has
// room, and the least it may be, in 96-ppi pixels. `narrowest` is the
// least width of a companion beside the main window at the screen's whole
// height: narrower than `minimum.width`, it is still read by scrolling
// sideways, and it covers nothing.
struct CompanionSizes {
    Extent preferred;
    Extent minimum;
    int narrowest = 0;
};

// The Candidates window: wide enough for the columns of a usual case, tall
// enough for the explanation, about a dozen rows and the further tests
// with their buttons; a large screen gives it its whole height. At its
// least, the names, a few columns, five rows of further tests and the
// three result buttons under them show, and it still fits beside the main
// window on a screen 1280 pixels wide. At its narrowest, beside a main
// window that fills a 1366 x 768 screen at 125 %, the names and the
// buttons show.
inline constexpr CompanionSizes CandidatesSizes{{900, 960}, {440, 420}, 260};
// The guide: a page of reading width.
inline constexpr CompanionSizes GuideSizes{{560, 640}, {240, 160}, 240};
// Between the main window and a companion beside it.
inline constexpr int CompanionGap = 8;

// `extent` (96-ppi pixels) on a screen of `dpi` pixels per inch.
Extent atDensity(Extent extent, unsigned dpi);
int atDensity(int length, unsigned dpi);

struct CompanionPlace {
    Box companion;
    // Where the main window goes; it moves only where that makes room
    // beside it or clear of `keepClear`.
    Box main;
};

// Where a companion window of `preferred` frame size goes within the
// screen's `available` area (the work area), next to the main window's
// frame `main`, never over `keepClear` (the main window's answers, Search
// and groups) where the screen has any such place, in this order:
//   1. beside the main window, on the side with more room, as wide as the
//      room beside it allows, down to `minimum.width`; the main window
//      moves towards the other edge as far as that widens the companion
//      towards `preferred.width`;
//   2. where no side can have that room, as wide as the screen allows,
//      above or below the main window, or else above or below `keepClear`,
//      over the main window's title, menu, text and lists or its status
//      bar, wherever it can be `minimum.height` tall, with the main window
//      moved up or down where that makes the room;
//   3. beside the main window again, down to `narrowest` wide, at the
//      screen's height (a main window that fills a small screen's height);
//   4. where the main window fills so much of the screen that no place is
//      clear of its groups (a scrolled main window), above or below
//      `essential` (the answers and Search), over the groups;
//   5. failing all, beside it on the side with more room, over the main
//      window only as far as the screen leaves no other place.
// The companion is as tall as `preferred.height` and the screen allow,
// level with the main window's top where it can be, and always inside
// `available` where it fits there.
CompanionPlace besidePlace(const Box& main, const Box& keepClear, const Box& essential, Extent preferred,
                           Extent minimum, int narrowest, const Box& available, int gap);

}  // namespace velmoran
