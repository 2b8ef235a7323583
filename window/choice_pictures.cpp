/*
 * Turns a feature group and an index into a sequence of calls on a PictureSurface.
 * drawChoicePicture() picks the group's recipe, which lays down the framed field first and then
 * paints figures over it, so the order of the calls is the layering. Curved outlines are collected
 * step by step in a PicturePath, which points() can flatten into straight lines. Coordinates grow
 * to the right and downwards, and no state survives a call, so the same choice gives the same
 * drawing each time.
 */
#include "window/choice_pictures.h"

#include <array>
#include <cmath>
#include <numbers>

namespace velmoran {

// Works in whole numbers: at 140 a channel of 200 becomes 20000 / 140 = 142. `percent` should be
// 100 or more, since a smaller value can push a bright channel past 255, where the cast wraps, and
// zero would divide by zero.
PictureColour darker(PictureColour colour, int percent)
{
    const auto scale = [percent](std::uint8_t channel) { return static_cast<std::uint8_t>(channel * 100 / percent); };
    return {scale(colour.red), scale(colour.green), scale(colour.blue)};
}

PicturePath& PicturePath::lineTo(PicturePoint to)
{
    steps_.push_back({Step::Kind::Line, to, {}});
    return *this;
}

PicturePath& PicturePath::quadTo(PicturePoint control, PicturePoint to)
{
    steps_.push_back({Step::Kind::Quad, to, control});
    return *this;
}

PicturePath& PicturePath::arc(PicturePoint centre, double radius, double fromDegrees, double sweepDegrees)
{
    // The end point is worked out here so that `to` is filled for arcs as well. The sine is
    // subtracted because y grows downwards while angles run counterclockwise: centre (44, 34),
    // radius 11, from 180 sweeping 180 ends at (55, 34).
    const double end = (fromDegrees + sweepDegrees) * std::numbers::pi / 180;
    steps_.push_back({Step::Kind::Arc,
                      {centre.x + radius * std::cos(end), centre.y - radius * std::sin(end)},
                      centre,
                      radius,
                      fromDegrees,
                      sweepDegrees});
    return *this;
}

std::vector<PicturePoint> PicturePath::points() const
{
    std::vector<PicturePoint> points{start_};
    for (const Step& step : steps_) {
        switch (step.kind) {
        case Step::Kind::Line: points.push_back(step.to); break;
        case Step::Kind::Quad: {
            constexpr int Steps = 12;
            // A copy, not a reference: the loop appends to the same vector, which changes back()
            // and may move its storage.
            const PicturePoint from = points.back();
            for (int i = 1; i <= Steps; ++i) {
                // Starts at 1 because the point for t = 0 is in the list already; the last step, t
                // = 1, lands on `to`. Halfway, the weights are 1/4, 1/2 and 1/4: from (12, 38) by
                // (20, 28) to (28, 36) passes through (20, 32.5).
                const double t = static_cast<double>(i) / Steps;
                const double u = 1 - t;
                points.push_back({u * u * from.x + 2 * u * t * step.control.x + t * t * step.to.x,
                                  u * u * from.y + 2 * u * t * step.control.y + t * t * step.to.y});
            }
            break;
        }
        case Step::Kind::Arc: {
            constexpr int Steps = 16;
            for (int i = 0; i <= Steps; ++i) {
                // Seventeen angles bound sixteen lines. In tube() each step is 11.25 degrees, and
                // i = 8 reaches 270 degrees, the lowest point (44, 45). Its first point (33, 34)
                // repeats the end of the line before it, so it is dropped; the small tolerance
                // absorbs rounding in the sine and cosine.
                const double a = (step.fromDegrees + step.sweepDegrees * i / Steps) * std::numbers::pi / 180;
                const PicturePoint point{step.control.x + step.radius * std::cos(a),
                                         step.control.y - step.radius * std::sin(a)};
                // The straight line to the arc's first point, unless the path is there already.
                if (i > 0 || std::hypot(point.x - points.back().x, point.y - points.back().y) > 1e-9)
                    points.push_back(point);
            }
            break;
        }
        }
    }
    return points;
}

namespace {

constexpr PictureColour Field{0xfb, 0xfa, 0xf5};
constexpr PictureColour FieldEdge{0xc8, 0xc4, 0xb8};
constexpr PictureColour Cell{0x3f, 0x5f, 0x8f};          // shapes: no stain implied
constexpr PictureColour GramPositive{0x5b, 0x2a, 0x86};  // crystal violet
constexpr PictureColour GramNegative{0xd9, 0x57, 0x7a};  // safranin
constexpr PictureColour CarbolFuchsin{0xc8, 0x10, 0x2e};
constexpr PictureColour MethyleneBlue{0xb4, 0xd0, 0xec};
constexpr PictureColour Peptidoglycan{0x9b, 0x7f, 0xc4};
constexpr PictureColour MycolicAcid{0xe8, 0xd3, 0x6a};
constexpr PictureColour Membrane{0xf2, 0xdf, 0xb0};
constexpr PictureColour MembraneEdge{0x6b, 0x5a, 0x3a};
constexpr PictureColour Cytoplasm{0xe4, 0xec, 0xf5};
constexpr PictureColour Medium{0xf4, 0xe9, 0xc4};
constexpr PictureColour Colony{0x7a, 0x52, 0x30};
constexpr PictureColour Glass{0x55, 0x55, 0x55};

void drawField(PictureSurface& surface, PictureColour fill)
{
    surface.frame(fill, FieldEdge);
}

void drawRod(PictureSurface& surface, PicturePoint centre, double length, double width, double degrees,
             PictureColour colour)
{
    surface.rod(centre, length, width, degrees, colour, darker(colour));
}

void drawCoccus(PictureSurface& surface, PicturePoint centre, double radius, PictureColour colour)
{
    surface.circle(centre, radius, colour, darker(colour));
}

// Rods turn clockwise, so the one at -22 degrees rises to the right. The stain picture passes a
// slightly smaller width than the shape picture's default.
void drawRods(PictureSurface& surface, PictureColour colour, double width = 7)
{
    drawRod(surface, {22, 16}, 24, width, 18, colour);
    drawRod(surface, {48, 32}, 26, width, -22, colour);
    drawRod(surface, {70, 18}, 20, width, 72, colour);
    drawRod(surface, {72, 38}, 14, width, 8, colour);
}

void drawSpheres(PictureSurface& surface, PictureColour colour)
{
    // Each point is the first coccus of a pair. Its partner lies about 10.2 units away, less than
    // the diameter of 11, so the two overlap slightly.
    for (const PicturePoint pair : {PicturePoint{18, 16}, PicturePoint{46, 32}, PicturePoint{68, 14}}) {
        drawCoccus(surface, pair, 5.5, colour);
        drawCoccus(surface, {pair.x + 10, pair.y + 2}, 5.5, colour);
    }
    drawCoccus(surface, {22, 36}, 5.5, colour);
}

void drawClump(PictureSurface& surface, PictureColour colour)
{
    // Neighbours in a row are about 10 units apart, the last one excepted, so discs 11 wide
    // overlap and read as one cluster.
    constexpr std::array<PicturePoint, 11> Grapes = {{{30, 14}, {40, 12}, {50, 15}, {25, 23}, {35, 23}, {45, 24},
                                                      {55, 24}, {30, 32}, {40, 33}, {50, 33}, {62, 31}}};
    for (const PicturePoint centre : Grapes)
        drawCoccus(surface, centre, 5.5, colour);
}

void drawChain(PictureSurface& surface, PictureColour colour)
{
    // Centres are at least 9.5 apart and the discs 9.2 wide, so the links stay distinct. The sine
    // runs to 5.6 radians, just under one full wave.
    for (int i = 0; i < 8; ++i)
        drawCoccus(surface, {10 + i * 9.5, 24 + 9 * std::sin(i * 0.8)}, 4.6, colour);
}

void drawSpindle(PictureSurface& surface, PictureColour colour)
{
    // A spirochaete: a thin tight spiral.
    PicturePath spiral({8, 13});
    // The 120 short lines cover 66 radians, about ten and a half turns, with some eleven points to
    // a turn; far fewer would make the wave look angular.
    for (int i = 1; i <= 120; ++i)
        spiral.lineTo({8 + i * 0.42, 13 + 3.5 * std::sin(i * 0.55)});
    surface.stroke(spiral, colour, 2);
    // A curved "gull-wing" rod.
    surface.stroke(PicturePath({12, 38}).quadTo({20, 28}, {28, 36}).quadTo({36, 44}, {44, 34}), colour, 5);
    // A fusiform rod, pointed at both ends.
    surface.fill(PicturePath({56, 40}).quadTo({66, 24}, {80, 26}).quadTo({70, 42}, {56, 40}), colour, darker(colour));
}

void drawCord(PictureSurface& surface, PictureColour colour)
{
    // Rods side by side, bent into a serpentine rope.
    for (int strand = -1; strand <= 1; ++strand) {
        for (int i = 0; i < 7; ++i) {
            // The middle strand is shifted by half the spacing of 10, so its rods bridge the gaps
            // of the outer two.
            const double x = 12 + i * 10 + (strand == 0 ? 5 : 0);
            // The derivative of the sine used for y, so each rod lies along the rope. At x = 12 it
            // is 0.405, about 22 degrees; a positive slope falls to the right, which is already
            // the clockwise turn that rod() takes.
            const double slope = std::cos(x / 12.0) * 9 / 12.0;
            const double y = 24 + 9 * std::sin(x / 12.0) + strand * 5;
            drawRod(surface, {x, y}, 11, 3.6, std::atan(slope) * 180 / std::numbers::pi, colour);
        }
    }
}

void drawShape(PictureSurface& surface, int index)
{
    drawField(surface, Field);
    // The cases keep the order of the shape texts in choiceDescription(), which takes the same
    // index.
    switch (index) {
    case 0: drawRods(surface, Cell); break;
    case 1: drawSpheres(surface, Cell); break;
    case 2: drawClump(surface, Cell); break;
    case 3: drawChain(surface, Cell); break;
    case 4: drawSpindle(surface, Cell); break;
    case 5: drawCord(surface, Cell); break;
    default: break;
    }
}

void drawStain(PictureSurface& surface, int index)
{
    switch (index) {
    case 0:
        drawField(surface, Field);
        drawClump(surface, GramPositive);
        drawRod(surface, {74, 14}, 16, 6, 60, GramPositive);
        break;
    case 1:
        drawField(surface, Field);
        drawRods(surface, GramNegative, 6);
        break;
    case 2: {
        drawField(surface, MethyleneBlue);
        // Each triple is a centre x, a centre y and a clockwise turn in degrees.
        constexpr std::array<std::array<double, 3>, 6> Rods = {
            {{18, 14, 25}, {40, 30, -15}, {62, 16, 40}, {70, 36, -35}, {24, 36, 5}, {48, 12, 80}}};
        for (const auto& [x, y, angle] : Rods)
            drawRod(surface, {x, y}, 18, 3.5, angle, CarbolFuchsin);
        break;
    }
    default:
        drawField(surface, Field);
        break;
    }
}

// A strip of the cell's envelope, outside at the top, the cell inside at
// the bottom.
void drawBand(PictureSurface& surface, double top, double height, PictureColour fill,
              std::optional<PicturePattern> pattern = std::nullopt)
{
    // One unit stays free at either side, so the band does not cover the frame's edge there.
    surface.rectangle(1, top, ChoicePictureWidth - 2, height, fill);
    if (pattern)
        surface.pattern(1, top, ChoicePictureWidth - 2, height, *pattern, darker(fill, 125));
}

void drawMembrane(PictureSurface& surface, double top)
{
    drawBand(surface, top, 6, Membrane);
    // The lines are 1.2 wide and centred 0.6 inside the band's limits, so they fill its first and
    // last 1.2 units without spilling into the neighbouring layers.
    surface.line({1, top + 0.6}, {ChoicePictureWidth - 1, top + 0.6}, MembraneEdge, 1.2);
    surface.line({1, top + 5.4}, {ChoicePictureWidth - 1, top + 5.4}, MembraneEdge, 1.2);
}

void drawWall(PictureSurface& surface, int index)
{
    drawField(surface, Field);
    // Top of the next layer to draw. Each case moves it past its own layers, and the inner
    // membrane goes wherever it ends: 26, 19 or 24 for the three walls, or still 8 when there is
    // none.
    double y = 8;
    switch (index) {
    case 0:
        drawBand(surface, y, 18, Peptidoglycan, PicturePattern::Hatched);
        y += 18;
        break;
    case 1:
        drawMembrane(surface, y);
        drawBand(surface, y + 6, 5, Peptidoglycan, PicturePattern::Hatched);
        y += 11;
        break;
    case 2:
        drawBand(surface, y, 10, MycolicAcid, PicturePattern::Dotted);
        drawBand(surface, y + 10, 6, Peptidoglycan, PicturePattern::Hatched);
        y += 16;
        break;
    default:
        break;
    }
    drawMembrane(surface, y);
    // The height makes the band end at y = 47 whatever the wall: with y = 26 it starts at 32 and
    // is 15 high.
    drawBand(surface, y + 6, ChoicePictureHeight - y - 7, Cytoplasm);
    // Drawn again without a fill because the square-cornered bands run over the rounded corners of
    // the first frame.
    surface.frame(std::nullopt, FieldEdge);
}

// A test tube with a round bottom, from `top` down.
PicturePath tube(double top)
{
    // The sides end at y = 34, one radius above the bottom, where the half circle takes over. The
    // path does not return to its start, so a stroke leaves the rim open.
    constexpr double Left = 33;
    constexpr double Width = 22;
    constexpr double Bottom = 45;
    return PicturePath({Left, top})
        .lineTo({Left, Bottom - Width / 2})
        .arc({Left + Width / 2, Bottom - Width / 2}, Width / 2, 180, 180)
        .lineTo({Left + Width, top});
}

// The same dots every time: a picture must not change between showings.
class FixedScatter {
public:
    double next()
    {
        // A linear congruential step that relies on unsigned wrap-around. The lowest eight bits
        // are skipped because they repeat soonest in such a generator; the sixteen above them give
        // a value from 0 to 1, both included.
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>((state_ >> 8) & 0xffff) / 65535.0;
    }

private:
    unsigned state_ = 7;
};

void drawGrowth(PictureSurface& surface, int index)
{
    drawField(surface, Field);
    surface.fill(tube(10), Medium, std::nullopt);  // the medium, up to a little below the rim
    FixedScatter scatter;
    const auto dots = [&](double from, double to, int count) {
        for (int i = 0; i < count; ++i) {
            // 33 and 22 repeat Left and Width of tube() and have to change with them. Dots fall
            // between x = 37 and 51, clear of the glass.
            const double x = 33 + 4 + scatter.next() * (22 - 8);
            const double y = from + scatter.next() * (to - from);
            surface.circle({x, y}, 1.3, Colony, std::nullopt);
        }
    };
    // The medium starts at y = 10, so 11 to 16 is just under its surface. The lower band stops at
    // 39, where even the outermost dots are still above the curved bottom.
    switch (index) {
    case 0: dots(11, 16, 22); break;
    case 1: dots(32, 39, 22); break;
    case 2:
        // Sixteen dots in 5 units against eighteen in the 23 below: growth throughout, densest at
        // the top.
        dots(11, 16, 16);
        dots(16, 39, 18);
        break;
    default: break;
    }
    // Comes last so that the glass covers the medium's edge; its rim at 4 leaves six empty units
    // above the medium.
    surface.stroke(tube(4), Glass, 1.4);
}

}  // namespace

void drawChoicePicture(PictureSurface& surface, Feature group, int index)
{
    switch (group) {
    case Feature::Stain: drawStain(surface, index); break;
    case Feature::Wall: drawWall(surface, index); break;
    case Feature::Shape: drawShape(surface, index); break;
    case Feature::Growth: drawGrowth(surface, index); break;
    }
}

}  // namespace velmoran
