#include "app/message_boxes.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdlib>

#include "app/display_text.h"
#include "data/read_data.h"

namespace velmoran {

namespace {

MessageBoxAnswerer& answererSlot()
{
    static MessageBoxAnswerer answerer;
    return answerer;
}

// The box is named after the program file, without folder or extension.
QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString withFullStop(QString message)
{
    if (!message.endsWith(u'.'))
        message += u'.';
    return message;
}

// Where a reference file's error happened, so the user can mend the file.
QString placeOf(const std::exception& error)
{
    const auto* loadError = dynamic_cast<const LoadError*>(&error);
    if (loadError == nullptr || loadError->file().empty())
        return {};
    QString place = QStringLiteral("File: %1").arg(QFile::decodeName(loadError->file().c_str()));
    if (loadError->line() > 0)
        place += QStringLiteral("\nLine: %1").arg(loadError->line());
    return place;
}

std::string_view messageOf(const std::exception& error)
{
    if (const auto* loadError = dynamic_cast<const LoadError*>(&error))
        return loadError->message();
    return error.what();
}

}  // namespace

void setMessageBoxAnswerer(MessageBoxAnswerer answerer)
{
    answererSlot() = std::move(answerer);
}

QMessageBox::StandardButton showMessageBox(const MessageBoxContent& content, QWidget* parent)
{
    if (answererSlot())
        return answererSlot()(content);

    QMessageBox box(content.icon, content.title, content.text, content.buttons, parent);
    box.setInformativeText(content.informativeText);
    box.setDefaultButton(content.defaultButton);
    box.setEscapeButton(content.escapeButton);
    box.exec();
    // A box closed without a button answers its escape button.
    const auto chosen = box.standardButton(box.clickedButton());
    return chosen == QMessageBox::NoButton ? content.escapeButton : chosen;
}

MessageBoxContent errorBoxFor(const std::exception& error)
{
    MessageBoxContent content;
    content.icon = QMessageBox::Critical;
    content.title = programName();
    content.text = withFullStop(QString::fromUtf8(messageOf(error)))
        + QStringLiteral("\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
    content.informativeText = placeOf(error);
    content.buttons = QMessageBox::Ok | QMessageBox::Abort;
    content.defaultButton = QMessageBox::Ok;
    content.escapeButton = QMessageBox::Ok;
    return content;
}

MessageBoxContent aboutBox()
{
    MessageBoxContent content;
    content.icon = QMessageBox::Information;
    content.title = QStringLiteral("About \"Velmoran\"");
    content.text = displayText(AboutText);
    return content;
}

void reportError(const std::exception& error, QWidget* parent)
{
    if (showMessageBox(errorBoxFor(error), parent) == QMessageBox::Abort)
        std::exit(AbortedExitStatus);
}

}  // namespace velmoran
