#include "app/message_boxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdlib>

#include "app/display_text.h"

namespace velmoran {

namespace {

MessageBoxAnswerer& answererSlot()
{
    static MessageBoxAnswerer answerer;
    return answerer;
}

// The box is named after the program file, without folder or extension.
std::string programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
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

StartAdvice startAdvice()
{
#ifdef Q_OS_WIN
    // Installed from the zip, the files lie beside the program.
    return {QDir::toNativeSeparators(QCoreApplication::applicationDirPath()).toStdString()};
#else
    // A program of the build tree names the source's reference folder, where
    // its files are; an installed one the folder of the package, which its
    // menu entry starts in. The package's program knows only the latter.
#ifdef VELMORAN_SOURCE_REFERENCE_DIR
    if (QFileInfo::exists(QStringLiteral(VELMORAN_SOURCE_REFERENCE_DIR "/bacteria.txt"))
        && !QFileInfo::exists(QStringLiteral(VELMORAN_BUNDLED_DATA_DIR "/bacteria.txt")))
        return {VELMORAN_SOURCE_REFERENCE_DIR, false};
#endif
    return {VELMORAN_BUNDLED_DATA_DIR, true};
#endif
}

MessageBoxContent errorBoxFor(const std::exception& error)
{
    const BoxTexts texts = errorBoxTexts(error, programName(), startAdvice());
    MessageBoxContent content;
    content.icon = QMessageBox::Critical;
    content.title = fromBytes(texts.title);
    content.text = fromBytes(texts.text);
    content.informativeText = fromBytes(texts.informativeText);
    content.buttons = QMessageBox::Ok | QMessageBox::Abort;
    content.defaultButton = QMessageBox::Ok;
    content.escapeButton = QMessageBox::Ok;
    return content;
}

MessageBoxContent aboutBox()
{
    const BoxTexts texts = aboutBoxTexts();
    MessageBoxContent content;
    content.icon = QMessageBox::Information;
    content.title = fromBytes(texts.title);
    content.text = displayText(texts.text);
    return content;
}

void reportError(const std::exception& error, QWidget* parent)
{
    if (showMessageBox(errorBoxFor(error), parent) == QMessageBox::Abort)
        std::exit(AbortedExitStatus);
}

}  // namespace velmoran
