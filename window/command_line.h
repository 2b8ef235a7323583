// What the program answers when started with arguments: --help and
// --version answer without opening the window, anything else is refused with
// exit status 2. Both programs answer with this, before any window or
// display: the Linux program prints it, the Windows program, having no
// console, shows it in a box. Toolkit options such as Qt's -platform are
// refused like any other; the platform is chosen by the environment
// (QT_QPA_PLATFORM) instead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

inline constexpr std::string_view CommandLineHelp = R"(Usage: velmoran [--help | --version]

Opens the Velmoran window for basic bacterial identification: pick a clinical
scenario and an infection, mark the stain or cell wall, the shape and the
growth seen, and press Search for the possible causes and the most likely one.

The window reads bacteria.txt, infections.txt and suppl.txt, and the optional
tests.txt, from the folder it is started in. It writes no file but a case
summary the user saves as PDF. Check edited files with velmoran-check.

Options:
  -h, --help  show this text and exit
  --version   show the version and exit
)";

// The exit status of a refused command line.
inline constexpr int RefusedCommandLineStatus = 2;

// "velmoran 1.0.0" and a line feed.
std::string versionText(std::string_view version);

// "velmoran: Unknown option '--x'. Try 'velmoran --help'." and a line feed.
std::string refusalText(std::string_view problem);

struct CommandLineAnswer {
    bool opensWindow = false;  // no arguments: the window opens
    std::string text;          // otherwise what to tell the user, ending in a line feed
    int status = 0;            // and the exit status: 0, or 2 when refused
    bool operator==(const CommandLineAnswer&) const = default;
};

// The answer to `arguments` (without the program's own name), as both
// programs give it: an unknown option or an argument that is no option is
// refused, before --help is looked at, and --help before --version.
CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, std::string_view version);

}  // namespace velmoran
