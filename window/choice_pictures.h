// The small pictures beside the tooltip of each feature choice: what a
// stain, a cell wall, a shape or a growth looks like. The recipes (which
// figures, where, how large, turned how far, in which colours) are written
// here once; each front end draws them on a PictureSurface of its own
// (QPainter in app/choice_tooltips.cpp, GDI in win32/choice_pictures.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "ident/search.h"

namespace velmoran {

// The picture in its own units: 88 × 48, a unit being a pixel at 96 ppi.
inline constexpr double ChoicePictureWidth = 88;
inline constexpr double ChoicePictureHeight = 48;
// The corner radius of the rounded frame around the picture.
inline constexpr double ChoicePictureCorner = 5;

struct PicturePoint {
    double x;
    double y;
};

struct PictureColour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// `colour` with each channel divided by percent / 100: the edge of a
// figure, the texture over a band.
PictureColour darker(PictureColour colour, int percent = 140);

// An outline of straight lines, quadratic curves and circular arcs, from a
// starting point; open unless it returns to its start.
class PicturePath {
public:
    struct Step {
        enum class Kind { Line, Quad, Arc };
        Kind kind;
        PicturePoint to;       // Line, Quad: where the step ends
        PicturePoint control;  // Quad: the pull of the curve; Arc: the circle's centre
        double radius = 0;     // Arc
        double fromDegrees = 0;   // Arc: 0 at the right, 90 at the top
        double sweepDegrees = 0;  // Arc: positive counterclockwise on screen
    };

    explicit PicturePath(PicturePoint start) : start_(start) {}

    PicturePath& lineTo(PicturePoint to);
    PicturePath& quadTo(PicturePoint control, PicturePoint to);
    // An arc of the circle of `radius` around `centre`; the path goes
    // straight to its first point.
    PicturePath& arc(PicturePoint centre, double radius, double fromDegrees, double sweepDegrees);

    PicturePoint start() const { return start_; }
    const std::vector<Step>& steps() const { return steps_; }

    // The path as straight lines: 12 of them for each curve, 16 for each arc.
    std::vector<PicturePoint> points() const;

private:
    PicturePoint start_;
    std::vector<Step> steps_;
};

// The textures laid over a band.
enum class PicturePattern {
    Hatched,  // lines from bottom left to top right
    Dotted,   // fine dots
};

// What the recipes draw with, in picture units (ChoicePictureWidth ×
// ChoicePictureHeight), each call over what came before.
class PictureSurface {
public:
    virtual ~PictureSurface() = default;

    // The rounded frame around the whole picture, inside its outermost half
    // unit: filled with `fill`, or without it only its edge.
    virtual void frame(std::optional<PictureColour> fill, PictureColour edge) = 0;
    // An upright rectangle, without an edge.
    virtual void rectangle(double left, double top, double width, double height, PictureColour fill) = 0;
    // `pattern` in `colour` over the upright rectangle, whose own fill shows between.
    virtual void pattern(double left, double top, double width, double height, PicturePattern pattern,
                         PictureColour colour) = 0;
    // A straight line `width` wide.
    virtual void line(PicturePoint from, PicturePoint to, PictureColour colour, double width) = 0;
    // A rod: a `length` × `width` rectangle with round ends, around
    // `centre`, turned clockwise by `degrees`, with a one-unit edge.
    virtual void rod(PicturePoint centre, double length, double width, double degrees, PictureColour fill,
                     PictureColour edge) = 0;
    // A disc, with a one-unit edge or none.
    virtual void circle(PicturePoint centre, double radius, PictureColour fill, std::optional<PictureColour> edge) = 0;
    // The area `path` closes, with a one-unit edge or none.
    virtual void fill(const PicturePath& path, PictureColour fill, std::optional<PictureColour> edge) = 0;
    // `path` as a line `width` wide, with round ends and joins.
    virtual void stroke(const PicturePath& path, PictureColour colour, double width) = 0;
};

// Draws the picture of item `index` of `group` (as data/captions.h lists the
// captions) on `surface`. An index outside the group draws only what the
// group's pictures share: the field, for walls the membrane, for growth the
// tube.
void drawChoicePicture(PictureSurface& surface, Feature group, int index);

}  // namespace velmoran
