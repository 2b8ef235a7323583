// The velmoran-print module: the case summary on a printer or in a PDF file.
#include "app/case_summary_printing.h"

#include <QApplication>
#include <QFont>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>

namespace velmoran {

namespace {

// How the summary reads on paper: the title larger, the section headings
// bold, the indented lines indented; its type and gaps at `scale`.
void typeset(const std::vector<SummaryLine>& lines, double scale, QTextDocument& document)
{
    QFont font = QApplication::font();
    font.setPointSizeF(SummaryBodySize * scale / 10.0);
    // No ligatures where the script does without them: text copied from the
    // PDF must read "differs", not "di\ufb00ers".
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    document.setIndentWidth(16);
    QTextCursor cursor(&document);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SummaryLine& line = lines[i];
        if (i > 0)
            cursor.insertBlock();
        QTextBlockFormat block;
        block.setIndent(line.indent);
        block.setBottomMargin((line.style == SummaryLine::Style::Title ? SummaryTitleGap : SummaryLineGap) * scale);
        QTextCharFormat characters;
        if (line.style == SummaryLine::Style::Title)
            characters.setFontPointSize(SummaryTitleSize * scale / 10.0);
        if (line.style != SummaryLine::Style::Body)
            characters.setFontWeight(QFont::Bold);
        cursor.setBlockFormat(block);
        cursor.insertText(QString::fromUtf8(line.text.data(), static_cast<qsizetype>(line.text.size())), characters);
    }
}

// The pages `document` takes on `printer`, laid out as QTextDocument::print
// lays out a document without pages of its own: on the printer's metrics,
// the page its paper, within margins of 2 cm.
int printedPages(const QTextDocument& document, QPrinter& printer)
{
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->documentLayout()->setPaintDevice(&printer);
    QTextFrameFormat frame = copy->rootFrame()->frameFormat();
    frame.setMargin(2 / 2.54 * printer.logicalDpiY());
    copy->rootFrame()->setFrameFormat(frame);
    copy->setPageSize(QSizeF(printer.width(), printer.height()));
    return copy->pageCount();
}

void typesetAndPrint(const std::vector<SummaryLine>& lines, QPrinter& printer)
{
    const double scale = summaryScale([&](double at) {
        QTextDocument document;
        typeset(lines, at, document);
        return printedPages(document, printer);
    });
    QTextDocument document;
    typeset(lines, scale, document);
    document.print(&printer);
}

PrintResult writeTo(QPrinter& printer, const CaseSummaryDocument& document, const QString& target)
{
    printer.setDocName(document.name);
    printer.setCreator(document.creator);
    typesetAndPrint(document.lines(), printer);
    return {printer.printerState() == QPrinter::Error ? PrintResult::Failed : PrintResult::Written, target};
}

PrintResult saveAsPdf(const CaseSummaryDocument& document, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return writeTo(printer, document, path);
}

bool askUser(QWidget* parent, QPrinter& printer, const QString& title)
{
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    return dialog.exec() == QDialog::Accepted;
}

PrintResult print(const CaseSummaryDocument& document, QWidget* parent, const PrinterSetUp& setUp,
                  const QString& dialogTitle)
{
    QPrinter printer(QPrinter::HighResolution);
    const bool confirmed = setUp ? setUp(parent, printer) : askUser(parent, printer, dialogTitle);
    if (!confirmed)
        return {PrintResult::Cancelled, {}};
    return writeTo(printer, document, printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName());
}

constexpr CaseSummaryPrinting Printing{&saveAsPdf, &print};

}  // namespace

}  // namespace velmoran

extern "C" Q_DECL_EXPORT const velmoran::CaseSummaryPrinting* velmoranCaseSummaryPrinting()
{
    return &velmoran::Printing;
}
