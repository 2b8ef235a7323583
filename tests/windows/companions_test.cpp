// What the native Windows window has beside its design, driven as a user
// would: the Candidates window for a full match, several matches and "???",
// following the next search and dimmed when the choices change; the case
// summary copied and printed; the guide in a window of its own; the
// choices' tooltips; Esc, which closes no program, and Alt letters, which
// leave no menu open; the answers to a command line.
//
// The fixture (tests/app/candidates_fixture) holds eight bacteria and three
// infections:
//   Respiratory:      "Pneumonia"  Legionella pneumophila, Streptococcus
//                     pneumoniae; Hospital-acquired: Escherichia coli,
//                     Pseudomonas aeruginosa, Staphylococcus aureus
//   Urogenital:       "Genital ulcer"  Treponema pallidum (no Gram stain)
//   Gastrointestinal: "Acute diarrhoea"  Campylobacter jejuni, Escherichia
//                     coli, Staphylococcus aureus; Uncommon: Bacteroides fragilis
#include "window_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <set>

#include "data/captions.h"
#include "ident/case_summary.h"
#include "win32/case_summary.h"
#include "win32/choice_pictures.h"
#include "win32/command_line.h"
#include "win32/placement.h"
#include "window/companion_layout.h"
#include "window/candidates_table.h"
#include "window/case_session.h"
#include "window/choice_texts.h"
#include "window/command_line.h"
#include "window/guide.h"
#include "support/candidates_cases.h"
#include "support/kept_results_cases.h"

using namespace velmoran;
using namespace velmoran::win32;
using namespace velmoran::win32::tests;

namespace {

using velmoran::testing::AnswerCase;
using velmoran::testing::EachKindOfAnswer;
using velmoran::testing::FixtureTests;

// The radio group of a feature.
int groupIdOf(Feature feature)
{
    // The feature's numeric value is the index, so the ids have to stand in the order of the
    // enumerators of Feature. The index is not checked: a feature added to the enum needs its
    // group here too, or this reads past the end of the array.
    static const int groups[] = {IdRgStain, IdRgWall, IdRgShape, IdRgGrowth};
    return groups[static_cast<int>(feature)];
}
// The table's columns without a recorded test.
constexpr std::size_t BaseColumnCount = 9;

// A marked cell begins with one of these three symbols, then a blank and the value, as in "✓
// Gram-positive". Each symbol is a single wchar_t, which is why the tests below can take a cell's
// mark with substr(0, 1).
const std::wstring Match = L"\u2713";
const std::wstring Differs = L"\u2717";
const std::wstring NotCompared = L"\u2013";

// Splits at CR LF only; a lone line feed stays inside its line. The result has at least one
// element: an empty text gives one empty line, so [0] can be read without a check. A text that
// ends in CR LF gives an empty last line, "a\r\n" becoming "a" and "", which is how tests below
// see whether a closing line end is there.
std::vector<std::wstring> linesOf(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(L"\r\n", start);
        lines.push_back(text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start));
        if (end == std::wstring::npos)
            return lines;
        // Steps over both characters of the line end; a step of one would leave the line feed at
        // the start of the next line.
        start = end + 2;
    }
}

// The buffer takes 63 characters and the terminator, and starts zeroed, so a window whose class
// can't be read gives an empty name instead of leftover characters.
std::wstring classOf(HWND window)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, 64);
    return name;
}

// A list cell's whole text, however long: a fixed buffer would cut a long
// note silently.
std::wstring listItemText(HWND list, int row, int column)
{
    // The message cuts a text to the buffer and does not say so, hence the test for room to spare.
    // With 256 places a text of 254 characters returns at once; one of 255 fills the buffer with
    // its terminator, looks the same as a cut one, and is read again with 512.
    for (std::size_t size = 256;; size *= 2) {
        std::wstring text(size, L'\0');
        ListView_GetItemText(list, row, column, text.data(), static_cast<int>(size));
        // The string has the buffer's full length until it is shortened to the terminator. With
        // the zeros left in, it would equal no expected text.
        text.resize(wcslen(text.c_str()));
        if (text.size() + 1 < size)
            return text;
    }
}

// Edges may touch: a window flush with the border of its work area counts as inside. Both
// rectangles have to be in the same coordinates, either both on the screen or both in one window's
// client area.
bool isInside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right
        && inner.bottom <= outer.bottom;
}

// The place of a frame in a work area: inside it where it fits, along each
// axis, and from the area's left or top edge where it does not.
void expectPlacedIn(const RECT& frame, const RECT& area, const char* what)
{
    // Each axis is judged by itself. In a work area 1024 wide and 688 high, a frame of 800 x 1000
    // has to lie between the left and right edges but begin exactly at the top, with its lower
    // part hanging over.
    if (frame.right - frame.left <= area.right - area.left) {
        EXPECT_GE(frame.left, area.left) << what;
        EXPECT_LE(frame.right, area.right) << what;
    } else {
        EXPECT_EQ(frame.left, area.left) << what;
    }
    if (frame.bottom - frame.top <= area.bottom - area.top) {
        EXPECT_GE(frame.top, area.top) << what;
        EXPECT_LE(frame.bottom, area.bottom) << what;
    } else {
        EXPECT_EQ(frame.top, area.top) << what;
    }
}

// The fixture of most tests here: it drives the main window through the base class and reads the
// Candidates window through its controls. Its readers (list, testsList, candidatesPart and those
// built on them) go through window_->candidates(), which is null until the window is first opened,
// so a test calls openCandidates before them. After Esc they still work, since closing hides that
// window and keeps the object.
class Companions : public Win32Window {
protected:
    void TearDown() override
    {
        // A test's printer chooser captures that test's local variables by reference. It is taken
        // away before the base class closes the window, so nothing can call it once those
        // variables are gone.
        setPrinterChooser({});
        Win32Window::TearDown();
    }

    // choices: group id, caption, ...
    void searchFor(const wchar_t* scenario, const wchar_t* infection,
                   const std::vector<std::pair<int, const char*>>& choices = {})
    {
        // The scenario has to come first: it decides which infections the second list offers, so
        // an infection picked before it would be sought among those of another scenario.
        pick(IdCobSelection, std::wstring(scenario));
        pick(IdCobActual, padded(infection));
        for (const auto& [group, caption] : choices)
            choose(group, caption);
        // The choices are set before this, as they take effect in the answer only with the search.
        // An empty list of choices searches with the marks the window has at that moment.
        search();
    }
    // The further tests' usual case: the fixture with its tests.txt, and
    // Gram-negative rods in pneumonia, which leaves several candidates.
    void searchGramNegativePneumoniaWithTests(const Folder& folder)
    {
        // The file is in place before the window opens. Only the stain is chosen below; the shape
        // stays at Rod, the mark a new window starts with, and a test that marks another shape can
        // therefore come back to this case by choosing Rod.
        folder.write("tests.txt", FixtureTests);
        open(folder.path());
        searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgStain, "Gram-negative"}});
    }
    // Opens the window as a user does, with Ctrl+K sent to the main window, and can be called
    // again to bring back a closed one. When no window comes it throws, which ends the test as
    // failed; returning would dereference a null pointer here and in the helpers that follow.
    CandidatesWindow& openCandidates()
    {
        press(main(), 'K', Keys::Control);
        if (window_->candidates() == nullptr)
            throw std::logic_error("Ctrl+K opened no Candidates window");
        return *window_->candidates();
    }
    HWND list() const { return window_->candidates()->list(); }
    int rowCount() const { return ListView_GetItemCount(list()); }
    // Where the column of `kind` stands in the list.
    int columnOf(CandidateColumn kind, std::optional<std::size_t> test = std::nullopt) const
    {
        // Looked up at each call because the columns shift: Stain is column 3 after a plain
        // search, and column 4 once a test is recorded, whose column goes in right after
        // Probability. A number kept from before a recording would point at another column. For
        // RecordedTest, `test` says which one, counted from 0 in the order of recording.
        const std::optional<std::size_t> at = columnIndex(window_->candidates()->shownTable(), kind, test);
        if (!at)
            throw std::logic_error("the list has no such column");
        return static_cast<int>(*at);
    }
    std::wstring cellAt(int row, int column) const { return listItemText(list(), row, column); }
    std::wstring cell(int row, CandidateColumn column) const { return cellAt(row, columnOf(column)); }
    // A column's texts, top to bottom as the list shows them.
    std::vector<std::wstring> column(CandidateColumn which) const
    {
        std::vector<std::wstring> texts;
        for (int row = 0; row < rowCount(); ++row)
            texts.push_back(cell(row, which));
        return texts;
    }
    // The case in one line, then the explanation, one line each.
    std::vector<std::wstring> summary() const
    {
        const HWND candidates = window_->candidates()->handle();
        std::vector<std::wstring> lines;
        // Before a search the case line is empty and is left out, so that the one line saying
        // there was no search stands alone. After a search, [0] is the case and [1] the first line
        // of the explanation; the tests index by that.
        if (const std::wstring caseLine = textOf(GetDlgItem(candidates, IdCandidatesCase)); !caseLine.empty())
            lines.push_back(caseLine);
        for (const std::wstring& line : linesOf(textOf(GetDlgItem(candidates, IdCandidatesSummary))))
            lines.push_back(line);
        return lines;
    }
    HWND testsList() const { return window_->candidates()->testsList(); }
    // A column of the further tests list, top to bottom.
    std::vector<std::wstring> testsColumn(int which) const
    {
        // The columns by number: 0 the test's name, 1 its recorded result or nothing, 2 the
        // outcome if positive, 3 the outcome if negative. The rows change places when a result is
        // recorded, so the texts have to be read again after each recording.
        std::vector<std::wstring> texts;
        for (int row = 0; row < ListView_GetItemCount(testsList()); ++row)
            texts.push_back(listItemText(testsList(), row, which));
        return texts;
    }
    std::wstring chosenTest() const
    {
        // Searching from -1 starts before the first row, so row 0 is found too. With nothing
        // selected the answer is -1 and the name comes back empty.
        const int row = ListView_GetNextItem(testsList(), -1, LVNI_SELECTED);
        return row >= 0 ? testsColumn(0)[static_cast<std::size_t>(row)] : std::wstring();
    }
    // Selects by name, since a test's row changes as results are recorded. An unknown name is a
    // failure that does not stop the test: what follows then acts on the row selected before, so
    // read this message first.
    void chooseTest(const std::wstring& name)
    {
        const std::vector<std::wstring> names = testsColumn(0);
        for (std::size_t row = 0; row < names.size(); ++row) {
            if (names[row] == name) {
                // Selection and focus are set together. The focused row is where the arrow keys go
                // on from, and a selection without it would let the next Down start from some
                // other row.
                ListView_SetItemState(testsList(), static_cast<int>(row), LVIS_SELECTED | LVIS_FOCUSED,
                                      LVIS_SELECTED | LVIS_FOCUSED);
                return;
            }
        }
        ADD_FAILURE() << "no test " << narrow(name);
    }
    HWND candidatesPart(int id) const { return GetDlgItem(window_->candidates()->handle(), id); }
    // The buttons that record a result show, whole, inside the Candidates window.
    void expectResultButtonsInside(const std::string& where) const
    {
        HWND candidates = window_->candidates()->handle();
        RECT client{};
        GetClientRect(candidates, &client);
        for (const int id : {IdRecordPositive, IdRecordNegative, IdRecordNotDone}) {
            RECT button{};
            GetWindowRect(candidatesPart(id), &button);
            // GetWindowRect answers in screen coordinates, GetClientRect in the window's own.
            // Mapping from the null window, the screen, with a count of 2 converts the rectangle
            // as its two corner points, and after that the two can be compared.
            MapWindowPoints(nullptr, candidates, reinterpret_cast<POINT*>(&button), 2);
            // Both checks are needed: a button pushed past the window's lower edge still counts as
            // visible to IsWindowVisible, and a hidden button may well have a place inside.
            EXPECT_TRUE(IsWindowVisible(candidatesPart(id))) << where << ", button " << id;
            EXPECT_TRUE(isInside(button, client)) << where << ", button " << id;
        }
    }
    // How many results the further tests show as recorded.
    std::size_t recordedCount() const
    {
        // The second column is empty for a test without a result, so its filled cells are the
        // recorded ones, wherever their rows stand at the moment.
        const std::vector<std::wstring> recorded = testsColumn(1);
        return static_cast<std::size_t>(
            std::count_if(recorded.begin(), recorded.end(), [](const std::wstring& cell) { return !cell.empty(); }));
    }
    std::vector<std::wstring> testsAnswer() const { return linesOf(textOf(candidatesPart(IdFurtherTestsAnswer))); }
    // The list's headings in the order it shows them.
    std::vector<std::wstring> headings() const
    {
        HWND header = ListView_GetHeader(list());
        const int count = Header_GetItemCount(header);
        std::vector<int> order(static_cast<std::size_t>(count));
        // The header keeps its columns by index and shows them in an order of its own. The array
        // gives, from left to right, the index of the column at each place, so reading the
        // captions through it gives what the user sees and not how the columns were made.
        ListView_GetColumnOrderArray(list(), count, order.data());
        std::vector<std::wstring> texts;
        for (const int column : order) {
            wchar_t text[256]{};
            HDITEMW item{};
            item.mask = HDI_TEXT;
            item.pszText = text;
            item.cchTextMax = 256;
            Header_GetItem(header, column, &item);
            texts.push_back(text);
        }
        return texts;
    }
    bool staleNoteShows() const
    {
        return IsWindowVisible(GetDlgItem(window_->candidates()->handle(), IdCandidatesStaleNote)) != FALSE;
    }
    // For a cell of a column known by its kind. The column of a recorded test has no kind that
    // tells it from another one, so such cells go to paintedTestColour by their index.
    COLORREF paintedColour(int row, CandidateColumn which) const
    {
        return paintedTestColour(row, columnOf(which));
    }
    // The colour the list paints in a cell's top left corner, away from its
    // text. The window is made wide enough for every column first.
    COLORREF paintedTestColour(int row, int which) const
    {
        // SWP_NOMOVE makes the two zeros count for nothing; only the size changes, and it stays so
        // for the rest of the test. A column outside the client area would lie outside the bitmap,
        // where GetPixel returns CLR_INVALID and no colour.
        SetWindowPos(window_->candidates()->handle(), nullptr, 0, 0, 2000, 600, SWP_NOMOVE | SWP_NOZORDER);
        RECT client{};
        GetClientRect(list(), &client);
        HDC screen = GetDC(list());
        HDC dc = CreateCompatibleDC(screen);
        // Made to suit the screen's device context, not the memory one: a new memory context holds
        // a one-pixel monochrome bitmap, and a bitmap compatible with that would have no colours
        // to compare.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        const HGDIOBJ previous = SelectObject(dc, bitmap);
        // The list paints into the bitmap rather than onto the screen, so a window lying over it,
        // or a part beyond the screen's edge, can't change the pixel read. The background is asked
        // for too, as the mark's colour lies behind the text.
        SendMessageW(list(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        RECT place{};
        // For column 0, LVIR_BOUNDS gives the rectangle of the entire row; LVIR_LABEL gives that
        // of the first cell.
        ListView_GetSubItemRect(list(), row, which, which == 0 ? LVIR_LABEL : LVIR_BOUNDS, &place);
        const COLORREF colour = GetPixel(dc, place.left + 3, place.top + 2);
        // A bitmap still selected into a device context can't be deleted, so the old one goes back
        // first, then the bitmap, its context and the list's context are released.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(list(), screen);
        return colour;
    }
};

// --- the Candidates window ---

TEST_F(Companions, CandidatesWindowIsBuiltWhenFirstOpenedAndBelongsToTheMainWindow)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    // The main window starts without a Candidates window, so that starting the program costs
    // nothing for it. The pointer compared at the end shows the other half: one object lasts from
    // the first Ctrl+K on, through closing and opening.
    EXPECT_EQ(window_->candidates(), nullptr);
    CandidatesWindow& candidates = openCandidates();
    EXPECT_TRUE(candidates.isVisible());
    EXPECT_EQ(textOf(candidates.handle()), L"Candidates");
    EXPECT_EQ(GetWindow(candidates.handle(), GW_OWNER), main()) << "it closes with the main window";
    EXPECT_EQ(GetFocus(), list()) << "the keys select and copy in the list";
    EXPECT_EQ(summary(), std::vector<std::wstring>{widen(NoSearchYet)});
    EXPECT_EQ(rowCount(), 0);
    EXPECT_NE(GetWindowLongPtrW(list(), GWL_STYLE) & LVS_REPORT, 0);

    press(list(), VK_ESCAPE);
    EXPECT_FALSE(candidates.isVisible()) << "Esc closes it";
    EXPECT_TRUE(IsWindow(main())) << "and only it";
    EXPECT_EQ(&openCandidates(), &candidates) << "opened again, not built again";
}

// Takes its cases from a table in the shared test support: a scenario, an infection and marks,
// with the answer, rows and lines they have to give. A case added to that table runs here without
// a change to this file.
class CandidatesForEachAnswer : public Companions, public ::testing::WithParamInterface<AnswerCase> {};

// The main window's answer is checked before the Candidates window opens, then the rows and the
// explanation, so a case that fails at the first check points at the search and not at the window
// beside it.
TEST_P(CandidatesForEachAnswer, ListsTheRowsMatchingFirstAndExplains)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    const AnswerCase& answer = GetParam();
    std::vector<std::pair<int, const char*>> choices;
    for (const auto& [feature, caption] : answer.choices)
        choices.emplace_back(groupIdOf(feature), caption);
    // The wide strings are temporaries, and their c_str() pointers hold until the end of this full
    // expression, thus until searchFor has returned. Pointers stored in variables first would
    // dangle.
    searchFor(widen(answer.scenario).c_str(), widen(answer.infection).c_str(), choices);
    EXPECT_EQ(cause(), widen(answer.mostLikely));
    openCandidates();
    std::vector<std::wstring> rows;
    // Joined as the table of cases writes a row, the result first: "✗ 1 differs: Staphylococcus
    // aureus". Comparing the joined texts in order checks the marks, the names and the sorting at
    // once.
    for (int row = 0; row < rowCount(); ++row)
        rows.push_back(cell(row, CandidateColumn::Result) + L": " + cell(row, CandidateColumn::Name));
    std::vector<std::wstring> expectedRows, expectedLines;
    for (const std::string& text : answer.rows)
        expectedRows.push_back(widen(text));
    for (const std::string& text : answer.summaryLines)
        expectedLines.push_back(widen(text));
    EXPECT_EQ(rows, expectedRows);
    EXPECT_EQ(summary(), expectedLines);
}

// The label becomes part of the test's name. GoogleTest takes only letters, digits and underscores
// there, and no label twice.
INSTANTIATE_TEST_SUITE_P(EachKind, CandidatesForEachAnswer, ::testing::ValuesIn(EachKindOfAnswer),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Companions, EveryMarkedCellCarriesItsSymbolAndColour)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgShape, "Sphere"}});
    openCandidates();
    // Streptococcus pneumoniae, the first row: stain and shape match, wall
    // and growth are not compared in this mode.
    EXPECT_EQ(cell(0, CandidateColumn::Stain), Match + L" Gram-positive");
    EXPECT_EQ(cell(0, CandidateColumn::Wall), NotCompared + L" Thick");
    EXPECT_EQ(cell(1, CandidateColumn::Shape), Differs + L" Clump");
    EXPECT_EQ(cell(1, CandidateColumn::Frequency), L"Uncommon; common with Hospital-acquired");

    // One colour for each mark, the same in every cell that has it.
    const std::map<std::wstring, FeatureMark> bySymbol = {
        {Match, FeatureMark::Match}, {Differs, FeatureMark::Differs}, {NotCompared, FeatureMark::NotCompared}};
    // Filled by the first cell that shows a mark; later cells with the same mark are held against
    // it. Nothing here fixes the exact shades, so a palette can change as long as it is used
    // evenly.
    std::map<FeatureMark, COLORREF> colours;
    for (int row = 0; row < rowCount(); ++row) {
        for (const CandidateColumn which : {CandidateColumn::Result, CandidateColumn::Stain, CandidateColumn::Wall,
                                            CandidateColumn::Shape, CandidateColumn::Growth}) {
            const std::wstring text = cell(row, which);
            const auto mark = bySymbol.find(text.substr(0, 1));
            // Stops the test, because the lines after it dereference the iterator. A cell in one
            // of these five columns without one of the three symbols in front is the failure meant
            // here.
            ASSERT_NE(mark, bySymbol.end()) << narrow(text);
            const COLORREF colour = paintedColour(row, which);
            // emplace leaves an entry that is already there alone and returns it. On a mark's
            // first cell the colour is compared with itself; from the second on, with the colour
            // seen first.
            const auto [known, added] = colours.emplace(mark->second, colour);
            EXPECT_EQ(known->second, colour) << narrow(text) << " in row " << row;
        }
    }
    // This search has to show all three marks. Without the check, operator[] below would add a
    // missing one as colour 0, black, and the comparisons would then judge a colour that was not
    // painted.
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_NE(colours[FeatureMark::Match], colours[FeatureMark::Differs]);
    EXPECT_NE(colours[FeatureMark::Match], colours[FeatureMark::NotCompared]);
    EXPECT_NE(colours[FeatureMark::Differs], colours[FeatureMark::NotCompared]);
    EXPECT_GT(GetGValue(colours[FeatureMark::Match]), GetRValue(colours[FeatureMark::Match])) << "green";
    EXPECT_GT(GetRValue(colours[FeatureMark::Differs]), GetGValue(colours[FeatureMark::Differs])) << "red";
}

TEST_F(Companions, CandidatesFollowTheNextSearchAndDimWhenTheChoicesChange)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgShape, "Sphere"}});
    CandidatesWindow& candidates = openCandidates();
    EXPECT_EQ(column(CandidateColumn::Name).front(), L"Streptococcus pneumoniae");
    EXPECT_FALSE(staleNoteShows());
    // The colour while the answer is current, to compare with the same cell once it is dimmed. The
    // row and column have to be the same in both readings, and no search may come between, or the
    // cell itself could differ.
    const COLORREF fresh = paintedColour(0, CandidateColumn::Stain);

    choose(IdRgStain, "Gram-negative");
    choose(IdRgShape, "Rod");
    EXPECT_TRUE(candidates.isStale());
    EXPECT_TRUE(staleNoteShows());
    EXPECT_EQ(textOf(GetDlgItem(candidates.handle(), IdCandidatesStaleNote)), widen(StaleAnswerNote));
    // The marks are now Gram-negative and Rod, yet the explanation is still the one for
    // Gram-positive spheres, where 1 of 5 matched. The search below brings the 3 of 5 that match
    // the new marks.
    EXPECT_NE(summary()[1].find(L"1 of 5"), std::wstring::npos) << "a choice alone changes nothing until the search";
    EXPECT_NE(paintedColour(0, CandidateColumn::Stain), fresh) << "dimmed";

    search();
    EXPECT_FALSE(candidates.isStale());
    EXPECT_FALSE(staleNoteShows());
    EXPECT_NE(summary()[1].find(L"3 of 5 candidates match"), std::wstring::npos);
    EXPECT_EQ(column(CandidateColumn::Name).front(), L"Legionella pneumophila");

    // Closed, it still shows the last search when opened again.
    press(list(), VK_ESCAPE);
    // Done while the window is closed, so the last check shows that a hidden window takes in a new
    // search as well. No infection is picked: the scenario's own first one, Acute diarrhoea, is
    // searched for.
    pick(IdCobSelection, L"Gastrointestinal infections");
    search();
    openCandidates();
    // rfind with position 0 can match only at the very start, so a result of 0 means "begins
    // with". Other checks below use the same form; find would also accept the text somewhere in
    // the middle.
    EXPECT_EQ(summary()[0].rfind(L"Acute diarrhoea;", 0), 0u);
}

TEST_F(Companions, AfterASearchTheStatusBarSaysWhereTheMarkedFeaturesMatchInsteadAndNoEarlierConfirmation)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgShape, "Sphere"}});
    // Puts a confirmation into the status bar on purpose. The next search has to replace it, since
    // it speaks of a summary that no longer fits the answer on show.
    command(IdFileCopySummary);
    EXPECT_EQ(status(), widen(SummaryCopied));

    searchFor(L"Urogenital infections", L"Genital ulcer", {{IdRgStain, "Gram-negative"}, {IdRgShape, "Rod"}});
    EXPECT_EQ(cause(), L"???");
    EXPECT_EQ(status(), L"Matches elsewhere: Escherichia coli, under Pneumonia and Acute diarrhoea; and 3 more; "
                        L"Ctrl+K for more");
    openCandidates();
    const std::vector<std::wstring> lines = summary();
    // Stops the test before lines[1] is read, which would lie past the end if the window gave the
    // case line alone.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], L"Elsewhere: Escherichia coli matches; it is listed under Pneumonia and Acute diarrhoea.")
        << "first, where the window shows it; " << narrow(lines[0]);

    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgShape, "Sphere"}});
    // This search has a full match, so there is nothing to say about other infections, and the
    // hint from the search before must be gone as well.
    EXPECT_EQ(status(), L"");
}

TEST_F(Companions, CandidatesSortByTheClickedHeading)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgShape, "Sphere"}});
    openCandidates();
    // Sends the press and the release to the header itself, at the middle of the heading; at the
    // edges of a heading the same messages would start to change a column's width. The place is
    // asked for at each click, since it depends on the columns as they stand.
    const auto clickHeading = [this](CandidateColumn which) {
        HWND header = ListView_GetHeader(list());
        RECT place{};
        Header_GetItemRect(header, columnOf(which), &place);
        const LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
    };
    clickHeading(CandidateColumn::Name);
    const std::vector<std::wstring> byName = {L"Escherichia coli", L"Legionella pneumophila", L"Pseudomonas aeruginosa",
                                              L"Staphylococcus aureus", L"Streptococcus pneumoniae"};
    EXPECT_EQ(column(CandidateColumn::Name), byName);
    // A second click on the same heading turns the order round. The click on Result after it has
    // to start in that column's own forward order and not carry the reversal over.
    clickHeading(CandidateColumn::Name);
    EXPECT_EQ(column(CandidateColumn::Name), std::vector<std::wstring>(byName.rbegin(), byName.rend()));
    clickHeading(CandidateColumn::Result);
    EXPECT_EQ(column(CandidateColumn::Name).front(), L"Streptococcus pneumoniae") << "matching rows first";
}

TEST_F(Companions, CtrlCCopiesTheSelectedRowsAsTabSeparatedText)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgShape, "Sphere"}});
    openCandidates();
    // Row 1 is Staphylococcus aureus: Gram-positive as marked, but clumps where spheres were
    // marked, so one feature differs.
    ListView_SetItemState(list(), 1, LVIS_SELECTED, LVIS_SELECTED);
    // Emptied first, so that a text left by something else can't pass for the copy.
    putOnClipboard(main(), L"");
    press(list(), 'C', Keys::Control);
    // A part of the rows is copied without a heading line. The text ends in a tab because the last
    // column, Note, is empty for this row: empty cells keep their place, so that a spreadsheet
    // lines the columns up.
    EXPECT_EQ(clipboardText(main()),
              Differs + L" 1 differs\tStaphylococcus aureus\t0.5 %\t" + Match + L" Gram-positive\t" + Differs + L" Clump\t"
                  + NotCompared + L" Thick\t" + NotCompared
                  + L" Facultative anaerobe\tUncommon; common with Hospital-acquired\t");

    // Everything selected: a heading line leads.
    press(list(), 'A', Keys::Control);
    press(list(), 'C', Keys::Control);
    const std::vector<std::wstring> lines = linesOf(clipboardText(main()));
    // One heading and the five candidates. A line end after the last row would make linesOf return
    // a seventh, empty line, so the count also shows that the copied text has none.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], L"Result\tBacterium\tProbability\tStain (marked: Gram-positive)\tShape (marked: Sphere)\tCell wall (not "
                        L"compared)\tGrowth (not compared)\tFrequency\tNote");
    // The first cell, "✓ Match", is seven characters long, so its tab stands at position 7. The
    // search for a tab starts at 10, past that one, and finds the tab after the name: what is
    // compared is the first two columns.
    EXPECT_EQ(lines[1].substr(0, lines[1].find(L'\t', 10)), Match + L" Match\tStreptococcus pneumoniae");
}

// The cases the Linux window runs too (tests/support/candidates_cases.h):
// the same headings in the same order, each shown cell the table's, and the
// same copied text.
class SameTableAsTheLinuxWindow : public Companions, public ::testing::WithParamInterface<velmoran::testing::SameTableCase> {};

TEST_P(SameTableAsTheLinuxWindow, ShowsAndCopiesTheTable)
{
    const velmoran::testing::SameTableCase& same = GetParam();
    const Folder folder(CandidatesFixture);
    folder.write("tests.txt", FixtureTests);
    open(folder.path());
    // The modes' menu commands have consecutive ids and the modes count from 1, so mode 1 is
    // IdOptionsId1 + 0 and mode 3 is IdOptionsId1 + 2. The mode is set before the choices, since
    // it decides which groups the main window shows.
    command(IdOptionsId1 + same.mode - 1);
    std::vector<std::pair<int, const char*>> choices;
    for (const auto& [feature, caption] : same.choices)
        choices.emplace_back(groupIdOf(feature), caption);
    searchFor(widen(same.scenario).c_str(), padded(widen(same.infection).c_str()).c_str(), choices);
    CandidatesWindow& candidates = openCandidates();
    for (const auto& [test, positive] : same.recorded) {
        // Chosen by name before each click: the buttons act on the selected row, and a recording
        // sorts the rows anew and moves the selection to another test.
        chooseTest(widen(test));
        SendMessageW(candidatesPart(positive ? IdRecordPositive : IdRecordNegative), BM_CLICK, 0, 0);
    }

    // The table the window says it shows. The list's texts are checked against it cell by cell,
    // and the headings against the shared cases, which ties the two windows to the same
    // expectations.
    const CandidatesTable& shown = candidates.shownTable();
    std::vector<std::string> shownHeadings;
    for (const std::wstring& heading : headings())
        shownHeadings.push_back(narrow(heading));
    EXPECT_EQ(shownHeadings, same.headings);

    // Top to bottom in the table's own order, each cell as the table has it.
    std::vector<CopiedRow> rows;
    for (int row = 0; row < rowCount(); ++row) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        ListView_GetItem(list(), &item);
        // A row carries in lParam the index of its row in the table, which does not change when
        // the list is sorted. It is the link between what stands at a place on the screen and the
        // data it came from.
        const auto source = static_cast<std::size_t>(item.lParam);
        // rank is the row's place when sorted by that column, here column 0, the result. Being
        // equal to the list's row number shows that the list opens in the table's own order. The
        // at() calls turn a wrong index into a failed test.
        EXPECT_EQ(shown.rows.at(source).at(0).rank, static_cast<std::size_t>(row));
        CopiedRow copied{source, {}};
        for (std::size_t column = 0; column < shown.columns.size(); ++column) {
            EXPECT_EQ(narrow(cellAt(row, static_cast<int>(column))), shown.rows[source][column].text);
            copied.columns.push_back(column);
        }
        rows.push_back(copied);
    }
    press(list(), 'A', Keys::Control);
    press(list(), 'C', Keys::Control);
    // The expected text comes from the shared function, given the rows and columns just read from
    // the list, with CR LF between lines. The clipboard has to hold the same, heading line
    // included, as everything is selected.
    EXPECT_EQ(narrow(clipboardText(main())), copiedText(shown, rows, "\r\n"));

    // The further tests as the view has them: verdict, answer and rows.
    const FurtherTestsView& tests = candidates.shownFurtherTests();
    EXPECT_TRUE(tests.offered);
    // Both texts are split into lines before they are compared, so that a failure prints the line
    // that differs and not one long string.
    EXPECT_EQ(linesOf(textOf(candidatesPart(IdFurtherTestsVerdict))), linesOf(widenLines(tests.verdictLines)));
    EXPECT_EQ(testsAnswer(), linesOf(widenLines(tests.answerLines)));
    std::vector<std::wstring> names, recorded, ifPositive, ifNegative;
    for (const FurtherTestRow& row : tests.rows) {
        names.push_back(widen(row.name));
        recorded.push_back(widen(row.recorded));
        ifPositive.push_back(widen(row.ifPositive));
        ifNegative.push_back(widen(row.ifNegative));
    }
    // Four comparisons, one for each column, over the rows in order: a wrong sorting shows in the
    // names, a result in the wrong row in the second.
    EXPECT_EQ(testsColumn(0), names);
    EXPECT_EQ(testsColumn(1), recorded);
    EXPECT_EQ(testsColumn(2), ifPositive);
    EXPECT_EQ(testsColumn(3), ifNegative);
}

INSTANTIATE_TEST_SUITE_P(Cases, SameTableAsTheLinuxWindow, ::testing::ValuesIn(velmoran::testing::SameTableCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Run again by win32_window_at_144dpi, where the screen is smaller than the
// main window.
TEST_F(Companions, CompanionsOpenClearOfTheAnswersSearchAndGroupsInsideTheWorkArea)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    command(IdOptionsId2);  // the growth group shows too
    const auto screenPlaceOf = [this](HWND control) {
        RECT place{};
        GetWindowRect(control, &place);
        return place;
    };
    // Checks one companion window against the main window's controls, all in screen coordinates.
    // The work area is that of the monitor the companion itself is on, so the check also holds
    // with more than one screen.
    const auto expectClear = [&](HWND companion, const char* what) {
        RECT frame{};
        GetWindowRect(companion, &frame);
        const RECT area = workAreaOf(frame);
        EXPECT_TRUE(isInside(frame, area)) << what;
        for (const int id : {IdEdCauses, IdEdCause, IdBtSearch, IdRgStain, IdRgShape, IdRgGrowth}) {
            RECT place = screenPlaceOf(control(id));
            // Only what the main window shows can be covered.
            RECT shown{};
            GetWindowRect(main(), &shown);
            RECT common{};
            // On success this overwrites `place` with the part of the control that lies within the
            // main window. A control scrolled quite out of the window has no such part and can't
            // be covered, so it is passed over; for the others, only the part in sight counts in
            // the check below.
            if (IntersectRect(&place, &place, &shown) == FALSE)
                continue;
            EXPECT_FALSE(IntersectRect(&common, &frame, &place)) << what << " covers control " << id;
        }
    };
    CandidatesWindow& candidates = openCandidates();
    // On a work area smaller than 1366 x 768 at 125 % (1092 x 582 pixels of
    // 96 ppi), no place with five further tests in sight is clear of them:
    // the Candidates window then goes over the main window's right part.
    RECT frame{};
    GetWindowRect(main(), &frame);
    const RECT area = workAreaOf(frame);
    const unsigned dpi = window_->dpi();
    // Turns pixels into their size at 96 ppi. A screen of 1366 x 768 at 120 ppi with a task bar 40
    // pixels high leaves 1366 x 728, and 1366 * 96 / 120 is 1092, 728 * 96 / 120 is 582, both in
    // whole numbers: this size just passes. The guide below is checked without the condition.
    if ((area.right - area.left) * 96 / static_cast<LONG>(dpi) >= 1092
        && (area.bottom - area.top) * 96 / static_cast<LONG>(dpi) >= 582)
        expectClear(candidates.handle(), "Candidates");
    EXPECT_NE(GetWindowLongPtrW(candidates.handle(), GWL_STYLE) & WS_THICKFRAME, 0) << "resizable";
    press(main(), VK_F1);
    expectClear(window_->guide()->handle(), "guide");
}

TEST(Placement, InsideTheWorkAreaOrFromItsTopLeft)
{
    struct Case {
        const char* label;
        RECT frame;
        RECT expected;
    };
    // The area starts at 40 and not at 0, as under a bar at the top of the screen, so a placement
    // that took 0 for the top edge would fail here.
    const RECT area{0, 40, 1024, 728};
    // The frame is moved and its size kept in each case. Past the right edge: 1073 is 49 beyond
    // 1024, so both sides move left by 49, from 273 to 224 and from 1073 to 1024. Too tall: 1000
    // pixels don't go into 688, so it starts at 40 and its lower edge hangs out at 1040, with the
    // title bar in reach.
    const Case cases[] = {
        {"fits: stays", {273, 60, 1073 - 300, 678}, {273, 60, 773, 678}},
        {"past the right edge: moved left", {273, 60, 1073, 678}, {224, 60, 1024, 678}},
        {"above the top: moved down", {10, 0, 810, 618}, {10, 40, 810, 658}},
        {"too tall: from the top", {273, 60, 1073, 1060}, {224, 40, 1024, 1040}},
        {"too wide and tall: from the top left", {273, 60, 1473, 1060}, {0, 40, 1200, 1040}},
    };
    for (const Case& c : cases) {
        const RECT place = placedInside(c.frame, area);
        EXPECT_EQ(place.left, c.expected.left) << c.label;
        EXPECT_EQ(place.top, c.expected.top) << c.label;
        EXPECT_EQ(place.right, c.expected.right) << c.label;
        EXPECT_EQ(place.bottom, c.expected.bottom) << c.label;
    }
}

// Run again by the test win32_window_at_144dpi in a Wine of 144 ppi whose
// screen is smaller than the window; VELMORAN_EXPECTED_DPI says so.
TEST_F(Companions, EveryWindowStartsInsideTheWorkAreaOfItsMonitor)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    char expected[8]{};
    // The variable is set only by the run at a higher density; without it the function returns 0
    // and any density will do. With it a wrong density stops the test, for at 96 ppi the run would
    // pass without having tried the small screen.
    if (GetEnvironmentVariableA("VELMORAN_EXPECTED_DPI", expected, sizeof expected) > 0) {
        ASSERT_EQ(window_->dpi(), static_cast<unsigned>(std::atoi(expected))) << "the Wine prefix's density";
    }
    RECT frame{};
    GetWindowRect(main(), &frame);
    const RECT area = workAreaOf(frame);
    EXPECT_TRUE(isInside(frame, area)) << "main window";
    RECT client{};
    GetClientRect(main(), &client);
    const unsigned dpi = window_->dpi();
    const LONG_PTR style = GetWindowLongPtrW(main(), GWL_STYLE);
    // The missing sizing frame tells that the whole design fits the work area. The two branches
    // are the window's two forms, fixed at the design's size or sizable with scroll bars, and
    // which of them runs depends on the screen and the density.
    if ((style & WS_THICKFRAME) == 0) {
        // The design's size stays, and the window keeps it.
        EXPECT_EQ(client.right, scaled(design::ClientWidth, dpi));
        EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_VSCROLL | WS_HSCROLL), 0);
    } else {
        // Larger than the work area, it starts at its top left and scrolls:
        // Search and both answers come into sight.
        EXPECT_EQ(frame.left, area.left);
        EXPECT_EQ(frame.top, area.top);
        EXPECT_NE(style & WS_MAXIMIZEBOX, 0);
        EXPECT_LT(client.bottom, scaled(design::ClientHeight, dpi));
        // Scrolls to the far corner, where the answers and Search are. SB_BOTTOM serves for the
        // sideways bar too, as it has the same value as SB_RIGHT; likewise SB_TOP and SB_LEFT
        // further down.
        SendMessageW(main(), WM_VSCROLL, SB_BOTTOM, 0);
        SendMessageW(main(), WM_HSCROLL, SB_BOTTOM, 0);
        GetClientRect(main(), &client);
        RECT bar{};
        GetWindowRect(control(IdStatusBar), &bar);
        // Lines of the answers as tall as they are; Search whole.
        for (const int id : {IdEdCauses, IdEdCause, IdBtSearch}) {
            const RECT place = placeOf(id);
            EXPECT_GE(place.top, 0) << id;
            // The status bar is a child that lies over the lower end of the client area, so a
            // control is in sight only above it: the bar's height is taken off the client height.
            EXPECT_LE(place.bottom, client.bottom - (bar.bottom - bar.top)) << id;
        }
        // Only where the answers begin is checked, not where they end: the start of a text has to
        // be readable without scrolling once more.
        for (const int id : {IdEdCauses, IdEdCause})
            EXPECT_LT(placeOf(id).left, client.right / 2) << id;
        EXPECT_GE(placeOf(IdBtSearch).left, 0);
        EXPECT_LE(placeOf(IdBtSearch).right, client.right);
        SendMessageW(main(), WM_VSCROLL, SB_TOP, 0);
        SendMessageW(main(), WM_HSCROLL, SB_TOP, 0);
        // Back at the top, the first text stands where the design has it at this density, which
        // shows that scrolling there and back leaves no remainder.
        EXPECT_EQ(placeOf(IdStaticText1).top, scaledRect(design::StaticText1, dpi).top);
    }

    searchFor(L"Respiratory infections", L"Pneumonia");
    GetWindowRect(openCandidates().handle(), &frame);
    // The companions may be larger than a small work area, so they are held to the looser rule:
    // inside where they fit, else from the top left edge.
    expectPlacedIn(frame, area, "Candidates");
    press(main(), VK_F1);
    GetWindowRect(window_->guide()->handle(), &frame);
    expectPlacedIn(frame, area, "guide");
}

// Describes the visible children of a window, by id, top edge on the screen and height, for the
// failure message of the test below. From it one can tell which part took the height that the
// tests list lacks, on a screen one can't look at.
std::string partsOf(HWND window)
{
    std::string parts;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT place{};
        GetWindowRect(child, &place);
        if (IsWindowVisible(child))
            parts += "; " + std::to_string(GetDlgCtrlID(child)) + " at " + std::to_string(place.top) + " "
                + std::to_string(place.bottom - place.top) + " high";
    }
    return parts;
}

// Run again by the win32_window_on_1366x768_* tests, at 120 and 144 ppi on
// a screen of 1366 x 768, in a Wine virtual desktop and without one. Both
// title bars on the screen; the main window's answers and Search in sight
// after a search, and no sideways scrolling where the screen has the width;
// the Candidates window with five further tests in sight and its buttons
// under its texts, clear of the groups, answers and Search wherever a
// narrow window beside the main window fits.
TEST_F(Companions, OnEverySizeOfScreenBothWindowsShowWhatTheUserNeeds)
{
    const Folder folder(CandidatesFixture);
    searchGramNegativePneumoniaWithTests(folder);
    RECT frame{};
    GetWindowRect(main(), &frame);
    const RECT area = workAreaOf(frame);
    EXPECT_GE(frame.top, area.top) << "the main window's title bar is off the screen";
    RECT client{};
    GetClientRect(main(), &client);
    for (const int id : {IdEdCauses, IdEdCause, IdBtSearch})
        EXPECT_TRUE(isInside(placeOf(id), client)) << "control " << id << " out of sight after the search";
    const LONG designWidth = scaled(design::ClientWidth, window_->dpi());
    // Only a screen with room for the design, a vertical scroll bar and 40 pixels more is held to
    // this. Below that width scrolling sideways is the right behaviour and not a fault.
    if (designWidth + GetSystemMetricsForDpi(SM_CXVSCROLL, window_->dpi()) < area.right - area.left - 40) {
        EXPECT_GE(client.right, designWidth) << "scrolls sideways with room to spare";
    }

    CandidatesWindow& candidates = openCandidates();
    pump();
    RECT companion{};
    GetWindowRect(candidates.handle(), &companion);
    // Read anew after the companion is open, so that the checks below hold for the place the main
    // window has then and not for the one it had before.
    GetWindowRect(main(), &frame);
    EXPECT_GE(companion.top, area.top) << "the Candidates window's title bar is off the screen";
    EXPECT_GE(frame.top, area.top) << "the main window's title bar is off the screen";
    EXPECT_TRUE(isInside(companion, area));
    RECT testsPlace{};
    GetWindowRect(testsList(), &testsPlace);
    // Counts the rows that show completely without scrolling, not those the list holds. The
    // message gives sizes and places of both windows, as this fails only on particular screens.
    EXPECT_GE(ListView_GetCountPerPage(testsList()), 5)
        << "Candidates " << companion.left << "," << companion.top << " " << companion.right - companion.left << "x"
        << companion.bottom - companion.top << ", its tests list " << testsPlace.right - testsPlace.left << "x"
        << testsPlace.bottom - testsPlace.top << "; main window " << frame.left << "," << frame.top << " "
        << frame.right - frame.left << "x" << frame.bottom - frame.top << partsOf(candidates.handle());
    expectResultButtonsInside("on this screen");
    for (const int button : {IdRecordPositive, IdRecordNegative, IdRecordNotDone}) {
        RECT place{};
        GetWindowRect(candidatesPart(button), &place);
        for (const int text : std::initializer_list<int>{IdCandidatesCase, IdCandidatesSummary, IdFurtherTestsHeading, IdFurtherTestsNotice,
                                                   IdFurtherTestsVerdict, IdFurtherTestsAnswer}) {
            RECT textPlace{};
            RECT common{};
            // A hidden text keeps its old rectangle, which may well lie where a button is now.
            // Only texts on show can be in a button's way.
            if (!IsWindowVisible(candidatesPart(text)))
                continue;
            GetWindowRect(candidatesPart(text), &textPlace);
            EXPECT_FALSE(IntersectRect(&common, &place, &textPlace)) << "button " << button << " over text " << text;
        }
    }
    // The width left beside the main window once the gap between the two is taken off. If not even
    // the narrowest Candidates window goes into it, the two have to overlap, and the checks that
    // follow do not apply. Both sizes are scaled to the density, as the rectangles are in real
    // pixels.
    const int besideRoom = static_cast<int>(area.right - area.left) - static_cast<int>(frame.right - frame.left)
        - atDensity(CompanionGap, window_->dpi());
    if (besideRoom < atDensity(CandidatesSizes.narrowest, window_->dpi()))
        return;  // no place of five further tests clear of the main window's answers
    for (const int id : {IdEdCauses, IdEdCause, IdBtSearch, IdRgStain, IdRgShape}) {
        RECT place{};
        GetWindowRect(control(id), &place);
        RECT common{};
        EXPECT_FALSE(IntersectRect(&common, &companion, &place)) << "the Candidates window covers control " << id;
    }
}

// Declared here because a test of the further tests compares a file's date, while the definition
// stands with the tests of the case summary further down.
std::string modifiedDate(const std::filesystem::path& file);

// --- the further tests ---


// As it opens: a dozen rows of candidates, several tests with both
// outcomes in sight, and the result buttons, none of them scrolled away.
// After a resize or a search that changes the explanation's length, every
// part is drawn anew, the list's heading too.
TEST_F(Companions, TheCandidatesWindowHasRoomForRowsTestsAndButtonsAndRedrawsAfterALayout)
{
    const Folder folder(CandidatesFixture);
    searchGramNegativePneumoniaWithTests(folder);
    CandidatesWindow& candidates = openCandidates();
    EXPECT_GE(ListView_GetCountPerPage(list()), 12);
    EXPECT_GE(ListView_GetCountPerPage(testsList()), 5);
    RECT inside{};
    // The client area leaves out a vertical scroll bar if the list has one. The four columns
    // together have to fit into it, or the last would be reachable only by scrolling sideways.
    GetClientRect(testsList(), &inside);
    int columns = 0;
    for (int column = 0; column < 4; ++column)
        columns += ListView_GetColumnWidth(testsList(), column);
    EXPECT_LE(columns, inside.right) << "If negative is off to the right";
    expectResultButtonsInside("as opened");

    // Asks each part whether it still has something to paint; GetUpdateRect returns zero once a
    // window is up to date. It has to be called before messages are pumped again, as painting
    // clears the mark. The two headers are added by hand: they are children of their lists, and
    // the walk covers only the window's own children.
    const auto expectAllWaitingToBeDrawn = [&](const char* after) {
        std::vector<HWND> parts{ListView_GetHeader(list()), ListView_GetHeader(testsList())};
        for (HWND child = GetWindow(candidates.handle(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (IsWindowVisible(child))
                parts.push_back(child);
        }
        for (HWND part : parts)
            EXPECT_NE(GetUpdateRect(part, nullptr, FALSE), FALSE) << after << ": " << narrow(classOf(part));
    };
    // Lets everything paint first. Otherwise parts still waiting since the opening would pass as
    // redrawn because of the resize; the pump before the search is there for the same reason.
    pump();
    RECT frame{};
    GetWindowRect(candidates.handle(), &frame);
    SetWindowPos(candidates.handle(), nullptr, 0, 0, frame.right - frame.left - 40, frame.bottom - frame.top - 60,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    expectAllWaitingToBeDrawn("a resize");
    pump();
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgStain, "Gram-positive"}});
    expectAllWaitingToBeDrawn("a search");
}

TEST_F(Companions, FurtherTestsAreRecordedByKeysAndButtonsAndBecomeColumns)
{
    const Folder folder(CandidatesFixture);
    searchGramNegativePneumoniaWithTests(folder);
    const std::wstring causesBefore = causes();
    const CandidatesWindow& candidates = openCandidates();
    // The rows begin with the tests worth doing next, nextTests of them; recorded ones and those
    // that tell the candidates nothing follow. This cuts the names down to that first part.
    const auto nextTestsShown = [&] {
        const std::vector<std::wstring> names = testsColumn(0);
        return std::vector<std::wstring>(names.begin(),
                                         names.begin() + static_cast<std::ptrdiff_t>(candidates.shownFurtherTests().nextTests));
    };

    // Three rods match; the test the verdict names comes first, then the
    // others by the information they give, the cheaper first among near-equals.
    EXPECT_EQ(nextTestsShown(), (std::vector<std::wstring>{L"L-cysteine requirement (BCYE)", L"Growth on MacConkey agar",
                                                           L"Oxidase", L"Indole", L"Lactose fermentation"}));
    EXPECT_NE(textOf(candidatesPart(IdFurtherTestsVerdict)).find(L"; next: L-cysteine requirement (BCYE)"),
              std::wstring::npos)
        << narrow(textOf(candidatesPart(IdFurtherTestsVerdict)));
    // Where each result of MacConkey leaves the candidates.
    EXPECT_EQ(testsColumn(3)[1].rfind(L"Legionella pneumophila 99.0 %", 0), 0u) << narrow(testsColumn(3)[1]);
    EXPECT_EQ(testsAnswer()[0].rfind(L"3 candidates in play", 0), 0u) << narrow(testsAnswer()[0]);

    // Alt+F reaches the list; Down, Down, then + records oxidase positive.
    press(list(), 'F', Keys::Alt);
    EXPECT_EQ(GetFocus(), testsList());
    // The list opens with its first row chosen, so two steps down lead from row 0, L-cysteine,
    // over MacConkey to Oxidase in row 2.
    press(testsList(), VK_DOWN);
    press(testsList(), VK_DOWN);
    EXPECT_EQ(chosenTest(), L"Oxidase");
    // The plus key of the number pad records positive and the minus key negative, for the test
    // chosen in the list.
    press(testsList(), VK_ADD);
    EXPECT_EQ(testsAnswer()[0].rfind(L"After oxidase positive: ", 0), 0u) << narrow(testsAnswer()[0]);
    // The recorded test moves below the next ones; the best one is chosen next.
    const std::size_t recordedRow = candidates.shownFurtherTests().nextTests;
    EXPECT_EQ(testsColumn(0).at(recordedRow), L"Oxidase");
    EXPECT_EQ(testsColumn(1).at(recordedRow), L"positive");
    EXPECT_EQ(chosenTest(), testsColumn(0)[0]);
    chooseTest(L"Growth on MacConkey agar");
    SendMessageW(candidatesPart(IdRecordPositive), BM_CLICK, 0, 0);
    EXPECT_EQ(testsAnswer()[0].rfind(
                  L"After oxidase positive, growth on MacConkey agar positive: Pseudomonas aeruginosa (uncommon) ", 0),
              0u)
        << narrow(testsAnswer()[0]);

    // Each result is a column, next to the names, marked as the features are.
    const std::vector<std::wstring> shown = headings();
    // Nine columns and the two recorded tests. They stand at 3 and 4, after Result, Bacterium and
    // Probability, in the order in which they were recorded.
    ASSERT_EQ(shown.size(), BaseColumnCount + 2);
    EXPECT_EQ(shown[3], L"Oxidase (recorded: positive)");
    EXPECT_EQ(shown[4], L"Growth on MacConkey agar (recorded: positive)");
    const int oxidase = columnOf(CandidateColumn::RecordedTest, 0);
    EXPECT_EQ(oxidase, columnOf(CandidateColumn::Probability) + 1);
    std::map<std::wstring, std::wstring> oxidaseCells;  // by name
    std::map<std::wstring, COLORREF> colourBySymbol;
    for (int row = 0; row < rowCount(); ++row) {
        // Kept by name, because recording results may have changed the order of the rows. The
        // colours are kept by symbol, taken from the Stain column, where matching and differing
        // candidates both occur.
        oxidaseCells[cell(row, CandidateColumn::Name)] = cellAt(row, oxidase);
        colourBySymbol[cell(row, CandidateColumn::Stain).substr(0, 1)] = paintedColour(row, CandidateColumn::Stain);
    }
    EXPECT_EQ(oxidaseCells[L"Legionella pneumophila"], NotCompared + L" variable");
    EXPECT_EQ(oxidaseCells[L"Pseudomonas aeruginosa"], Match + L" positive");
    EXPECT_EQ(oxidaseCells[L"Escherichia coli"], Differs + L" negative");
    for (int row = 0; row < rowCount(); ++row) {
        const std::wstring symbol = oxidaseCells[cell(row, CandidateColumn::Name)].substr(0, 1);
        // The Stain column shows no "–" in this search, since the stain is compared for every
        // candidate of pneumonia. There is then no colour to hold Legionella's "– variable"
        // against, and the cell is passed over; the others are checked.
        if (colourBySymbol.contains(symbol)) {
            EXPECT_EQ(paintedTestColour(row, oxidase), colourBySymbol[symbol]) << narrow(cell(row, CandidateColumn::Name));
        }
    }
    // Copied next to the names too.
    press(list(), 'A', Keys::Control);
    press(list(), 'C', Keys::Control);
    EXPECT_EQ(linesOf(clipboardText(main()))[0].rfind(L"Result\tBacterium\tProbability\tOxidase (recorded: positive)\tGrowth on "
                                                      L"MacConkey agar (recorded: positive)\tStain (marked: "
                                                      L"Gram-negative)\t",
                                                      0),
              0u);

    // 0 sets a result back to not done, and so does Not done.
    chooseTest(L"Oxidase");
    press(testsList(), '0');
    EXPECT_EQ(testsAnswer()[0].rfind(L"After growth on MacConkey agar positive: ", 0), 0u) << narrow(testsAnswer()[0]);
    // One result is left, so one extra column. Each column goes away with its result, and after
    // the next step the list is back at its nine.
    EXPECT_EQ(headings().size(), BaseColumnCount + 1);
    chooseTest(L"Growth on MacConkey agar");
    SendMessageW(candidatesPart(IdRecordNotDone), BM_CLICK, 0, 0);
    EXPECT_EQ(testsAnswer()[0].rfind(L"3 candidates in play", 0), 0u) << narrow(testsAnswer()[0]);
    EXPECT_EQ(headings().size(), BaseColumnCount);

    // The main window's answer stays as the search wrote it.
    EXPECT_EQ(causes(), causesBefore);
    EXPECT_EQ(cause(), L"Legionella pneumophila, Escherichia coli, Pseudomonas aeruginosa");
}

// Catalase is positive for every candidate: it tells them nothing and is
// no next test, yet a result in hand is recorded by typing its first letters.
TEST_F(Companions, AnyTestOfTheFileIsRecordedByTypingItsName)
{
    const Folder folder(CandidatesFixture);
    // Adds a test to the file: the name, padded to the fixed place where the results begin, then
    // one result for each of the eight bacteria in the fixture's order.
    folder.write("tests.txt", FixtureTests + "Catalase                                   + + + + + + + +\n");
    open(folder.path());
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgStain, "Gram-negative"}});
    const CandidatesWindow& candidates = openCandidates();
    const std::vector<std::wstring> names = testsColumn(0);
    const auto catalase = std::find(names.begin(), names.end(), L"Catalase");
    ASSERT_NE(catalase, names.end());
    // The rows below nextTests are the tests worth doing, so an index at or above it says that
    // Catalase is offered but not recommended.
    EXPECT_GE(static_cast<std::size_t>(catalase - names.begin()), candidates.shownFurtherTests().nextTests);
    press(list(), 'F', Keys::Alt);
    ASSERT_EQ(GetFocus(), testsList());
    // The list joins letters that come quickly one after another into the beginning of a name and
    // selects the first row that starts with it. The messages go straight to the list, so no pause
    // between them can break the word up.
    for (const wchar_t typed : std::wstring(L"Cat"))
        SendMessageW(testsList(), WM_CHAR, typed, 1);
    EXPECT_EQ(chosenTest(), L"Catalase");
    press(testsList(), VK_ADD);
    EXPECT_EQ(recordedCount(), 1u);
    EXPECT_EQ(testsAnswer()[0].rfind(L"After catalase positive: ", 0), 0u) << narrow(testsAnswer()[0]);
}

TEST_F(Companions, TheVerdictAndEachCandidatesProbabilityShowAndDimWithTheAnswer)
{
    const Folder folder(CandidatesFixture);
    searchGramNegativePneumoniaWithTests(folder);
    const std::wstring mainAnswer = cause() + L"\n" + causes();
    CandidatesWindow& candidates = openCandidates();
    const HWND verdict = candidatesPart(IdFurtherTestsVerdict);
    EXPECT_TRUE(IsWindowVisible(verdict));
    std::vector<std::wstring> lines = linesOf(textOf(verdict));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind(L"Not identified: ", 0), 0u) << narrow(lines[0]);

    // Right after the name, each row's probability.
    EXPECT_EQ(headings().at(static_cast<std::size_t>(columnOf(CandidateColumn::Name)) + 1), L"Probability");
    // An empty cell would not slip through: its size minus 2 wraps round to a huge position,
    // substr throws, and the test fails.
    for (const std::wstring& probability : column(CandidateColumn::Probability))
        EXPECT_EQ(probability.substr(probability.size() - 2), L" %") << narrow(probability);

    // MacConkey negative leaves Legionella: probable or identified, as the Linux window says.
    chooseTest(L"Growth on MacConkey agar");
    press(testsList(), VK_SUBTRACT);
    lines = linesOf(textOf(verdict));
    ASSERT_FALSE(lines.empty());
    // Either wording that names Legionella is accepted, so the bound between probable and
    // identified can move without breaking this test. What is ruled out is the verdict that was
    // there before the result.
    EXPECT_NE(lines[0].find(L": Legionella pneumophila"), std::wstring::npos) << narrow(lines[0]);
    EXPECT_NE(lines[0].rfind(L"Not identified", 0), 0u) << narrow(lines[0]);
    EXPECT_EQ(cause() + L"\n" + causes(), mainAnswer) << "the main window keeps its own answer";

    // The verdict belongs to the answer: it dims with it.
    const auto textColour = [&] {
        // A text control asks its parent for its colours with this message before it paints. Sent
        // by hand with the control's device context, it makes the window set the text colour
        // there, which can be read back without painting anything.
        HDC dc = GetDC(verdict);
        SendMessageW(candidates.handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                     reinterpret_cast<LPARAM>(verdict));
        const COLORREF colour = GetTextColor(dc);
        ReleaseDC(verdict, dc);
        return colour;
    };
    EXPECT_EQ(textColour(), GetSysColor(COLOR_WINDOWTEXT));
    choose(IdRgShape, "Sphere");
    // The choice alone makes the answer stale, without a search. The search below uses the new
    // mark, and the verdict is then current again, in the normal colour.
    EXPECT_TRUE(candidates.isStale());
    EXPECT_EQ(textColour(), GetSysColor(COLOR_GRAYTEXT));
    search();
    EXPECT_EQ(textColour(), GetSysColor(COLOR_WINDOWTEXT));
}

// Tab goes from the case down to the buttons. Screen readers name the
// candidates list after the window, and a text or list after the label
// right before it, a hidden one too.
TEST_F(Companions, TheCandidatesWindowTabsTopDownAndNamesItsPartsForScreenReaders)
{
    const Folder folder(CandidatesFixture);
    searchGramNegativePneumoniaWithTests(folder);
    CandidatesWindow& candidates = openCandidates();
    std::vector<int> stops;
    // Without a starting control this gives the first tab stop. The function goes round in a
    // circle, so the walk ends where the next one would be the first again; the limit of 20 ends
    // it if the circle never comes back there.
    HWND first = GetNextDlgTabItem(candidates.handle(), nullptr, FALSE);
    for (HWND next = first; next != nullptr && stops.size() < 20; next = GetNextDlgTabItem(candidates.handle(), next, FALSE)) {
        stops.push_back(GetDlgCtrlID(next));
        if (GetNextDlgTabItem(candidates.handle(), next, FALSE) == first)
            break;
    }
    EXPECT_EQ(stops, (std::vector<int>{IdCandidatesCase, IdCandidatesSummary, IdCandidatesList, IdFurtherTestsVerdict,
                                       IdFurtherTestsAnswer, IdFurtherTestsList, IdRecordPositive, IdRecordNegative,
                                       IdRecordNotDone}));

    EXPECT_EQ(textOf(list()), L"Candidates");
    const std::pair<int, std::wstring> named[] = {{IdFurtherTestsVerdict, widen(VerdictAccessibleName)},
                                                  {IdFurtherTestsList, widen(TestsListAccessibleName)}};
    for (const auto& [id, name] : named) {
        // The sibling just before the control in the window's order. Creating another control
        // between a label and its list would give the list a wrong spoken name, though nothing on
        // the screen would change.
        const HWND label = GetWindow(candidatesPart(id), GW_HWNDPREV);
        EXPECT_EQ(classOf(label), L"Static") << id;
        EXPECT_EQ(textOf(label), name) << id;
    }
}

TEST_F(Companions, TheResultButtonsStayInsideTheWindowAtEverySize)
{
    const Folder folder(CandidatesFixture);
    searchGramNegativePneumoniaWithTests(folder);
    CandidatesWindow& candidates = openCandidates();
    // The first size is below what the window allows and ends up as its minimum, where the room
    // for the buttons is tightest; the other two check that they also follow when there is more.
    for (const SIZE size : {SIZE{400, 300}, SIZE{900, 520}, SIZE{1400, 1000}}) {
        // As small as the window lets itself be made, and larger.
        SetWindowPos(candidates.handle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        expectResultButtonsInside(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    }
}

TEST_F(Companions, ASearchWithOtherChoicesKeepsTheResultsWithTheirCaseAndTheSummaryHoldsThem)
{
    const Folder folder(CandidatesFixture);
    searchGramNegativePneumoniaWithTests(folder);
    // Before anything is recorded the summary has no section on further tests, even though
    // tests.txt is there. The section comes with the first result.
    EXPECT_EQ(window_->caseSummary().find("Further tests"), std::string::npos);
    openCandidates();
    chooseTest(L"Growth on MacConkey agar");
    press(testsList(), VK_SUBTRACT);
    ASSERT_EQ(recordedCount(), 1u);

    const std::string summary = window_->caseSummary();
    EXPECT_NE(summary.find("\nFurther tests:\n  Recorded results: growth on MacConkey agar negative\n  After growth "
                           "on MacConkey agar negative: Legionella pneumophila "),
              std::string::npos)
        << summary;
    // The files are named by their absolute path without "." and ".." parts, so the test brings
    // the folder into the same form before it asks for the date.
    const std::filesystem::path where = std::filesystem::absolute(folder.path()).lexically_normal();
    EXPECT_NE(summary.find("\n  tests.txt, modified " + modifiedDate(where / "tests.txt") + "\n"), std::string::npos);

    search();  // the same choices: the same case
    EXPECT_EQ(recordedCount(), 1u);
    EXPECT_FALSE(IsWindowVisible(candidatesPart(IdFurtherTestsEarlierKept)));
    choose(IdRgShape, "Spindle");
    EXPECT_EQ(recordedCount(), 1u) << "a choice alone changes nothing";
    search();
    // The results belong to the case, that is to the marks searched with. Another shape is another
    // case and starts without results; the note tells that the earlier ones are kept and not lost.
    EXPECT_EQ(recordedCount(), 0u);
    EXPECT_TRUE(IsWindowVisible(candidatesPart(IdFurtherTestsEarlierKept)));
    EXPECT_EQ(textOf(candidatesPart(IdFurtherTestsEarlierKept)), widen(EarlierResultsKeptNote));
    EXPECT_EQ(headings().size(), BaseColumnCount);

    // The first case's choices again bring its result back, also while the
    // window is closed.
    press(list(), VK_ESCAPE);
    choose(IdRgShape, "Rod");
    search();
    openCandidates();
    EXPECT_EQ(recordedCount(), 1u);
    EXPECT_EQ(headings().size(), BaseColumnCount + 1);
    EXPECT_FALSE(IsWindowVisible(candidatesPart(IdFurtherTestsEarlierKept)));
}

// Record, close the Candidates window, search with other choices: the
// summary of that case, copied or printed, carries none of the earlier
// case's results.
TEST_F(Companions, TheSummaryOfAnotherCaseCarriesNoEarlierResults)
{
    using velmoran::testing::RodsThenSpheres;
    using velmoran::testing::withoutMadeAt;
    const std::map<Feature, int> groups = {
        {Feature::Stain, IdRgStain}, {Feature::Wall, IdRgWall}, {Feature::Shape, IdRgShape}, {Feature::Growth, IdRgGrowth}};
    // This local name hides the fixture's choose, so the call inside has to name the base class;
    // unqualified, it would mean the lambda itself, whose type is not known yet at that point.
    const auto choose = [&](const std::pair<Feature, const char*>& choice) {
        Win32Window::choose(groups.at(choice.first), choice.second);
    };
    const Folder folder(CandidatesFixture);
    folder.write("tests.txt", FixtureTests);
    // Opens a new window and marks the first case but does not search, so that the first run below
    // can go on to the other case without the first one ever having been searched.
    const auto startAtFirstCase = [&] {
        open(folder.path());
        pick(IdCobSelection, widen(RodsThenSpheres.scenario));
        pick(IdCobActual, padded(widen(RodsThenSpheres.infection).c_str()));
        choose(RodsThenSpheres.marked);
    };
    startAtFirstCase();
    choose(RodsThenSpheres.other);
    search();
    openCandidates();  // which reads tests.txt, as in the case below
    press(list(), VK_ESCAPE);
    // The summary to compare with: the other case in a window where no result was ever recorded.
    // The line with the time is taken out, as the two summaries may be made in different minutes.
    const std::string otherCaseAlone = withoutMadeAt(window_->caseSummary());

    // The first window is gone before the second opens, so the comparison is between two
    // independent runs and no kept result can pass from one to the other.
    window_.reset();
    startAtFirstCase();
    search();
    openCandidates();
    chooseTest(widen(RodsThenSpheres.test));
    press(testsList(), RodsThenSpheres.positive ? VK_ADD : VK_SUBTRACT);
    const std::string withTheResult = withoutMadeAt(window_->caseSummary());
    press(list(), VK_ESCAPE);
    ASSERT_FALSE(window_->candidates()->isVisible());

    choose(RodsThenSpheres.other);
    search();
    press(main(), 'C', Keys::ControlShift);
    // The clipboard text has CR LF at its line ends and the summary itself has plain line feeds,
    // so the expected text is converted before the two are compared.
    EXPECT_EQ(withoutMadeAt(narrow(clipboardText(main()))), narrow(withWindowsLineEnds(otherCaseAlone)));
    EXPECT_EQ(withoutMadeAt(window_->caseSummary()), otherCaseAlone) << "which the printer sets too";

    // Going back to the first marks has to bring the result back into the summary: keeping it out
    // of the other case must not have thrown it away.
    choose(RodsThenSpheres.markedBack);
    search();
    EXPECT_EQ(withoutMadeAt(window_->caseSummary()), withTheResult);
}

// Ctrl+Q, File > Exit and the close box ask before results that went into
// no summary are lost: No keeps the window, Yes closes it; once the summary
// is copied, it closes at once.
TEST_F(Companions, QuittingWithResultsNotCopiedAsksFirst)
{
    enum class Quit { CtrlQ, Exit, CloseBox };
    // `answer` is what the user would press in the box and `asks` whether a box comes at all. In
    // the last case No would keep the window, so its closing shows that nothing was asked.
    const struct {
        const char* label;
        Quit how;
        BoxAnswer answer;
        bool copiedFirst;
        bool asks;
        bool closes;
    } cases[] = {
        {"Ctrl+Q, No", Quit::CtrlQ, BoxAnswer::No, false, true, false},
        {"Ctrl+Q, Yes", Quit::CtrlQ, BoxAnswer::Yes, false, true, true},
        {"File > Exit, No", Quit::Exit, BoxAnswer::No, false, true, false},
        {"File > Exit, Yes", Quit::Exit, BoxAnswer::Yes, false, true, true},
        {"close box, No", Quit::CloseBox, BoxAnswer::No, false, true, false},
        {"Ctrl+Q after the summary was copied", Quit::CtrlQ, BoxAnswer::No, true, false, true},
    };
    const Folder folder(CandidatesFixture);
    for (const auto& c : cases) {
        // Opens a new window for each case, since a case answered with Yes has closed its own. One
        // recorded result is what makes quitting ask.
        searchGramNegativePneumoniaWithTests(folder);
        openCandidates();
        chooseTest(L"Growth on MacConkey agar");
        press(testsList(), VK_SUBTRACT);
        if (c.copiedFirst)
            command(IdFileCopySummary);
        boxes_.clear();
        answer_ = c.answer;
        // Kept before quitting: the window may be gone afterwards, and IsWindow needs the old
        // handle to tell.
        const HWND window = main();
        switch (c.how) {
        case Quit::CtrlQ: press(testsList(), 'Q', Keys::Control); break;
        case Quit::Exit: command(IdFileExit); break;
        // What the close box in the title bar sends. It reaches the question by another way than
        // the menu command, so a check made only in Exit would let this one through.
        case Quit::CloseBox: SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
        }
        // Lets messages posted during quitting be handled before the result is judged, so that a
        // window about to close is not taken for one that stays.
        pump();
        ASSERT_EQ(boxes_.size(), c.asks ? 1u : 0u) << c.label;
        if (c.asks) {
            EXPECT_EQ(boxes_[0], (BoxRequest{BoxIcon::Warning, {std::string(QuitQuestionTitle), resultsNotTakenText(1),
                                                                 std::string(QuitQuestion)},
                                             BoxButtons::YesNo}))
                << c.label;
        }
        EXPECT_EQ(!IsWindow(window), c.closes) << c.label;
        // Set back before the next round, whose window is opened anew, so that the No or Yes of
        // this case does not answer some other box.
        answer_ = BoxAnswer::Ok;
        window_.reset();
    }
}

TEST_F(Companions, WithoutATestsFileTheWindowSaysWhereToPutItAndAWrongLineIsNamed)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgStain, "Gram-negative"}});
    openCandidates();
    const std::wstring notice = textOf(candidatesPart(IdFurtherTestsNotice));
    EXPECT_EQ(notice.rfind(L"Further tests are offered when tests.txt is in the folder of the other reference files, "
                           + std::filesystem::absolute(folder.path()).lexically_normal().wstring() + L".",
                           0),
              0u)
        << narrow(notice);
    // With no tests to offer, the list and the buttons are hidden and the notice takes their
    // place. A missing tests.txt is no error, hence no box either.
    EXPECT_FALSE(IsWindowVisible(testsList()));
    EXPECT_FALSE(IsWindowVisible(candidatesPart(IdRecordPositive)));
    EXPECT_TRUE(boxes_.empty());

    window_.reset();
    open(folder.path());
    // Written after the start: it is read when the further tests are first needed.
    std::string tests = FixtureTests;
    // The results stand at every second place from index 43, so bacterium n is at 42 + 2 * n - 1:
    // for n = 4 that is index 49. Counted from 1, as the message does, this is column 50, and the
    // line is the first of the file, hence ":1:50" below.
    tests[42 + 2 * 4 - 1] = 'x';  // Oxidase's fourth result
    folder.write("tests.txt", tests);
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgStain, "Gram-negative"}});
    openCandidates();
    EXPECT_EQ(textOf(candidatesPart(IdFurtherTestsNotice)),
              L"A line of tests.txt is wrong and was left out; the other tests are offered.\r\n"
                  + (std::filesystem::absolute(folder.path()).lexically_normal() / L"tests.txt").wstring()
                  + L":1:50: \"x\" in column 50 (bacterium 4) is no result code: write +, -, v, ? or a digit "
                    L"1-9");
    // The file has five tests; the line with the wrong code is left out as a whole and the other
    // four are still offered.
    EXPECT_EQ(testsColumn(0).size(), 4u);
    EXPECT_TRUE(boxes_.empty());
}

// --- the case summary ---

std::string modifiedDate(const std::filesystem::path& file)
{
    // Formats the time as the summary writes it, in local time and to the minute. Changes to a
    // file within the same minute therefore give the same text, which a test that alters a date
    // has to allow for.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExW(file.wstring().c_str(), GetFileExInfoStandard, &data);
    FILETIME local{};
    FileTimeToLocalFileTime(&data.ftLastWriteTime, &local);
    SYSTEMTIME time{};
    FileTimeToSystemTime(&local, &time);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
                  time.wMinute);
    return text;
}

TEST_F(Companions, CopiesTheCaseSummaryOfTheLastSearch)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    EXPECT_FALSE(enabled(IdFileCopySummary)) << "nothing to summarise before a search";
    EXPECT_FALSE(enabled(IdFilePrintSummary));
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgShape, "Sphere"}});
    EXPECT_TRUE(enabled(IdFileCopySummary));
    EXPECT_TRUE(enabled(IdFilePrintSummary));
    choose(IdRgShape, "Chain");  // not searched: the summary keeps to the answer shown

    // With Shift, since Ctrl+C alone copies what is selected in the control that has the focus.
    press(main(), 'C', Keys::ControlShift);
    const std::wstring copied = clipboardText(main());
    EXPECT_EQ(copied.substr(copied.size() - 2), L"\r\n") << "every line ends in CR LF";
    const std::vector<std::wstring> lines = linesOf(copied);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"Velmoran case summary");
    // The time is not known in advance, so only its form is checked, and the lines from the third
    // on are compared word for word.
    EXPECT_TRUE(std::regex_match(narrow(lines[1]), std::regex("Date and time: \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d")))
        << narrow(lines[1]);
    const std::filesystem::path where = std::filesystem::absolute(folder.path()).lexically_normal();
    const auto file = [&](const char* name) {
        return L"  " + widen(name) + L", modified " + widen(modifiedDate(where / name));
    };
    const std::vector<std::wstring> rest(lines.begin() + 2, lines.end());
    // The stain was not chosen: Gram-positive is the mark a new window starts with. The shape is
    // Sphere, as searched, and not the Chain marked afterwards. The empty text at the end stands
    // for the line end that closes the summary.
    EXPECT_EQ(rest, (std::vector<std::wstring>{L"Scenario: Respiratory infections", L"Infection: Pneumonia",
                                               L"Condition: none chosen", L"Mode: Stain + shape",
                                               L"Marked features: stain Gram-positive, shape Sphere",
                                               L"Possible causes:",
                                               L"  Common: Legionella pneumophila, Streptococcus pneumoniae",
                                               L"  Uncommon: Escherichia coli, Pseudomonas aeruginosa, "
                                               L"Staphylococcus aureus",
                                               L"Most likely cause: Streptococcus pneumoniae", L"Explanation:",
                                               L"  1 of 5 candidates matches every compared feature: "
                                               L"Streptococcus pneumoniae.",
                                               L"Reference files read from " + where.wstring() + L":",
                                               file("bacteria.txt"), file("infections.txt"), file("suppl.txt"), L"",
                                               L"Supports teaching and clinical decisions; does not replace a "
                                               L"microbiology laboratory.",
                                               L""}));
    EXPECT_EQ(status(), L"Case summary copied to the clipboard");
}

TEST_F(Companions, TheSummarySaysWhenAReferenceFileChangedAfterItWasRead)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    search();
    const std::filesystem::path suppl = folder.path() / "suppl.txt";
    // Moved by ten minutes because the summary gives dates to the minute only; the new date then
    // reads differently from the one at which the file was read.
    std::filesystem::last_write_time(suppl, std::filesystem::last_write_time(suppl) + std::chrono::minutes(10));
    // A file taken away after the start must not stop the summary: its data are in memory, and the
    // line just says that it is no longer there.
    folder.remove("bacteria.txt");
    const std::string summary = window_->caseSummary();
    EXPECT_NE(summary.find("\n  bacteria.txt, not found\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\n  suppl.txt, modified " + modifiedDate(suppl) + ", after Velmoran read it\n"),
              std::string::npos)
        << summary;
}

// The text a metafile holds, line by line as it was drawn.
std::vector<std::wstring> textsOf(HENHMETAFILE metafile)
{
    std::vector<std::wstring> texts;
    // The records are only read, not played, so no device context is needed. The callback has to
    // be a plain function pointer, which a lambda gives only without captures; the vector is
    // therefore passed in through the last but one argument.
    EnumEnhMetaFile(
        nullptr, metafile,
        [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM found) -> int {
            if (record->iType == EMR_EXTTEXTOUTW) {
                const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
                // offString counts bytes from the start of the record, so the pointer is moved as
                // a byte pointer and only then read as characters.
                const auto* characters = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record)
                                                                          + text->emrtext.offString);
                // The text in the record has no terminator, and its length has to be given; read
                // to a zero it would run into the data that follow.
                reinterpret_cast<std::vector<std::wstring>*>(found)->emplace_back(characters, text->emrtext.nChars);
            }
            // Zero would end the walk after the first record.
            return 1;
        },
        &texts, nullptr);
    return texts;
}

TEST_F(Companions, PrintsEverySummaryLineOnPagesOfTheChosenPrinter)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    searchFor(L"Respiratory infections", L"Pneumonia", {{IdRgStain, "Gram-negative"}});
    const std::string summary = window_->caseSummary();

    // A page of A4 as a metafile records it.
    HDC reference = GetDC(nullptr);
    const RECT a4{0, 0, 21000, 29700};  // in hundredths of a millimetre
    HDC paper = CreateEnhMetaFileW(reference, nullptr, &a4, nullptr);
    ReleaseDC(nullptr, reference);
    // Laid out against the metafile's own context, whose measures come from the screen it was made
    // for, so text widths and page size belong together. The same context has to be drawn on
    // afterwards.
    const std::vector<PrintedPage> pages = layOutCaseSummary(paper, window_->caseSummaryLines());
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].front().style, PrintedLine::Style::Title);
    drawCaseSummaryPage(paper, pages[0]);
    // Ends the recording and gives the finished metafile in exchange for the context, which must
    // not be used after this. The texts are read before the metafile is deleted.
    HENHMETAFILE printed = CloseEnhMetaFile(paper);
    const std::vector<std::wstring> texts = textsOf(printed);
    DeleteEnhMetaFile(printed);

    // Every line of the summary, without its indent; a wrapped line comes in parts.
    std::wstring expected;
    for (std::wstring line : linesOf(withWindowsLineEnds(summary))) {
        // Takes the indent off, as the page sets it by position and draws no blanks for it. A line
        // of nothing but blanks has no first other character and is erased completely.
        line.erase(0, line.find_first_not_of(L' ') == std::wstring::npos ? line.size() : line.find_first_not_of(L' '));
        expected += line;
    }
    std::wstring drawn;
    for (const std::wstring& text : texts)
        drawn += text;
    // Where a line is wrapped, the blank at the break may be drawn or not, depending on the font.
    // Without blanks the comparison checks that each word is there, once and in order, wherever
    // the breaks fall.
    const auto withoutBlanks = [](std::wstring text) {
        std::erase(text, L' ');
        return text;
    };
    EXPECT_EQ(withoutBlanks(drawn), withoutBlanks(expected));
    EXPECT_NE(drawn.find(L"To tell them apart, look at growth"), std::wstring::npos);

    // A long summary goes on as many pages as it needs.
    std::vector<SummaryLine> longSummary = window_->caseSummaryLines();
    // 200 lines more than fit on the one A4 page above. Asking for more than two pages shows that
    // the layout goes on and does not stop after a second one.
    for (int i = 0; i < 200; ++i)
        longSummary.push_back({SummaryLine::Style::Body, 1, "A line of a very long summary"});
    HDC again = CreateEnhMetaFileW(nullptr, nullptr, &a4, nullptr);
    EXPECT_GT(layOutCaseSummary(again, longSummary).size(), 2u);
    DeleteEnhMetaFile(CloseEnhMetaFile(again));
}

TEST_F(Companions, PrintingCancelledPrintsNothingAndARefusedJobIsReported)
{
    const Folder folder(CandidatesFixture);
    open(folder.path());
    search();
    int asked = 0;
    // Stands in for the print dialog and answers by turns: cancelled the first time, a printer the
    // second. It counts its calls, so the test also sees that each command asked exactly once,
    // with the main window as owner.
    setPrinterChooser([&](HWND owner) -> std::optional<ChosenPrinter> {
        EXPECT_EQ(owner, main());
        ++asked;
        if (asked == 1)
            return std::nullopt;  // the user cancels the print dialog
        // A metafile is no printer: it takes no print job.
        return ChosenPrinter{CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr), L"Office printer"};
    });
    press(main(), 'P', Keys::Control);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(boxes_.empty());
    // Cancelling is the user's own wish, so neither a box nor a line in the status bar speaks of
    // it.
    EXPECT_EQ(status(), L"");

    command(IdFilePrintSummary);
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, BoxIcon::Error);
    EXPECT_EQ(boxes_[0].texts.title, "Velmoran case summary");
    EXPECT_EQ(boxes_[0].texts.text, "The case summary could not be printed on Office printer.");
    EXPECT_EQ(status(), L"The case summary could not be printed on Office printer.") << "after the box too";
}

// --- the guide ---

TEST_F(Companions, F1OpensTheGuideInAWindowOfItsOwnThatEscCloses)
{
    const Folder folder;
    open(folder.path());
    EXPECT_EQ(window_->guide(), nullptr);
    // Pressed in a button and not in the main window itself: the key has to work wherever the
    // focus is.
    press(control(IdBtSearch), VK_F1);
    ASSERT_NE(window_->guide(), nullptr);
    GuideWindow& guide = *window_->guide();
    EXPECT_TRUE(boxes_.empty()) << "no box";
    EXPECT_TRUE(guide.isVisible());
    EXPECT_EQ(textOf(guide.handle()), L"Using Velmoran");
    EXPECT_EQ(textOf(guide.text()), widenLines(guidePlainText()));
    EXPECT_EQ(GetWindow(guide.handle(), GW_OWNER), main());
    EXPECT_TRUE(IsWindowEnabled(main())) << "not modal: the main window stays usable";
    const LONG_PTR style = GetWindowLongPtrW(guide.handle(), GWL_STYLE);
    EXPECT_NE(style & WS_THICKFRAME, 0) << "resizable";
    EXPECT_NE(GetWindowLongPtrW(guide.text(), GWL_STYLE) & WS_VSCROLL, 0) << "scrollable";
    EXPECT_NE(GetClassLongPtrW(guide.handle(), GCLP_HICON), 0) << "the program's icon";
    // The text has the focus, so that the arrow and page keys scroll it straight away and Esc,
    // pressed next, is met there.
    EXPECT_EQ(GetFocus(), guide.text());

    press(guide.text(), VK_ESCAPE);
    EXPECT_FALSE(guide.isVisible());
    EXPECT_TRUE(IsWindow(main()));
    command(IdHelpUsing);
    EXPECT_EQ(window_->guide(), &guide) << "opened again, not built again";
    EXPECT_TRUE(guide.isVisible());
}

// --- the tooltips of the choices ---

TEST_F(Companions, EveryChoiceHasItsTooltipOnceThePointerRestsOnOne)
{
    const Folder folder;
    open(folder.path());
    const ChoiceTooltips& tooltips = window_->tooltips();
    EXPECT_FALSE(tooltips.created()) << "nothing is paid for tooltips before they are used";
    // The pointer moves over a choice, as the message loop sees it.
    const HWND clump = control(IdRgShape + 3);
    // Goes through the fixture's message step and not through SendMessage, because the tooltips
    // are made when the loop sees the pointer move; a message sent straight to the button would
    // pass the loop by.
    step({clump, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), GetTickCount(), {}});
    ASSERT_TRUE(tooltips.created());

    struct Group {
        int id;
        Feature feature;
        std::size_t count;
    };
    const Group groups[] = {{IdRgStain, Feature::Stain, StainCaptions.size()},
                            {IdRgWall, Feature::Wall, WallCaptions.size()},
                            {IdRgShape, Feature::Shape, ShapeCaptions.size()},
                            {IdRgGrowth, Feature::Growth, GrowthCaptions.size()}};
    std::size_t choices = 0;
    for (const Group& group : groups) {
        for (std::size_t i = 0; i < group.count; ++i) {
            const HWND item = control(group.id + 1 + static_cast<int>(i));
            // What the tooltip asks for when it shows, and what it is told.
            NMTTDISPINFOW ask{};
            // The question a tooltip sends to its owner just before it shows. As the flag says,
            // the id is a window handle and no number, so the answer can be found from the
            // choice's button.
            ask.hdr = {tooltips.choiceTip(), reinterpret_cast<UINT_PTR>(item), TTN_GETDISPINFOW};
            ask.uFlags = TTF_IDISHWND;
            SendMessageW(main(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ask));
            // Stops the test, as a null text can't be made into a string below.
            ASSERT_NE(ask.lpszText, nullptr) << textOf(item).size();
            EXPECT_EQ(std::wstring(ask.lpszText), widen(choiceDescription(group.feature, static_cast<int>(i))));
            EXPECT_FALSE(std::wstring(ask.lpszText).empty());
            ++choices;
        }
    }
    // As many tools as choices were asked about: a choice registered twice or one left out would
    // change the count, even though the texts above are right.
    EXPECT_EQ(SendMessageW(tooltips.choiceTip(), TTM_GETTOOLCOUNT, 0, 0), static_cast<LRESULT>(choices));
    EXPECT_EQ(SendMessageW(tooltips.plainTip(), TTM_GETTOOLCOUNT, 0, 0), 3) << "the three lists";
}

// On the bundled files: an open list shows every entry whole, and a closed
// list that cuts off its chosen entry shows it whole in its tooltip.
TEST_F(Companions, ListsOpenAsWideAsTheirLongestEntryAndACutEntryShowsWholeInItsTooltip)
{
    const Folder folder(ReferenceDir);
    open(folder.path());
    const auto widthOf = [this](int listId, std::wstring text) {
        // The entries carry trailing blanks, which are not seen and must not count as width.
        text.erase(text.find_last_not_of(L' ') + 1);
        HDC dc = GetDC(control(listId));
        // A new device context has the system font. The text is measured in the list's own font,
        // or the widths would be those of another typeface.
        const HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control(listId), WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(control(listId), dc);
        return static_cast<int>(size.cx);
    };
    const int scrollBar = GetSystemMetricsForDpi(SM_CXVSCROLL, window_->dpi());
    for (std::size_t scenario = 0; scenario < ScenarioCaptions.size(); ++scenario) {
        pick(IdCobSelection, static_cast<int>(scenario));
        // The width the open list would have, without opening it. The scroll bar is taken off
        // below, as it covers that much of the entries when the list is long.
        const int open = static_cast<int>(SendMessageW(control(IdCobActual), CB_GETDROPPEDWIDTH, 0, 0));
        for (const std::wstring& entry : entries(IdCobActual))
            EXPECT_LE(widthOf(IdCobActual, entry), open - scrollBar) << narrow(entry);
    }

    const ChoiceTooltips& tooltips = window_->tooltips();
    step({control(IdCobSelection), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), GetTickCount(), {}});
    ASSERT_TRUE(tooltips.created());
    // Asks for the tip of a closed list as the tooltip control would. The window leaves the text
    // null when there is nothing to show, which comes back as an empty string.
    const auto tipOf = [&](int listId) {
        NMTTDISPINFOW ask{};
        ask.hdr = {tooltips.plainTip(), reinterpret_cast<UINT_PTR>(control(listId)), TTN_GETDISPINFOW};
        ask.uFlags = TTF_IDISHWND;
        SendMessageW(main(), WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ask));
        return ask.lpszText != nullptr ? std::wstring(ask.lpszText) : std::wstring();
    };
    COMBOBOXINFO field{};
    field.cbSize = sizeof field;
    // rcItem is the field in which the closed list shows its entry, without the arrow button.
    // Measured against the whole control, an entry half under the arrow would count as whole.
    GetComboBoxInfo(control(IdCobSelection), &field);
    for (std::size_t scenario = 0; scenario < ScenarioCaptions.size(); ++scenario) {
        pick(IdCobSelection, static_cast<int>(scenario));
        const std::wstring caption = widen(ScenarioCaptions[scenario]);
        // Whether an entry is cut depends on font and density, so the expectation is worked out
        // here: a caption wider than its field needs the tip, and one that fits must have none.
        const bool cut = widthOf(IdCobSelection, caption) > field.rcItem.right - field.rcItem.left;
        EXPECT_EQ(tipOf(IdCobSelection), cut ? caption : std::wstring()) << narrow(caption);
    }
    // A caption known to be too long. Without it the loop could pass on a screen where nothing is
    // cut and no tip was ever asked for with a text.
    pick(IdCobSelection, std::wstring(L"Skin, soft tissue, bone, joint infections"));
    EXPECT_EQ(tipOf(IdCobSelection), L"Skin, soft tissue, bone, joint infections") << "cut off at 96 ppi and above";
}

TEST(ChoiceTexts, FacultativeAnaerobesNameTheAerotolerantFermentersApart)
{
    // The choices are counted from 0, so 2 is the third growth choice, the facultative anaerobes.
    const std::string_view text = choiceDescription(Feature::Growth, 2);
    EXPECT_NE(text.find("best at the top, as Escherichia coli and staphylococci."), std::string_view::npos);
    EXPECT_NE(text.find("Streptococci and enterococci, aerotolerant fermenters that grow evenly through the tube"),
              std::string_view::npos);
}

// The pixels of a picture drawn at `dpi`.
std::vector<COLORREF> pictureOf(Feature group, int index, unsigned dpi)
{
    const SIZE size = choicePictureSize(dpi);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context for its colours; from the new memory context it would be
    // monochrome, and pictures that differ only in colour would come out alike.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = SelectObject(dc, bitmap);
    drawChoicePicture(dc, {0, 0}, group, index, dpi, RGB(255, 255, 225));
    std::vector<COLORREF> pixels;
    // Row by row, so two pictures of the same size have their pixels in the same order and can be
    // compared as plain vectors.
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    }
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

TEST(ChoicePictures, EachChoiceHasAPictureOfItsOwnAtEveryDensity)
{
    EXPECT_EQ(choicePictureSize(96).cx, 88);
    EXPECT_EQ(choicePictureSize(96).cy, 48);
    // The size grows with the density: 88 * 144 / 96 is 132.
    EXPECT_EQ(choicePictureSize(144).cx, 132);
    for (const unsigned dpi : {96u, 144u}) {
        for (const auto& [group, count] : {std::pair{Feature::Stain, StainCaptions.size()},
                                          std::pair{Feature::Wall, WallCaptions.size()},
                                          std::pair{Feature::Shape, ShapeCaptions.size()},
                                          std::pair{Feature::Growth, GrowthCaptions.size()}}) {
            // A set keeps equal pictures once. Two choices drawn alike would leave it smaller than
            // the number of choices, which is what the check after the loop looks for.
            std::set<std::vector<COLORREF>> pictures;
            for (std::size_t i = 0; i < count; ++i) {
                const std::vector<COLORREF> picture = pictureOf(group, static_cast<int>(i), dpi);
                // A blank picture has one colour and a drawing with hard edges only a few; the
                // in-between shades of smoothed edges bring the number above 8.
                EXPECT_GT(std::set<COLORREF>(picture.begin(), picture.end()).size(), 8u)
                    << "a drawing, smoothed, in group " << static_cast<int>(group) << " item " << i;
                pictures.insert(picture);
            }
            EXPECT_EQ(pictures.size(), count) << "a picture of its own for each choice";
        }
    }
}

// --- keys ---

// Esc in a multi-line text field closes the window it is in, which for the
// main window would end the program.
TEST_F(Companions, EscInNoControlClosesTheProgram)
{
    const Folder folder;
    open(folder.path());
    command(IdOptionsId4);  // every group shows
    std::vector<HWND> controls;
    // Also goes into the children of children, such as the text field inside a list, which can
    // have the focus as well.
    EnumChildWindows(
        main(),
        [](HWND child, LPARAM found) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    // Guards against a test that passes because the walk found next to nothing to press Esc in.
    ASSERT_GT(controls.size(), 20u);
    for (const HWND target : controls) {
        const std::string name = narrow(classOf(target)) + " " + std::to_string(GetDlgCtrlID(target));
        SetFocus(target);
        press(target, VK_ESCAPE);
        // Stops at the first control that closes the program: the handles after it would belong to
        // windows that are gone.
        ASSERT_TRUE(IsWindow(main())) << "Esc in " << name;
    }
    // An open list closes on Esc, and only it.
    SetFocus(control(IdCobSelection));
    SendMessageW(control(IdCobSelection), CB_SHOWDROPDOWN, TRUE, 0);
    press(control(IdCobSelection), VK_ESCAPE);
    EXPECT_EQ(SendMessageW(control(IdCobSelection), CB_GETDROPPEDSTATE, 0, 0), FALSE);
    EXPECT_TRUE(IsWindow(main()));
}

// Ends the menu bar's own message loop if a key sequence opened it, and
// says so.
bool menuWasOpened = false;
// Called by the timer. An open menu runs a message loop of its own and keeps the test waiting
// inside it, but that loop still delivers timer messages, so this is the one place from which the
// menu can be ended. A timer callback gets no pointer of the caller's, hence the variable outside.
void CALLBACK endMenu(HWND, UINT, UINT_PTR, DWORD)
{
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    GetGUIThreadInfo(GetCurrentThreadId(), &thread);
    if ((thread.flags & GUI_INMENUMODE) != 0) {
        menuWasOpened = true;
        EndMenu();
    }
}

TEST_F(Companions, AltLettersReachTheirControlAndLeaveNoMenuOpen)
{
    const Folder folder;
    openShown(folder.path());
    const std::pair<UINT, int> letters[] = {{'S', IdCobSelection}, {'A', IdCobActual}, {'E', IdRgShape + 1},
                                            {'M', IdEdCause}, {'C', IdEdCauses}};
    // Without a window the system chooses the timer's id and returns it, and the callback is run
    // as messages are dispatched. That id is needed to stop the timer at the end.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, endMenu);
    // The key's data as the keyboard would send them: bit 0 is a repeat count of 1, bit 29 says
    // that Alt is held. For the release, bit 30 says that the key was down before and bit 31 that
    // it is now going up.
    const LPARAM down = 1 | (1 << 29);
    const LPARAM up = down | (1 << 30) | (1 << 31);
    // Messages made by hand do not change what GetKeyState reports, so the state of Alt is set to
    // match them; code that asks for the key and code that reads the message then agree.
    const auto holdAlt = [](bool held) {
        BYTE state[256]{};
        state[VK_MENU] = held ? 0x80 : 0;
        SetKeyboardState(state);
    };
    // Fingers let go of Alt after the letter, or just before it.
    for (const bool altFirst : {false, true}) {
        for (const auto& [letter, id] : letters) {
            menuWasOpened = false;
            holdAlt(true);
            step({GetFocus(), WM_SYSKEYDOWN, VK_MENU, down, GetTickCount(), {}});
            step({GetFocus(), WM_SYSKEYDOWN, letter, down, GetTickCount(), {}});
            if (altFirst) {
                holdAlt(false);
                step({GetFocus(), WM_SYSKEYUP, VK_MENU, up, GetTickCount(), {}});
                // Alt is already up when the letter is let go, so the letter comes as an ordinary
                // WM_KEYUP and without the bit for Alt. In the other order it is still a system
                // key.
                step({GetFocus(), WM_KEYUP, letter, up & ~static_cast<LPARAM>(1 << 29), GetTickCount(), {}});
            } else {
                step({GetFocus(), WM_SYSKEYUP, letter, up, GetTickCount(), {}});
                holdAlt(false);
                step({GetFocus(), WM_SYSKEYUP, VK_MENU, up, GetTickCount(), {}});
            }
            pump();
            const std::string keys = std::string("Alt+") + static_cast<char>(letter) + (altFirst ? ", Alt up first" : "");
            EXPECT_EQ(GetFocus(), control(id)) << keys;
            // Letting go of Alt on its own opens the menu bar. The letter in between has to
            // prevent that in both orders; if it does not, the callback ends the menu and this
            // reports it.
            EXPECT_FALSE(menuWasOpened) << keys << " left the menu bar open";
        }
    }
    KillTimer(nullptr, timer);
}

// From the Candidates window, the main window's Alt letters take the
// keyboard to its controls, but for the letters of the Candidates window's
// own further tests and buttons; Enter searches.
TEST_F(Companions, TheMainWindowsAltLettersAndEnterWorkInTheCandidatesWindowButForItsOwn)
{
    const Folder folder(CandidatesFixture);
    searchGramNegativePneumoniaWithTests(folder);
    CandidatesWindow& candidates = openCandidates();
    // Functions and not handles, so that each control is looked up when it is compared. F leads to
    // the Candidates window's own tests list, the others to the main window.
    const std::pair<UINT, std::function<HWND()>> letters[] = {
        {'S', [this] { return control(IdCobSelection); }}, {'A', [this] { return control(IdCobActual); }},
        {'C', [this] { return control(IdEdCauses); }},     {'M', [this] { return control(IdEdCause); }},
        {'F', [this] { return testsList(); }},
    };
    for (const auto& [letter, reached] : letters) {
        // Needed in each round, since the letter before may have taken the keyboard to the main
        // window.
        SetActiveWindow(candidates.handle());
        SetFocus(list());
        press(list(), letter, Keys::Alt);
        EXPECT_EQ(GetFocus(), reached()) << "Alt+" << static_cast<char>(letter);
    }

    // Enter there searches with the choices made since.
    choose(IdRgStain, "Gram-positive");
    const std::wstring before = cause();
    SetActiveWindow(candidates.handle());
    SetFocus(list());
    press(list(), VK_RETURN);
    EXPECT_NE(cause(), before);
    // The case line has to name the new marks, which shows that the search went through to the
    // Candidates window and not only to the main window's answer.
    EXPECT_EQ(textOf(candidatesPart(IdCandidatesCase)).find(L"Gram-negative"), std::wstring::npos);
}

// A row's tip gives its outcomes whole, however narrow their columns.
TEST_F(Companions, EachFurtherTestsRowShowsItsOutcomesWholeInItsTip)
{
    const Folder folder(CandidatesFixture);
    searchGramNegativePneumoniaWithTests(folder);
    CandidatesWindow& candidates = openCandidates();
    std::wstring text(1024, L'\0');
    NMLVGETINFOTIPW tip{};
    tip.hdr = {testsList(), static_cast<UINT_PTR>(IdFurtherTestsList), LVN_GETINFOTIPW};
    // The window writes its tip into the sender's buffer, up to the length given in cchTextMax, so
    // the buffer has to outlive the message and to be large enough for the whole tip.
    tip.pszText = text.data();
    tip.cchTextMax = static_cast<int>(text.size());
    tip.iItem = 1;  // MacConkey
    SendMessageW(candidates.handle(), WM_NOTIFY, IdFurtherTestsList, reinterpret_cast<LPARAM>(&tip));
    // Cuts off the unused rest of the buffer, which would otherwise be printed with a failure.
    text.resize(wcslen(text.c_str()));
    EXPECT_NE(text.find(L"Growth on MacConkey agar"), std::wstring::npos) << narrow(text);
    EXPECT_NE(text.find(L"If positive: Escherichia coli (uncommon) 49 %; also Pseudomonas aeruginosa (uncommon)"),
              std::wstring::npos)
        << narrow(text);
    EXPECT_NE(text.find(L"If negative: Legionella pneumophila 99.0 %"), std::wstring::npos) << narrow(text);
}

// --- the command line ---

struct CommandLineCase {
    std::vector<std::wstring> arguments;
    // The program's exit status: 0 when it was asked for help or its version, 2 when the command
    // line was wrong.
    int status;
    BoxIcon icon;
    std::string text;
};

TEST_F(Companions, HelpVersionAndUnknownOptionsAnswerInABox)
{
    // The last case shows two rules: a wrong argument wins over a --help that stands before it,
    // and the argument, given in UTF-16, is named in the box's text in UTF-8, "é" being the two
    // bytes C3 A9.
    const CommandLineCase cases[] = {
        {{L"--help"}, 0, BoxIcon::Information, std::string(CommandLineHelp)},
        {{L"-h"}, 0, BoxIcon::Information, std::string(CommandLineHelp)},
        {{L"/?"}, 0, BoxIcon::Information, std::string(CommandLineHelp)},
        {{L"--version"}, 0, BoxIcon::Information, "velmoran 1.0.0\n"},
        {{L"--verbose"}, 2, BoxIcon::Error, "velmoran: Unknown option '--verbose'. Try 'velmoran --help'.\n"},
        {{L"reference"}, 2, BoxIcon::Error, "velmoran: Unexpected argument 'reference'. Try 'velmoran --help'.\n"},
        {{L"--help", L"\u00e9t\u00e9"}, 2, BoxIcon::Error,
         "velmoran: Unexpected argument '\xC3\xA9t\xC3\xA9'. Try 'velmoran --help'.\n"},
    };
    for (const CommandLineCase& c : cases) {
        // Cleared for each case, so that the count below is of this answer's boxes only.
        boxes_.clear();
        EXPECT_EQ(answerCommandLineInBox(c.arguments), c.status) << narrow(c.arguments[0]);
        ASSERT_EQ(boxes_.size(), 1u);
        EXPECT_EQ(boxes_[0].icon, c.icon);
        EXPECT_EQ(boxes_[0].texts.title, programName());
        EXPECT_EQ(boxes_[0].texts.text, c.text);
        EXPECT_EQ(boxes_[0].buttons, BoxButtons::Ok);
    }
}


TEST(StartAdvice, FromInsideAZipFileItSaysToExtractAllFilesFirst)
{
    const std::filesystem::path temporary = L"C:\\Users\\Ann\\AppData\\Local\\Temp\\";
    struct Case {
        const wchar_t* folder;
        bool fromZip;
    };
    // A folder counts only if it lies in the temporary folder and also has a name that an
    // unpacking program gives. A .zip name elsewhere fails the first condition, a plain name in
    // the temporary folder the second. Letter case does not matter, and a folder further inside
    // counts as well.
    const Case cases[] = {
        {L"C:\\Users\\Ann\\AppData\\Local\\Temp\\Temp1_velmoran-1.0.0-win64.zip", true},  // Explorer
        {L"C:\\Users\\Ann\\AppData\\Local\\Temp\\Temp2_VELMORAN-1.0.0-WIN64.ZIP\\velmoran-1.0.0", true},
        {L"C:\\Users\\Ann\\AppData\\Local\\Temp\\7zO8A1B2C3D", true},  // 7-Zip
        {L"C:\\Users\\Ann\\AppData\\Local\\Temp\\Rar$EXa1234.5678", true},  // WinRAR
        {L"C:\\Users\\Ann\\Downloads\\velmoran-1.0.0-win64", false},  // extracted
        {L"C:\\Users\\Ann\\Downloads\\velmoran.zip", false},  // a folder so named, not a temporary one
        {L"C:\\Users\\Ann\\AppData\\Local\\Temp\\velmoran", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTemporaryZipFolder(c.folder, temporary), c.fromZip) << narrow(c.folder);

    // Files not found, with the program started from such a temporary folder. The usual advice to
    // start it where the files are would lead nowhere there, so the notice has to give the other
    // one instead.
    const LoadProblem noFiles{LoadError("File not found", "bacteria.txt", 0), "C:\\Temp\\Temp1_v.zip", true};
    const std::string notice = loadNotice(noFiles, {"C:\\Temp\\Temp1_v.zip", false, true});
    EXPECT_NE(notice.find("Extract all files first"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("Start it in"), std::string::npos) << "no advice to start it where the files are not";
}

}  // namespace
