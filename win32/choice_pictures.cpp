#include "win32/choice_pictures.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace velmoran::win32 {

namespace {

// The picture in its own units: 88 × 48, a unit being a pixel at 96 ppi.
constexpr double PictureWidth = 88;
constexpr double PictureHeight = 48;
// Drawn this many times larger in each direction, then averaged down.
constexpr int Supersampling = 4;

constexpr COLORREF Field = RGB(0xfb, 0xfa, 0xf5);
constexpr COLORREF FieldEdge = RGB(0xc8, 0xc4, 0xb8);
constexpr COLORREF Cell = RGB(0x3f, 0x5f, 0x8f);  // shapes: no stain implied
constexpr COLORREF GramPositive = RGB(0x5b, 0x2a, 0x86);  // crystal violet
constexpr COLORREF GramNegative = RGB(0xd9, 0x57, 0x7a);  // safranin
constexpr COLORREF CarbolFuchsin = RGB(0xc8, 0x10, 0x2e);
constexpr COLORREF MethyleneBlue = RGB(0xb4, 0xd0, 0xec);
constexpr COLORREF Peptidoglycan = RGB(0x9b, 0x7f, 0xc4);
constexpr COLORREF MycolicAcid = RGB(0xe8, 0xd3, 0x6a);
constexpr COLORREF Membrane = RGB(0xf2, 0xdf, 0xb0);
constexpr COLORREF MembraneEdge = RGB(0x6b, 0x5a, 0x3a);
constexpr COLORREF Cytoplasm = RGB(0xe4, 0xec, 0xf5);
constexpr COLORREF Medium = RGB(0xf4, 0xe9, 0xc4);
constexpr COLORREF Colony = RGB(0x7a, 0x52, 0x30);
constexpr COLORREF Glass = RGB(0x55, 0x55, 0x55);

struct Point {
    double x;
    double y;
};

COLORREF darker(COLORREF colour, int percent = 140)
{
    return RGB(GetRValue(colour) * 100 / percent, GetGValue(colour) * 100 / percent, GetBValue(colour) * 100 / percent);
}

// A 32-bit bitmap `Supersampling` times the picture's size, drawn on in
// picture units.
class Canvas {
public:
    Canvas(unsigned dpi, COLORREF background)
        : scale_(Supersampling * static_cast<double>(dpi) / 96)
        , width_(static_cast<int>(std::lround(PictureWidth * dpi / 96)) * Supersampling)
        , height_(static_cast<int>(std::lround(PictureHeight * dpi / 96)) * Supersampling)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits_), nullptr, 0);
        previous_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width_, height_};
        HBRUSH fill = CreateSolidBrush(background);
        FillRect(dc_, &all, fill);
        DeleteObject(fill);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas()
    {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }

    // --- drawing, in picture units ---

    void polygon(const std::vector<Point>& points, COLORREF fill, COLORREF edge, double edgeWidth = 1)
    {
        const std::vector<POINT> device = toDevice(points);
        const Tools tools(dc_, edge, edgeWidth * scale_, fill, true);
        Polygon(dc_, device.data(), static_cast<int>(device.size()));
    }
    void polyline(const std::vector<Point>& points, COLORREF colour, double width)
    {
        const std::vector<POINT> device = toDevice(points);
        const Tools tools(dc_, colour, width * scale_, 0, false);
        Polyline(dc_, device.data(), static_cast<int>(device.size()));
    }
    void ellipse(Point centre, double radius, COLORREF fill, COLORREF edge)
    {
        const Tools tools(dc_, edge, scale_, fill, true);
        Ellipse(dc_, x(centre.x - radius), y(centre.y - radius), x(centre.x + radius), y(centre.y + radius));
    }
    void disc(Point centre, double radius, COLORREF fill)
    {
        const Tools tools(dc_, fill, 0, fill, true);
        Ellipse(dc_, x(centre.x - radius), y(centre.y - radius), x(centre.x + radius), y(centre.y + radius));
    }
    void rectangle(double left, double top, double width, double height, COLORREF fill)
    {
        RECT area{x(left), y(top), x(left + width), y(top + height)};
        HBRUSH brush = CreateSolidBrush(fill);
        FillRect(dc_, &area, brush);
        DeleteObject(brush);
    }
    void roundedFrame(COLORREF fill, bool filled)
    {
        const Tools tools(dc_, FieldEdge, scale_, fill, filled);
        const int corner = x(10);
        RoundRect(dc_, x(0.5), y(0.5), x(PictureWidth - 0.5), y(PictureHeight - 0.5), corner, corner);
    }
    // Lines from bottom left to top right, `spacing` apart, inside a band.
    void hatch(double left, double top, double width, double height, double spacing, COLORREF colour)
    {
        const int saved = SaveDC(dc_);
        IntersectClipRect(dc_, x(left), y(top), x(left + width), y(top + height));
        for (double start = left - height; start < left + width; start += spacing)
            polyline({{start, top + height}, {start + height, top}}, colour, 0.8);
        RestoreDC(dc_, saved);
    }

    // Averages each block of Supersampling × Supersampling pixels into one
    // and copies the result to `target` at `origin`.
    void copyTo(HDC target, POINT origin) const
    {
        GdiFlush();
        const int width = width_ / Supersampling;
        const int height = height_ / Supersampling;
        std::vector<std::uint32_t> small(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        constexpr int Samples = Supersampling * Supersampling;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                std::array<unsigned, 3> sum{};
                for (int dy = 0; dy < Supersampling; ++dy) {
                    const std::uint32_t* source =
                        bits_ + static_cast<std::size_t>(row * Supersampling + dy) * static_cast<std::size_t>(width_)
                        + static_cast<std::size_t>(column * Supersampling);
                    for (int dx = 0; dx < Supersampling; ++dx) {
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
    // A pen and brush selected for one shape.
    class Tools {
    public:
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
    std::vector<POINT> toDevice(const std::vector<Point>& points) const
    {
        std::vector<POINT> device;
        device.reserve(points.size());
        for (const Point& point : points)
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

// --- shapes ---

// A quadratic curve from `from` through the pull of `control` to `to`,
// without its first point.
void appendCurve(std::vector<Point>& points, Point from, Point control, Point to)
{
    constexpr int Steps = 12;
    for (int i = 1; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps;
        const double u = 1 - t;
        points.push_back({u * u * from.x + 2 * u * t * control.x + t * t * to.x,
                          u * u * from.y + 2 * u * t * control.y + t * t * to.y});
    }
}

// A rod: a rectangle with round ends, turned by `degrees`.
void drawRod(Canvas& canvas, Point centre, double length, double width, double degrees, COLORREF colour)
{
    const double angle = degrees * std::numbers::pi / 180;
    const double radius = width / 2;
    const double half = length / 2 - radius;
    std::vector<Point> outline;
    constexpr int CapSteps = 10;
    for (int end = 0; end < 2; ++end) {
        const double side = end == 0 ? 1 : -1;
        for (int i = 0; i <= CapSteps; ++i) {
            const double a = -std::numbers::pi / 2 + std::numbers::pi * i / CapSteps + (end == 0 ? 0 : std::numbers::pi);
            const double localX = side * half + radius * std::cos(a);
            const double localY = radius * std::sin(a);
            outline.push_back({centre.x + localX * std::cos(angle) - localY * std::sin(angle),
                               centre.y + localX * std::sin(angle) + localY * std::cos(angle)});
        }
    }
    canvas.polygon(outline, colour, darker(colour));
}

void drawCoccus(Canvas& canvas, Point centre, double radius, COLORREF colour)
{
    canvas.ellipse(centre, radius, colour, darker(colour));
}

void drawRods(Canvas& canvas, COLORREF colour, double width = 7)
{
    drawRod(canvas, {22, 16}, 24, width, 18, colour);
    drawRod(canvas, {48, 32}, 26, width, -22, colour);
    drawRod(canvas, {70, 18}, 20, width, 72, colour);
    drawRod(canvas, {72, 38}, 14, width, 8, colour);
}

void drawSpheres(Canvas& canvas, COLORREF colour)
{
    for (const Point pair : {Point{18, 16}, Point{46, 32}, Point{68, 14}}) {
        drawCoccus(canvas, pair, 5.5, colour);
        drawCoccus(canvas, {pair.x + 10, pair.y + 2}, 5.5, colour);
    }
    drawCoccus(canvas, {22, 36}, 5.5, colour);
}

void drawClump(Canvas& canvas, COLORREF colour)
{
    constexpr std::array<Point, 11> Grapes = {{{30, 14}, {40, 12}, {50, 15}, {25, 23}, {35, 23}, {45, 24}, {55, 24},
                                               {30, 32}, {40, 33}, {50, 33}, {62, 31}}};
    for (const Point centre : Grapes)
        drawCoccus(canvas, centre, 5.5, colour);
}

void drawChain(Canvas& canvas, COLORREF colour)
{
    for (int i = 0; i < 8; ++i)
        drawCoccus(canvas, {10 + i * 9.5, 24 + 9 * std::sin(i * 0.8)}, 4.6, colour);
}

void drawSpindle(Canvas& canvas, COLORREF colour)
{
    // A spirochaete: a thin tight spiral.
    std::vector<Point> spiral;
    for (int i = 0; i <= 120; ++i)
        spiral.push_back({8 + i * 0.42, 13 + 3.5 * std::sin(i * 0.55)});
    canvas.polyline(spiral, colour, 2);
    // A curved "gull-wing" rod.
    std::vector<Point> wing{{12, 38}};
    appendCurve(wing, {12, 38}, {20, 28}, {28, 36});
    appendCurve(wing, {28, 36}, {36, 44}, {44, 34});
    canvas.polyline(wing, colour, 5);
    // A fusiform rod, pointed at both ends.
    std::vector<Point> fusiform{{56, 40}};
    appendCurve(fusiform, {56, 40}, {66, 24}, {80, 26});
    appendCurve(fusiform, {80, 26}, {70, 42}, {56, 40});
    canvas.polygon(fusiform, colour, darker(colour));
}

void drawCord(Canvas& canvas, COLORREF colour)
{
    // Rods side by side, bent into a serpentine rope.
    for (int strand = -1; strand <= 1; ++strand) {
        for (int i = 0; i < 7; ++i) {
            const double x = 12 + i * 10 + (strand == 0 ? 5 : 0);
            const double slope = std::cos(x / 12.0) * 9 / 12.0;
            const double y = 24 + 9 * std::sin(x / 12.0) + strand * 5;
            drawRod(canvas, {x, y}, 11, 3.6, std::atan(slope) * 180 / std::numbers::pi, colour);
        }
    }
}

void drawShape(Canvas& canvas, int index)
{
    canvas.roundedFrame(Field, true);
    switch (index) {
    case 0: drawRods(canvas, Cell); break;
    case 1: drawSpheres(canvas, Cell); break;
    case 2: drawClump(canvas, Cell); break;
    case 3: drawChain(canvas, Cell); break;
    case 4: drawSpindle(canvas, Cell); break;
    case 5: drawCord(canvas, Cell); break;
    default: break;
    }
}

void drawStain(Canvas& canvas, int index)
{
    switch (index) {
    case 0:
        canvas.roundedFrame(Field, true);
        drawClump(canvas, GramPositive);
        drawRod(canvas, {74, 14}, 16, 6, 60, GramPositive);
        break;
    case 1:
        canvas.roundedFrame(Field, true);
        drawRods(canvas, GramNegative, 6);
        break;
    case 2: {
        canvas.roundedFrame(MethyleneBlue, true);
        constexpr std::array<std::array<double, 3>, 6> Rods = {
            {{18, 14, 25}, {40, 30, -15}, {62, 16, 40}, {70, 36, -35}, {24, 36, 5}, {48, 12, 80}}};
        for (const auto& [x, y, angle] : Rods)
            drawRod(canvas, {x, y}, 18, 3.5, angle, CarbolFuchsin);
        break;
    }
    default:
        canvas.roundedFrame(Field, true);
        break;
    }
}

// A strip of the cell's envelope, outside at the top, the cell inside at
// the bottom.
void drawBand(Canvas& canvas, double top, double height, COLORREF fill, bool hatched)
{
    canvas.rectangle(1, top, PictureWidth - 2, height, fill);
    if (hatched)
        canvas.hatch(1, top, PictureWidth - 2, height, 4, darker(fill, 125));
}

void drawMembrane(Canvas& canvas, double top)
{
    drawBand(canvas, top, 6, Membrane, false);
    canvas.polyline({{1, top + 0.6}, {PictureWidth - 1, top + 0.6}}, MembraneEdge, 1.2);
    canvas.polyline({{1, top + 5.4}, {PictureWidth - 1, top + 5.4}}, MembraneEdge, 1.2);
}

void drawWaxyBand(Canvas& canvas, double top, double height)
{
    drawBand(canvas, top, height, MycolicAcid, false);
    for (double y = top + 2; y < top + height; y += 3) {
        for (double x = 3 + std::fmod(y, 6) / 2; x < PictureWidth - 2; x += 4)
            canvas.disc({x, y}, 0.5, darker(MycolicAcid, 125));
    }
}

void drawWall(Canvas& canvas, int index)
{
    canvas.roundedFrame(Field, true);
    double y = 8;
    switch (index) {
    case 0:
        drawBand(canvas, y, 18, Peptidoglycan, true);
        y += 18;
        break;
    case 1:
        drawMembrane(canvas, y);
        drawBand(canvas, y + 6, 5, Peptidoglycan, true);
        y += 11;
        break;
    case 2:
        drawWaxyBand(canvas, y, 10);
        drawBand(canvas, y + 10, 6, Peptidoglycan, true);
        y += 16;
        break;
    default:
        break;
    }
    drawMembrane(canvas, y);
    drawBand(canvas, y + 6, PictureHeight - y - 7, Cytoplasm, false);
    canvas.roundedFrame(Field, false);
}

// The outline of a test tube with a round bottom, from `top` down.
std::vector<Point> tubeOutline(double top)
{
    constexpr double Left = 33;
    constexpr double Width = 22;
    constexpr double Bottom = 45;
    std::vector<Point> outline{{Left, top}, {Left, Bottom - Width / 2}};
    constexpr int Steps = 16;
    for (int i = 1; i < Steps; ++i) {
        const double a = std::numbers::pi - std::numbers::pi * i / Steps;
        outline.push_back({Left + Width / 2 + Width / 2 * std::cos(a), Bottom - Width / 2 + Width / 2 * std::sin(a)});
    }
    outline.push_back({Left + Width, Bottom - Width / 2});
    outline.push_back({Left + Width, top});
    return outline;
}

// The same dots every time: a picture must not change between showings.
class FixedScatter {
public:
    double next()
    {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>((state_ >> 8) & 0xffff) / 65535.0;
    }

private:
    unsigned state_ = 7;
};

void drawGrowth(Canvas& canvas, int index)
{
    canvas.roundedFrame(Field, true);
    canvas.polygon(tubeOutline(10), Medium, Medium, 0);  // the medium, up to a little below the rim
    FixedScatter scatter;
    const auto dots = [&](double from, double to, int count) {
        for (int i = 0; i < count; ++i) {
            const double x = 33 + 4 + scatter.next() * (22 - 8);
            const double y = from + scatter.next() * (to - from);
            canvas.disc({x, y}, 1.3, Colony);
        }
    };
    switch (index) {
    case 0: dots(11, 16, 22); break;
    case 1: dots(32, 39, 22); break;
    case 2:
        dots(11, 16, 16);
        dots(16, 39, 18);
        break;
    default: break;
    }
    canvas.polyline(tubeOutline(4), Glass, 1.4);
}

}  // namespace

SIZE choicePictureSize(unsigned dpi)
{
    return {std::lround(PictureWidth * dpi / 96), std::lround(PictureHeight * dpi / 96)};
}

void drawChoicePicture(HDC dc, POINT origin, Feature group, int index, unsigned dpi, COLORREF background)
{
    Canvas canvas(dpi, background);
    switch (group) {
    case Feature::Stain: drawStain(canvas, index); break;
    case Feature::Wall: drawWall(canvas, index); break;
    case Feature::Shape: drawShape(canvas, index); break;
    case Feature::Growth: drawGrowth(canvas, index); break;
    }
    canvas.copyTo(dc, origin);
}

}  // namespace velmoran::win32
