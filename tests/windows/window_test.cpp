// The native Windows window: start-up, lists, search and modes, menu and
// keys, and the design's places (window_fixture.h drives it).
//
// The small fixture (tests/app/fixture):
//   Respiratory:  "Pneumonia"  Staphylococcus aureus (After influenza),
//                 Streptococcus pneumoniae (shown as S. pneumoniae),
//                 Haemophilus influenzae, Mycobacterium tuberculosis
//                 (Uncommon), Pseudomonas aeruginosa (Cystic fibrosis,
//                 Ventilated); "Tuberculosis"
//   Urogenital:   "Urinary tract infection", "Syphilis"
//   Gastrointestinal and Other: two rows named "Peritonitis"
#include "window_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "ident/search.h"

using namespace velmoran;
using namespace velmoran::win32;
using namespace velmoran::win32::tests;

namespace {

// --- start-up ---

TEST_F(Win32Window, StartsWithCompleteFiles)
{
    const Folder folder;
    open(folder.path());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(textOf(main()), L"Basic Bacterial Identification");
    // The window starts in mode 1, stain + shape; the group checks further down follow from that.
    EXPECT_EQ(window_->logic().mode(), 1);

    EXPECT_EQ(textOf(control(IdCobSelection)), L"Respiratory infections");
    // The count comes from ScenarioCaptions, so a scenario added there needs no change here.
    EXPECT_EQ(entries(IdCobSelection).size(), ScenarioCaptions.size());
    EXPECT_EQ(entries(IdCobActual), (std::vector<std::wstring>{Pneumonia, Tuberculosis}));
    EXPECT_EQ(selected(IdCobActual), 0);
    // Each entry carries its row in the table, not its text.
    EXPECT_EQ(SendMessageW(control(IdCobActual), CB_GETITEMDATA, 1, 0), 1);
    // Pneumonia is the infection selected at the start, and its causes carry conditions, so the
    // condition list shows. The first entry, a single blank, stands for no condition. "Uncommon"
    // also stands in the fixture as a label but must not turn up as a condition.
    EXPECT_TRUE(shows(IdCobActual2));
    EXPECT_EQ(entries(IdCobActual2),
              (std::vector<std::wstring>{L" ", L"After influenza", L"Cystic fibrosis", L"Ventilated"}));
    EXPECT_EQ(selected(IdCobActual2), 0);

    EXPECT_TRUE(checked(IdOptionsId1));
    EXPECT_FALSE(checked(IdOptionsId2) || checked(IdOptionsId3) || checked(IdOptionsId4));
    EXPECT_TRUE(shows(IdRgStain));
    EXPECT_TRUE(shows(IdRgShape));
    // Mode 1 uses neither cell wall nor growth. Both groups are hidden, yet each already has a
    // checked item, which the captions below read. A later change of mode therefore starts from
    // Thick and Facultative anaerobe and not from an empty group.
    EXPECT_FALSE(shows(IdRgWall));
    EXPECT_FALSE(shows(IdRgGrowth));
    EXPECT_EQ(chosenCaption(IdRgStain), L"Gram-positive");
    EXPECT_EQ(chosenCaption(IdRgWall), L"Thick");
    EXPECT_EQ(chosenCaption(IdRgShape), L"Rod");
    EXPECT_EQ(chosenCaption(IdRgGrowth), L"Facultative anaerobe");
    // Filling the lists must not run a search by itself: both answer fields stay empty until
    // Search is asked for.
    EXPECT_EQ(causes(), L"");
    EXPECT_EQ(cause(), L"");
    EXPECT_FALSE(shows(IdLoadNotice));
    EXPECT_EQ(status(), L"");
}

// One reference file to take away, with what the window can still do afterwards.
// infectionsAfterPick counts the entries once the shown scenario is picked again, and
// causeAfterSearch is the most likely cause after a search for Gram-negative.
struct MissingFileCase {
    const char* file;
    int infectionsAfterPick;
    const wchar_t* causeAfterSearch;
};

class Win32WindowMissingFile : public Win32Window, public ::testing::WithParamInterface<MissingFileCase> {};

// Takes one file out of the fixture folder before the window opens, since the files are read
// during start-up. It then checks three stages: the box, the window left after OK, and how much of
// the data still answers.
TEST_P(Win32WindowMissingFile, ShowsTheErrorBoxThenThePartialWindow)
{
    const Folder folder;
    folder.remove(GetParam().file);
    open(folder.path());

    ASSERT_EQ(boxes_.size(), 1u);
    const BoxRequest& box = boxes_.front();
    EXPECT_EQ(box.icon, BoxIcon::Error);
    // OkAbort gives the user the choice between going on with partial data and ending the program;
    // this test goes on, and AbortInTheErrorBoxEndsTheProgramWithAFailureStatus takes the other
    // way.
    EXPECT_EQ(box.buttons, BoxButtons::OkAbort);
    EXPECT_EQ(box.texts.title, "win32_window_tests") << "named after the program file";
    EXPECT_EQ(box.texts.text,
              "File not found.\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
    // The box has to name the absolute path without "." or ".." parts, so the expected path is
    // brought to that form whatever form the fixture's folder has.
    const std::string file = (std::filesystem::absolute(folder.path()).lexically_normal() / GetParam().file).string();
    // rfind with position 0 can match only at the very start, so this is a test for a prefix. What
    // follows the blank line is left open and is printed on failure.
    EXPECT_EQ(box.texts.informativeText.rfind("File: " + file + "\n\n", 0), 0u) << box.texts.informativeText;

    // After OK the window opens with empty lists, mode 1 and a notice.
    EXPECT_EQ(entries(IdCobActual).size(), 0u);
    EXPECT_EQ(entries(IdCobActual2).size(), 0u);
    EXPECT_TRUE(checked(IdOptionsId1));
    EXPECT_TRUE(shows(IdLoadNotice));
    // An ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(window_->logic().loadProblem().has_value());
    // The whole notice must equal referenceNotice, and the next check asks that it begins with the
    // load problem, so that a reader meets the cause first. widenLines brings the expected text to
    // the form the control holds.
    EXPECT_EQ(textOf(control(IdLoadNotice)), widenLines(referenceNotice(window_->logic(), startAdvice())));
    EXPECT_EQ(textOf(control(IdLoadNotice)).rfind(widenLines(loadNotice(*window_->logic().loadProblem(), startAdvice())), 0),
              0u);

    // The scenario shown, picked again, fills the infection list.
    SendMessageW(main(), WM_COMMAND, MAKEWPARAM(IdCobSelection, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(control(IdCobSelection)));
    // Two infections are left only when suppl.txt is the missing file. Without bacteria.txt the
    // infections are not there either, although infections.txt itself is in the folder: reading
    // ends at the first file that fails.
    EXPECT_EQ(static_cast<int>(entries(IdCobActual).size()), GetParam().infectionsAfterPick);
    // The start selection, Gram-positive and Rod, finds no cause in Pneumonia, so the stain is
    // changed to get a real answer. Without suppl.txt the answer is the same as the one the
    // complete files give in stain_shape_common_before_uncommon.
    choose(IdRgStain, "Gram-negative");
    search();
    EXPECT_EQ(cause(), GetParam().causeAfterSearch);
}

// Test names may hold only letters, digits and underscores, so the file's stem is used:
// "bacteria.txt" becomes "bacteria".
INSTANTIATE_TEST_SUITE_P(
    EachFile, Win32WindowMissingFile,
    ::testing::Values(MissingFileCase{"bacteria.txt", 0, L""}, MissingFileCase{"infections.txt", 0, L""},
                      MissingFileCase{"suppl.txt", 2, L"Haemophilus influenzae, Pseudomonas aeruginosa"}),
    [](const auto& info) { return std::filesystem::path(info.param.file).stem().string(); });

// A scenario byte that is not a digit stops the reading part of the way through infections.txt.
// The test fixes which line is blamed, which rows stay, and that the file after it is not read.
TEST_F(Win32Window, ABadScenarioByteNamesFileAndLine)
{
    const Folder folder;
    using velmoran::testing::infectionLine;
    folder.write("infections.txt", infectionLine('1', "Pneumonia", "--+") + "\n\n" + infectionLine('3', "Cystitis", "--+")
                                       + "\n" + infectionLine('x', "Broken", "--+") + "\n");
    open(folder.path());
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_.front().texts.text.rfind("\"x\" is an invalid integer.\n\nPress OK", 0), 0u);
    const std::string file = (std::filesystem::absolute(folder.path()).lexically_normal() / "infections.txt").string();
    EXPECT_EQ(boxes_.front().texts.informativeText, "File: " + file + "\nLine: 4");
    // The two rows before the broken one are kept, and the blank line between them makes no row.
    EXPECT_EQ(window_->logic().infections().size(), 2u);
    EXPECT_NE(textOf(control(IdLoadNotice)).find(L"suppl.txt was not read"), std::wstring::npos);
}

// Files that load without an error box but change answers: the notice under
// the controls says so, where, and how to list everything.
struct WrongFileCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* label;
    const char* file;
    // Gets the bundled file's text and returns the bytes to write in its place. A plain function
    // pointer takes lambdas only if they capture nothing.
    std::string (*bytes)(const std::string& bundled);
    const wchar_t* place;  // nullptr for the correct files: no notice
};

// Reads in binary mode, because text mode on Windows would turn "\r\n" into "\n" and so change the
// bytes under test. A file that cannot be opened gives an empty string.
std::string bundledFile(const char* name)
{
    std::ifstream in(ReferenceDir / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// `text` with line `number` (from 1) cut to `length` bytes, or a blank put
// before byte `insertAt`, or byte `tabAt` made a tab.
std::string editedLine(std::string text, int number, std::size_t length, std::size_t insertAt = 0, std::size_t tabAt = 0)
{
    std::size_t start = 0;
    for (int i = 1; i < number; ++i)
        start = text.find('\n', start) + 1;
    // A last line without a newline gives npos here; substr and replace then both run to the end
    // of the text.
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    // std::min lets resize only shorten. A length of npos therefore keeps the whole line, which is
    // how the cases that edit a single byte leave the rest alone.
    line.resize(std::min(line.size(), length));
    // Zero means no such edit, so neither can touch the first byte. Both offsets count from 0
    // while the notice counts columns from 1: tabAt 8 is expected as column 9 in
    // "infections.txt:5:9: ".
    if (insertAt > 0)
        line.insert(insertAt, " ");
    if (tabAt > 0)
        line[tabAt] = '\t';
    return text.replace(start, end - start, line);
}

class Win32WindowWrongFile : public Win32Window, public ::testing::WithParamInterface<WrongFileCase> {};

// Changes one bundled file and opens the window on the result. Each case must load without a box;
// the wrong ones must leave a notice with the right place, and the unchanged one none at all.
TEST_P(Win32WindowWrongFile, LeavesANoticeNamingFileAndLine)
{
    const WrongFileCase& c = GetParam();
    const Folder folder(ReferenceDir);
    folder.write(c.file, c.bytes(bundledFile(c.file)));
    open(folder.path());
    EXPECT_TRUE(boxes_.empty());
    // The bundled_files case writes its file back unchanged. It shows that the notice comes from
    // the edits and not from the bundled data, and with no notice there is nothing more to
    // compare.
    if (c.place == nullptr) {
        EXPECT_FALSE(shows(IdLoadNotice)) << narrow(textOf(control(IdLoadNotice)));
        return;
    }
    ASSERT_TRUE(shows(IdLoadNotice));
    const std::wstring notice = textOf(control(IdLoadNotice));
    EXPECT_NE(notice.find(L" in the reference files change"), std::wstring::npos) << narrow(notice);
    // The line break in front demands that the place starts a line of its own, so a mention in the
    // middle of a sentence does not pass.
    EXPECT_NE(notice.find(std::wstring(L"\r\n") + c.place), std::wstring::npos) << narrow(notice);
    const std::wstring run = L"Run velmoran-check " + window_->logic().folder().wstring() + L" for the full list.";
    // Compares the end of the notice with the advice. Without std::min a notice shorter than the
    // advice would make the unsigned subtraction wrap, and substr would throw instead of the check
    // failing with the text printed.
    EXPECT_EQ(notice.substr(notice.size() - std::min(notice.size(), run.size())), run) << narrow(notice);
    // The notice asks nothing: the window goes on answering.
    pick(IdCobSelection, 0);
    search();
    EXPECT_TRUE(boxes_.empty());
}

// The junk case passes its length of 16 because a plain literal would end at its first zero byte,
// which is byte 8, the column the notice names. Its "\x7f" stands in a literal of its own, since
// the E after it would otherwise be read as one more hex digit.
INSTANTIATE_TEST_SUITE_P(
    Broken, Win32WindowWrongFile,
    ::testing::Values(
        WrongFileCase{"binary_junk_bacteria", "bacteria.txt",
                      [](const std::string&) { return std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\x03\0>\0\n", 16); },
                      L"bacteria.txt:1:8: "},
        WrongFileCase{"empty_bacteria", "bacteria.txt", [](const std::string&) { return std::string(); },
                      L"bacteria.txt: the file holds no bacteria"},
        WrongFileCase{"truncated_listeria_line", "bacteria.txt",
                      [](const std::string& text) { return editedLine(text, 8, 30); }, L"bacteria.txt:8:23: "},
        WrongFileCase{"tab_in_infections", "infections.txt",
                      [](const std::string& text) { return editedLine(text, 5, std::string::npos, 0, 8); },
                      L"infections.txt:5:9: "},
        WrongFileCase{"shifted_codes_in_infections", "infections.txt",
                      [](const std::string& text) { return editedLine(text, 12, std::string::npos, 3); },
                      L"infections.txt:12:45: "},
        WrongFileCase{"bundled_files", "suppl.txt", [](const std::string& text) { return text; }, nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

// The exit happens in a child process, so the other tests go on. In the threadsafe style the child
// runs this test again from its start, and so removes the file and sets the answer for itself.
TEST_F(Win32Window, AbortInTheErrorBoxEndsTheProgramWithAFailureStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Folder folder;
    folder.remove("suppl.txt");
    // Set before open, because the box is asked for while open is still running.
    answer_ = BoxAnswer::Abort;
    EXPECT_EXIT(open(folder.path()), ::testing::ExitedWithCode(AbortedExitStatus), "");
}

// --- lists ---

TEST_F(Win32Window, PicksRefillTheLists)
{
    const Folder folder;
    open(folder.path());
    // The program's own selecting runs no handler: only a user's pick does.
    SendMessageW(control(IdCobSelection), CB_SETCURSEL, 2, 0);
    // Still the respiratory infections, though the scenario list now stands at another entry:
    // CB_SETCURSEL sends the parent no notification.
    EXPECT_EQ(entries(IdCobActual), (std::vector<std::wstring>{Pneumonia, Tuberculosis}));

    pick(IdCobSelection, L"Urogenital infections");
    EXPECT_EQ(entries(IdCobActual),
              (std::vector<std::wstring>{padded(L"Urinary tract infection"), padded(L"Syphilis")}));
    // A refilled list selects its first infection, so a search right after the pick has something
    // to work on.
    EXPECT_EQ(selected(IdCobActual), 0);
    // Only "Uncommon" among its causes: the list hides and keeps what it held.
    EXPECT_FALSE(shows(IdCobActual2));
    EXPECT_FALSE(shows(IdConditionLabel));
    // The four entries are those of Pneumonia: the blank and three conditions.
    EXPECT_EQ(entries(IdCobActual2).size(), 4u);

    pick(IdCobSelection, L"Respiratory infections");
    EXPECT_TRUE(shows(IdCobActual2));
    // The condition list depends on the infection and not just the scenario: both infections here
    // are respiratory, and only Pneumonia has conditions to offer.
    pick(IdCobActual, Tuberculosis);
    EXPECT_FALSE(shows(IdCobActual2));
    pick(IdCobActual, Pneumonia);
    EXPECT_TRUE(shows(IdCobActual2));
    EXPECT_EQ(selected(IdCobActual2), 0);

    // A scenario without infections in the fixture. The list must lose its text as well as its
    // entries, and a search with nothing selected must leave both answers empty.
    pick(IdCobSelection, L"Emergencies");
    EXPECT_EQ(entries(IdCobActual).size(), 0u);
    EXPECT_EQ(textOf(control(IdCobActual)), L"");
    EXPECT_FALSE(shows(IdCobActual2));
    search();
    EXPECT_EQ(causes(), L"");
    EXPECT_EQ(cause(), L"");
}

// Two names that look alike but differ in their bytes must each lead to their own row. The rows
// have their one plus in different columns, the third and the eighth, so the causes found tell
// which row was searched.
TEST_F(Win32Window, EntriesStandForTheirRowsWhateverTheirBytes)
{
    const Folder folder;
    using velmoran::testing::infectionLine;
    // UTF-8 shows as its characters; a byte that is not UTF-8 shows as a
    // replacement character and still finds its own row.
    folder.write("infections.txt", infectionLine('1', "Fi\xC3\xA8vre", "--+") + "\n"
                                       + infectionLine('1', "Fi\xE8vre", "-------+") + "\n");
    open(folder.path());
    // The name keeps its 40 bytes: the two bytes of "è" leave room for 33 blanks.
    EXPECT_EQ(entries(IdCobActual),
              (std::vector<std::wstring>{L"Fi\u00E8vre" + std::wstring(33, L' '), padded(L"Fi\uFFFDvre")}));
    search();
    EXPECT_EQ(causes(), L"Common: Escherichia coli");
    pick(IdCobActual, 1);
    search();
    EXPECT_EQ(causes(), L"Common: Bacteroides fragilis");
}

// --- search and modes ---

struct SearchCase {
    const char* label;
    // From 1 to 4, in the order of the Identification menu.
    int mode;
    // Pairs of a group's ID and the caption to check in it. Groups not listed keep their start
    // selection: Gram-positive, Thick, Rod and Facultative anaerobe.
    std::vector<std::pair<int, const char*>> choices;
    // L" " picks the blank entry, which is no condition.
    const wchar_t* condition;
    std::wstring causes;
    std::wstring cause;
};

// GoogleTest finds this by the argument's type and prints the label in its messages instead of the
// raw bytes of the struct.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.label; }

class Win32WindowSearch : public Win32Window, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(Win32WindowSearch, ShowsTheAnswer)
{
    const Folder folder;
    open(folder.path());
    // The four mode items have consecutive IDs, so mode 3 gives IdOptionsId1 + 2, which is
    // IdOptionsId3.
    command(IdOptionsId1 + GetParam().mode - 1);
    for (const auto& [group, caption] : GetParam().choices)
        choose(group, caption);
    pick(IdCobActual2, GetParam().condition);
    search();
    EXPECT_EQ(causes(), GetParam().causes);
    EXPECT_EQ(cause(), GetParam().cause);
}

// Ventilated makes common the causes that carry that label, and only them.
const std::wstring VentilatedCauses = L"Common: Haemophilus influenzae, Pseudomonas aeruginosa, S. pneumoniae\r\n"
                                      L"Uncommon: Mycobacterium tuberculosis, Staphylococcus aureus";

INSTANTIATE_TEST_SUITE_P(
    EachMode, Win32WindowSearch,
    ::testing::Values(
        SearchCase{"stain_shape", 1, {{IdRgShape, "Sphere"}}, L" ", PneumoniaCauses, L"Staphylococcus aureus"},
        SearchCase{"stain_shape_common_before_uncommon", 1, {{IdRgStain, "Gram-negative"}}, L" ", PneumoniaCauses,
                   L"Haemophilus influenzae, Pseudomonas aeruginosa"},
        SearchCase{"stain_shape_none", 1, {}, L" ", PneumoniaCauses, L"???"},
        SearchCase{"stain_shape_growth", 2, {{IdRgStain, "Gram-negative"}, {IdRgGrowth, "Aerobical"}}, L" ",
                   PneumoniaCauses, L"Pseudomonas aeruginosa"},
        // The hidden stain group (Gram-positive) plays no part.
        SearchCase{"wall_shape", 3, {{IdRgWall, "Contains mycolic acid"}}, L" ", PneumoniaCauses,
                   L"Mycobacterium tuberculosis"},
        SearchCase{"wall_shape_growth", 4, {{IdRgShape, "Chain"}, {IdRgGrowth, "Facultative anaerobe"}}, L" ",
                   PneumoniaCauses, L"S. pneumoniae"},
        SearchCase{"condition_chosen", 1, {{IdRgStain, "Gram-negative"}}, L"Ventilated", VentilatedCauses,
                   L"Haemophilus influenzae, Pseudomonas aeruginosa"}),
    [](const auto& info) { return std::string(info.param.label); });

class Win32WindowMode : public Win32Window, public ::testing::WithParamInterface<int> {};

TEST_P(Win32WindowMode, ShowsItsGroupsAndCheckMark)
{
    const Folder folder;
    open(folder.path());
    const int mode = GetParam();
    // The expected groups come from visibleGroups, so this test checks that the window obeys that
    // function, not that its table is right.
    const GroupVisibility expected = visibleGroups(mode);
    // Choosing the mode that is already set changes nothing.
    for (int again = 0; again < 2; ++again) {
        command(IdOptionsId1 + mode - 1);
        EXPECT_EQ(window_->logic().mode(), mode);
        // All four items are looked at, so a check mark left behind on the previous mode fails
        // too.
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(checked(IdOptionsId1 + n - 1), n == mode) << "item " << n;
        for (auto [group, visible] : {std::pair{IdRgStain, expected.stain}, std::pair{IdRgWall, expected.wall},
                                      std::pair{IdRgShape, expected.shape}, std::pair{IdRgGrowth, expected.growth}}) {
            EXPECT_EQ(shows(group), visible) << "group " << group;
            // A group's items have the IDs right after the group's own. The loop ends at the first
            // ID without a control, so there must be an unused ID after each group's last item;
            // otherwise it would run on into other controls.
            for (int item = group + 1; control(item) != nullptr; ++item)
                EXPECT_EQ(shows(item), visible) << "item " << item;
        }
    }
    // The cell-wall group shows in the stain group's place.
    EXPECT_EQ(placeOf(IdRgWall).left, placeOf(IdRgStain).left);
    EXPECT_EQ(placeOf(IdRgWall).top, placeOf(IdRgStain).top);
}

INSTANTIATE_TEST_SUITE_P(OneToFour, Win32WindowMode, ::testing::Values(1, 2, 3, 4));

// Hiding a group must not reset it. Wall and growth are chosen in mode 4 and survive mode 1, which
// hides them; the stain chosen in mode 1 survives mode 4 in turn.
TEST_F(Win32Window, HiddenGroupsKeepTheirSelection)
{
    const Folder folder;
    open(folder.path());
    command(IdOptionsId4);
    choose(IdRgWall, "None");
    choose(IdRgGrowth, "Anaerobical");
    command(IdOptionsId1);
    choose(IdRgStain, "Acid-fast");
    command(IdOptionsId4);
    EXPECT_EQ(chosenCaption(IdRgWall), L"None");
    EXPECT_EQ(chosenCaption(IdRgGrowth), L"Anaerobical");
    command(IdOptionsId1);
    EXPECT_EQ(chosenCaption(IdRgStain), L"Acid-fast");
}

// Goes through four kinds of change: a feature, the mode, the condition and the scenario. They run
// one after another in the same window, so each starts from what the earlier ones left.
TEST_F(Win32Window, AChangeAfterASearchMarksTheAnswerStale)
{
    const Folder folder;
    open(folder.path());
    search();
    EXPECT_EQ(status(), L"");
    // Each lambda has a type of its own; the plus turns them into function pointers of one type,
    // which the braced list needs.
    for (auto change : {+[](Win32Window& t) { t.choose(IdRgShape, "Sphere"); },
                        +[](Win32Window& t) { t.command(IdOptionsId3); },
                        +[](Win32Window& t) { t.pick(IdCobActual2, L"Ventilated"); },
                        +[](Win32Window& t) { t.pick(IdCobSelection, L"Urogenital infections"); }}) {
        const std::wstring answer = causes();
        change(*this);
        EXPECT_EQ(status(), widen(StaleAnswerNote));
        EXPECT_EQ(causes(), answer) << "the texts stay until the next search";
        // Searching again clears the mark, so the next change is tested from a fresh answer. Only
        // the note's opening words are looked for, since the status bar may hold other text after
        // a search.
        search();
        EXPECT_EQ(status().find(L"Changed since"), std::wstring::npos);
    }
}

// --- the bundled files, every infection in every mode ---

TEST_F(Win32Window, AnswersAsTheSearchDoesOnTheBundledFiles)
{
    open(ReferenceDir);
    ASSERT_TRUE(boxes_.empty());
    TBacterias bacterias;
    TInfections infections;
    TSuppls suppls;
    // Reads the files a second time into tables of the test's own, so that the expected answers do
    // not rest on what the window loaded.
    ReadData(bacterias, infections, suppls, ReferenceDir);
    const WindowLogic& logic = window_->logic();
    int searches = 0;
    for (int scenario = 0; scenario < static_cast<int>(ScenarioCaptions.size()); ++scenario) {
        pick(IdCobSelection, scenario);
        for (int infection = 0; infection < static_cast<int>(entries(IdCobActual).size()); ++infection) {
            pick(IdCobActual, infection);
            // The position in the list is not the row in the table, as the list holds one
            // scenario's infections only. Should the message fail, its CB_ERR of -1 becomes a huge
            // number in the cast and the ASSERT below stops the test before it indexes the table.
            const auto row = static_cast<std::size_t>(SendMessageW(control(IdCobActual), CB_GETITEMDATA, infection, 0));
            ASSERT_LT(row, infections.size());
            EXPECT_EQ(entries(IdCobActual)[static_cast<std::size_t>(infection)], widen(infections[row].Name));
            for (int mode = 1; mode <= 4; ++mode) {
                command(IdOptionsId1 + mode - 1);
                search();
                ++searches;
                // Kept in a variable because Search gets only a view of the text, which must stay
                // alive during the call.
                const std::optional<std::string> condition = logic.chosenCondition();
                // The condition and the features come from the window's logic, while the tables
                // are the test's own. A difference thus points to the loaded data, the selected
                // row or the way the answer is shown.
                const SearchResult expected =
                    Search(&infections[row], condition ? std::optional<std::string_view>(*condition) : std::nullopt,
                           logic.selectedFeatures(), mode, bacterias, suppls);
                EXPECT_EQ(causes(), widenLines(expected.causes)) << infections[row].Name << " mode " << mode;
                EXPECT_EQ(cause(), widen(expected.cause)) << infections[row].Name << " mode " << mode;
            }
        }
    }
    // Keeps the test from passing on empty lists. Every infection takes four searches, so more
    // than 40 means at least 11 infections were tried.
    EXPECT_GT(searches, 40);
}

// --- menu, boxes and keys ---

TEST_F(Win32Window, MenuTree)
{
    const Folder folder;
    open(folder.path());
    // Positions count from 0 and include separators, which is why Exit is item 3 of the File menu.
    // The captions keep their "&" for the menu letter and the tab before the shortcut.
    const auto caption = [](HMENU menu, int position) {
        wchar_t text[128]{};
        GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
        return std::wstring(text);
    };
    HMENU bar = window_->menu();
    ASSERT_EQ(GetMenuItemCount(bar), 4);
    EXPECT_EQ(caption(bar, 0), L"&File");
    EXPECT_EQ(caption(bar, 1), L"&Options");
    EXPECT_EQ(caption(bar, 2), L"&View");
    EXPECT_EQ(caption(bar, 3), L"&Help");
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(caption(file, 0), L"&Copy case summary\tCtrl+Shift+C");
    EXPECT_EQ(caption(file, 1), L"&Print case summary\u2026\tCtrl+P");
    // The state is a set of flags, so the separator bit is masked out before comparing.
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(caption(file, 3), L"E&xit\tCtrl+Q");
    HMENU identification = GetSubMenu(GetSubMenu(bar, 1), 0);
    EXPECT_EQ(caption(GetSubMenu(bar, 1), 0), L"&Identification");
    EXPECT_EQ(caption(identification, 0), L"&Stain + shape");
    EXPECT_EQ(caption(identification, 1), L"Stain + shape + &growth");
    EXPECT_EQ(caption(identification, 2), L"&Cell wall + shape");
    EXPECT_EQ(caption(identification, 3), L"Cell &wall + shape + growth");
    EXPECT_EQ(caption(GetSubMenu(bar, 2), 0), L"&Candidates\tCtrl+K");
    EXPECT_EQ(caption(GetSubMenu(bar, 3), 0), L"&Using Velmoran\tF1");
    EXPECT_EQ(caption(GetSubMenu(bar, 3), 1), L"&About");
}

TEST_F(Win32Window, AboutBox)
{
    const Folder folder;
    open(folder.path());
    command(IdHelpAbout);
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].icon, BoxIcon::Information);
    EXPECT_EQ(boxes_[0].buttons, BoxButtons::Ok);
    EXPECT_EQ(boxes_[0].texts.title, "About \"Velmoran\"");
    // Only the beginning is fixed, up to "Version 1.0"; the rest of the text may change freely.
    EXPECT_EQ(boxes_[0].texts.text.rfind("Basic bacterial identification.\r\n\r\nVersion 1.0", 0), 0u);
}

// Sends real key combinations through the window's own handling of keys, not commands. GetFocus
// answers only for the calling thread, so this works because the window belongs to the test's
// thread.
TEST_F(Win32Window, KeyboardReachesListsAndSearches)
{
    const Folder folder;
    open(folder.path());
    SetForegroundWindow(main());
    // Alt and a label's letter takes the keyboard to the label's list.
    press(main(), 'S', true);
    EXPECT_EQ(GetFocus(), control(IdCobSelection));
    press(main(), 'A', true);
    EXPECT_EQ(GetFocus(), control(IdCobActual));
    press(main(), 'P', true);
    EXPECT_EQ(GetFocus(), control(IdCobActual2));
    press(main(), 'T', true);
    EXPECT_EQ(GetFocus(), control(IdRgStain + 1)) << "the checked stain item";
    // Enter runs Search.
    press(GetFocus(), VK_RETURN);
    EXPECT_EQ(cause(), L"???");
    // Ctrl+Q ends the program.
    const HWND window = main();
    press(GetFocus(), 'Q', Keys::Control);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Win32Window, ExitClosesTheWindow)
{
    const Folder folder;
    open(folder.path());
    // The handle is taken while the window still lives, as the last check asks about this very
    // handle.
    const HWND window = main();
    command(IdFileExit);
    EXPECT_FALSE(IsWindow(window));
}

// --- design ---

TEST_F(Win32Window, PlacesFollowTheDesignAtTheWindowsDensity)
{
    const Folder folder;
    open(folder.path());
    const unsigned dpi = window_->dpi();
    EXPECT_EQ(dpi, GetDpiForWindow(main()));
    const std::pair<int, DesignRect> places[] = {
        {IdStaticText1, design::StaticText1}, {IdMemo1, design::Memo1},       {IdLabel1, design::Label1},
        {IdLabel2, design::Label2},           {IdLabel3, design::Label3},     {IdRgStain, design::rgStain},
        {IdRgShape, design::rgShape},         {IdRgGrowth, design::rgGrowth}, {IdLabel4, design::Label4},
        {IdLabel5, design::Label5},           {IdEdCause, design::edCause},   {IdBtSearch, design::btSearch},
        {IdEdCauses, design::edCauses},       {IdCobSelection, design::cobSelection},
        {IdCobActual, design::cobActual},     {IdCobActual2, design::cobActual2}};
    // Position and size are compared separately, so a control that is only shifted fails on its
    // place and not on its size as well.
    for (const auto& [id, rect] : places) {
        const RECT expected = scaledRect(rect, dpi);
        const RECT actual = placeOf(id);
        EXPECT_EQ(actual.left, expected.left) << id;
        EXPECT_EQ(actual.top, expected.top) << id;
        EXPECT_EQ(actual.right - actual.left, expected.right - expected.left) << id;
        EXPECT_EQ(actual.bottom - actual.top, expected.bottom - expected.top) << id;
    }
    // The cell-wall group moved to the stain group's left edge at start-up.
    EXPECT_EQ(placeOf(IdRgWall).left, scaled(design::rgStain.left, dpi));
    // The status bar lies inside the client area, so its height is taken off before comparing with
    // the design. Its rectangle is in screen coordinates, which does not matter here because only
    // the difference of top and bottom is used.
    RECT client{};
    GetClientRect(main(), &client);
    RECT bar{};
    GetWindowRect(control(IdStatusBar), &bar);
    EXPECT_EQ(client.right, scaled(design::ClientWidth, dpi));
    EXPECT_EQ(client.bottom - (bar.bottom - bar.top), scaled(design::ClientHeight, dpi));
    // No maximise button: the design has a fixed size.
    EXPECT_EQ(GetWindowLongPtrW(main(), GWL_STYLE) & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0);
}

TEST_F(Win32Window, TabOrderAndLabelsBeforeTheirControls)
{
    const Folder folder;
    open(folder.path());
    // Tab stops: the stain and shape groups (their checked items) and
    // Search; the lists and fields are reached by their Alt letters.
    HWND first = GetNextDlgTabItem(main(), nullptr, FALSE);
    // GetNextDlgTabItem goes round in a circle, so coming back to the first stop ends the walk.
    // The limit of 10 ends it too if the first stop never returns, and the comparison below then
    // fails instead of the test hanging.
    std::vector<HWND> stops{first};
    for (HWND next = GetNextDlgTabItem(main(), first, FALSE); next != first && stops.size() < 10;
         next = GetNextDlgTabItem(main(), next, FALSE))
        stops.push_back(next);
    EXPECT_EQ(stops, (std::vector<HWND>{control(IdRgStain + 1), control(IdRgShape + 1), control(IdBtSearch)}));

    // Screen readers name a list or field after the label right before it.
    const std::pair<int, const wchar_t*> named[] = {{IdCobSelection, L"&Scenario selection"},
                                                    {IdCobActual, L"&Actual scenario"},
                                                    {IdCobActual2, L"&Patient condition"},
                                                    {IdEdCauses, L"Possible &causes"},
                                                    {IdEdCause, L"&Most likely cause"}};
    // GW_HWNDPREV gives the sibling just before in the window order, so inserting a control
    // between a label and its list breaks this. The "&" in these labels also sets the Alt letters
    // that KeyboardReachesListsAndSearches presses.
    for (const auto& [id, label] : named)
        EXPECT_EQ(textOf(GetWindow(control(id), GW_HWNDPREV)), label) << id;
}

}  // namespace

int main(int argc, char** argv)
{
    // The classes must be registered before a test opens a window; ICC_BAR_CLASSES is the set that
    // includes the status bar.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
