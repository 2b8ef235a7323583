/*
 * Draws one choice picture with GDI and leaves it smoothed on the caller's device context. Canvas
 * owns a memory bitmap Supersampling times too large in each direction and implements the
 * PictureSurface primitives on it, turning picture units into bitmap pixels. drawChoicePicture
 * fills the canvas with the background, lets the shared recipe draw through those primitives, then
 * has copyTo average the bitmap down. Shapes outlined or filled with a pen and brush go through
 * Tools, which selects both for one shape and puts the former ones back.
 */
#include "win32/choice_pictures.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "window/choice_pictures.h"

namespace velmoran::win32 {

namespace {

// Drawn this many times larger in each direction, then averaged down.
constexpr int Supersampling = 4;

COLORREF toColorref(PictureColour colour)
{
    return RGB(colour.red, colour.green, colour.blue);
}

// A 32-bit bitmap `Supersampling` times the picture's size, drawn on in
// picture units.
class Canvas : public PictureSurface {
public:
    // The final size is rounded first and multiplied afterwards, so both sides are whole multiples
    // of Supersampling and copyTo divides them without remainder. At 120 dpi an 88 × 48 picture
    // becomes 110 × 60 pixels, the bitmap 440 × 240, and scale_ is 4 × 120 / 96 = 5.
    Canvas(unsigned dpi, COLORREF background)
        : scale_(Supersampling * static_cast<double>(dpi) / 96)
        , width_(static_cast<int>(std::lround(ChoicePictureWidth * dpi / 96)) * Supersampling)
        , height_(static_cast<int>(std::lround(ChoicePictureHeight * dpi / 96)) * Supersampling)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        // With the first row at the top, copyTo can count rows downwards from bits_.
        info.bmiHeader.biHeight = -height_;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        // bits_ points into memory that belongs to bitmap_ and ends with it. Rows of 32-bit pixels
        // need no padding, so one row is exactly width_ values long.
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
        // The background goes in before any shape, because the averaging mixes each shape's edge
        // pixels with whatever lies beside them.
        RECT all{0, 0, width_, height_};
        HBRUSH fill = CreateSolidBrush(background);
        FillRect(dc_, &all, fill);
        DeleteObject(fill);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas()
    {
        // A bitmap still selected in a device context cannot be deleted, so the former one goes
        // back first.
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    // --- the primitives of PictureSurface, in picture units ---

    void frame(std::optional<PictureColour> fill, PictureColour edge) override
    {
        // Without a fill the brush is hollow and the background shows through. The edge is scale_
        // pixels wide, which is one picture unit.
        const Tools tools(dc_, toColorref(edge), scale_, fill ? toColorref(*fill) : 0, fill.has_value());
        // RoundRect takes the full width and height of the corner's ellipse, hence twice the
        // radius. The outline is inset by half a unit because the pen is centred on it: at 96 dpi
        // a pen of 4 pixels runs along pixel 2 and stays inside the bitmap.
        const int corner = x(2 * ChoicePictureCorner);
        RoundRect(dc_, x(0.5), y(0.5), x(ChoicePictureWidth - 0.5), y(ChoicePictureHeight - 0.5), corner, corner);
    }
    void rectangle(double left, double top, double width, double height, PictureColour fill) override
    {
        // Each edge is rounded from its own coordinate, not from a rounded width, so rectangles
        // that share an edge in picture units meet without gap or overlap.
        RECT area{x(left), y(top), x(left + width), y(top + height)};
        HBRUSH brush = CreateSolidBrush(toColorref(fill));
        FillRect(dc_, &area, brush);
        DeleteObject(brush);
    }
    void pattern(double left, double top, double width, double height, PicturePattern pattern,
                 PictureColour colour) override
    {
        switch (pattern) {
        case PicturePattern::Hatched: {
            // Lines 4 units apart.
            const int saved = SaveDC(dc_);
            // The slanted lines run past the area on both sides and are cut here. The clip would
            // also cut later shapes, so RestoreDC takes it away again.
            IntersectClipRect(dc_, x(left), y(top), x(left + width), y(top + height));
            // Each line climbs from the bottom edge to the top at 45 degrees, moving right by the
            // height. Starting a whole height left of the area covers its top left corner: with
            // left 10, width 20 and height 8 the lines start at 2, 6 and so on up to 26.
            for (double start = left - height; start < left + width; start += 4)
                polyline({{start, top + height}, {start + height, top}}, toColorref(colour), 0.8);
            RestoreDC(dc_, saved);
            break;
        }
        case PicturePattern::Dotted:
            // Dots 4 units apart in rows 3 apart, every other row shifted.
            for (double row = top + 2; row < top + height; row += 3) {
                // Rows are 3 apart, so row modulo 6 alternates between two values 3 apart, and
                // half of that shifts every other row by 1.5. With top 0 the rows 2, 5 and 8 begin
                // at left + 3, left + 4.5 and left + 3. Nothing is clipped here; the limit of
                // width - 1 keeps the dots of radius 0.5 inside the right edge.
                for (double column = left + 2 + std::fmod(row, 6) / 2; column < left + width - 1; column += 4)
                    disc({column, row}, 0.5, toColorref(colour));
            }
            break;
        }
    }
    void line(PicturePoint from, PicturePoint to, PictureColour colour, double width) override
    {
        polyline({from, to}, toColorref(colour), width);
    }
    void rod(PicturePoint centre, double length, double width, double degrees, PictureColour fill,
             PictureColour edge) override
    {
        // A polygon: the two straight sides and the round ends.
        const double angle = degrees * std::numbers::pi / 180;
        const double radius = width / 2;
        // The length includes the round ends, so this is the distance from the centre to the
        // centre of each end. Length 20 and width 6 give radius 3 and half 7.
        const double half = length / 2 - radius;
        std::vector<PicturePoint> outline;
        constexpr int CapSteps = 10;
        // The first pass walks the right end from -90 to 90 degrees, the second the left end from
        // 90 to 270, 11 points each. The step from one end to the other, and the closing of the
        // polygon, make the two straight sides, so the order of the points matters.
        for (int end = 0; end < 2; ++end) {
            const double side = end == 0 ? 1 : -1;
            for (int i = 0; i <= CapSteps; ++i) {
                const double a =
                    -std::numbers::pi / 2 + std::numbers::pi * i / CapSteps + (end == 0 ? 0 : std::numbers::pi);
                const double localX = side * half + radius * std::cos(a);
                const double localY = radius * std::sin(a);
                // Turns the point about the rod's centre. As y grows downwards, positive degrees
                // turn clockwise on the screen.
                outline.push_back({centre.x + localX * std::cos(angle) - localY * std::sin(angle),
                                   centre.y + localX * std::sin(angle) + localY * std::cos(angle)});
            }
        }
        polygon(outline, toColorref(fill), toColorref(edge), 1);
    }
    void circle(PicturePoint centre, double radius, PictureColour fill, std::optional<PictureColour> edge) override
    {
        if (edge) {
            const Tools tools(dc_, toColorref(*edge), scale_, toColorref(fill), true);
            Ellipse(dc_, x(centre.x - radius), y(centre.y - radius), x(centre.x + radius), y(centre.y + radius));
        } else {
            disc(centre, radius, toColorref(fill));
        }
    }
    void fill(const PicturePath& path, PictureColour fill, std::optional<PictureColour> edge) override
    {
        // Without an edge the width of 0 makes Tools choose the null pen, and the edge colour
        // passed has no effect.
        polygon(path.points(), toColorref(fill), toColorref(edge.value_or(fill)), edge ? 1 : 0);
    }
    void stroke(const PicturePath& path, PictureColour colour, double width) override
    {
        polyline(path.points(), toColorref(colour), width);
    }

    // Averages each block of Supersampling × Supersampling pixels into one
    // and copies the result to `target` at `origin`.
    void copyTo(HDC target, POINT origin) const
    {
        // GDI may hold drawing calls back in a batch. The pixels are read straight from memory
        // below, so the batch must be finished first.
        GdiFlush();
        const int width = width_ / Supersampling;
        const int height = height_ / Supersampling;
        std::vector<std::uint32_t> small(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        constexpr int Samples = Supersampling * Supersampling;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                std::array<unsigned, 3> sum{};
                for (int dy = 0; dy < Supersampling; ++dy) {
                    // The first sample of line dy in this pixel's block.
                    const std::uint32_t* source =
                        bits_ + static_cast<std::size_t>(row * Supersampling + dy) * static_cast<std::size_t>(width_)
                        + static_cast<std::size_t>(column * Supersampling);
                    for (int dx = 0; dx < Supersampling; ++dx) {
                        // Sums the three colour bytes apart; 16 samples of at most 255 reach 4080.
                        // The bytes are written back in the order they were read, so none need
                        // swapping. A block half white and half black gives 2040 / 16 = 127, the
                        // fraction dropped.
                        for (unsigned channel = 0; channel < 3; ++channel)
                            sum[channel] += (source[dx] >> (8 * channel)) & 0xff;
                    }
                }
                small[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)] =
                    (sum[0] / Samples) | ((sum[1] / Samples) << 8) | ((sum[2] / Samples) << 16);
            }
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(target, origin.x, origin.y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                          static_cast<UINT>(height), small.data(), &info, DIB_RGB_COLORS);
    }

private:
    void polygon(const std::vector<PicturePoint>& points, COLORREF fill, COLORREF edge, double edgeWidth)
    {
        const std::vector<POINT> device = toDevice(points);
        // The tools must live until Polygon has drawn; their destructor then restores the device
        // context. Polygon joins the last point to the first itself.
        const Tools tools(dc_, edge, edgeWidth * scale_, fill, true);
        Polygon(dc_, device.data(), static_cast<int>(device.size()));
    }
    void polyline(const std::vector<PicturePoint>& points, COLORREF colour, double width)
    {
        const std::vector<POINT> device = toDevice(points);
        const Tools tools(dc_, colour, width * scale_, 0, false);
        Polyline(dc_, device.data(), static_cast<int>(device.size()));
    }
    void disc(PicturePoint centre, double radius, COLORREF fill)
    {
        const Tools tools(dc_, fill, 0, fill, true);
        Ellipse(dc_, x(centre.x - radius), y(centre.y - radius), x(centre.x + radius), y(centre.y + radius));
    }

    // A pen and brush selected for one shape.
    class Tools {
    public:
        // A width of 0 asks for no outline and gets the null pen. Other widths are rounded to
        // whole pixels: a line of 0.8 units at scale 4 is 3 pixels wide. The geometric pen is what
        // gives thick lines their round ends and joins.
        Tools(HDC dc, COLORREF edge, double edgeWidth, COLORREF fill, bool filled) : dc_(dc)
        {
            LOGBRUSH edgeBrush{BS_SOLID, edge, 0};
            pen_ = edgeWidth > 0 ? ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND,
                                                static_cast<DWORD>(std::lround(edgeWidth)), &edgeBrush, 0, nullptr)
                                 : CreatePen(PS_NULL, 0, 0);
            brush_ = filled ? CreateSolidBrush(fill) : static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
            oldPen_ = SelectObject(dc_, pen_);
            oldBrush_ = SelectObject(dc_, brush_);
        }
        Tools(const Tools&) = delete;
        Tools& operator=(const Tools&) = delete;
        ~Tools()
        {
            // Pen and brush are deselected before they are deleted, as GDI requires. Deleting the
            // stock NULL_BRUSH does nothing, so both kinds of brush can take this path.
            SelectObject(dc_, oldPen_);
            SelectObject(dc_, oldBrush_);
            DeleteObject(pen_);
            DeleteObject(brush_);
        }

    private:
        HDC dc_;
        HPEN pen_;
        HBRUSH brush_;
        HGDIOBJ oldPen_;
        HGDIOBJ oldBrush_;
    };

    int x(double value) const { return static_cast<int>(std::lround(value * scale_)); }
    int y(double value) const { return static_cast<int>(std::lround(value * scale_)); }
    std::vector<POINT> toDevice(const std::vector<PicturePoint>& points) const
    {
        std::vector<POINT> device;
        device.reserve(points.size());
        for (const PicturePoint& point : points)
            device.push_back({x(point.x), y(point.y)});
        return device;
    }

    double scale_;
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    std::uint32_t* bits_ = nullptr;
};

}  // namespace

// Rounds exactly as Canvas does. The tooltips reserve room by this size, so the two must change
// together.
SIZE choicePictureSize(unsigned dpi)
{
    return {std::lround(ChoicePictureWidth * dpi / 96), std::lround(ChoicePictureHeight * dpi / 96)};
}

void drawChoicePicture(HDC dc, POINT origin, Feature group, int index, unsigned dpi, COLORREF background)
{
    Canvas canvas(dpi, background);
    // The qualified name reaches the recipes of the outer namespace, which the function of the
    // same name here would otherwise hide.
    velmoran::drawChoicePicture(canvas, group, index);
    canvas.copyTo(dc, origin);
}

}  // namespace velmoran::win32
