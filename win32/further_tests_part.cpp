#include "win32/further_tests_part.h"

#include <commctrl.h>

#include <algorithm>
#include <array>

#include "win32/candidates_design.h"
#include "win32/text.h"
#include "window/candidates_table.h"

namespace velmoran::win32 {

namespace {

using namespace candidates_design;

// In pixels of the 120-ppi design.
constexpr int FirstColumnWidth = 150;
constexpr int ButtonPadding = 24;
constexpr int ButtonLeastWidth = 110;
constexpr int ButtonTextPadding = 12;
// Lines of the window's font that the tests list would like for its heading
// and its rows.
constexpr int ListLines = 8;
// The tests in sight at the least, under the list's heading and above its
// sideways scroll bar.
constexpr int LeastTestRows = 5;

enum TestsListColumn { TestNameColumn, RecordedColumn, IfPositiveColumn, IfNegativeColumn, ColumnCount };

}  // namespace

void FurtherTestsPart::create(HWND parent, unsigned dpi, RecordRequest onRecord)
{
    onRecord_ = std::move(onRecord);
    dpi_ = dpi;
    // No control starts a group for the arrow keys; screen readers name
    // the verdict and the list after the hidden label right before each.
    constexpr auto group = ArrowGroup::Continues;
    heading_.create(parent, IdFurtherTestsHeading, FurtherTestsHeading, SS_LEFT, group);
    notice_.createText(parent, IdFurtherTestsNotice, false, false, group);
    earlierKeptNote_.create(parent, IdFurtherTestsEarlierKept, EarlierResultsKeptNote, SS_LEFT | SS_NOPREFIX, group);
    verdictName_.create(parent, IdFurtherTestsVerdictName, VerdictAccessibleName, SS_LEFT | SS_NOPREFIX, group);
    verdict_.createText(parent, IdFurtherTestsVerdict, true, false, group);
    answer_.createText(parent, IdFurtherTestsAnswer, true, false, group);
    listName_.create(parent, IdFurtherTestsListName, TestsListAccessibleName, SS_LEFT | SS_NOPREFIX, group);
    list_.create(parent, IdFurtherTestsList, WS_TABSTOP | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP | LVS_EX_INFOTIP, group);
    for (const std::string_view heading : TestsListHeadings)
        list_.addColumn(heading, scaled(FirstColumnWidth, dpi_));
    positive_.createPush(parent, IdRecordPositive, RecordPositiveCaption, group);
    negative_.createPush(parent, IdRecordNegative, RecordNegativeCaption, group);
    notDone_.createPush(parent, IdRecordNotDone, RecordNotDoneCaption, group);
    for (Control* control : std::initializer_list<Control*>{&heading_, &notice_, &earlierKeptNote_, &verdictName_, &verdict_,
                                                             &answer_, &listName_, &list_, &positive_, &negative_,
                                                             &notDone_})
        control->setVisible(false);
}

void FurtherTestsPart::applyFonts(const Fonts& fonts, unsigned dpi)
{
    dpi_ = dpi;
    normal_ = fonts.normal;
    bold_ = fonts.bold;
    heading_.setFont(bold_);
    for (Control* control : std::initializer_list<Control*>{&notice_, &earlierKeptNote_, &verdict_, &answer_, &list_,
                                                             &positive_, &negative_, &notDone_})
        control->setFont(normal_);
}

// --- what it shows ---

void FurtherTestsPart::show(const FurtherTestsView& view)
{
    view_ = view;
    heading_.setVisible(view.lookedFor);
    notice_.setBytes(view.notice);
    notice_.setVisible(!view.notice.empty());
    earlierKeptNote_.setVisible(view.showEarlierKept);
    verdict_.setLines(view.verdictLines);
    verdict_.setVisible(!view.verdictLines.empty());
    answer_.setLines(view.answerLines);
    answer_.setVisible(!view.answerLines.empty());
    fillList(view.rows);
    for (Control* control : std::initializer_list<Control*>{&list_, &positive_, &negative_, &notDone_})
        control->setVisible(view.offered);
    enableRecording();
}

void FurtherTestsPart::fillList(const std::vector<FurtherTestRow>& rows)
{
    list_.removeRows();
    for (const FurtherTestRow& row : rows)
        list_.addRow({row.name, row.recorded, row.ifPositive, row.ifNegative}, static_cast<LPARAM>(row.test));
    if (rows.empty())
        return;
    for (int column = 0; column < ColumnCount; ++column)
        list_.setColumnWidth(column, list_.fittingWidth(column, scaled(2 * CellPadding, dpi_)));
    list_.choose(0);
}

void FurtherTestsPart::enableRecording()
{
    const bool chosen = list_.selected() >= 0;
    for (Button* button : {&positive_, &negative_, &notDone_})
        button->enable(chosen);
}

std::optional<std::size_t> FurtherTestsPart::chosenTest() const
{
    const int row = list_.selected();
    if (row < 0 || !view_.offered)
        return std::nullopt;
    return static_cast<std::size_t>(list_.itemData(row));
}

void FurtherTestsPart::focusList()
{
    SetFocus(list_.handle());
}

void FurtherTestsPart::record(std::optional<bool> positive) const
{
    if (onRecord_)
        onRecord_(positive);
}

// --- placing ---

std::array<int, FurtherTestsPart::TextCount> FurtherTestsPart::textHeights(int width) const
{
    const auto heightOf = [&](const Control& text, bool shown) { return shown ? text.textHeight(normal_, width) : 0; };
    return {lineHeightOf(bold_) + 2, heightOf(notice_, !view_.notice.empty()), heightOf(earlierKeptNote_, view_.showEarlierKept),
            heightOf(verdict_, !view_.verdictLines.empty()), heightOf(answer_, !view_.answerLines.empty())};
}

int FurtherTestsPart::buttonHeight() const
{
    return lineHeightOf(normal_) + scaled(ButtonTextPadding, dpi_);
}

int FurtherTestsPart::furtherTestsHeight(int width) const
{
    const int spacing = scaled(Spacing, dpi_) / 2;
    const int list = std::max(ListLines * lineHeightOf(normal_), listHeightFor(LeastTestRows));
    int height = view_.offered ? buttonHeight() + spacing + list : 0;
    for (const int textHeight : textHeights(width))
        height += textHeight > 0 ? textHeight + spacing : 0;
    return height;
}

// The list's height with `rows` rows in sight: rows as tall as its first,
// or before it has any, as a line of its font and a little.
int FurtherTestsPart::listHeightFor(int rows) const
{
    int row = lineHeightOf(normal_) + scaled(CellPadding, dpi_);
    RECT item{};
    if (ListView_GetItemCount(list_.handle()) > 0 && ListView_GetItemRect(list_.handle(), 0, &item, LVIR_BOUNDS) != FALSE)
        row = item.bottom - item.top;
    RECT heading{};
    GetWindowRect(ListView_GetHeader(list_.handle()), &heading);
    const int headingHeight = heading.bottom > heading.top ? static_cast<int>(heading.bottom - heading.top) : row;
    return headingHeight + rows * row + GetSystemMetricsForDpi(SM_CYHSCROLL, dpi_)
        + 2 * GetSystemMetricsForDpi(SM_CYEDGE, dpi_);
}

void FurtherTestsPart::placeFurtherTests(int top, int width, int bottom)
{
    const int margin = scaled(Margin, dpi_);
    // The texts stand closer than the window's parts: they read as one.
    const int spacing = scaled(Spacing, dpi_) / 2;
    const std::array<Control*, TextCount> texts{&heading_, &notice_, &earlierKeptNote_, &verdict_, &answer_};
    const std::array<int, TextCount> heights = textHeights(width);
    int y = top;
    for (std::size_t i = 0; i < TextCount; ++i) {
        if (heights[i] == 0)
            continue;
        texts[i]->place(margin, y, width, heights[i]);
        y += heights[i] + spacing;
    }
    if (!view_.offered)
        return;
    // The buttons that record a result stay inside the window, whatever the
    // texts above them leave the list.
    const int buttons = buttonHeight();
    const int listBottom = std::max(y, bottom - buttons - spacing);
    const int buttonsTop = std::min(listBottom + spacing, bottom - buttons);
    list_.place(margin, y, width, std::max(0, buttonsTop - spacing - y));
    shareOutcomeColumns();
    const std::array<Button*, 3> row{&positive_, &negative_, &notDone_};
    const std::array<int, 3> widths = buttonWidths(width);
    int x = margin;
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i]->place(x, buttonsTop, widths[i], buttons);
        x += widths[i] + scaled(Spacing, dpi_);
    }
}

// Each button its caption and padding; in a window too narrow for that (a
// narrow window beside a main window that fills a small screen), each its
// caption and an even share of the room the captions leave.
std::array<int, 3> FurtherTestsPart::buttonWidths(int room) const
{
    const int gaps = 2 * scaled(Spacing, dpi_);
    std::array<int, 3> texts{};
    std::array<int, 3> widths{};
    int total = gaps;
    const std::array<const Button*, 3> row{&positive_, &negative_, &notDone_};
    for (std::size_t i = 0; i < row.size(); ++i) {
        texts[i] = row[i]->textWidth(normal_);
        widths[i] = std::max(texts[i] + scaled(ButtonPadding, dpi_), scaled(ButtonLeastWidth, dpi_));
        total += widths[i];
    }
    if (total <= room)
        return widths;
    const int spare = std::max(0, room - gaps - texts[0] - texts[1] - texts[2]) / 3;
    for (std::size_t i = 0; i < row.size(); ++i)
        widths[i] = texts[i] + spare;
    return widths;
}

// What a result would leave takes what the test's name and its recorded
// result leave of the list's width, shared by the two outcomes, so that
// "If negative" is in sight without scrolling sideways; where the list is
// narrow, the names give way first, to a third of the list and at the
// least to their heading (a cut name shows whole in its tip).
void FurtherTestsPart::shareOutcomeColumns()
{
    HWND header = ListView_GetHeader(list_.handle());
    const auto headingWidth = [&](int column) {
        const std::wstring title = widen(TestsListHeadings.at(static_cast<std::size_t>(column)));
        HDC dc = GetDC(header);
        const HGDIOBJ previous = SelectObject(dc, normal_);
        SIZE text{};
        GetTextExtentPoint32W(dc, title.c_str(), static_cast<int>(title.size()), &text);
        SelectObject(dc, previous);
        ReleaseDC(header, dc);
        return static_cast<int>(text.cx) + scaled(2 * CellPadding, dpi_);
    };
    RECT inside{};
    GetClientRect(list_.handle(), &inside);
    const int room = static_cast<int>(inside.right) - GetSystemMetricsForDpi(SM_CXVSCROLL, dpi_);
    const int recorded = list_.columnWidth(RecordedColumn);
    const int outcomeLeast = std::max(headingWidth(IfPositiveColumn), headingWidth(IfNegativeColumn));
    const int names =
        std::min(list_.columnWidth(TestNameColumn),
                 std::max(headingWidth(TestNameColumn), std::min(room / 3, room - recorded - 2 * outcomeLeast)));
    list_.setColumnWidth(TestNameColumn, names);
    const int share = std::max(outcomeLeast, (room - names - recorded) / 2);
    for (const int column : {IfPositiveColumn, IfNegativeColumn})
        list_.setColumnWidth(column, share);
}

// --- messages ---

bool FurtherTestsPart::translateKeys(const MSG& message)
{
    const bool inList = message.hwnd == list_.handle();
    if (message.message == WM_KEYDOWN && inList && (message.wParam == VK_DELETE || message.wParam == VK_BACK)) {
        record(std::nullopt);
        return true;
    }
    // The characters rather than the keys: + and - lie on other keys on
    // other keyboards.
    if (message.message == WM_CHAR && inList) {
        switch (message.wParam) {
        case L'+': record(true); return true;
        case L'-': record(false); return true;
        case L'0': record(std::nullopt); return true;
        default: break;
        }
    }
    if (message.message == WM_SYSKEYDOWN && message.wParam == 'F' && view_.offered) {
        focusList();
        return true;
    }
    return false;
}

void FurtherTestsPart::onNotify(const NMHDR& header)
{
    if (header.hwndFrom != list_.handle())
        return;
    if (header.code == LVN_ITEMCHANGED)
        enableRecording();
    if (header.code == LVN_GETINFOTIPW) {
        auto& tip = *reinterpret_cast<NMLVGETINFOTIPW*>(const_cast<NMHDR*>(&header));
        if (tip.pszText != nullptr && tip.cchTextMax > 0)
            wcsncpy_s(tip.pszText, static_cast<std::size_t>(tip.cchTextMax), rowTip(tip.iItem).c_str(), _TRUNCATE);
    }
}

// A row's whole texts, the outcomes that its columns cut included.
std::wstring FurtherTestsPart::rowTip(int item) const
{
    const LPARAM test = list_.itemData(item);
    for (const FurtherTestRow& row : view_.rows) {
        if (static_cast<LPARAM>(row.test) != test)
            continue;
        return widenLines(std::vector<std::string>{
            row.name, std::string(TestsListHeadings[IfPositiveColumn]) + ": " + row.ifPositive,
            std::string(TestsListHeadings[IfNegativeColumn]) + ": " + row.ifNegative});
    }
    return {};
}

bool FurtherTestsPart::onCommand(WPARAM wParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return false;
    switch (LOWORD(wParam)) {
    case IdRecordPositive: record(true); return true;
    case IdRecordNegative: record(false); return true;
    case IdRecordNotDone: record(std::nullopt); return true;
    default: return false;
    }
}

HBRUSH FurtherTestsPart::colourOf(HWND control, HDC dc, bool dimmed) const
{
    if (control == notice_.handle() && view_.noticeIsProblem)
        return noticeColours(dc);
    if (control == verdict_.handle() || control == answer_.handle())
        return answerColours(dc, dimmed, COLOR_BTNFACE);
    return nullptr;
}

void FurtherTestsPart::redrawAnswer() const
{
    for (const TextField* answer : {&verdict_, &answer_})
        InvalidateRect(answer->handle(), nullptr, TRUE);
}

}  // namespace velmoran::win32
