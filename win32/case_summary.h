// The case summary leaves the program in two ways: as text on the
// clipboard, and on paper through the standard print dialog (a PDF through
// Windows' own "Microsoft Print to PDF" printer). The lines themselves
// are ident/case_summary.h's, the same as the Qt window's.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ident/case_summary.h"

namespace velmoran::win32 {

// `utf8` with Windows' line ends, CR LF, for the clipboard.
std::wstring withWindowsLineEnds(std::string_view utf8);

// Puts `text` on the clipboard as Unicode text; false when the clipboard
// cannot be opened (another program holds it).
bool putOnClipboard(HWND owner, const std::wstring& text);
// The clipboard's Unicode text; empty when it holds none.
std::wstring clipboardText(HWND owner);

// A printer the user chose, with a device context to draw on.
struct ChosenPrinter {
    HDC dc = nullptr;
    std::wstring name;
};
// Where the print command asks the user. Tests answer in place of a person;
// the program leaves it empty, which shows the standard print dialog.
using PrinterChooser = std::function<std::optional<ChosenPrinter>(HWND owner)>;
void setPrinterChooser(PrinterChooser chooser);
// The printer chosen over `owner`, or std::nullopt when the user cancels.
// The caller deletes the device context.
std::optional<ChosenPrinter> choosePrinter(HWND owner);

// How the summary reads on paper: the title larger, the section headings
// bold, the indented lines indented, long lines wrapped, and a new page
// where one is full.
struct PrintedLine {
    using Style = SummaryLine::Style;
    std::wstring text;   // without its indent
    Style style = Style::Body;
    int indent = 0;      // in steps of two blanks
    int top = 0;         // on its page, in device pixels
    int height = 0;
};
using PrintedPage = std::vector<PrintedLine>;

// The summary laid out on the pages of `dc`.
// `scale`: of the type and gaps (ident/case_summary.h, summaryScale).
std::vector<PrintedPage> layOutCaseSummary(HDC dc, const std::vector<SummaryLine>& summary, double scale = 1.0);
void drawCaseSummaryPage(HDC dc, const PrintedPage& page, double scale = 1.0);
// Prints the pages as one document named `documentName`; false when the
// printer refused the job.
bool printCaseSummary(HDC dc, const std::vector<SummaryLine>& summary, const std::wstring& documentName);

}  // namespace velmoran::win32
