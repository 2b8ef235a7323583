// The commands that explain an answer, added to the main window's menu
// without touching its design: View > Candidates (the Candidates window)
// and, in the File menu, the case summary to copy, to save as PDF or to
// print.
//
// The commands work on the last search: they remember what it read when
// the window reports it, so that a choice changed afterwards does not slip
// into the summary of an answer that did not use it.
//
// tests.txt is read when the further tests are first needed, the first time
// the Candidates window shows a search, never at start-up.
//
// The case session keeps the results recorded in the Candidates window with
// their case. Closing the main window (Ctrl+Q, File > Exit, its close box)
// while results went into no summary the user copied, saved or printed asks
// first: Yes quits, No stays.
//
// Saving writes the PDF and nothing else: the dialog opens in a folder the
// user can write in, a failed save says why and offers the dialog again,
// and Qt's dialogs keep no state of their own on disk.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/case_summary_printing.h"
#include "app/commands_host.h"
#include "data/lab_tests.h"
#include "ident/case_summary.h"
#include "ident/explain.h"
#include "window/case_session.h"

class QAction;
class QMenu;
class QMenuBar;
class QPrinter;
class QWidget;

namespace velmoran {

class CandidatesWindow;


// Where the summary commands ask the user. Tests answer in place of a
// person; the program leaves them empty, which shows the real dialogs.
struct CaseSummaryDialogs {
    // The PDF file to write, or an empty text when the user cancels.
    std::function<QString(QWidget* parent, const QString& suggestedPath)> choosePdfFile;
    // Whether to print: the user sets `printer` up and confirms.
    PrinterSetUp setUpPrinter;
};
void setCaseSummaryDialogs(CaseSummaryDialogs dialogs);

// Where the commands go in the main window's menu bar.
struct CommandPlaces {
    QMenuBar& menuBar;
    QMenu& fileMenu;
    QAction& exit;     // the summary commands stand before it
    QMenu& helpMenu;   // the View menu stands before it
};

class ExplainCommands : public QObject {
    Q_OBJECT

public:
    // Adds the commands to the host's menus; they live as long as its widget.
    ExplainCommands(CommandsHost& host, const CommandPlaces& places);

    // The case summary of the last search, as plain text.
    QString caseSummary() const;

    // A search has answered and its texts are in the result fields.
    void searched();
    // The answer on screen came to belong to earlier choices, or a search
    // made it fit them again.
    void showAnswerStale(bool stale);

protected:
    // The main window's close, which asks first when it would lose results.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMenuCommands(const CommandPlaces& places);
    void openCandidates();
    void record(std::size_t test, std::optional<bool> positive);
    bool mayQuit();
    std::vector<SummaryLine> caseSummaryLines() const;
    void copyCaseSummary();
    void saveCaseSummaryAsPdf();
    // Writes the PDF; says why it could not, or an empty text when it could.
    QString writePdf(const QString& path);
    bool offerAnotherPlace(const QString& path, const QString& reason);
    void printCaseSummary();
    CaseSummaryDocument caseSummaryDocument() const;
    // The error box; `problem` says why, when more than the printer is known.
    void reportUnprinted(const QString& printer, const QString& problem);

    CommandsHost& host_;
    QWidget& window_;
    CaseSession session_;
    qint64 readAt_ = 0;                       // when the reference files were read, in ms since the epoch
    QPointer<CandidatesWindow> candidates_;   // built when first opened
    std::vector<QAction*> summaryActions_;    // usable once there is a search to summarise
};

// The folder the PDF dialog opens in: the user's Documents folder, the home
// folder where there is none, the temporary folder where neither can be
// written in.
QString caseSummaryFolder();

// Adds the commands to the host; called once, at its creation.
ExplainCommands& installExplainCommands(CommandsHost& host, const CommandPlaces& places);

}  // namespace velmoran
