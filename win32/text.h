// Texts are bytes everywhere (UTF-8 for the reference data); a Windows
// control shows UTF-16. The conversion goes one way, for display only: no
// text the logic compares is ever read back from a control.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmoran::win32 {

// UTF-8 as UTF-16; a byte that is not valid UTF-8 shows as U+FFFD.
std::wstring widen(std::string_view utf8);

// The lines of `utf8`, broken at CR, LF or CR LF, joined by CR LF as a
// multi-line edit control wants them; a break at the very end adds no empty
// line.
std::wstring widenLines(std::string_view utf8);
// The same for `lines` one after the other.
std::wstring widenLines(const std::vector<std::string>& lines);

// UTF-16 from Windows (a file name, a folder) as UTF-8, for the texts the
// shared window logic builds.
std::string narrow(std::wstring_view utf16);

}  // namespace velmoran::win32
