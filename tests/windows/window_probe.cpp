// window_probe: what scripts see of a Windows program's windows under Wine.
//   window_probe wait TITLE [SECONDS]  waits until a visible top-level window
//                                      titled TITLE shows; prints its frame
//                                      "left top width height"
//   window_probe absent TITLE          fails when such a window shows
//   window_probe close TITLE           asks it to close, as its close box does
//   window_probe center TITLE ID       prints where the middle of the window's
//                                      control ID is on the screen: "x y"
//   window_probe tooltip [SECONDS]     waits until a tooltip shows; prints its
//                                      frame "left top width height"
//   window_probe keys TITLE KEY...     brings the window forward and types
//                                      each KEY: a letter, f1, down, return,
//                                      escape, each with ctrl+ or alt+ if held
// Exit status 0 when the window is (or, for absent, is not) there.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::wstring wide(const char* text)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring result(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), length);
    result.resize(static_cast<std::size_t>(length > 0 ? length - 1 : 0));
    return result;
}

HWND visibleWindow(const std::wstring& title)
{
    HWND window = FindWindowW(nullptr, title.c_str());
    return window != nullptr && IsWindowVisible(window) ? window : nullptr;
}

HWND visibleTooltip()
{
    for (HWND tip = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr); tip != nullptr;
         tip = FindWindowExW(nullptr, tip, TOOLTIPS_CLASSW, nullptr)) {
        if (IsWindowVisible(tip))
            return tip;
    }
    return nullptr;
}

void printFrame(HWND window)
{
    RECT frame{};
    GetWindowRect(window, &frame);
    std::printf("%ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
}

// Polls `find` until it gives a window or `seconds` have passed.
template <typename Find>
HWND waitFor(Find find, int seconds)
{
    const DWORD limit = static_cast<DWORD>(seconds) * 1000;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < limit) {
        if (HWND window = find())
            return window;
        Sleep(20);
    }
    return nullptr;
}

// A key such as "alt+t", "ctrl+k", "down", "f1", as virtual keys held
// down in order and released in reverse.
std::vector<WORD> keysOf(std::string chord)
{
    std::vector<WORD> keys;
    for (;;) {
        const std::size_t plus = chord.find('+');
        const std::string name = chord.substr(0, plus);
        if (name == "ctrl")
            keys.push_back(VK_CONTROL);
        else if (name == "alt")
            keys.push_back(VK_MENU);
        else if (name == "shift")
            keys.push_back(VK_SHIFT);
        else if (name == "down")
            keys.push_back(VK_DOWN);
        else if (name == "return")
            keys.push_back(VK_RETURN);
        else if (name == "escape")
            keys.push_back(VK_ESCAPE);
        else if (name.size() > 1 && name[0] == 'f')
            keys.push_back(static_cast<WORD>(VK_F1 + std::atoi(name.c_str() + 1) - 1));
        else if (name.size() == 1)
            keys.push_back(static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0]))));
        if (plus == std::string::npos)
            return keys;
        chord.erase(0, plus + 1);
    }
}

void type(const std::vector<WORD>& keys)
{
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        inputs.push_back(input);
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = *key;
        input.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("Usage: window_probe wait|absent|close|center|tooltip|keys TITLE [SECONDS|ID|KEY...]\n", stderr);
        return 2;
    }
    // Places in the screen's own pixels, at every density.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const std::string command = argv[1];
    const std::wstring title = wide(argv[2]);
    if (command == "wait") {
        if (HWND window = waitFor([&] { return visibleWindow(title); }, argc > 3 ? std::atoi(argv[3]) : 30)) {
            printFrame(window);
            return 0;
        }
        std::fprintf(stderr, "no window titled \"%s\" showed\n", argv[2]);
        return 1;
    }
    if (command == "tooltip") {
        if (HWND tip = waitFor(visibleTooltip, std::atoi(argv[2]))) {
            printFrame(tip);
            return 0;
        }
        std::fputs("no tooltip showed\n", stderr);
        return 1;
    }
    if (command == "keys") {
        HWND window = visibleWindow(title);
        if (window == nullptr)
            return 1;
        SetForegroundWindow(window);
        for (int i = 3; i < argc; ++i) {
            type(keysOf(argv[i]));
            Sleep(200);
        }
        return 0;
    }
    if (command == "center" && argc > 3) {
        HWND window = visibleWindow(title);
        HWND control = window != nullptr ? GetDlgItem(window, std::atoi(argv[3])) : nullptr;
        if (control == nullptr)
            return 1;
        RECT place{};
        GetWindowRect(control, &place);
        std::printf("%ld %ld\n", (place.left + place.right) / 2, (place.top + place.bottom) / 2);
        return 0;
    }
    if (command == "absent")
        return visibleWindow(title) == nullptr ? 0 : 1;
    if (command == "close") {
        HWND window = visibleWindow(title);
        if (window == nullptr)
            return 1;
        PostMessageW(window, WM_CLOSE, 0, 0);
        return 0;
    }
    std::fputs("Usage: window_probe wait|absent|close|center|tooltip|keys TITLE [SECONDS|ID|KEY...]\n", stderr);
    return 2;
}
