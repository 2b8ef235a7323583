/*
 * Checks what the window decides and says without opening one: loading the reference files,
 * choosing from the lists, searching, noticing a stale answer, and the texts of notices, boxes and
 * guide. Most tests write small or deliberately broken files into a temporary folder and drive one
 * WindowLogic through them. Loading comes first, then the infection list, then the condition list,
 * since each step reads what the one before it left. A failed load throws, yet its problem and the
 * part already loaded stay in the object, and the notices are built from them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "data/read_data.h"
#include "support/file_lines.h"
#include "window/guide.h"
#include "window/window_logic.h"

using namespace velmoran;

namespace {

// The second value says that there is a menu entry to start from, which the advice then mentions
// first. The test without files also builds a StartAdvice without it and expects the folder alone.
const StartAdvice Advice{"/usr/share/velmoran", true};

// Three bacteria; in "Respiratory infections" a nameless row, Pneumonia
// (plain, "Elderly" and "Uncommon" causes) and Sinusitis (no labels); one
// urogenital infection.
const char* const Bacteria =
    "Escherichia coli                             G-   Rod       FAN\n"
    "Staphylococcus aureus                        G+   Clump     FAN\n"
    "Legionella pneumophila                       G-   Rod       AER\n";
// The n-th code belongs to the n-th line of bacteria.txt: "x" is a common cause, and a digit is
// the number of a label in suppl.txt. Pneumonia's "x 1 2" makes the first bacterium common, the
// second a cause for "Elderly" and the third "Uncommon".
const char* const Infections =
    "1\n"
    "1  Pneumonia                               x 1 2 - - - - - - - - - - - - - - - - - - - -\n"
    "1  Sinusitis                               - x - - - - - - - - - - - - - - - - - - - - -\n"
    "3  Cystitis                                x - - - - - - - - - - - - - - - - - - - - - -\n";
// Labels are numbered by their line from 1, so swapping these two would swap the meaning of the
// digits in Infections.
const char* const Suppl =
    "Elderly                                                          ---\n"
    "Uncommon                                                         ---\n";

class WindowLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so tests of this fixture do not find each other's
        // files, which matters when they run side by side.
        folder_ = std::filesystem::temp_directory_path()
            / ("velmoran-window-logic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void write(const char* name, const std::string& text) const
    {
        // Binary mode keeps the bytes as given, with no change of line ends; the broken files
        // depend on exact bytes and columns. The unnamed stream closes at the end of the
        // statement, so the file is complete before anything loads it.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }
    void writeAll() const
    {
        write("bacteria.txt", Bacteria);
        write("infections.txt", Infections);
        write("suppl.txt", Suppl);
    }
    // Start-up as the window runs it: load, then the two lists.
    void startUp()
    {
        // The order matters: the infection list is filled from the loaded tables, and the
        // conditions depend on the infection chosen from that list.
        logic_.load(folder_);
        logic_.fillInfections();
        logic_.fillConditions();
    }
    // Runs a load that must throw and hands back the problem that the object kept.
    LoadProblem failedLoad()
    {
        EXPECT_THROW(logic_.load(folder_), LoadError);
        EXPECT_TRUE(logic_.loadProblem().has_value());
        // The fallback lets a test report its failed expectations instead of reading an empty
        // optional.
        return logic_.loadProblem().value_or(LoadProblem{LoadError(""), {}, false});
    }

    std::filesystem::path folder_;
    WindowLogic logic_;
};

}  // namespace

TEST(ModeView, EachModeShowsItsGroupsAndChecksOnlyItsItem)
{
    struct Case {
        int mode;
        GroupVisibility groups;
    };
    const Case cases[] = {{1, {true, false, true, false}},
                          {2, {true, false, true, true}},
                          {3, {false, true, true, false}},
                          {4, {false, true, true, true}}};
    for (const Case& c : cases) {
        EXPECT_EQ(visibleGroups(c.mode), c.groups) << "mode " << c.mode;
        // Menu items count from 1 and the marks from 0, hence item - 1. Going through all four
        // items proves that the other three are unchecked, not just that the right one is checked.
        for (int item = 1; item <= 4; ++item)
            EXPECT_EQ(modeCheckMarks(c.mode)[static_cast<std::size_t>(item - 1)], item == c.mode);
    }
}

TEST_F(WindowLogicTest, StartUpChoosesTheFirstNamedInfectionAndItsConditions)
{
    writeAll();
    startUp();
    EXPECT_EQ(logic_.mode(), StainShape);
    ASSERT_EQ(logic_.infectionEntries().size(), 2u) << "the nameless row makes no entry";
    // Positions in the list and in the table differ by the nameless row: entry 0 is
    // infections()[1], entry 1 is infections()[2]. Code that mixes the two up picks the
    // neighbouring infection.
    EXPECT_EQ(logic_.chosenInfection(), &logic_.infections()[1]);
    EXPECT_TRUE(logic_.conditionsVisible());
    // The blank entry stands for no condition. "Uncommon" is missing although Pneumonia uses it,
    // because it tells how frequent a cause is and is no condition of a patient.
    EXPECT_EQ(logic_.conditionEntries(), (std::vector<std::string>{" ", "Elderly"}));
    EXPECT_EQ(logic_.chosenCondition(), " ");
    EXPECT_EQ(logic_.selectedFeatures().growth, "Facultative anaerobe");
    EXPECT_FALSE(logic_.loadProblem());
}

TEST_F(WindowLogicTest, AHiddenConditionListKeepsItsEntriesAndCountsAsNone)
{
    writeAll();
    startUp();
    logic_.pickCondition(1);
    logic_.pickInfection(1);  // Sinusitis has no labels
    EXPECT_FALSE(logic_.conditionsVisible());
    EXPECT_EQ(logic_.conditionIndex(), 1) << "hiding keeps the choice";
    // The index stays at 1 but the chosen condition reads as none, so a caller has to ask
    // chosenCondition() and not work it out from conditionIndex().
    EXPECT_EQ(logic_.chosenCondition(), std::nullopt);
    // Scenarios are picked by position from 0, while the file numbers them from 1: position 2 is
    // the scenario of the line starting with "3", which holds Cystitis.
    logic_.pickScenario(2);
    EXPECT_EQ(logic_.chosenInfection(), &logic_.infections()[3]);
}

TEST_F(WindowLogicTest, SelectingAnInfectionWithoutAPickLeavesTheConditionList)
{
    writeAll();
    startUp();
    logic_.pickCondition(1);
    // Unlike pickInfection, selectInfection moves the choice alone and does not bring the
    // condition list up to date. "Elderly" therefore still counts, although Sinusitis has no
    // labels.
    logic_.selectInfection(1);  // Sinusitis, which has no labels
    EXPECT_EQ(logic_.chosenInfection(), &logic_.infections()[2]);
    EXPECT_TRUE(logic_.conditionsVisible());
    EXPECT_EQ(logic_.chosenCondition(), "Elderly");
    // The list has two entries, 0 and 1, so position 2 is ignored and the former choice stays.
    logic_.selectInfection(2);  // past the list
    EXPECT_EQ(logic_.infectionIndex(), 1);
}

TEST_F(WindowLogicTest, SearchAnswersTheChosenRowConditionAndFeatures)
{
    writeAll();
    startUp();
    // With no condition chosen, the bacterium labelled "Elderly" is listed as uncommon beside the
    // one labelled "Uncommon". Legionella comes before Staphylococcus here although bacteria.txt
    // has them the other way round.
    EXPECT_EQ(logic_.search().causes,
              "Common: Escherichia coli\r\nUncommon: Legionella pneumophila, Staphylococcus aureus");
    // Choosing "Elderly" lifts the second bacterium into the common causes; the one labelled
    // "Uncommon" stays where it was.
    logic_.pickCondition(1);
    const SearchResult elderly = logic_.search();
    EXPECT_EQ(elderly.causes, "Common: Escherichia coli, Staphylococcus aureus\r\nUncommon: Legionella pneumophila");
    EXPECT_EQ(elderly.cause, "???") << "Gram-positive Rod is the initial choice";
    // Both G- rods now fit, since the mode at start compares stain and shape and leaves growth
    // out.
    logic_.selectFeature(Feature::Stain, 1);
    EXPECT_EQ(logic_.search().cause, "Escherichia coli, Legionella pneumophila");
    // Growth has no effect until the mode includes it, so both calls are needed. Together they
    // leave the one G- rod marked AER and drop the one marked FAN.
    logic_.selectFeature(Feature::Growth, 0);
    logic_.chooseMode(StainShapeGrowth);
    EXPECT_EQ(logic_.search().cause, "Legionella pneumophila");
}

TEST_F(WindowLogicTest, AnAnswerIsStaleOnceAnInputItReadChangesAndFreshAfterTheNextSearch)
{
    writeAll();
    startUp();
    EXPECT_FALSE(logic_.answerIsStale()) << "no answer yet";
    // The changes pile up on one object, so their order counts. The condition has to change while
    // Pneumonia is still chosen, because Sinusitis hides that list and the change would then not
    // make the answer stale.
    const std::function<void(WindowLogic&)> changes[] = {
        [](WindowLogic& l) { l.pickCondition(1); },
        [](WindowLogic& l) { l.pickInfection(1); },
        [](WindowLogic& l) { l.selectFeature(Feature::Shape, 1); },
        [](WindowLogic& l) { l.chooseMode(WallShape); },
        [](WindowLogic& l) { l.pickScenario(2); },
    };
    for (const auto& change : changes) {
        logic_.search();
        EXPECT_FALSE(logic_.answerIsStale());
        change(logic_);
        EXPECT_TRUE(logic_.answerIsStale());
    }
    logic_.search();
    // The index really moves from 1 to 0 here, but Cystitis has no labels, so the search would not
    // read it.
    logic_.pickCondition(0);
    EXPECT_FALSE(logic_.answerIsStale()) << "a hidden list's choice is not read";
    // The mode is WallShape by now, so the wall is an input that the search reads. Going to 2 and
    // back to 0 shows that staleness comes from comparing the inputs with the answered ones, not
    // from a flag set on each change.
    logic_.selectFeature(Feature::Wall, 2);
    logic_.selectFeature(Feature::Wall, 0);
    EXPECT_FALSE(logic_.answerIsStale()) << "back to the choices that were answered";
}

TEST_F(WindowLogicTest, EachFailedLoadSaysWhatIsMissingAndWhere)
{
    struct Case {
        const char* missing;  // nullptr: all present
        const char* infections;
        const char* expected;
        // 0 means that the problem concerns the whole file and no single line, as when it is
        // missing.
        int line;
    };
    // The files are read in the order bacteria, infections, suppl, and the first failure ends the
    // load. Without bacteria.txt the notice must therefore also report infections.txt as not read,
    // although it lies in the folder.
    const Case cases[] = {
        {"bacteria.txt", Infections, "bacteria.txt was not read (File not found), nor were infections.txt", 0},
        {"infections.txt", Infections, "infections.txt was not read (File not found), nor was suppl.txt", 0},
        {"suppl.txt", Infections, "suppl.txt was not read (File not found): conditions and name substitutions", 0},
        {nullptr, "1  Pneumonia\nX  Bad\n", "infections.txt was read only up to line 2, which is wrong", 2},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty folder, so a file removed or spoiled for the case before
        // cannot affect this one.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        write("bacteria.txt", Bacteria);
        write("infections.txt", c.infections);
        write("suppl.txt", Suppl);
        if (c.missing)
            std::filesystem::remove(folder_ / c.missing);
        const LoadProblem problem = failedLoad();
        EXPECT_FALSE(problem.noFilesAtAll);
        EXPECT_EQ(problem.error.line(), c.line);
        const std::string notice = loadNotice(problem, Advice);
        EXPECT_EQ(notice.rfind(c.expected, 0), 0u) << notice;
        EXPECT_NE(notice.find("File: " + (folder_ / (c.missing ? c.missing : "infections.txt")).string()),
                  std::string::npos)
            << notice;
        // Advice on where to start the program helps when a file is missing. For a wrong line the
        // file was found, so the notice must leave the advice out.
        EXPECT_EQ(notice.find("/usr/share/velmoran") != std::string::npos, c.missing != nullptr) << notice;
        // Where infections were loaded, the empty lists fill on choosing a scenario.
        const bool infectionsLoaded = !c.missing || std::string(c.missing) == "suppl.txt";
        EXPECT_EQ(notice.find("The infection and condition lists stay empty until you choose a scenario in "
                              "Scenario selection, which fills them with what was loaded.")
                      != std::string::npos,
                  infectionsLoaded)
            << notice;
        // A failed load must not change the mode: an answer from partly loaded tables is still
        // narrowed by stain and shape.
        EXPECT_EQ(logic_.mode(), StainShape) << "the search stays filtered";
    }
}

TEST_F(WindowLogicTest, WithNoFilesTheNoticeSaysWhereItLookedAndHowToStart)
{
    const LoadProblem problem = failedLoad();
    // An empty folder is told apart from one that lacks a single file, because here the likely
    // remedy is another start folder and not a repaired file.
    EXPECT_TRUE(problem.noFilesAtAll);
    const std::string notice = loadNotice(problem, Advice);
    EXPECT_NE(notice.find("are not in " + folder_.string() + "."), std::string::npos) << notice;
    EXPECT_NE(notice.find("Start it from its menu entry, or in /usr/share/velmoran for the bundled files"),
              std::string::npos)
        << notice;
    const std::string withoutMenu = loadNotice(problem, StartAdvice{"C:\\Velmoran"});
    EXPECT_NE(withoutMenu.find("Start it in C:\\Velmoran for the bundled files"), std::string::npos) << withoutMenu;
}

// --- the checks after loading ---

namespace {

// Reads the whole file byte for byte, so a change made to the text is the only difference from the
// bundled one.
std::string bundled(const char* name)
{
    std::ifstream in(std::filesystem::path(VELMORAN_REFERENCE_DIR) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct BrokenFile {
    const char* label;
    const char* file;
    // Gets the bundled text and returns the broken one; the first two entries ignore their input.
    // The binary entry passes its length explicitly because it contains NUL bytes, at which a
    // plain literal would end. Seven bytes come before the first of them, hence column 8 in its
    // notice.
    std::function<std::string(const std::string&)> broken;  // from the bundled file
    // The leading line break ties the match to the start of a line. Columns count from 1: the tab
    // put at line[8] is reported at column 9. Trailing blanks do not count, so the line cut to 30
    // characters is said to end at column 22.
    const char* place;  // the first problem the notice quotes
};

// The ways a reference file arrives broken in practice: each loads without
// an error box, and each changes answers.
const BrokenFile BrokenFiles[] = {
    {"binary junk", "bacteria.txt",
     [](const std::string&) { return std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\n", 21); },
     "\nbacteria.txt:1:8: the file holds binary data, not text (a NUL byte, 0x00, here)\n"},
    {"empty", "bacteria.txt", [](const std::string&) { return std::string(); },
     "\nbacteria.txt: the file holds no bacteria\n"},
    {"truncated Listeria line", "bacteria.txt",
     [](const std::string& text) { return velmoran::testing::withLine(text, 8, [](std::string& line) { line.resize(30); }); },
     "\nbacteria.txt:8:23: the line ends at column 22, before the stain code (columns 46-47)\n"},
    {"tab", "infections.txt",
     [](const std::string& text) { return velmoran::testing::withLine(text, 5, [](std::string& line) { line[8] = '\t'; }); },
     "\ninfections.txt:5:9: tab character\n"},
    {"shifted codes", "infections.txt",
     [](const std::string& text) { return velmoran::testing::withLine(text, 12, [](std::string& line) { line.insert(3, " "); }); },
     "\ninfections.txt:12:45: the line is shifted by 1 column to the right\n"},
};

}  // namespace

TEST_F(WindowLogicTest, EachBrokenFileLeavesANoticeNamingFileAndLine)
{
    for (const BrokenFile& c : BrokenFiles) {
        // All three files are written afresh in each round, or the file broken in the round before
        // would add its problems to this one.
        for (const char* name : {"bacteria.txt", "infections.txt", "suppl.txt"})
            write(name, bundled(name));
        write(c.file, c.broken(bundled(c.file)));
        startUp();
        EXPECT_FALSE(logic_.loadProblem()) << c.label << ": no error box";
        const std::string notice = referenceNotice(logic_, Advice);
        // The number in front is left out of the search, as one break can cause many problems and
        // their count depends on the bundled files.
        EXPECT_NE(notice.find(" in the reference files change"), std::string::npos) << c.label << "\n" << notice;
        EXPECT_NE(notice.find(c.place), std::string::npos) << c.label << "\n" << notice;
        EXPECT_TRUE(notice.ends_with("\nRun velmoran-check " + folder_.string() + " for the full list."))
            << c.label << "\n" << notice;
    }
}

// A window that shows first checks later: the tables are there at once, the
// problems once it asks, and a new load forgets them until it asks again.
TEST_F(WindowLogicTest, ChecksLaterWaitForTheWindowsCall)
{
    const BrokenFile& broken = BrokenFiles[0];
    for (const char* name : {"bacteria.txt", "infections.txt", "suppl.txt"})
        write(name, bundled(name));
    write(broken.file, broken.broken(bundled(broken.file)));
    logic_.load(folder_, WindowLogic::Checks::Later);
    EXPECT_FALSE(logic_.infections().empty());
    EXPECT_FALSE(logic_.loadedFilesChecked());
    // An empty notice here means not checked yet, not free of problems. Only loadedFilesChecked()
    // tells the two apart.
    EXPECT_EQ(referenceNotice(logic_, Advice), "");

    logic_.checkLoadedFiles();
    EXPECT_TRUE(logic_.loadedFilesChecked());
    const auto problems = logic_.answerProblems().size();
    EXPECT_GT(problems, 0u) << broken.label;
    // A second call must not add the same problems again, so the count has to stay what it was.
    logic_.checkLoadedFiles();
    EXPECT_EQ(logic_.answerProblems().size(), problems);

    // The files on disk are still the broken ones, so the empty list below shows that the load
    // cleared the old findings and not that the files were mended.
    logic_.load(folder_, WindowLogic::Checks::Later);
    EXPECT_FALSE(logic_.loadedFilesChecked());
    EXPECT_TRUE(logic_.answerProblems().empty());
}

// The checks look at the very bytes the tables were read from: a file
// changed on disk between the load and the checks changes no notice about
// the answers the window gives from the tables.
TEST_F(WindowLogicTest, TheChecksReadWhatTheLoadRead)
{
    for (const char* name : {"bacteria.txt", "infections.txt", "suppl.txt"})
        write(name, bundled(name));
    logic_.load(folder_, WindowLogic::Checks::Later);
    const BrokenFile& broken = BrokenFiles[0];
    // The file is broken only after the load. Checks that read the disk again would find the
    // binary data, while checks on the bytes kept by the load find the bundled text and report
    // nothing.
    write(broken.file, broken.broken(bundled(broken.file)));
    logic_.checkLoadedFiles();
    EXPECT_TRUE(logic_.answerProblems().empty()) << answerProblemsNotice(logic_.answerProblems(), folder_);
}

TEST_F(WindowLogicTest, TheBundledFilesLeaveNoNotice)
{
    for (const char* name : {"bacteria.txt", "infections.txt", "suppl.txt"})
        write(name, bundled(name));
    startUp();
    // On failure the message prints the problems themselves, so someone who edits a bundled file
    // sees which line to look at.
    EXPECT_TRUE(logic_.answerProblems().empty()) << answerProblemsNotice(logic_.answerProblems(), folder_);
    EXPECT_EQ(referenceNotice(logic_, Advice), "");
}

TEST_F(WindowLogicTest, TheNoticeCountsEveryProblemAndQuotesTheFirstThree)
{
    write("bacteria.txt", Bacteria);
    write("suppl.txt", Suppl);
    // Two causes beyond the three bacteria on every line: one root cause;
    // then a stray "o" twice and a blank code.
    write("infections.txt",
          "1  Pneumonia                               x 1 2 - x - - - - - - - - - - - - - - - - - -\n"
          "1  Sinusitis                               - x - - x - - - - - - - - - - - - - - - - - -\n"
          "3  Cystitis                                o - - - - - - - - - - - - - - - - - - - - - -\n"
          "3  Urethritis                              o   x - - - - - - - - - - - - - - - - - - - -\n");
    startUp();
    const std::string notice = referenceNotice(logic_, Advice);
    // Code n stands at column 44 + 2 * (n - 1), so code 5 is at column 52 and code 2 at 46. The
    // five problems are two causes beyond the table, two stray "o" and one blank. Like ones share
    // a quote, so three quotes cover all five and no "..." follows.
    EXPECT_EQ(notice,
              "5 problems in the reference files change answers:\n"
              "infections.txt:1:52: the code at column 52 makes bacterium 5 a cause, but bacteria.txt has only 3 "
              "bacteria (1 more like this, on line 2)\n"
              "infections.txt:3:44: code 1 of \"Cystitis\" is \"o\"; this file marks common causes with \"x\", so "
              "\"o\" is probably a typo for \"-\" or \"x\" (1 more like this, on line 4)\n"
              "infections.txt:4:46: code 2 of \"Urethritis\" is a blank; this file marks common causes with \"x\", so "
              "the blank is probably a typo for \"-\" or \"x\"\n"
              "Run velmoran-check " + folder_.string() + " for the full list.");

    // These five are not merged into one quote, so the first three are listed and "..." stands for
    // the other two. The folder's name contains a space and is therefore put in quotation marks,
    // so that the command can be copied as it is.
    const std::vector<check::Diagnostic> many(5, check::Diagnostic{"suppl.txt", 1, 1, check::Severity::Error, "m", "k", ""});
    EXPECT_EQ(answerProblemsNotice(many, "C:\\My files"),
              "5 problems in the reference files change answers:\nsuppl.txt:1:1: m\nsuppl.txt:1:1: m\nsuppl.txt:1:1: m"
              "\n...\nRun velmoran-check \"C:\\My files\" for the full list.");
    EXPECT_EQ(answerProblemsNotice({}, "/d"), "");
}

TEST_F(WindowLogicTest, AfterAFailedLoadOnlyWhatWasLoadedCounts)
{
    write("bacteria.txt", Bacteria);
    // Line 2 stops the load; the stray "o" on line 1 was loaded, the one on
    // line 3 was not.
    write("infections.txt",
          "1  Pneumonia                               x o - - - - - - - - - - - - - - - - - - - - -\n"
          "X  Bad                                     x - - - - - - - - - - - - - - - - - - - - - -\n"
          "3  Cystitis                                x x o - - - - - - - - - - - - - - - - - - - - -\n");
    write("suppl.txt", Suppl);
    const LoadProblem problem = failedLoad();
    ASSERT_EQ(logic_.answerProblems().size(), 1u);
    EXPECT_EQ(logic_.answerProblems()[0].line, 1);
    const std::string notice = referenceNotice(logic_, Advice);
    // Both notices are shown together: the load notice, a blank line, then the problems. With a
    // single problem the wording turns to the singular, "1 problem" and "changes".
    EXPECT_EQ(notice.rfind(loadNotice(problem, Advice) + "\n\n1 problem in the reference files changes answers:\n"
                                                         "infections.txt:1:46: code 2",
                           0),
              0u)
        << notice;

    // Nothing at all: the load notice alone.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    failedLoad();
    EXPECT_TRUE(logic_.answerProblems().empty());
}

TEST(BoxTexts, TheErrorBoxKeepsItsTextsAndAddsPlaceAndAdvice)
{
    // An ordinary exception knows no file or line, so the informative text stays empty and the
    // start advice is not used.
    const BoxTexts plain = errorBoxTexts(std::runtime_error("Access violation"), "velmoran", Advice);
    EXPECT_EQ(plain.title, "velmoran");
    EXPECT_EQ(plain.text,
              "Access violation.\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.");
    EXPECT_EQ(plain.informativeText, "");

    const BoxTexts badLine = errorBoxTexts(LoadError("\"X\" is an invalid integer", "/d/infections.txt", 4), "v", Advice);
    EXPECT_EQ(badLine.text.substr(0, 28), "\"X\" is an invalid integer.\n\n");
    // The file was found and one line in it is wrong, so the place is enough and no advice on the
    // start folder follows.
    EXPECT_EQ(badLine.informativeText, "File: /d/infections.txt\nLine: 4");

    const BoxTexts missing =
        errorBoxTexts(LoadError("File not found", "/d/bacteria.txt", 0, ReadFailure::NotFound), "v", Advice);
    EXPECT_EQ(missing.text.substr(0, 17), "File not found.\n\n");
    // The line number 0 leaves out the "Line:" entry, and the reason NotFound brings in the advice
    // on the start folder.
    EXPECT_EQ(missing.informativeText.rfind("File: /d/bacteria.txt\n\nVelmoran reads its reference files from "
                                            "the folder it is started in.",
                                            0),
              0u)
        << missing.informativeText;
}

TEST(BoxTexts, TheAboutBoxNamesProgramAndVersion)
{
    const BoxTexts about = aboutBoxTexts();
    EXPECT_EQ(about.title, "About \"Velmoran\"");
    EXPECT_EQ(about.text.substr(0, 35), "Basic bacterial identification.\r\n\r\n");
    EXPECT_NE(about.text.find("1.0"), std::string::npos);
}

// The guide tells a new user how much the bundled files hold; a bacterium or
// an infection added to them must not leave it behind.
TEST(Guide, CountsTheBundledBacteriaAndInfections)
{
    TBacterias bacterias;
    TInfections infections;
    TSuppls suppls;
    ReadData(bacterias, infections, suppls, VELMORAN_REFERENCE_DIR);
    // The sentence is built from the tables as read now, so a bacterium added to the bundled files
    // fails this test until the guide's text gives the new number.
    const std::string counts = "The bundled files hold " + std::to_string(bacterias.size()) + " bacteria and "
                             + std::to_string(infections.size()) + " infections.";
    EXPECT_NE(guidePlainText().find(counts), std::string::npos) << counts;
}

TEST(Guide, RichAndPlainTextSayTheSameWithoutMarkup)
{
    const std::string html = guideHtml();
    const std::string plain = guidePlainText();
    for (const char* part : {"Stain + shape + growth", "Patient condition", "\"???\"", "bacteria.txt", "your own",
                             "It does not replace a microbiology laboratory."}) {
        EXPECT_NE(html.find(part), std::string::npos) << part;
        EXPECT_NE(plain.find(part), std::string::npos) << part;
    }
    EXPECT_NE(html.find("<ol>\n<li>Choose the clinical scenario in <b>Scenario selection</b>"), std::string::npos);
    EXPECT_NE(html.find("<b>Options &gt; Identification</b>"), std::string::npos) << "escaped";
    // Neither the source's marks for bold nor any HTML tag may remain in the plain text, which is
    // shown just as it is.
    EXPECT_EQ(plain.find("**"), std::string::npos);
    EXPECT_EQ(plain.find('<'), std::string::npos);
    EXPECT_NE(plain.find("1. Choose the clinical scenario in Scenario selection (Alt+S)"), std::string::npos);
    EXPECT_NE(plain.find("(Alt+A).\n2. Where"), std::string::npos) << "list items on consecutive lines";
    // A list set apart from the text before it needs an empty line, while the items within one
    // list follow each other directly, as the line above checks.
    EXPECT_NE(plain.find("\n\n- Stain + shape (the mode at start)"), std::string::npos);
}
