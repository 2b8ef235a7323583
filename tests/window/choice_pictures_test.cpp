// The recipes of the choice pictures, drawn on a surface that records where
// each figure lands instead of painting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "data/captions.h"
#include "window/choice_pictures.h"

using namespace velmoran;

namespace {

// The box a figure covers, its edge or line width included.
struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

class RecordingSurface : public PictureSurface {
public:
    struct Figure {
        std::string kind;
        Box box;
        bool opensPicture = false;  // a filled frame: the field all else stands on
    };

    std::vector<Figure> figures;

    void frame(std::optional<PictureColour> fill, PictureColour) override
    {
        figures.push_back({"frame", {0, 0, ChoicePictureWidth, ChoicePictureHeight}, fill.has_value()});
    }
    void rectangle(double left, double top, double width, double height, PictureColour) override
    {
        add("rectangle", {left, top, left + width, top + height});
    }
    void pattern(double left, double top, double width, double height, PicturePattern, PictureColour) override
    {
        add("pattern", {left, top, left + width, top + height});
    }
    void line(PicturePoint from, PicturePoint to, PictureColour, double width) override
    {
        add("line", around({from, to}, width / 2));
    }
    void rod(PicturePoint centre, double length, double width, double degrees, PictureColour, PictureColour) override
    {
        const double angle = degrees * std::numbers::pi / 180;
        const double half = length / 2 - width / 2;
        const PicturePoint along{half * std::cos(angle), half * std::sin(angle)};
        // The round ends' centres, widened by the radius and the edge.
        add("rod", around({{centre.x - along.x, centre.y - along.y}, {centre.x + along.x, centre.y + along.y}},
                          width / 2 + 0.5));
    }
    void circle(PicturePoint centre, double radius, PictureColour, std::optional<PictureColour> edge) override
    {
        add("circle", around({centre}, radius + (edge ? 0.5 : 0)));
    }
    void fill(const PicturePath& path, PictureColour, std::optional<PictureColour> edge) override
    {
        add("fill", around(path.points(), edge ? 0.5 : 0));
    }
    void stroke(const PicturePath& path, PictureColour, double width) override
    {
        add("stroke", around(path.points(), width / 2));
    }

private:
    void add(const char* kind, Box box) { figures.push_back({kind, box, false}); }

    static Box around(const std::vector<PicturePoint>& points, double margin)
    {
        Box box{points.front().x, points.front().y, points.front().x, points.front().y};
        for (const PicturePoint& point : points) {
            box.left = std::min(box.left, point.x);
            box.top = std::min(box.top, point.y);
            box.right = std::max(box.right, point.x);
            box.bottom = std::max(box.bottom, point.y);
        }
        return {box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
    }
};

// A figure's place and size, rounded to a hundredth of a unit, as a text
// that tells two pictures apart.
std::string layoutOf(const RecordingSurface& surface)
{
    std::string layout;
    const auto round = [](double value) { return std::to_string(std::lround(value * 100)); };
    for (const RecordingSurface::Figure& figure : surface.figures)
        layout += figure.kind + " " + round(figure.box.left) + " " + round(figure.box.top) + " "
            + round(figure.box.right) + " " + round(figure.box.bottom) + "\n";
    return layout;
}

struct Group {
    Feature feature;
    std::size_t count;
};

const Group Groups[] = {{Feature::Stain, StainCaptions.size()},
                        {Feature::Wall, WallCaptions.size()},
                        {Feature::Shape, ShapeCaptions.size()},
                        {Feature::Growth, GrowthCaptions.size()}};

}  // namespace

// Also an index outside the group: it draws at least the field.
TEST(ChoicePictures, EveryChoiceDrawsFiguresOnItsFieldInsideThePicture)
{
    for (const auto& [feature, count] : Groups) {
        for (int i = -1; i <= static_cast<int>(count); ++i) {
            const std::string name =
                "group " + std::to_string(static_cast<int>(feature)) + " item " + std::to_string(i);
            RecordingSurface surface;
            drawChoicePicture(surface, feature, i);
            const bool inside = i >= 0 && i < static_cast<int>(count);
            ASSERT_GE(surface.figures.size(), inside ? 2u : 1u) << name << ": the field and something on it";
            EXPECT_TRUE(surface.figures.front().opensPicture) << name << ": the field comes first";
            for (const RecordingSurface::Figure& figure : surface.figures) {
                EXPECT_GE(figure.box.left, 0) << name << " " << figure.kind;
                EXPECT_GE(figure.box.top, 0) << name << " " << figure.kind;
                EXPECT_LE(figure.box.right, ChoicePictureWidth) << name << " " << figure.kind;
                EXPECT_LE(figure.box.bottom, ChoicePictureHeight) << name << " " << figure.kind;
            }
        }
    }
}

TEST(ChoicePictures, EachChoiceOfAGroupHasAPictureOfItsOwn)
{
    for (const auto& [feature, count] : Groups) {
        std::set<std::string> layouts;
        for (std::size_t i = 0; i < count; ++i) {
            RecordingSurface surface;
            drawChoicePicture(surface, feature, static_cast<int>(i));
            layouts.insert(layoutOf(surface));
        }
        EXPECT_EQ(layouts.size(), count) << "group " << static_cast<int>(feature);
    }
}

TEST(ChoicePictures, PathsFollowTheirCurvesAndArcs)
{
    // A half circle below its centre, as the bottom of a test tube.
    const std::vector<PicturePoint> bowl = PicturePath({0, 0}).lineTo({0, 10}).arc({10, 10}, 10, 180, 180).points();
    ASSERT_EQ(bowl.size(), 2u + 16u);  // the start, the line's end (the arc's start) and the arc
    for (std::size_t i = 1; i < bowl.size(); ++i) {
        EXPECT_NEAR(std::hypot(bowl[i].x - 10, bowl[i].y - 10), 10, 1e-9);
        EXPECT_GE(bowl[i].y, 10 - 1e-9) << "below the centre";
    }
    EXPECT_NEAR(bowl[1 + 8].y, 20, 1e-9) << "its lowest point half way";
    EXPECT_NEAR(bowl.back().x, 20, 1e-9);

    // A quadratic curve starts and ends at its ends and bends towards its control point.
    const std::vector<PicturePoint> curve = PicturePath({0, 0}).quadTo({10, 20}, {20, 0}).points();
    ASSERT_EQ(curve.size(), 1u + 12u);
    EXPECT_NEAR(curve.back().x, 20, 1e-9);
    EXPECT_NEAR(curve.back().y, 0, 1e-9);
    EXPECT_NEAR(curve[6].x, 10, 1e-9);
    EXPECT_NEAR(curve[6].y, 10, 1e-9);  // half way to the control point at t = 1/2
}
