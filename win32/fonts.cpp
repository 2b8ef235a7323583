#include "win32/fonts.h"

#include <utility>

#include "window/design.h"

namespace velmoran::win32 {

namespace {

HFONT designFont(const LOGFONTW& base, int designHeight, unsigned dpi, bool bold, bool underlined)
{
    LOGFONTW font = base;
    // A negative height is the character height, without the leading.
    font.lfHeight = -scaled(designHeight, dpi);
    font.lfWidth = 0;
    font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    font.lfUnderline = underlined ? TRUE : FALSE;
    font.lfItalic = FALSE;
    return CreateFontIndirectW(&font);
}

}  // namespace

Fonts::Fonts(unsigned dpi)
{
    // The platform's default face (Segoe UI on Windows), at the design's sizes.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi);
    normal = designFont(metrics.lfMessageFont, design::FontHeight, dpi, false, false);
    bold = designFont(metrics.lfMessageFont, design::FontHeight, dpi, true, false);
    title = designFont(metrics.lfMessageFont, design::TitleFontHeight, dpi, true, false);
    underlined = designFont(metrics.lfMessageFont, design::FontHeight, dpi, false, true);
}

Fonts& Fonts::operator=(Fonts&& other) noexcept
{
    std::swap(normal, other.normal);
    std::swap(bold, other.bold);
    std::swap(title, other.title);
    std::swap(underlined, other.underlined);
    std::swap(condensed_, other.condensed_);
    return *this;
}

Fonts::~Fonts()
{
    for (HFONT font : {normal, bold, title, underlined}) {
        if (font != nullptr)
            DeleteObject(font);
    }
    for (HFONT font : condensed_)
        DeleteObject(font);
}

HFONT Fonts::fitting(HFONT base, const std::wstring& caption, int room)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, base);
    // Measured as a control draws it: "&" marks the Alt letter and takes no room.
    const auto widthIn = [&](HFONT font) {
        SelectObject(dc, font);
        RECT bounds{};
        DrawTextW(dc, caption.c_str(), -1, &bounds, DT_CALCRECT | DT_SINGLELINE);
        return static_cast<int>(bounds.right - bounds.left);
    };
    HFONT chosen = base;
    if (const int natural = widthIn(base); natural > room) {
        TEXTMETRICW metrics{};
        SelectObject(dc, base);
        GetTextMetricsW(dc, &metrics);
        LOGFONTW font{};
        GetObjectW(base, sizeof font, &font);
        // Glyphs narrow about in proportion to the average width asked for:
        // start there, and narrow further only if rounding left it too wide.
        const int narrowest = metrics.tmAveCharWidth * 2 / 3;
        for (int width = metrics.tmAveCharWidth * room / natural; width >= narrowest; --width) {
            font.lfWidth = width;
            HFONT narrower = CreateFontIndirectW(&font);
            if (widthIn(narrower) <= room || width == narrowest) {
                condensed_.push_back(narrower);
                chosen = narrower;
                break;
            }
            DeleteObject(narrower);
        }
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return chosen;
}

int lineHeightOf(HFONT font)
{
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

}  // namespace velmoran::win32
