// The main window of Velmoran on Windows, TfBacterio, and its one instance
// fBacterio: plain Win32 and the common controls.
//
// How the parts meet: the shared window logic (window/window_logic.h) holds
// the tables, the lists, the choices, the mode and the last answer, and
// decides everything the Qt window decides too. This class creates the
// controls of the 120-ppi design at the monitor's density, tells the logic
// what the user did, and maps its state onto the controls. Texts reach a
// control as UTF-8 converted for display; list entries carry the number of
// the row or entry they stand for.
//
// Nothing thrown in a handler reaches the message loop: each handler runs
// guarded, and an error shows the error box (win32/message_boxes.h), where
// the user goes on or aborts the program.
#pragma once

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "window/window_logic.h"
#include "win32/controls.h"

namespace velmoran::win32 {

// The fonts of the design at one density: the window's, the title's and the
// underlined one of "Bacteria features:".
class Fonts {
public:
    Fonts() = default;
    explicit Fonts(unsigned dpi);
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    Fonts& operator=(Fonts&& other) noexcept;
    ~Fonts();
    // `base`, or a condensed copy of it in which `caption` is at most `room`
    // pixels wide.
    HFONT fitting(HFONT base, const std::wstring& caption, int room);

    HFONT normal = nullptr;
    HFONT title = nullptr;
    HFONT underlined = nullptr;

private:
    std::vector<HFONT> condensed_;
};

}  // namespace velmoran::win32

class TfBacterio {
public:
    // Creates the window, hidden, sets fBacterio and runs FormCreate, which
    // reads the reference files from `folder`: by default the working
    // directory, as the program does.
    explicit TfBacterio(const std::filesystem::path& folder = ".");
    ~TfBacterio();
    TfBacterio(const TfBacterio&) = delete;
    TfBacterio& operator=(const TfBacterio&) = delete;

    HWND handle() const { return hwnd_; }
    HMENU menu() const { return menu_; }
    void show(int showCommand);
    // The message loop's share: the shortcuts and the dialog keys (Tab,
    // arrows, Alt letters, Enter for Search). True when `message` was used.
    bool translateKeys(MSG& message);

    const velmoran::WindowLogic& logic() const { return logic_; }
    unsigned dpi() const { return dpi_; }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void FormCreate();
    void cobSelectionChange();
    void cobActualChange();
    void cobActual2Change();
    void btSearchClick();
    void mFileExitClick();
    void mOptionsId1Click();
    void mOptionsId2Click();
    void mOptionsId3Click();
    void mOptionsId4Click();
    void mHelpUsingClick();
    void mHelpAboutClick();

    // Runs a handler; anything it throws goes to the error box.
    template <typename Handler>
    void runGuarded(Handler handler);
    void onCommand(int id, int code);
    void onFeatureClick(int id);
    void goTo(int keyCommand);
    HBRUSH colourOf(HWND control, HDC dc);
    void onDpiChanged(unsigned dpi, const RECT& suggested);

    void createControls();
    void createMenu();
    void createAccelerators();
    void applyFonts();
    void condenseCaptions();
    void layOut();

    void chooseMode(int mode);
    void showInfections();
    void showConditions();
    void showMode();
    void showStaleMark();
    void showLoadNotice();

    std::filesystem::path folder_;
    velmoran::WindowLogic logic_;
    HWND hwnd_ = nullptr;
    HMENU menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    unsigned dpi_ = 96;
    velmoran::win32::Fonts fonts_;
    HBRUSH creamBrush_ = nullptr;
    HBRUSH noticeBrush_ = nullptr;
    bool staleShown_ = false;
    // FormCreate moves the cell-wall group to the stain group's left edge.
    int wallLeft_ = velmoran::win32::design::rgWall.left;

    // In the order of the design's tab order; each label comes right before
    // the control it names, which is how screen readers find the name.
    velmoran::win32::Label StaticText1;
    velmoran::win32::TextField Memo1;
    velmoran::win32::Label conditionLabel;
    velmoran::win32::ComboBox cobActual2;
    velmoran::win32::Label Label2;
    velmoran::win32::ComboBox cobActual;
    velmoran::win32::Label Label1;
    velmoran::win32::ComboBox cobSelection;
    velmoran::win32::Label Label3;
    velmoran::win32::RadioGroup rgStain;
    velmoran::win32::RadioGroup rgShape;
    velmoran::win32::RadioGroup rgGrowth;
    velmoran::win32::Label Label5;
    velmoran::win32::TextField edCause;
    velmoran::win32::Button btSearch;
    velmoran::win32::Label Label4;
    velmoran::win32::TextField edCauses;
    velmoran::win32::RadioGroup rgWall;
    velmoran::win32::TextField loadNotice;
    velmoran::win32::StatusBar statusBar;
    velmoran::win32::ToolTip conditionTip;
};

// The main window, set before its creation handler runs.
extern TfBacterio* fBacterio;
