/*
 * Converts texts between UTF-8 and UTF-16, asking Windows for the length first and then filling a
 * string of that size. Line breaks are made uniform on the bytes before widening, which cannot
 * split a character, since CR and LF never occur inside a longer UTF-8 sequence.
 */
#include "win32/text.h"

#include <windows.h>

#include "ident/explain.h"

namespace velmoran::win32 {

std::wstring widen(std::string_view utf8)
{
    // The Windows call treats a length of 0 as an error, so an empty text never reaches it.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

std::wstring widenLines(std::string_view utf8)
{
    std::string lines;
    lines.reserve(utf8.size() + 8);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char byte = utf8[i];
        if (byte != '\r' && byte != '\n') {
            lines += byte;
            continue;
        }
        // CR LF counts as one break; stepping onto the LF also lets the next check see whether the
        // text ends here.
        if (byte == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
            ++i;
        // Only the final break is dropped: "a\n\n" still becomes "a\r\n".
        if (i + 1 < utf8.size())
            lines += "\r\n";
    }
    return widen(lines);
}

std::wstring widenLines(const std::vector<std::string>& lines)
{
    return widenLines(joinedWith(lines, "\n"));
}

std::string narrow(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

}  // namespace velmoran::win32
