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
// Beside it, created when first asked for: the Candidates window (View >
// Candidates), the guide (Help > Using Velmoran) and the choices'
// tooltips. The File menu puts the case summary of the last search on the
// clipboard or on paper (win32/case_summary.h).
//
// The case session keeps the results recorded in the Candidates window with
// their case. Closing this window (Ctrl+Q, File > Exit, its close box)
// while results went into no summary the user copied or printed asks
// first: Yes quits, No stays.
//
// Nothing thrown in a handler reaches the message loop: each handler runs
// guarded, and an error shows the error box (win32/message_boxes.h), where
// the user goes on or aborts the program.
#pragma once

#include <windows.h>

#include <initializer_list>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ident/case_summary.h"
#include "window/case_session.h"
#include "window/window_logic.h"
#include "win32/candidates_window.h"
#include "win32/choice_tooltips.h"
#include "win32/controls.h"
#include "win32/fonts.h"
#include "win32/guide_window.h"
#include "win32/scrolled_design.h"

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
    // The message loop's share, for this window and the ones beside it: the
    // shortcuts and the dialog keys (Tab, arrows, Alt letters, Enter for
    // Search), Esc where it closes a window beside this one and nowhere
    // else, and the pointer's moves for the tooltips. True when `message`
    // was used.
    bool translateKeys(MSG& message);

    const velmoran::WindowLogic& logic() const { return logic_; }
    unsigned dpi() const { return dpi_; }

    // The case summary of the last search, as plain text with LF line
    // ends; empty before the first search.
    std::string caseSummary() const;
    // The same line by line, as the printer sets it.
    std::vector<velmoran::SummaryLine> caseSummaryLines() const;

    // The windows and tooltips beside this one; nullptr until first used.
    velmoran::win32::CandidatesWindow* candidates() const { return candidates_.get(); }
    velmoran::win32::GuideWindow* guide() const { return guide_.get(); }
    const velmoran::win32::ChoiceTooltips& tooltips() const { return tooltips_; }

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);

    void FormCreate();
    void cobSelectionChange();
    void cobActualChange();
    void cobActual2Change();
    void btSearchClick();
    void mFileCopySummaryClick();
    void mFilePrintSummaryClick();
    void mFileExitClick();
    void mViewCandidatesClick();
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
    void placeInWorkArea();
    void scrollIntoView(std::initializer_list<HWND> controls);
    RECT keptClear() const;
    RECT essentialClear() const;
    bool isAltReleaseAfterLetter(const MSG& message) const;
    bool isKeyThatMustNotClose(const MSG& message) const;
    void confirm(std::string_view note);
    void showStatus();

    void createControls();
    void addTooltips();
    void createMenu();
    void createAccelerators();
    void applyFonts();
    void condenseCaptions();
    void layOut();

    void chooseMode(int mode);
    void showInfections();
    void showConditions();
    void showMode();
    void showAnswerStale();
    void showLoadNotice();
    void record(std::size_t test, std::optional<bool> positive);
    // Whether closing may go on: asks first when it would lose recorded results.
    bool mayQuit();
    velmoran::ReferenceFileStamp referenceFile(std::string_view name) const;

    std::filesystem::path folder_;
    velmoran::WindowLogic logic_;
    HWND hwnd_ = nullptr;
    HMENU menu_ = nullptr;
    HACCEL accelerators_ = nullptr;
    HACCEL companionAccelerators_ = nullptr;
    HACCEL candidatesAccelerators_ = nullptr;
    unsigned dpi_ = 96;
    SIZE frameSize_{};  // the design's, at dpi_
    // Where the design is larger than the work area, the window scrolls it.
    velmoran::win32::ScrolledDesign scrolled_{hwnd_};
    velmoran::win32::Fonts fonts_;
    HBRUSH creamBrush_ = nullptr;
    bool answerStaleShown_ = false;
    // Set after an Alt letter took the keyboard to a control: the Alt key's
    // release that follows must not open the menu bar.
    bool altLetterUsed_ = false;
    // The last search, and when the files it was made on were read.
    velmoran::CaseSession session_{logic_};
    std::string searchNote_;  // what the status bar says of it
    FILETIME readAt_{};
    std::unique_ptr<velmoran::win32::CandidatesWindow> candidates_;
    std::unique_ptr<velmoran::win32::GuideWindow> guide_;
    velmoran::win32::ChoiceTooltips tooltips_;
    // FormCreate moves the cell-wall group to the stain group's left edge.
    int wallLeft_ = velmoran::design::rgWall.left;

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
};

// The main window, set before its creation handler runs.
extern TfBacterio* fBacterio;
