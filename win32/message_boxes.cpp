/*
 * Shows the program's message boxes and builds the requests for the error and about boxes. showBox
 * hands a request to the installed answerer if there is one, and otherwise uses a task dialog for
 * OK with Abort and MessageBoxW for the rest. An error goes from reportError through errorBox,
 * which adds the program's name and advice drawn from its folder, to showBox, and an Abort ends
 * the process.
 */
#include "win32/message_boxes.h"

#include <commctrl.h>

#include <cstdlib>
#include <filesystem>

#include "win32/text.h"

namespace velmoran::win32 {

namespace {

// A static inside the function is built on first use, so an answerer can be set even while other
// globals are being initialised.
BoxAnswerer& answererSlot()
{
    static BoxAnswerer answerer;
    return answerer;
}

std::filesystem::path programFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A path that does not fit is cut and the buffer's full size returned, so 260 of 260 means
        // another try with 520. A failure returns 0, which gives an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring boxText(const BoxTexts& texts)
{
    std::string text = texts.text;
    if (!texts.informativeText.empty())
        text += "\n\n" + texts.informativeText;
    return widenLines(text);
}

// OK and Abort, which MessageBox does not offer together: a task dialog.
BoxAnswer showErrorBox(HWND owner, const BoxRequest& request)
{
    const std::wstring title = widen(request.texts.title);
    const std::wstring content = boxText(request.texts);
    const TASKDIALOG_BUTTON buttons[] = {{IDOK, L"OK"}, {IDABORT, L"Abort"}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    // Esc and the close box cancel the box, which counts as OK.
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = title.c_str();
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszContent = content.c_str();
    config.cButtons = 2;
    config.pButtons = buttons;
    config.nDefaultButton = IDOK;
    int chosen = IDOK;
    if (FAILED(TaskDialogIndirect(&config, &chosen, nullptr, nullptr))) {
        // Without the task dialog (common controls older than version 6,
        // which the manifest asks for) the error is still shown, with OK only.
        MessageBoxW(owner, content.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
        chosen = IDOK;
    }
    return chosen == IDABORT ? BoxAnswer::Abort : BoxAnswer::Ok;
}

}  // namespace

void setBoxAnswerer(BoxAnswerer answerer)
{
    answererSlot() = std::move(answerer);
}

BoxAnswer showBox(HWND owner, const BoxRequest& request)
{
    if (answererSlot())
        return answererSlot()(request);
    if (request.buttons == BoxButtons::OkAbort)
        return showErrorBox(owner, request);
    const UINT icon = request.icon == BoxIcon::Error ? MB_ICONERROR
        : request.icon == BoxIcon::Warning         ? MB_ICONWARNING
                                                   : MB_ICONINFORMATION;
    // No is the default button, so a hasty Enter does not confirm. A MessageBoxW that fails
    // returns 0, which counts as No below.
    const UINT buttons = request.buttons == BoxButtons::YesNo ? MB_YESNO | MB_DEFBUTTON2 : MB_OK;
    const int chosen =
        MessageBoxW(owner, boxText(request.texts).c_str(), widen(request.texts.title).c_str(), buttons | icon);
    if (request.buttons == BoxButtons::YesNo)
        return chosen == IDYES ? BoxAnswer::Yes : BoxAnswer::No;
    return BoxAnswer::Ok;
}

std::string programName()
{
    return narrow(programFile().stem().wstring());
}

StartAdvice startAdvice()
{
    const std::filesystem::path folder = programFile().parent_path();
    std::wstring temporary(MAX_PATH + 1, L'\0');
    // GetTempPathW returns the length without the terminator, and 0 when it fails; the text is
    // then empty and the zip folder test is skipped.
    temporary.resize(GetTempPathW(static_cast<DWORD>(temporary.size()), temporary.data()));
    return {narrow(folder.wstring()), false, !temporary.empty() && isTemporaryZipFolder(folder, temporary)};
}

bool isTemporaryZipFolder(const std::filesystem::path& folder, const std::filesystem::path& temporary)
{
    // Windows compares names without regard to case.
    const auto lower = [](std::wstring text) {
        CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
        return text;
    };
    const std::wstring inside = lower(folder.lexically_normal().wstring());
    std::wstring base = lower(temporary.lexically_normal().wstring());
    // The closing backslash keeps C:\Temp2 from passing as a folder inside C:\Temp.
    if (!base.empty() && base.back() != L'\\')
        base += L'\\';
    if (!inside.starts_with(base))
        return false;
    // Looks at the folders on every level below the temporary one, so a program deeper in an
    // unpacked archive is found too: with C:\Temp, C:\Temp\7zO12\app leaves 7zo12\app, and 7zo12
    // matches. The patterns are in lower case because the path already is.
    for (const auto& part : std::filesystem::path(inside.substr(base.size()))) {
        const std::wstring name = part.wstring();
        if (name.ends_with(L".zip") || name.starts_with(L"7zo") || name.starts_with(L"rar$"))
            return true;
    }
    return false;
}

BoxRequest errorBox(const std::exception& error)
{
    return {BoxIcon::Error, errorBoxTexts(error, programName(), startAdvice()), BoxButtons::OkAbort};
}

BoxRequest aboutBox()
{
    return {BoxIcon::Information, aboutBoxTexts(), BoxButtons::Ok};
}

void reportError(HWND owner, const std::exception& error)
{
    // std::exit does not unwind the stack, so destructors of local objects do not run; after OK
    // the caller carries on.
    if (showBox(owner, errorBox(error)) == BoxAnswer::Abort)
        std::exit(AbortedExitStatus);
}

}  // namespace velmoran::win32
