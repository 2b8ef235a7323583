// The two boxes the window shows: the error box for anything that goes wrong
// in a handler, and the About box.
//
// Every box goes through showMessageBox, the one place that pops up a real
// QMessageBox. Tests set an answerer there and reply to boxes without a
// person; the program never sets one.
#pragma once

#include <QMessageBox>
#include <QString>

#include <exception>
#include <functional>
#include <string_view>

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

// The error box for `error`: OK goes on, Abort ends the program. Its text is
// the error's message; a reference file's error adds the file and line.
MessageBoxContent errorBoxFor(const std::exception& error);

// The About box, whose text keeps the CR LF line breaks it is written with.
inline constexpr std::string_view AboutText =
    "Basic bacterial identification.\r\n\r\nVersion 1.0, released 15 December 2026";
MessageBoxContent aboutBox();

// The exit status when the user aborts the program from an error box: a
// failure, not a success.
inline constexpr int AbortedExitStatus = 3;

// Reports `error` in the error box; on Abort ends the program at once.
void reportError(const std::exception& error, QWidget* parent);

}  // namespace velmoran
