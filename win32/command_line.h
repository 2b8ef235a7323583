// velmoran.exe started with arguments opens no window: it answers --help
// (or /?, as Windows' own programs do) and --version, or refuses the
// command line, with the texts the Linux program prints
// (window/command_line.h). A program without a console shows them in a box.
#pragma once

#include <string>
#include <vector>

namespace velmoran::win32 {

// Shows the answer to `arguments` (without the program's own name) and
// returns the exit status: 0 after --help or --version, 2 when refused.
int answerCommandLineInBox(const std::vector<std::wstring>& arguments);

}  // namespace velmoran::win32
