#include "app/explain_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStandardPaths>

#include "app/candidates_window.h"
#include "app/display_text.h"
#include "app/message_boxes.h"
#include "app/print_module.h"
#include "data/captions.h"
#include "data/read_data.h"

namespace velmoran {

namespace {

const QString DateFormat = QStringLiteral("yyyy-MM-dd HH:mm");
const QString PdfTitle = QStringLiteral("Save case summary as PDF");

CaseSummaryDialogs& dialogsSlot()
{
    static CaseSummaryDialogs dialogs;
    return dialogs;
}

// Qt's file and print dialogs keep their last folder, history and view in
// QtProject.conf in the user's settings folder whenever one closes, and read
// it when one opens; Velmoran reads and writes no settings. Their settings
// path leads under /dev/null, where no folder can be made, so there is
// nothing to read and nowhere to write, for root as for anyone. (Windows'
// registry and macOS's preferences take no path.)
void keepDialogStateUnsaved()
{
    static const bool redirected = [] {
        const QString nowhere = QStringLiteral("/dev/null/velmoran");
        for (const auto scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(QSettings::NativeFormat, scope, nowhere);
        return true;
    }();
    Q_UNUSED(redirected);
}

QString choosePdfFile(QWidget* parent, const QString& suggestedPath)
{
    keepDialogStateUnsaved();
    if (dialogsSlot().choosePdfFile)
        return dialogsSlot().choosePdfFile(parent, suggestedPath);
    // The dialog adds the suffix to a name typed without one before it asks
    // whether to replace the file: it asks about the file that is written.
    QFileDialog dialog(parent, PdfTitle, suggestedPath, QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

QAction* newAction(QObject* parent, const char* name, const QString& text, const QKeySequence& shortcut = {})
{
    auto* action = new QAction(text, parent);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
}

bool canWriteIn(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Why the system will not let `path` be written, in its own words, or an
// empty text when it will. The PDF writer says only that it failed.
QString whyNotWritable(const QString& path)
{
    QFile file(path);
    const bool existed = file.exists();
    // Appending leaves a file the user chose to replace whole until the PDF replaces it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return file.errorString();
    file.close();
    if (!existed)
        file.remove();
    return {};
}

// A reason as a sentence of its own.
QString sentence(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (!text.endsWith(u'.'))
        text += u'.';
    return text;
}

}  // namespace

void setCaseSummaryDialogs(CaseSummaryDialogs dialogs)
{
    dialogsSlot() = std::move(dialogs);
}

ExplainCommands::ExplainCommands(CommandsHost& host, const CommandPlaces& places)
    : QObject(&host.widget()), host_(host), window_(host.widget()), session_(host.logic())
{
    setObjectName(QStringLiteral("explainCommands"));
    // The window has just read its files. Their dates are looked up only for
    // a summary, which says when a file changed after it was read.
    readAt_ = QDateTime::currentMSecsSinceEpoch();
    addMenuCommands(places);
    window_.installEventFilter(this);
}

void ExplainCommands::showAnswerStale(bool stale)
{
    if (candidates_)
        candidates_->showAnswerStale(stale);
}

bool ExplainCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::Close && !mayQuit()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool ExplainCommands::mayQuit()
{
    if (!session_.quittingLosesResults())
        return true;
    const BoxTexts texts = session_.quitQuestion();
    MessageBoxContent box;
    box.icon = QMessageBox::Warning;
    box.title = fromBytes(texts.title);
    box.text = fromBytes(texts.text);
    box.informativeText = fromBytes(texts.informativeText);
    box.buttons = QMessageBox::Yes | QMessageBox::No;
    box.defaultButton = QMessageBox::No;
    box.escapeButton = QMessageBox::No;
    return showMessageBox(box, &window_) == QMessageBox::Yes;
}

void ExplainCommands::addMenuCommands(const CommandPlaces& places)
{
    auto* copy = newAction(this, "mFileCopySummary", QStringLiteral("&Copy case summary"),
                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    auto* pdf = newAction(this, "mFileSaveSummaryPdf", QStringLiteral("Save case summary as P&DF\u2026"));
    auto* print = newAction(this, "mFilePrintSummary", QStringLiteral("&Print case summary\u2026"), QKeySequence::Print);
    connect(copy, &QAction::triggered, this, &ExplainCommands::copyCaseSummary);
    connect(pdf, &QAction::triggered, this, &ExplainCommands::saveCaseSummaryAsPdf);
    connect(print, &QAction::triggered, this, &ExplainCommands::printCaseSummary);
    summaryActions_ = {copy, pdf, print};
    for (QAction* action : summaryActions_)
        action->setEnabled(false);

    // Exit stays the last command of the File menu.
    places.fileMenu.insertActions(&places.exit, {copy, pdf, print});
    places.fileMenu.insertSeparator(&places.exit)->setObjectName(QStringLiteral("mFileSummarySeparator"));

    auto* view = new QMenu(QStringLiteral("&View"), &places.menuBar);
    view->setObjectName(QStringLiteral("mView"));
    auto* candidates = newAction(view, "mViewCandidates", QStringLiteral("&Candidates"), QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(candidates, &QAction::triggered, this, &ExplainCommands::openCandidates);
    view->addAction(candidates);
    places.menuBar.insertMenu(places.helpMenu.menuAction(), view);
}

void ExplainCommands::searched()
{
    session_.searched();
    host_.showSearchNote(fromBytes(searchStatusText(session_.explanation())));
    for (QAction* action : summaryActions_)
        action->setEnabled(true);
    // Hidden, the window learns of the search when it opens again.
    if (candidates_ && candidates_->isVisible()) {
        candidates_->show(session_.candidatesAnswer());
        if (candidates_->outgrown())
            candidates_->placeBeside(window_);
    }
}

void ExplainCommands::openCandidates()
{
    const bool first = candidates_.isNull();
    if (first) {
        // The main window's shortcuts (Ctrl+Q, Ctrl+K, F1, Ctrl+P,
        // Ctrl+Shift+C) work in the Candidates window too.
        QList<QAction*> shortcuts;
        for (QAction* action : window_.findChildren<QAction*>())
            if (!action->shortcut().isEmpty())
                shortcuts << action;
        candidates_ = new CandidatesWindow(&window_);
        candidates_->addActions(shortcuts);
        // ... and so do its Alt letters but for the window's own, and Enter.
        candidates_->passKeysTo([this](const QKeyEvent& key) { return host_.takeKeyFromBeside(key); });
        connect(candidates_, &CandidatesWindow::resultRecorded, this, &ExplainCommands::record);
    }
    if (!candidates_->isVisible()) {
        candidates_->show(session_.candidatesAnswer());
        candidates_->showAnswerStale(host_.logic().answerIsStale());
        if (first)
            candidates_->placeBeside(window_);
        candidates_->show();
    }
    candidates_->raise();
    candidates_->activateWindow();
}

void ExplainCommands::record(std::size_t test, std::optional<bool> positive)
{
    session_.record(test, positive);
    if (candidates_)
        candidates_->show(session_.candidatesAnswer());
}

std::vector<SummaryLine> ExplainCommands::caseSummaryLines() const
{
    const QDir folder(fromBytes(session_.folderText()));
    const auto stamp = [&](std::string_view name) {
        const QFileInfo file(folder, fromBytes(name));
        if (!file.exists())
            return ReferenceFileStamp{std::string(name), "", false};
        const QDateTime modified = file.lastModified();
        return ReferenceFileStamp{std::string(name), utf8(modified.toString(DateFormat)),
                                  modified.toMSecsSinceEpoch() > readAt_};
    };
    return session_.caseSummary(utf8(QDateTime::currentDateTime().toString(DateFormat)), stamp);
}

QString ExplainCommands::caseSummary() const
{
    return fromBytes(plainText(caseSummaryLines()));
}

void ExplainCommands::copyCaseSummary()
{
    QGuiApplication::clipboard()->setText(caseSummary());
    session_.summaryTaken();
    host_.showStatusMessage(fromBytes(SummaryCopied));
}

void ExplainCommands::saveCaseSummaryAsPdf()
{
    QString suggested = QDir(caseSummaryFolder()).filePath(
        QStringLiteral("case-summary-%1.pdf").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"))));
    for (;;) {
        QString path = choosePdfFile(&window_, suggested);
        if (path.isEmpty())
            return;
        // By the dialog's own rule, for a dialog that added no suffix.
        if (!QFileInfo(path).fileName().contains(u'.'))
            path += QStringLiteral(".pdf");
        const QString failure = writePdf(path);
        if (failure.isEmpty()) {
            session_.summaryTaken();
            host_.showStatusMessage(fromBytes(summarySavedText(utf8(QDir::toNativeSeparators(path)))));
            return;
        }
        if (!offerAnotherPlace(path, failure))
            return;
        suggested = path;
    }
}

QString ExplainCommands::writePdf(const QString& path)
{
    if (const QString reason = whyNotWritable(path); !reason.isEmpty())
        return reason;
    QString problem;
    const CaseSummaryPrinting* printing = caseSummaryPrinting(problem);
    if (printing == nullptr)
        return problem.isEmpty() ? QStringLiteral("The PDF writer could not be loaded") : problem;
    if (printing->saveAsPdf(caseSummaryDocument(), path).outcome == PrintResult::Failed)
        return QStringLiteral("The PDF writer failed");
    return {};
}

bool ExplainCommands::offerAnotherPlace(const QString& path, const QString& reason)
{
    MessageBoxContent box;
    box.icon = QMessageBox::Warning;
    box.title = fromBytes(CaseSummaryTitle);
    box.text = fromBytes(summaryNotSavedText(utf8(QDir::toNativeSeparators(path))));
    box.informativeText = sentence(reason) + QStringLiteral("\nRetry to choose another folder or file name.");
    box.buttons = QMessageBox::Retry | QMessageBox::Cancel;
    box.defaultButton = QMessageBox::Retry;
    box.escapeButton = QMessageBox::Cancel;
    return showMessageBox(box, &window_) == QMessageBox::Retry;
}

void ExplainCommands::printCaseSummary()
{
    keepDialogStateUnsaved();  // the print dialog's "Print to file" has a file dialog
    QString problem;
    const CaseSummaryPrinting* printing = caseSummaryPrinting(problem);
    if (printing == nullptr) {
        reportUnprinted({}, problem);
        return;
    }
    const PrintResult result = printing->print(caseSummaryDocument(), &window_, dialogsSlot().setUpPrinter,
                                               QStringLiteral("Print case summary"));
    if (result.outcome == PrintResult::Failed)
        reportUnprinted(result.target, {});
    else if (result.outcome == PrintResult::Written) {
        session_.summaryTaken();
        host_.showStatusMessage(fromBytes(summaryPrintedText(utf8(result.target))));
    }
}

CaseSummaryDocument ExplainCommands::caseSummaryDocument() const
{
    return {fromBytes(CaseSummaryTitle), QStringLiteral("Velmoran"), [this] { return caseSummaryLines(); }};
}

void ExplainCommands::reportUnprinted(const QString& printer, const QString& problem)
{
    // The status bar says it too, after the box is gone.
    const QString failure = fromBytes(summaryNotPrintedText(utf8(printer)));
    host_.showStatusMessage(failure);
    MessageBoxContent box;
    box.icon = QMessageBox::Warning;
    box.title = fromBytes(CaseSummaryTitle);
    box.text = failure;
    box.informativeText = problem;
    showMessageBox(box, &window_);
}

QString caseSummaryFolder()
{
    // Never the working directory: the installed program's is /usr/share/velmoran.
    for (const QString& folder : {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                  QDir::homePath(), QDir::tempPath()})
        if (!folder.isEmpty() && canWriteIn(folder))
            return folder;
    return QDir::tempPath();
}

ExplainCommands& installExplainCommands(CommandsHost& host, const CommandPlaces& places)
{
    return *new ExplainCommands(host, places);
}

}  // namespace velmoran
