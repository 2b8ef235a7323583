// velmoran-check on tests.txt: a wrong line, a line short of results among
// them, is an error at its column and is the line the window leaves out;
// results beyond the last bacterium are a warning, and a folder without
// tests.txt checks as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_lines.h"
#include "checks/check_tests.h"
#include "data/lab_tests.h"

using namespace velmoran::check;
using velmoran::testing::bacteriaLine;
using velmoran::testing::padded;

namespace {

// Builds one line in the fixed layout of tests.txt: the name field takes columns 1-42, then a
// blank and a code follow for each result. Bacterium n therefore sits in column 42 + 2n, so the
// third result is in column 48. The column numbers expected below all rest on this.
std::string testLine(std::string_view name, std::string_view results)
{
    std::string line = padded(name, 42);
    // An empty results string would leave just the padded name; "--" ends the line at column 46.
    for (const char result : results) {
        line += ' ';
        line += result;
    }
    return line;
}

// The order of the names sets the bacterium numbers in the messages, 1 to 3. A change to their
// count shifts what counts as short or surplus, and the literal 3 given to parseLabTests below has
// to follow it.
ReferenceFiles threeBacteria()
{
    std::string bacteria;
    for (const char* name : {"Escherichia coli", "Klebsiella pneumoniae", "Salmonella enterica"})
        bacteria += bacteriaLine(name, "G-", "Rod", "FAN") + "\n";
    // The two other files carry no bytes but a reading error, so the tests.txt check has to manage
    // with bacteria.txt alone.
    return {{"bacteria.txt", bacteria, {}}, {"infections.txt", std::nullopt, "File not found"},
            {"suppl.txt", std::nullopt, "File not found"}};
}

// Turns diagnostics into their printed form in the order received, so the comparisons cover place,
// severity, wording and order at once, and a mismatch prints as readable text.
std::vector<std::string> listed(const std::vector<Diagnostic>& diagnostics)
{
    std::vector<std::string> lines;
    for (const Diagnostic& diagnostic : diagnostics)
        lines.push_back(formatDiagnostic(diagnostic));
    return lines;
}

}  // namespace

TEST(CheckTestsFile, EachProblemWithItsLineColumnAndWhatTheWindowDoes)
{
    // The position of a piece here is its line number in the messages. Where a line is too short
    // the column is the first one past its end: "--" ends at 46, so the error is at 47, while the
    // missing result belongs in 48. A surplus fourth result is reported where it stands, 42 + 2 *
    // 4 = 50.
    const std::string bytes = testLine("Lactose fermentation", "++-") + "\n"  // fine
                            + testLine("Indole", "+-x") + "\n"                // no result code
                            + testLine("H2S production", "--") + "\n"         // one result short
                            + testLine("Motility", "+-+-") + "\n"             // one result too many
                            + testLine("Lactose fermentation", "+--") + "\n"  // the name again
                            + "  " + testLine("Urease", "???") + "\n";        // indented, nothing known
    const std::vector<std::string> lines = listed(checkTestsFile({"ref/tests.txt", bytes, {}}, threeBacteria()));
    const std::vector<std::string> expected = {
        "ref/tests.txt:2:48: error: \"x\" in column 48 (bacterium 3) is no result code: write +, -, v, ? or a "
        "digit 1-9; the window leaves this test out and shows a notice",
        "ref/tests.txt:3:47: error: the line ends at column 46, so bacterium 3 (column 48) has no result: write a "
        "result for every bacterium, \"?\" where it is not known; the window leaves this test out and shows a "
        "notice",
        "ref/tests.txt:4:50: warning: results beyond bacterium 3, but bacteria.txt has only 3 bacteria: the window "
        "does not read them; remove them or add the bacteria to bacteria.txt",
        "ref/tests.txt:5:1: warning: test \"Lactose fermentation\" is also on line 1: the window offers both and the "
        "two cannot be told apart; keep one line",
    };
    ASSERT_GE(lines.size(), expected.size() + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), expected);
    // The 31 characters reach exactly to the end of "the", which pins place and severity and
    // leaves the rest of the wording free.
    EXPECT_EQ(lines[4].substr(0, 31), "ref/tests.txt:6:1: warning: the");  // the leading blanks
    EXPECT_NE(lines[5].find("gives no result for any bacterium"), std::string::npos) << lines[5];
}

TEST(CheckTestsFile, DigitsAndTiersAreCheckedAndATierOutOfPlaceIsNamed)
{
    // Padding the name to 39 puts the bracketed tier in columns 40-42 and its digit in 41, the
    // column the tier errors name. "Motility [3]" is shorter than that, so its bracket opens in
    // column 10, inside the name.
    const std::string bytes = testLine("Lactose fermentation", "19v") + "\n"                          // fine
                            + testLine(padded("Oxidase", 39) + "[2]", "-+-") + "\n"                // fine
                            + testLine(padded("Indole", 39) + "[5]", "+-+") + "\n"                 // no tier
                            + testLine(padded("Urease", 39) + "[x]", "+-+") + "\n"                 // no tier
                            + testLine("Motility [3]", "+0+") + "\n";                              // no share
    const std::vector<std::string> lines = listed(checkTestsFile({"ref/tests.txt", bytes, {}}, threeBacteria()));
    const std::vector<std::string> expected = {
        "ref/tests.txt:3:41: error: \"5\" in column 41 is no cost tier: write [1], [2], [3] or [4] in columns "
        "40-42, or leave them to the name; the window leaves this test out and shows a notice",
        "ref/tests.txt:4:41: error: \"x\" in column 41 is no cost tier: write [1], [2], [3] or [4] in columns "
        "40-42, or leave them to the name; the window leaves this test out and shows a notice",
        "ref/tests.txt:5:46: error: \"0\" in column 46 (bacterium 2) is no result code: write +, -, v, ? or a "
        "digit 1-9; the window leaves this test out and shows a notice",
    };
    // The whole list is compared, so the first two lines must stay silent and the last must give
    // its result error without a second message about the misplaced tier.
    EXPECT_EQ(lines, expected);

    // The same name again with valid results, since the misplaced tier is reported once the line
    // has no error.
    const std::vector<std::string> outOfPlace
        = listed(checkTestsFile({"ref/tests.txt", testLine("Motility [3]", "+-+") + "\n", {}}, threeBacteria()));
    EXPECT_EQ(outOfPlace, std::vector<std::string>{
                              "ref/tests.txt:1:10: warning: \"[3]\" ends the name, not the name field: it is read as "
                              "part of the name and gives no cost tier; write [1], [2], [3] or [4] in columns 40-42"});
}

TEST(CheckTestsFile, ABacteriumNoLineHasResultsForIsNamedOnce)
{
    // A fourth bacterium added to bacteria.txt and not to tests.txt; one line also lacks the third.
    ReferenceFiles files = threeBacteria();
    *files.bacteria.bytes += bacteriaLine("Proteus mirabilis", "G-", "Rod", "FAN") + "\n";
    const std::string bytes = testLine("Lactose fermentation", "++-") + "\n" + testLine("Indole", "+-") + "\n"
                            + testLine("Urease", "--+") + "\n";
    // The parentheses around the expected vector are needed: the preprocessor would take the comma
    // between the two strings as a further macro argument.
    EXPECT_EQ(listed(checkTestsFile({"ref/tests.txt", bytes, {}}, files)),
              (std::vector<std::string>{
                  "ref/tests.txt:1:49: warning: no line of tests.txt has a result for bacterium 4 (column 50) of "
                  "bacteria.txt: the window takes its results as \"?\", not known, and no test tells it apart; add "
                  "its result at the end of every line, \"?\" where not known",
                  "ref/tests.txt:2:47: error: the line ends at column 46, so bacterium 3 (column 48) has no "
                  "result: write a result for every bacterium, \"?\" where it is not known; the window leaves this "
                  "test out and shows a notice"}));
}

// The checker's errors are the window's notice: each line it calls wrong is
// one the loader leaves out, at the same place, and no other. A line cut
// short among full ones is one; lines that all lack the last bacterium are
// one omission, not a fault of each line.
TEST(CheckTestsFile, TheLinesItCallsWrongAreTheLinesTheWindowLeavesOut)
{
    struct Case {
        const char* label;
        std::string bytes;
    };
    // A short line counts as wrong by comparison with its neighbours, so the first and third cases
    // keep full lines beside it, while the second has none that reaches bacterium 3.
    const Case cases[] = {
        {"a line cut short among full ones",
         testLine("Lactose fermentation", "++-") + "\n" + "  " + testLine("Indole", "+") + "\n"
             + testLine("Urease", "--+") + "\n"},
        {"every line short of the last bacterium",
         testLine("Lactose fermentation", "++") + "\n" + testLine("Indole", "+-") + "\n"},
        {"a wrong code, a tab and a short line",
         testLine("Lactose fermentation", "++-") + "\n" + testLine("Indole", "+-x") + "\n"
             + testLine("Urease\t", "--+") + "\n" + testLine("Motility", "+-") + "\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> wrong;
        // Other warnings are filtered out through changesAnswers, as the loader's problem list is
        // to be matched by those diagnostics alone.
        for (const Diagnostic& diagnostic : checkTestsFile({"tests.txt", c.bytes, {}}, threeBacteria())) {
            if (changesAnswers(diagnostic))
                wrong.emplace_back(diagnostic.line, diagnostic.column);
        }
        // Declared inside the loop so that problems from one case cannot carry over into the next.
        velmoran::LabTestsFile loaded;
        velmoran::parseLabTests(c.bytes, 3, loaded);
        std::vector<std::pair<int, int>> leftOut;
        for (const velmoran::LabTestProblem& problem : loaded.problems)
            leftOut.emplace_back(problem.line, static_cast<int>(problem.column));
        // Vector equality also demands the same order and the same number of entries, so a line
        // reported twice on one side fails too.
        EXPECT_EQ(wrong, leftOut) << c.label;
    }
}

TEST(CheckTestsFile, AFolderWithoutTestsHasNothingToCheckAndAnUnreadableOneIsAnError)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "velmoran-check-tests-file";
    // Clears what an earlier run may have left, since a failed ASSERT below returns before the
    // removal at the end. A leftover tests.txt would break the first expectation.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_FALSE(readTestsFile(folder));

    // A folder under the file's name exists but cannot be read as a file, whatever rights the user
    // running the test has, which file permissions would not ensure.
    std::filesystem::create_directory(folder / "tests.txt");
    const std::optional<ReferenceFile> unreadable = readTestsFile(folder);
    // Absent and unreadable are kept apart: an absent file gives an empty optional, an unreadable
    // one a ReferenceFile without bytes. The latter is dereferenced below, hence ASSERT.
    ASSERT_TRUE(unreadable);
    EXPECT_FALSE(unreadable->bytes);
    const std::vector<std::string> lines = listed(checkTestsFile(*unreadable, threeBacteria()));
    ASSERT_EQ(lines.size(), 1u);
    // The fault concerns the file as a whole, so the path is followed directly by the severity,
    // with no line or column.
    EXPECT_EQ(lines[0], (folder / "tests.txt").string()
                            + ": error: cannot read the file: Cannot read the file: it is a folder; the window offers "
                              "no further tests; make the file readable or remove it");
    std::filesystem::remove_all(folder);
}

TEST(CheckTestsFile, TheBundledTestsPass)
{
    const std::filesystem::path reference = VELMORAN_REFERENCE_DIR;
    const std::optional<ReferenceFile> tests = readTestsFile(reference);
    ASSERT_TRUE(tests);
    // Compared with an empty list rather than searched for errors, so a mere warning in the
    // bundled data fails as well and its text appears in the output. The bacteria come from the
    // same folder, so adding one there without its results in tests.txt fails here.
    EXPECT_EQ(listed(checkTestsFile(*tests, readReferenceFiles(reference))), std::vector<std::string>{});
}
