// The boxes the window shows: the error box for anything that goes wrong in
// a handler, the About box, and the answers to a command line.
//
// Every box goes through showBox, the one place that pops up a real box.
// Tests set an answerer there and reply to boxes without a person; the
// program never sets one.
#pragma once

#include <windows.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <string>

#include "window/window_logic.h"

namespace velmoran::win32 {

enum class BoxIcon { Information, Warning, Error };
// OK alone; OK (the default) and Abort, where closing the box answers OK;
// Yes and No (the default).
enum class BoxButtons { Ok, OkAbort, YesNo };
enum class BoxAnswer { Ok, Abort, Yes, No };

struct BoxRequest {
    BoxIcon icon = BoxIcon::Information;
    BoxTexts texts;  // UTF-8
    BoxButtons buttons = BoxButtons::Ok;
    bool operator==(const BoxRequest&) const = default;
};

using BoxAnswerer = std::function<BoxAnswer(const BoxRequest&)>;

// Replaces the real boxes by `answerer` until it is set back to an empty one.
void setBoxAnswerer(BoxAnswerer answerer);

// Shows the box over `owner`, waits until it is dismissed and returns the
// answer.
BoxAnswer showBox(HWND owner, const BoxRequest& request);

// The program file's name without folder and extension: "velmoran".
std::string programName();
// Where the bundled reference files are: the folder of the program file,
// unless that is a temporary folder a zip tool opened the program in.
StartAdvice startAdvice();
// Whether `folder` is one of the temporary folders that Explorer ("Temp1_
// NAME.zip"), 7-Zip ("7zO...") or WinRAR ("Rar$...") make inside the
// `temporary` folder for a program started from inside a zip file.
bool isTemporaryZipFolder(const std::filesystem::path& folder, const std::filesystem::path& temporary);

BoxRequest errorBox(const std::exception& error);
BoxRequest aboutBox();

// Reports `error` in the error box; on Abort ends the program at once, with
// a failure status.
void reportError(HWND owner, const std::exception& error);

}  // namespace velmoran::win32
