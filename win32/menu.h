// The main window's menu bar and keyboard shortcuts, built in one place so
// that the start-up benchmark's window with the same controls has the very
// same menu and keys.
#pragma once

#include <windows.h>

namespace velmoran::win32 {

// File, Options, View and Help, with the commands' ids of control_ids.h;
// the summary commands greyed until there is a search to summarise.
HMENU createMainMenu();

struct Accelerators {
    HACCEL main = nullptr;  // the commands and the Alt letters of the main window
    // The windows beside the main one take its commands, but keep their own
    // Alt letters.
    HACCEL companions = nullptr;
    // The Candidates window takes the main window's Alt letters but for its
    // own, and Enter searches there as here.
    HACCEL candidates = nullptr;
};
Accelerators createAccelerators();

}  // namespace velmoran::win32
