// The short guide that Help > Using Velmoran (F1) shows, written once for
// both windows: the Qt window shows it as rich text, the Windows window as
// plain text in a resizable window of its own (win32/guide_window.h).
#pragma once

#include <string>
#include <string_view>

namespace velmoran {

inline constexpr std::string_view GuideTitle = "Using Velmoran";

// The guide as HTML (headings, lists, bold) and as plain text (numbered and
// bulleted lines, paragraphs apart).
std::string guideHtml();
std::string guidePlainText();

}  // namespace velmoran
