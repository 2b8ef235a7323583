// window_probe: what scripts see of a Windows program's windows under Wine.
//   window_probe wait TITLE [SECONDS]  waits until a visible top-level window
//                                      titled TITLE shows; prints its frame
//                                      "left top width height"
//   window_probe absent TITLE          fails when such a window shows
//   window_probe close TITLE           asks it to close, as its close box does
// Exit status 0 when the window is (or, for absent, is not) there.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fputs("Usage: window_probe wait|absent|close TITLE [SECONDS]\n", stderr);
        return 2;
    }
    const std::string command = argv[1];
    const std::wstring title = wide(argv[2]);
    if (command == "wait") {
        const DWORD limit = static_cast<DWORD>(argc > 3 ? std::atoi(argv[3]) : 30) * 1000;
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < limit) {
            if (HWND window = visibleWindow(title)) {
                RECT frame{};
                GetWindowRect(window, &frame);
                std::printf("%ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
                return 0;
            }
            Sleep(20);
        }
        std::fprintf(stderr, "no window titled \"%s\" showed\n", argv[2]);
        return 1;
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
    std::fputs("Usage: window_probe wait|absent|close TITLE [SECONDS]\n", stderr);
    return 2;
}
