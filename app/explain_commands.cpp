#include "app/explain_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

#include "app/bacterio.h"
#include "app/candidates_window.h"
#include "app/choice_tooltips.h"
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

QString choosePdfFile(QWidget* parent, const QString& suggestedPath)
{
    if (dialogsSlot().choosePdfFile)
        return dialogsSlot().choosePdfFile(parent, suggestedPath);
    return QFileDialog::getSaveFileName(parent, PdfTitle, suggestedPath, QStringLiteral("PDF files (*.pdf)"));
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

}  // namespace

void setCaseSummaryDialogs(CaseSummaryDialogs dialogs)
{
    dialogsSlot() = std::move(dialogs);
}

ExplainCommands::ExplainCommands(TfBacterio& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("explainCommands"));
    // The window has just read its files from the working directory. Their
    // dates are looked up only for a summary, which says when a file changed
    // after it was read.
    folder_ = QDir::currentPath();
    readAt_ = QDateTime::currentMSecsSinceEpoch();
    addMenuCommands();
    connect(&window_, &TfBacterio::searched, this, &ExplainCommands::rememberSearch);
}

void ExplainCommands::addMenuCommands()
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

    if (auto* file = window_.findChild<QMenu*>(QStringLiteral("mFile"))) {
        // Exit stays the last command of the File menu.
        QAction* exit = window_.findChild<QAction*>(QStringLiteral("mFileExit"));
        file->insertActions(exit, {copy, pdf, print});
        file->insertSeparator(exit)->setObjectName(QStringLiteral("mFileSummarySeparator"));
    }

    auto* bar = window_.findChild<QMenuBar*>(QStringLiteral("mMenu"));
    if (bar == nullptr)
        return;
    auto* view = new QMenu(QStringLiteral("&View"), bar);
    view->setObjectName(QStringLiteral("mView"));
    auto* candidates = newAction(view, "mViewCandidates", QStringLiteral("&Candidates"), QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(candidates, &QAction::triggered, this, &ExplainCommands::openCandidates);
    view->addAction(candidates);
    const auto* help = window_.findChild<QMenu*>(QStringLiteral("mHelp"));
    bar->insertMenu(help ? help->menuAction() : nullptr, view);
}

void ExplainCommands::rememberSearch()
{
    const auto scenario = static_cast<std::size_t>(window_.logic().scenario());
    last_ = LastSearch{window_.logic().inputs(),
                       scenario < ScenarioCaptions.size() ? std::string(ScenarioCaptions[scenario]) : std::string()};
    for (QAction* action : summaryActions_)
        action->setEnabled(true);
    // Hidden, the window still learns of the search: results recorded for
    // other choices no longer belong to the case.
    if (candidates_)
        showLastSearchIn(*candidates_);
}

void ExplainCommands::openCandidates()
{
    const bool first = candidates_.isNull();
    if (first)
        candidates_ = new CandidatesWindow(&window_);
    if (!candidates_->isVisible()) {
        showLastSearchIn(*candidates_);
        if (first)
            candidates_->placeBeside(window_);
        candidates_->show();
    }
    candidates_->raise();
    candidates_->activateWindow();
}

void ExplainCommands::showLastSearchIn(CandidatesWindow& candidates)
{
    if (!last_) {
        candidates.showNoSearch();
        return;
    }
    candidates.setLabTests(&labTests(), QDir::toNativeSeparators(folder_));
    candidates.showCase(fromBytes(caseLine(last_->query)), Explain(last_->query, window_.bacterias(), window_.suppls(), &window_.infections()),
                        last_->query);
}

const LabTestsFile& ExplainCommands::labTests()
{
    if (!labTests_) {
#ifdef Q_OS_WIN
        const std::filesystem::path folder(folder_.toStdWString());
#else
        const std::filesystem::path folder(QFile::encodeName(folder_).toStdString());
#endif
        labTests_ = ReadLabTests(folder, window_.bacterias().size());
    }
    return *labTests_;
}

std::vector<ReferenceFileStamp> ExplainCommands::referenceFiles() const
{
    std::vector<ReferenceFileStamp> files;
    std::vector<std::string_view> names = {BacteriaFileName, InfectionsFileName, SupplFileName};
    if (labTests_ && labTests_->found)
        names.push_back(LabTestsFileName);
    for (const std::string_view name : names) {
        const QFileInfo file(QDir(folder_), fromBytes(name));
        if (!file.exists()) {
            files.push_back({std::string(name), "", false});
            continue;
        }
        const QDateTime modified = file.lastModified();
        files.push_back({std::string(name), utf8(modified.toString(DateFormat)), modified.toMSecsSinceEpoch() > readAt_});
    }
    return files;
}

QString ExplainCommands::caseSummary() const
{
    if (!last_)
        return {};
    const CaseSummaryInputs inputs{utf8(QDateTime::currentDateTime().toString(DateFormat)), last_->scenario,
                                   last_->query, utf8(QDir::toNativeSeparators(folder_)), referenceFiles()};
    RecordedTests recorded;
    if (candidates_ && labTests_)
        recorded = {&labTests_->tests, candidates_->recordedResults()};
    return fromBytes(caseSummaryText(inputs, window_.bacterias(), window_.suppls(), &window_.infections(), recorded));
}

void ExplainCommands::copyCaseSummary()
{
    QGuiApplication::clipboard()->setText(caseSummary());
}

void ExplainCommands::saveCaseSummaryAsPdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(
        QStringLiteral("case-summary-%1.pdf").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm"))));
    QString path = choosePdfFile(&window_, suggested);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    QString problem;
    const CaseSummaryPrinting* printing = caseSummaryPrinting(problem);
    if (printing == nullptr || printing->saveAsPdf(caseSummaryDocument(), path).outcome == PrintResult::Failed)
        reportUnwritten(QDir::toNativeSeparators(path), problem);
}

void ExplainCommands::printCaseSummary()
{
    QString problem;
    const CaseSummaryPrinting* printing = caseSummaryPrinting(problem);
    if (printing == nullptr) {
        reportUnwritten(QStringLiteral("a printer"), problem);
        return;
    }
    const PrintResult result = printing->print(caseSummaryDocument(), &window_, dialogsSlot().setUpPrinter,
                                               QStringLiteral("Print case summary"));
    if (result.outcome == PrintResult::Failed)
        reportUnwritten(result.target, {});
}

CaseSummaryDocument ExplainCommands::caseSummaryDocument() const
{
    return {fromBytes(CaseSummaryTitle), QStringLiteral("Velmoran"), [this] { return caseSummary(); }};
}

void ExplainCommands::reportUnwritten(const QString& what, const QString& problem)
{
    MessageBoxContent box;
    box.icon = QMessageBox::Warning;
    box.title = fromBytes(CaseSummaryTitle);
    box.text = QStringLiteral("The case summary could not be written to %1.").arg(what);
    box.informativeText = problem;
    showMessageBox(box, &window_);
}

void installExplainCommands(TfBacterio& window)
{
    new ExplainCommands(window);
    installChoiceTooltips(window);
}

}  // namespace velmoran
