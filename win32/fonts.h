// The fonts of the design at one density: the platform's message face at the
// design's character heights, scaled from 120 ppi.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace velmoran::win32 {

class Fonts {
public:
    Fonts() = default;
    explicit Fonts(unsigned dpi);
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    Fonts& operator=(Fonts&& other) noexcept;
    ~Fonts();
    // `base`, or a condensed copy of it in which `caption` is at most `room`
    // pixels wide.
    HFONT fitting(HFONT base, const std::wstring& caption, int room);

    HFONT normal = nullptr;      // the window's
    HFONT bold = nullptr;        // the window's, bold
    HFONT title = nullptr;       // StaticText1's
    HFONT underlined = nullptr;  // "Bacteria features:"

private:
    std::vector<HFONT> condensed_;
};

// The height of a line of `font`, in pixels.
int lineHeightOf(HFONT font);

}  // namespace velmoran::win32
