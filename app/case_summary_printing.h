// Putting the case summary on paper: printing it, or saving it as a PDF.
//
// This is the only part of the window that needs Qt Print Support, a library
// that would otherwise be loaded and bound at every start. It is built as a
// module of its own (velmoran-print) that the window loads the first time
// the user prints or saves a PDF (print_module.h); the module reaches the
// window only through the functions below.
#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "ident/case_summary.h"

class QPrinter;
class QWidget;

namespace velmoran {

// Lets the user set `printer` up and confirm; false when they cancel.
using PrinterSetUp = std::function<bool(QWidget* parent, QPrinter& printer)>;

// What a document is to say about itself, and its lines, made when it is
// written so that its date is the printing's.
struct CaseSummaryDocument {
    QString name;
    QString creator;
    std::function<std::vector<SummaryLine>()> lines;
};

struct PrintResult {
    enum Outcome { Written, Cancelled, Failed };
    Outcome outcome = Cancelled;
    QString target;  // the printer or file it went to, for an error message
};

struct CaseSummaryPrinting {
    // Writes the document to the PDF file `path`.
    PrintResult (*saveAsPdf)(const CaseSummaryDocument& document, const QString& path);
    // Asks where to print through `setUp`, or the print dialog when it is
    // empty, titled `dialogTitle`, and prints there.
    PrintResult (*print)(const CaseSummaryDocument& document, QWidget* parent, const PrinterSetUp& setUp,
                         const QString& dialogTitle);
};

// The module's one entry point; the window looks it up by this name.
inline constexpr char CaseSummaryPrintingEntry[] = "velmoranCaseSummaryPrinting";

}  // namespace velmoran

extern "C" {
using VelmoranCaseSummaryPrintingEntry = const velmoran::CaseSummaryPrinting* (*)();
}
