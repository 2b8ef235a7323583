// What the commands that explain an answer (explain_commands.h) need of
// the main window, so that they depend on no window class and the window
// on nothing of theirs but this.
#pragma once

#include <QString>

class QKeyEvent;
class QWidget;

namespace velmoran {

class WindowLogic;

// What the commands need of the main window: its widget (which parents the
// boxes and the Candidates window, and whose close asks first), its state
// and its status bar. The main window tells the commands of its searches.
class CommandsHost {
public:
    virtual QWidget& widget() = 0;
    virtual const WindowLogic& logic() const = 0;
    // A command's confirmation, for a while.
    virtual void showStatusMessage(const QString& message) = 0;
    // What the status bar says of the last search until the next one.
    virtual void showSearchNote(const QString& note) = 0;
    // A key pressed in the Candidates window that belongs to the main
    // window (its Alt letters, Enter); false where it does not.
    virtual bool takeKeyFromBeside(const QKeyEvent& key) = 0;

protected:
    ~CommandsHost() = default;
};

}  // namespace velmoran
