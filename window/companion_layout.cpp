#include "window/companion_layout.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace velmoran {

namespace {

// The start of a length `size` placed at `start` inside [low, high): moved
// in as little as will do, and from `low` where it is longer than that.
int fittedStart(int start, int size, int low, int high)
{
    if (size >= high - low)
        return low;
    return std::clamp(start, low, high - size);
}

Box moved(const Box& box, int right, int down)
{
    return {box.left + right, box.top + down, box.width, box.height};
}

// As tall as it would like and the screen allows, level with the main
// window's top where the screen leaves room for that.
Box besideAt(int left, int width, const Box& main, Extent preferred, const Box& available)
{
    const int height = std::min(preferred.height, available.height);
    return {left, fittedStart(main.top, height, available.top, available.bottom()), width, height};
}

std::optional<CompanionPlace> besideMain(const Box& main, Extent preferred, int leastWidth, const Box& available,
                                         int gap)
{
    const int rightRoom = available.right() - main.right() - gap;
    const int leftRoom = main.left - available.left - gap;
    const bool right = rightRoom >= leftRoom;
    // With the main window at the far edge.
    const int widest = available.width - main.width - gap;
    const int width = std::min(preferred.width, widest);
    if (width < leastWidth)
        return std::nullopt;
    const int shift = std::max(0, width - (right ? rightRoom : leftRoom));
    const Box shifted = moved(main, right ? -shift : shift, 0);
    const int left = right ? shifted.right() + gap : shifted.left - gap - width;
    return CompanionPlace{besideAt(left, width, shifted, preferred, available), shifted};
}

// Above or below `keepClear`, which lies inside `main` and moves with it.
std::optional<CompanionPlace> clearOf(const Box& keepClear, const Box& main, Extent preferred, Extent minimum,
                                      const Box& available, int gap)
{
    // How far the main window may move up or down and stay on the screen.
    const int up = std::max(0, main.top - available.top);
    const int down = std::max(0, available.bottom() - main.bottom());
    const int above = keepClear.top - gap - available.top;
    const int below = available.bottom() - keepClear.bottom() - gap;
    const bool goesAbove = above + down > below + up;
    const int room = goesAbove ? above + down : below + up;
    if (room < minimum.height)
        return std::nullopt;
    const int height = std::min(preferred.height, room);
    const int width = std::min(preferred.width, available.width);
    const int left = fittedStart(main.left, width, available.left, available.right());
    if (goesAbove) {
        const Box shifted = moved(main, 0, std::max(0, height - above));
        return CompanionPlace{{left, std::max(available.top, shifted.top - gap - height), width, height}, shifted};
    }
    const Box shifted = moved(main, 0, -std::max(0, height - below));
    return CompanionPlace{{left, std::min(available.bottom() - height, shifted.bottom() + gap), width, height}, shifted};
}

CompanionPlace overAsLittleAsNeeded(const Box& main, Extent preferred, Extent minimum, const Box& available, int gap)
{
    const int rightRoom = available.right() - main.right() - gap;
    const int leftRoom = main.left - available.left - gap;
    const bool right = rightRoom >= leftRoom;
    const int width = std::min({preferred.width, std::max(right ? rightRoom : leftRoom, minimum.width), available.width});
    const int left = right ? main.right() + gap : main.left - gap - width;
    const Box place = besideAt(fittedStart(left, width, available.left, available.right()), width, main, preferred, available);
    return {place, main};
}

}  // namespace

Box placedInside(const Box& box, const Box& area)
{
    return {fittedStart(box.left, box.width, area.left, area.right()),
            fittedStart(box.top, box.height, area.top, area.bottom()), box.width, box.height};
}

bool Box::overlaps(const Box& other) const
{
    return left < other.right() && other.left < right() && top < other.bottom() && other.top < bottom();
}

bool Box::contains(const Box& other) const
{
    return other.left >= left && other.top >= top && other.right() <= right() && other.bottom() <= bottom();
}

Box united(const Box& a, const Box& b)
{
    const auto empty = [](const Box& box) { return box.width <= 0 || box.height <= 0; };
    if (empty(a))
        return b;
    if (empty(b))
        return a;
    const int left = std::min(a.left, b.left);
    const int top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

int atDensity(int length, unsigned dpi)
{
    return static_cast<int>(std::lround(static_cast<double>(length) * dpi / 96.0));
}

Extent atDensity(Extent extent, unsigned dpi)
{
    return {atDensity(extent.width, dpi), atDensity(extent.height, dpi)};
}

CompanionPlace besidePlace(const Box& main, const Box& keepClear, const Box& essential, Extent preferred,
                           Extent minimum, int narrowest, const Box& available, int gap)
{
    if (const auto place = besideMain(main, preferred, minimum.width, available, gap))
        return *place;
    // Clear of the whole main window where the screen has the room, so that
    // its menu and lists stay in reach too.
    for (const Box& clear : {main, keepClear}) {
        if (const auto place = clearOf(clear, main, preferred, minimum, available, gap))
            return *place;
    }
    // A narrow window beside, as tall as the screen, before one over the
    // groups: scrolling it sideways costs less than hiding what the user
    // marked.
    if (const auto place = besideMain(main, preferred, std::min(narrowest, minimum.width), available, gap);
        place && place->companion.height >= minimum.height)
        return *place;
    if (const auto place = clearOf(essential, main, preferred, minimum, available, gap))
        return *place;
    return overAsLittleAsNeeded(main, preferred, minimum, available, gap);
}

}  // namespace velmoran
