// The main window of Velmoran, TfBacterio, and its one instance fBacterio.
//
// How the parts meet: the design (bacterio.ui) holds every control. The
// window owns one WindowLogic (window/), which holds the reference tables,
// the lists, the choices, the mode and the last answer, and decides what
// each of them shows; the native Windows window is built on the same logic.
// Each handler tells the logic what the user did and maps its state onto the
// widgets. The logic knows the lists' entries by their places, so nothing
// depends on how a text is displayed.
//
// Beyond the design, for the keyboard, a screen reader and a first-time user:
// Alt keys on the menus, labels and groups (each label the buddy of its
// control; the lists stay out of the Tab order), Enter for Search, Ctrl+Q and
// F1; accessible names and descriptions in the design; a label for the
// condition list; a tooltip with a picture on each feature choice
// (choice_tooltips.h); and a status bar under the design's controls, which
// notes an answer whose choices changed since the search (the answer is
// dimmed, its texts stay) and, after loading, what is missing (a failed load)
// or wrong (the checks' errors) in the reference files. Help > Using Velmoran
// opens a guide in a window of its own (help_window.h). The status bar also
// confirms a command's result for a while ("Saved to ..."). The design's lists
// are narrower than the longest names: a chosen entry they cut off shows whole
// in the list's tooltip, and an open list is as wide as its longest entry.
// Where the design does not fit the screen's work area, it scrolls in a
// resizable window (fitScreen).
//
// What the user needs only later waits, so that the window shows sooner:
// the icon is decoded once the window has been drawn, the captions of a
// group the mode hides are fitted when it first shows (caption_fitting.h),
// the guide and the Candidates window are built when first opened, and
// printing is a module loaded on the first print (case_summary_printing.h).
//
// Nothing thrown in a handler reaches Qt's event loop: each handler runs
// guarded, and an error shows the error box (message_boxes.h), where the
// user goes on or aborts the program.
#pragma once

#include <QMainWindow>
#include <QPalette>
#include <QString>

#include <filesystem>
#include <memory>

#include "app/caption_fitting.h"
#include "app/commands_host.h"
#include "ident/explain.h"
#include "window/window_logic.h"

class HelpWindow;
class QGroupBox;
class QLabel;
class QScrollArea;
class QTimer;

namespace Ui {
class TfBacterio;
}

class TfBacterio : public QMainWindow, public velmoran::CommandsHost {
    Q_OBJECT

public:
    // Reads the reference files from `folder`: by default the working
    // directory, as the program does.
    explicit TfBacterio(const std::filesystem::path& folder = ".", QWidget* parent = nullptr);
    ~TfBacterio() override;

    // Read-only views of the window's state.
    const velmoran::WindowLogic& logic() const override { return logic_; }
    int mode() const { return logic_.mode(); }
    const velmoran::TBacterias& bacterias() const { return logic_.bacterias(); }
    const velmoran::TInfections& infections() const { return logic_.infections(); }
    const velmoran::TSuppls& suppls() const { return logic_.suppls(); }

    // Confirms in the status bar what a command did; the text goes after a
    // while, and the search's note comes back.
    void showStatusMessage(const QString& message) override;
    // What the status bar says of the last search until the next one (an
    // empty text: nothing); it takes the place of any confirmation.
    void showSearchNote(const QString& note) override;
    QWidget& widget() override { return *this; }

    // A key pressed in a window beside this one that no part of it took:
    // Enter searches, and an Alt letter of this window's labels, groups and
    // Search brings this window forward with the keyboard on its control.
    // Returns whether the key was this window's.
    bool takeKeyFromBeside(const QKeyEvent& key) override;

signals:
    // A search has answered and its texts are in the result fields.
    void searched();
    // The answer on screen came to belong to earlier choices, or a search
    // made it fit them again.
    void answerStaleChanged(bool stale);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The control an Alt letter takes the keyboard to; none for another key.
    QWidget* mnemonicTarget(const QKeyEvent& key) const;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void cobSelectionChange();
    void cobActualChange();
    void btSearchClick();
    void mFileExitClick();
    void mOptionsId1Click();
    void mOptionsId2Click();
    void mOptionsId3Click();
    void mOptionsId4Click();
    void mHelpUsingClick();
    void mHelpAboutClick();

    void connectHandlers();
    void connectFeatureGroups();
    // Runs a handler; anything it throws goes to the error box.
    void runGuarded(void (TfBacterio::*handler)());

    void chooseMode(int mode);
    void showInfections();
    void showConditions();
    void showMode();
    void showGroup(QGroupBox& group, bool shown);
    // Dims the answer while it belongs to earlier choices.
    void showAnswerStale();
    // After a failed load, or one whose files hold errors: what is missing
    // or wrong, for as long as the window is open.
    void showLoadNotice();
    void checkLoadedFiles();
    // The design keeps its fixed size and place wherever they fit the work
    // area of the window's screen. Where they do not (a small screen, or a
    // large scale: 1366 x 768 at 125 % leaves 614 pixels), the design, as it
    // is, scrolls in a window that is as large as the work area allows and
    // can be resized up to the design's size.
    void fitScreen();
    void scrollDesign(bool scroll);
    // The window's size with the whole design showing.
    QSize designWindowSize() const;
    QWidget* statusPanel();
    // The stale note and the confirmations share one line of the status panel.
    QWidget* noteLine();

    std::unique_ptr<Ui::TfBacterio> ui;
    std::filesystem::path folder_;
    velmoran::WindowLogic logic_;
    velmoran::CaptionFitter captionFitter_;
    // Set while the window fills its own lists, whose selecting is no choice of the user's.
    bool filling_ = false;
    bool answerStaleShown_ = false;
    bool iconArranged_ = false;
    QPalette resultPalette_;
    QString causesDescription_;
    QString causeDescription_;
    QScrollArea* designScroll_ = nullptr;  // only where the design does not fit
    QWidget* statusPanel_ = nullptr;
    QWidget* noteLine_ = nullptr;
    QLabel* staleNote_ = nullptr;
    QLabel* statusMessage_ = nullptr;
    QTimer* statusMessageTimer_ = nullptr;
    QString searchNote_;
    QLabel* loadNotice_ = nullptr;
    HelpWindow* help_ = nullptr;
};

// The main window, set before its creation handler runs.
extern TfBacterio* fBacterio;
