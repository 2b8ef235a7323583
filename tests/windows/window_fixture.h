// What the tests of the native Windows window share: a copy of a fixture
// folder, and the window driven in its own process by the messages a
// user's actions produce (CB_SETCURSEL with CBN_SELCHANGE for a pick,
// BM_CLICK for a radio item or Search, WM_COMMAND with a menu id, keys
// through the window's own message-loop step). Boxes are answered through
// the seam in win32/message_boxes.h.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/captions.h"
#include "data/read_data.h"
#include "ident/search.h"
#include "support/file_lines.h"
#include "win32/bacterio.h"
#include "win32/control_ids.h"
#include "win32/message_boxes.h"
#include "win32/text.h"

namespace velmoran::win32::tests {

// The three paths come from macros that the build must define as string literals; without them the
// header does not compile.
inline const std::filesystem::path Fixture = VELMORAN_APP_FIXTURE;
inline const std::filesystem::path CandidatesFixture = VELMORAN_CANDIDATES_FIXTURE;
inline const std::filesystem::path ReferenceDir = VELMORAN_REFERENCE_DIR;

// Fills the name with blanks to 40 characters, so "Pneumonia" gets 31 after its 9. A longer name
// would be cut at 40. pick() compares whole strings, so an unpadded name does not match a padded
// entry.
inline std::wstring padded(const wchar_t* name)
{
    std::wstring text = name;
    text.resize(40, L' ');
    return text;
}

inline const std::wstring Pneumonia = padded(L"Pneumonia");
inline const std::wstring Tuberculosis = padded(L"Tuberculosis");
inline const std::wstring PneumoniaCauses =
    L"Common: Haemophilus influenzae, S. pneumoniae\r\n"
    L"Uncommon: Mycobacterium tuberculosis, Pseudomonas aeruginosa, Staphylococcus aureus";

inline std::wstring textOf(HWND control)
{
    // The extra character is room for the terminating null. The second resize keeps only the count
    // really copied, which drops the null and gives an empty string for an empty control.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

inline bool hasVisibleStyle(HWND control)
{
    // Reads the control's own style bit. IsWindowVisible would also require the parent to be
    // visible, and open() leaves the main window unshown.
    return (GetWindowLongPtrW(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

// A copy of the fixture in a folder of its own, which a test may change.
class Folder {
public:
    // Must be constructed while a test is running, since the folder is named after the current
    // test. Two of these alive in one test would share that path, and the second would wipe the
    // first.
    explicit Folder(const std::filesystem::path& from = Fixture)
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() / "velmoran-win32-test"
            / (std::string(test->test_suite_name()) + "." + test->name());
        // Clears what an interrupted earlier run may have left, so the copy starts from the
        // fixture alone.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        // The copy is flat: copy_file reports an error on a subfolder, so the fixture may hold
        // only files.
        for (const auto& entry : std::filesystem::directory_iterator(from))
            std::filesystem::copy_file(entry.path(), path_ / entry.path().filename());
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    // Removing a name that does not exist is not an error.
    void remove(std::string_view name) const { std::filesystem::remove(path_ / name); }
    void write(std::string_view name, const std::string& bytes) const
    {
        // Binary mode keeps the bytes exact; text mode on Windows would turn each \n into \r\n. An
        // existing file is replaced whole.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

class Win32Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each box is recorded and answered at once, so no test waits on a real one. answer_ is
        // read when the box appears, so a test sets it before the action that raises the box.
        setBoxAnswerer([this](const BoxRequest& request) {
            boxes_.push_back(request);
            return answer_;
        });
    }
    void TearDown() override
    {
        // The window goes first, while boxes raised by its closing can still be answered. The
        // answerer holds this fixture's pointer, so it must be cleared before the fixture dies.
        window_.reset();
        setBoxAnswerer({});
    }

    void open(const std::filesystem::path& folder)
    {
        window_ = std::make_unique<TfBacterio>(folder);
        // Not shown: Wine would wait for the X server to map it, two
        // seconds a window; the controls work the same.
    }
    void openShown(const std::filesystem::path& folder)
    {
        open(folder);
        window_->show(SW_SHOWNORMAL);
        SetForegroundWindow(main());
        pump();
    }

public:
    // Needs open() or openShown() first; until then window_ is null.
    HWND main() const { return window_->handle(); }
    HWND control(int id) const { return GetDlgItem(main(), id); }

    // --- what a user does ---

    void pick(int listId, int index)
    {
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's pick would
        // cause is sent by hand.
        SendMessageW(control(listId), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        SendMessageW(main(), WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(control(listId)));
    }
    void pick(int listId, const std::wstring& entry)
    {
        // The match is exact and the first of equal entries wins. With no match the test is marked
        // failed but runs on.
        const std::vector<std::wstring> all = entries(listId);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i] == entry)
                return pick(listId, static_cast<int>(i));
        }
        ADD_FAILURE() << "no entry " << narrow(entry) << " in list " << listId;
    }
    void choose(int groupId, std::string_view caption)
    {
        // Items are found by consecutive ids after the group's own: group 200 would have 201, 202
        // and so on. The walk ends at the first id without a control, so a group's ids need a gap
        // after them.
        for (int id = groupId + 1; control(id) != nullptr; ++id) {
            if (textOf(control(id)) == widen(caption)) {
                SendMessageW(control(id), BM_CLICK, 0, 0);
                return;
            }
        }
        ADD_FAILURE() << "no item " << caption << " in group " << groupId;
    }
    // Sent straight to the window, so a greyed menu item does not stop it; enabled() checks that
    // separately.
    void command(int menuId) { SendMessageW(main(), WM_COMMAND, MAKEWPARAM(menuId, 0), 0); }
    void search() { SendMessageW(control(IdBtSearch), BM_CLICK, 0, 0); }
    // A message as the message loop gets it: the window's own loop step
    // first, as in the program.
    void step(MSG message)
    {
        // A true result means the key is already handled, and dispatching it as well would act on
        // it twice.
        if (!window_->translateKeys(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // Runs what is waiting in the queue, as the program's loop would.
    void pump()
    {
        MSG message{};
        // PeekMessageW returns when the queue is empty, where GetMessageW would block the test.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT)
                break;
            step(message);
        }
    }
    enum class Keys { None, Alt, Control, ControlShift };
    // A key pressed with `keys` held, as the message loop gets it.
    void press(HWND target, UINT key, Keys keys = Keys::None)
    {
        // Sets this thread's key table, which GetKeyState reads; the high bit, 0x80, means the key
        // is down.
        BYTE state[256]{};
        if (keys == Keys::Alt)
            state[VK_MENU] = 0x80;
        if (keys == Keys::Control || keys == Keys::ControlShift)
            state[VK_CONTROL] = 0x80;
        if (keys == Keys::ControlShift)
            state[VK_SHIFT] = 0x80;
        SetKeyboardState(state);
        if (keys == Keys::Alt)
            step({target, WM_SYSKEYDOWN, key, static_cast<LPARAM>(1 | (1 << 29)), GetTickCount(), {}});
        else
            step({target, WM_KEYDOWN, key, 1, GetTickCount(), {}});
        // Messages the key has queued, such as WM_CHAR from TranslateMessage, run while the
        // modifiers still count as held. Only then is the table cleared, so the next press starts
        // with no key down.
        pump();
        BYTE none[256]{};
        SetKeyboardState(none);
    }
    void press(HWND target, UINT key, bool alt) { press(target, key, alt ? Keys::Alt : Keys::None); }

    // --- what a user sees ---

    std::vector<std::wstring> entries(int listId) const
    {
        std::vector<std::wstring> all;
        const int count = static_cast<int>(SendMessageW(control(listId), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            std::wstring text(static_cast<std::size_t>(SendMessageW(control(listId), CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
            text.resize(static_cast<std::size_t>(
                SendMessageW(control(listId), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
            all.push_back(text);
        }
        return all;
    }
    // Gives CB_ERR, which is -1, when nothing is selected.
    int selected(int listId) const { return static_cast<int>(SendMessageW(control(listId), CB_GETCURSEL, 0, 0)); }
    std::wstring chosenCaption(int groupId) const
    {
        // Walks the ids as choose() does; the result is empty when no item is checked.
        for (int id = groupId + 1; control(id) != nullptr; ++id) {
            if (SendMessageW(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED)
                return textOf(control(id));
        }
        return {};
    }
    bool shows(int id) const { return hasVisibleStyle(control(id)); }
    bool checked(int menuId) const
    {
        // The id must exist in the menu: for an unknown one GetMenuState returns all bits set,
        // which reads as checked here and as not enabled in enabled().
        return (GetMenuState(window_->menu(), static_cast<UINT>(menuId), MF_BYCOMMAND) & MF_CHECKED) != 0;
    }
    std::wstring causes() const { return textOf(control(IdEdCauses)); }
    std::wstring cause() const { return textOf(control(IdEdCause)); }
    bool enabled(int menuId) const
    {
        return (GetMenuState(window_->menu(), static_cast<UINT>(menuId), MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    std::wstring status() const
    {
        HWND bar = control(IdStatusBar);
        // SB_GETTEXTW takes no buffer size, so the text of part 0 must fit in these 256
        // characters, null included. The low word of its result is the length; the high word is
        // the drawing style.
        std::wstring text(256, L'\0');
        text.resize(LOWORD(SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()))));
        return text;
    }
    RECT placeOf(int id) const
    {
        RECT r{};
        GetWindowRect(control(id), &r);
        // Treats the rectangle as two corner points and maps them from screen to client
        // coordinates: with the client area's origin at (100, 150), a corner at (110, 170) becomes
        // (10, 20).
        MapWindowPoints(nullptr, main(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

protected:
    std::unique_ptr<TfBacterio> window_;
    // Requests in the order the boxes came up, for the whole test.
    std::vector<BoxRequest> boxes_;
    BoxAnswer answer_ = BoxAnswer::Ok;
};

}  // namespace velmoran::win32::tests
