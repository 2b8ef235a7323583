// Starts Velmoran on Windows: one window, read from the working directory's
// reference files, until it is closed. Started with arguments it opens no
// window: it answers --help or --version in a box, or refuses the command
// line with exit status 2.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "win32/bacterio.h"
#include "win32/command_line.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand)
{
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    if (__argc > 1)
        return velmoran::win32::answerCommandLineInBox(std::vector<std::wstring>(__wargv + 1, __wargv + __argc));

    TfBacterio window;  // becomes fBacterio, then loads the reference files
    window.show(showCommand);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (window.translateKeys(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
