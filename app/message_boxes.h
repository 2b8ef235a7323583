// The two boxes the window shows: the error box for anything that goes wrong
// in a handler, and the About box. Their texts come from window/, which the
// native Windows window shares; this file only puts them into a QMessageBox.
//
// Every box goes through showMessageBox, the one place that pops up a real
// QMessageBox. Tests set an answerer there and reply to boxes without a
// person; the program never sets one.
#pragma once

#include <QMessageBox>
#include <QString>

#include <exception>
#include <functional>

#include "window/window_logic.h"

namespace velmoran {

struct MessageBoxContent {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QString informativeText;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::Ok;
    QMessageBox::StandardButton escapeButton = QMessageBox::Ok;  // also what closing the box answers
    bool operator==(const MessageBoxContent&) const = default;
};

using MessageBoxAnswerer = std::function<QMessageBox::StandardButton(const MessageBoxContent&)>;

// Replaces the real boxes by `answerer` until it is set back to an empty one.
void setMessageBoxAnswerer(MessageBoxAnswerer answerer);

// Shows the box, waits until it is dismissed and returns the button chosen.
QMessageBox::StandardButton showMessageBox(const MessageBoxContent& content, QWidget* parent);

// Where the installed program's own reference files are, for the advice to
// a user who started it elsewhere.
StartAdvice startAdvice();

// The error box for `error`: OK goes on, Abort ends the program. Its text is
// the error's message; a reference file's error adds the file and line, and
// a missing file how to start the program where its files are.
MessageBoxContent errorBoxFor(const std::exception& error);

MessageBoxContent aboutBox();

// Reports `error` in the error box; on Abort ends the program at once.
void reportError(const std::exception& error, QWidget* parent);

}  // namespace velmoran
