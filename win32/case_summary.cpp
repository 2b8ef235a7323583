/*
 * Turns the lines of a case summary into clipboard text or printed pages. Printing works in two
 * passes that share the same fonts, text area and wrapping flags: the first measures each line and
 * gives it a page, a top and a height, the second draws from those numbers. Both passes therefore
 * need the same device context and the same scale. The printer comes from a replaceable chooser
 * held in one static slot, with the standard dialog as the fallback.
 */
#include "win32/case_summary.h"

#include <commdlg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "win32/text.h"

namespace velmoran::win32 {

namespace {

// Setting and asking reach the same object through this reference. Being local to the function, it
// is constructed at the first call, whichever that is.
PrinterChooser& chooserSlot()
{
    static PrinterChooser chooser;
    return chooser;
}

// The standard print dialog lives in comdlg32.dll, which is loaded only
// when the user prints: the window opens no slower for it.
using PrintDialog = BOOL(WINAPI*)(LPPRINTDLGW);

std::wstring deviceNameOf(HGLOBAL devNames)
{
    if (devNames == nullptr)
        return {};
    // wDeviceOffset counts characters from the start of the structure, not bytes, so the pointer
    // becomes a wchar_t pointer before the offset is added. The name is copied while the block is
    // still locked.
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
    std::wstring name = reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset;
    GlobalUnlock(devNames);
    return name;
}

std::optional<ChosenPrinter> showPrintDialog(HWND owner)
{
    HMODULE dialogs = LoadLibraryW(L"comdlg32.dll");
    const auto printDialog =
        dialogs != nullptr ? reinterpret_cast<PrintDialog>(reinterpret_cast<void*>(GetProcAddress(dialogs, "PrintDlgW")))
                           : nullptr;
    // A dialog that cannot be loaded gives the same answer as a cancelled one.
    if (printDialog == nullptr)
        return std::nullopt;
    PRINTDLGW setup{};
    setup.lStructSize = sizeof setup;
    setup.hwndOwner = owner;
    // The page range and selection choices are disabled because the whole summary is always
    // printed. Copies and collation are left to the printer driver, since the pages are drawn only
    // once.
    setup.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
    std::optional<ChosenPrinter> chosen;
    if (printDialog(&setup) != FALSE && setup.hDC != nullptr)
        chosen = ChosenPrinter{setup.hDC, deviceNameOf(setup.hDevNames)};
    // The dialog allocates both blocks and leaves them to its caller. The name has been copied out
    // by now; the device context lives on in the result.
    if (setup.hDevMode != nullptr)
        GlobalFree(setup.hDevMode);
    if (setup.hDevNames != nullptr)
        GlobalFree(setup.hDevNames);
    return chosen;
}

// --- the layout on paper ---

constexpr int MarginMillimetres = 20;

class PaperFonts {
public:
    explicit PaperFonts(HDC dc, double scale = 1.0)
    {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
        const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
        const auto make = [&](int points10, bool bold) {
            LOGFONTW font = metrics.lfMessageFont;
            // Sizes are in tenths of a point, hence 720 to the inch: 100 at 600 dpi and scale 1
            // gives 83 pixels. The negative sign asks for the character height, without internal
            // leading.
            font.lfHeight = -static_cast<LONG>(std::lround(points10 * scale * pixelsPerInch / 720.0));
            font.lfWidth = 0;
            font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
            font.lfItalic = FALSE;
            font.lfUnderline = FALSE;
            return CreateFontIndirectW(&font);
        };
        title_ = make(SummaryTitleSize, true);
        heading_ = make(SummaryBodySize, true);
        body_ = make(SummaryBodySize, false);
    }
    // A copy would delete the same font handles a second time.
    PaperFonts(const PaperFonts&) = delete;
    PaperFonts& operator=(const PaperFonts&) = delete;
    ~PaperFonts()
    {
        DeleteObject(title_);
        DeleteObject(heading_);
        DeleteObject(body_);
    }
    HFONT of(PrintedLine::Style style) const
    {
        switch (style) {
        case PrintedLine::Style::Title: return title_;
        case PrintedLine::Style::Heading: return heading_;
        case PrintedLine::Style::Body: break;
        }
        return body_;
    }

private:
    HFONT title_ = nullptr;
    HFONT heading_ = nullptr;
    HFONT body_ = nullptr;
};

// The printable part of the page, inside the margins, in device pixels.
RECT textArea(HDC dc)
{
    const int width = GetDeviceCaps(dc, HORZRES);
    const int height = GetDeviceCaps(dc, VERTRES);
    // Tenths of a millimetre, 254 to the inch: 20 mm at 600 dpi is 472 pixels. With a physical
    // offset of 100, the text starts at 372 in the printable area.
    const int marginX = MulDiv(MarginMillimetres * 10, GetDeviceCaps(dc, LOGPIXELSX), 254);
    const int marginY = MulDiv(MarginMillimetres * 10, GetDeviceCaps(dc, LOGPIXELSY), 254);
    // The printer cannot print at the paper's very edge: its printable area
    // starts at the physical offset, which the margin already includes.
    const int left = std::max(0, marginX - GetDeviceCaps(dc, PHYSICALOFFSETX));
    const int top = std::max(0, marginY - GetDeviceCaps(dc, PHYSICALOFFSETY));
    return {left, top, std::max(left + 1, width - left), std::max(top + 1, height - top)};
}

int indentWidth(HDC dc)
{
    return GetDeviceCaps(dc, LOGPIXELSX) / 6;
}

// Measuring and drawing must wrap alike, so both use these flags. DT_NOPREFIX prints an ampersand
// as it stands instead of underlining the next letter.
constexpr UINT TextFormat = DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

RECT lineRect(HDC dc, const RECT& area, const PrintedLine& line)
{
    return {area.left + line.indent * indentWidth(dc), area.top + line.top, area.right, area.top + line.top + line.height};
}

std::vector<PrintedLine> printedLines(const std::vector<SummaryLine>& summary)
{
    std::vector<PrintedLine> lines;
    for (const SummaryLine& line : summary)
        lines.push_back(PrintedLine{widen(line.text), line.style, line.indent});
    return lines;
}

}  // namespace

std::wstring withWindowsLineEnds(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size() + utf8.size() / 32);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // The CR of a CR LF pair is skipped so that the pair gives one line end, not two; a lone
        // CR or LF becomes a full pair as well.
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
            ++i;
        if (utf8[i] == '\r' || utf8[i] == '\n')
            text += "\r\n";
        else
            text += utf8[i];
    }
    return widen(text);
}

bool putOnClipboard(HWND owner, const std::wstring& text)
{
    if (OpenClipboard(owner) == FALSE)
        return false;
    EmptyClipboard();
    // The extra character is the terminating null, which CF_UNICODETEXT requires.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    bool put = false;
    if (memory != nullptr) {
        std::memcpy(GlobalLock(memory), text.c_str(), bytes);
        GlobalUnlock(memory);
        // Once this succeeds the system owns the memory, so it is freed here only on failure.
        put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        if (!put)
            GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}

std::wstring clipboardText(HWND owner)
{
    if (OpenClipboard(owner) == FALSE)
        return {};
    std::wstring text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The handle still belongs to the clipboard: the text is copied before closing, and the
        // handle is never freed here.
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void setPrinterChooser(PrinterChooser chooser)
{
    chooserSlot() = std::move(chooser);
}

std::optional<ChosenPrinter> choosePrinter(HWND owner)
{
    if (chooserSlot())
        return chooserSlot()(owner);
    return showPrintDialog(owner);
}

std::vector<PrintedPage> layOutCaseSummary(HDC dc, const std::vector<SummaryLine>& summary, double scale)
{
    const PaperFonts fonts(dc, scale);
    const RECT area = textArea(dc);
    const int pageHeight = area.bottom - area.top;
    const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    // An empty summary still yields one blank page.
    std::vector<PrintedPage> pages(1);
    int top = 0;
    const HGDIOBJ previous = SelectObject(dc, fonts.of(PrintedLine::Style::Body));
    for (PrintedLine& line : printedLines(summary)) {
        SelectObject(dc, fonts.of(line.style));
        RECT bounds = lineRect(dc, area, line);
        // An empty line is measured as a blank, since it would otherwise have no height and the
        // space between paragraphs would shrink.
        const std::wstring& text = line.text.empty() ? std::wstring(L" ") : line.text;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &bounds, TextFormat | DT_CALCRECT);
        line.height = bounds.bottom - bounds.top;
        const int gapPoints = line.style == PrintedLine::Style::Title ? SummaryTitleGap : SummaryLineGap;
        const int gap = static_cast<int>(std::lround(gapPoints * scale * pixelsPerInch / 72.0));
        // The gap after a line does not count: on a page 1000 high, a line of 100 at 900 still
        // fits, one of 150 moves on. A line taller than the page stays at the top of its own page,
        // without a blank page before it.
        if (top > 0 && top + line.height > pageHeight) {
            pages.emplace_back();
            top = 0;
        }
        line.top = top;
        top += line.height + gap;
        pages.back().push_back(std::move(line));
    }
    // A font cannot be deleted properly while selected, so the old one goes back before the fonts
    // are destroyed.
    SelectObject(dc, previous);
    return pages;
}

void drawCaseSummaryPage(HDC dc, const PrintedPage& page, double scale)
{
    const PaperFonts fonts(dc, scale);
    const RECT area = textArea(dc);
    const HGDIOBJ previous = SelectObject(dc, fonts.of(PrintedLine::Style::Body));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (const PrintedLine& line : page) {
        SelectObject(dc, fonts.of(line.style));
        RECT bounds = lineRect(dc, area, line);
        DrawTextW(dc, line.text.c_str(), static_cast<int>(line.text.size()), &bounds, TextFormat);
    }
    SelectObject(dc, previous);
}

bool printCaseSummary(HDC dc, const std::vector<SummaryLine>& summary, const std::wstring& documentName)
{
    DOCINFOW document{};
    document.cbSize = sizeof document;
    document.lpszDocName = documentName.c_str();
    if (StartDocW(dc, &document) <= 0)
        return false;
    bool printed = true;
    // Each scale tried is laid out in full just to count its pages. The chosen scale then serves
    // both the final layout and the drawing.
    const double scale =
        summaryScale([&](double at) { return static_cast<int>(layOutCaseSummary(dc, summary, at).size()); });
    for (const PrintedPage& page : layOutCaseSummary(dc, summary, scale)) {
        if (StartPage(dc) <= 0) {
            printed = false;
            break;
        }
        drawCaseSummaryPage(dc, page, scale);
        if (EndPage(dc) <= 0) {
            printed = false;
            break;
        }
    }
    // The job is already open here, so a failed page discards it; a failed StartDocW leaves
    // nothing to abort.
    if (!printed) {
        AbortDoc(dc);
        return false;
    }
    return EndDoc(dc) > 0;
}

}  // namespace velmoran::win32
