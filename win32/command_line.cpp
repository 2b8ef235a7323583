/*
 * Passes the program's arguments to the shared command-line code and shows its answer in a message
 * box, returning the status as the exit status.
 */
#include "win32/command_line.h"

#include "version.h"
#include "win32/message_boxes.h"
#include "win32/text.h"
#include "window/command_line.h"

namespace velmoran::win32 {

int answerCommandLineInBox(const std::vector<std::wstring>& arguments)
{
    std::vector<std::string> utf8;
    for (const std::wstring& argument : arguments) {
        // Windows' own programs take /? for help.
        utf8.push_back(argument == L"/?" ? std::string("--help") : narrow(argument));
    }
    const CommandLineAnswer answer = answerCommandLine(utf8, VELMORAN_VERSION);
    // Status 0 means answered; anything else shows the error icon.
    const bool refused = answer.status != 0;
    showBox(nullptr, {refused ? BoxIcon::Error : BoxIcon::Information, {programName(), answer.text, {}}, BoxButtons::Ok});
    return answer.status;
}

}  // namespace velmoran::win32
