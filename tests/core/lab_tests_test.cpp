// Reading tests.txt: the results in the infection codes' columns, what a
// short line gives, and the wrong lines that are left out while every other
// line is used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/lab_tests.h"
#include "data/lines.h"
#include "support/file_lines.h"

using namespace velmoran;
using velmoran::testing::padded;

namespace {

// Name in columns 1-42, result k in column 42 + 2k.
std::string testLine(std::string_view name, std::string_view results)
{
    // A name longer than 42 bytes must come out of padded uncut: the 43-byte name among the wrong
    // lines relies on its last letter reaching column 43.
    std::string line = padded(name, 42);
    for (const char result : results) {
        line += ' ';
        line += result;
    }
    return line;
}

// Owns a folder below the system's temporary directory, made on construction and removed with its
// contents on destruction. The object's address is part of the folder's name, so two objects alive
// in one process have different folders.
class TemporaryFolder {
public:
    TemporaryFolder()
        : path_(std::filesystem::temp_directory_path()
                / ("velmoran-lab-tests-" + std::to_string(reinterpret_cast<std::uintptr_t>(this))))
    {
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }
    void write(const char* name, const std::string& bytes) const
    {
        // Binary mode keeps "\n" one byte on Windows too. The stream is a temporary that closes at
        // the end of this statement, so the file is complete when write returns and can be read at
        // once.
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};

// Parses bytes held in memory, with no file behind them. The path is set by hand because
// problemText puts it before the line and the column, as in "tests.txt:5:44".
LabTestsFile parsed(const std::string& bytes, int bacteriaCount)
{
    LabTestsFile file;
    file.path = "tests.txt";
    parseLabTests(bytes, bacteriaCount, file);
    return file;
}

}  // namespace

TEST(LabTestLine, ReadsEachResultFromTheColumnOfItsInfectionCode)
{
    const std::string line = testLine("Catalase", "+-v?+");
    // find counts from 0 and the columns from 1, hence the - 1: the first result stands in column
    // 44, at index 43. The name holds no "+", so the first one found is a result.
    ASSERT_EQ(line.find('+'), columns::tests::resultColumn(1) - 1);
    const TLabTest test = parseLabTestLine(line, 5);
    EXPECT_EQ(test.Name, "Catalase");
    EXPECT_EQ(test.Results, (std::vector<char>{'+', '-', 'v', '?', '+'}));
}

TEST(LabTestLine, DigitsAreSharesOfStrainsAndTheTierClosesTheNameField)
{
    // A digit stays the character it is in the line and is not turned into a number. Columns 40-42
    // are blank here, which gives NoTier and no error.
    const TLabTest shares = parseLabTestLine(testLine("Lactose fermentation", "19v5"), 4);
    EXPECT_EQ(shares.Results, (std::vector<char>{'1', '9', 'v', '5'}));
    EXPECT_EQ(shares.Tier, NoTier);

    struct Named {
        std::string field;
        std::string name;
        int tier;
    };
    // Padding to 39 columns puts the bracket in column 40 and the digit in column 41, and the name
    // then loses the blanks before the tier. Padding "Motility" to 38 puts "[" in column 39 and
    // "1" in column 40, so "[12]" is no tier and the blanks inside the name stay.
    for (const Named& c : {Named{padded("Oxidase", 39) + "[2]", "Oxidase", 2},
                           Named{padded("Growth in 6.5 % NaCl at 42 degrees", 39) + "[4]",
                                 "Growth in 6.5 % NaCl at 42 degrees", 4},
                           Named{padded("Catalase", 39) + "[1]", "Catalase", 1},
                           // Not in columns 40-42, or no digit between the brackets: part of the name.
                           Named{"Urease [3]", "Urease [3]", NoTier},
                           Named{padded("Motility", 38) + "[12]", padded("Motility", 38) + "[12]", NoTier},
                           Named{padded("Indole", 39) + "(3)", "Indole                                 (3)",
                                 NoTier}}) {
        // Filling up to 42 columns sets the two results in columns 44 and 46 whatever the length
        // of the field.
        const TLabTest test = parseLabTestLine(padded(c.field, 42) + " + -", 2);
        EXPECT_EQ(test.Name, c.name) << c.field;
        EXPECT_EQ(test.Tier, c.tier) << c.field;
        EXPECT_EQ(test.Results, (std::vector<char>{'+', '-'})) << c.field;
    }
}

TEST(LabTestLine, BacteriaBeyondTheLineAreNotKnownAndResultsBeyondTheTableUnread)
{
    // Two results for four bacteria: the places of 3 and 4 are filled with "?". Bacteria are
    // numbered from 1, so 0 is as much out of range as 7, and resultFor answers both with
    // UnknownResult.
    const TLabTest shortLine = parseLabTestLine(testLine("Oxidase", "+-"), 4);
    EXPECT_EQ(shortLine.Results, (std::vector<char>{'+', '-', '?', '?'}));
    EXPECT_EQ(shortLine.resultFor(7), UnknownResult);
    EXPECT_EQ(shortLine.resultFor(0), UnknownResult);

    // A file written for more bacteria than the table holds.
    EXPECT_EQ(parseLabTestLine(testLine("Oxidase", "+-+x!"), 3).Results, (std::vector<char>{'+', '-', '+'}));
}

// One line that must be refused, with the column, counted in bytes from 1, and the full message
// expected for it.
struct WrongLine {
    const char* label;
    std::string line;
    std::size_t column;
    std::string message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrongLine. A failing case is then shown by its label.
void PrintTo(const WrongLine& c, std::ostream* os) { *os << c.label; }

class LabTestWrongLine : public ::testing::TestWithParam<WrongLine> {};

TEST_P(LabTestWrongLine, NamesTheColumnAndWhatIsWrong)
{
    try {
        parseLabTestLine(GetParam().line, 4);
        // Reached only when the parser throws nothing. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "no error";
    } catch (const LabTestLineError& error) {
        EXPECT_EQ(error.column, GetParam().column);
        EXPECT_EQ(error.message(), GetParam().message);
    }
}

// The columns follow from 42 + 2k: the "x" is the third result, so 42 + 6 = 48. Where a line has
// two things wrong, the expected message shows which is found first: the tier lines have two
// results for four bacteria, but it is the tier that is named. With the results one column to the
// right, column 43 is still blank, so the error is the blank in column 44; one column to the left,
// the "+" itself stands in column 43.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabTestWrongLine,
    ::testing::Values(
        WrongLine{"unknown code", testLine("Indole", "+-x+"), 48,
                  "\"x\" in column 48 (bacterium 3) is no result code: write +, -, v, ? or a digit 1-9"},
        WrongLine{"zero is no share", testLine("Indole", "+0"), 46,
                  "\"0\" in column 46 (bacterium 2) is no result code: write +, -, v, ? or a digit 1-9"},
        WrongLine{"tier beyond 4", padded("Indole", 39) + "[5] + -", 41,
                  "\"5\" in column 41 is no cost tier: write [1], [2], [3] or [4] in columns 40-42, or leave them "
                  "to the name"},
        WrongLine{"tier not a digit", padded("Indole", 39) + "[x] + -", 41,
                  "\"x\" in column 41 is no cost tier: write [1], [2], [3] or [4] in columns 40-42, or leave them "
                  "to the name"},
        WrongLine{"tier against the name", "Growth in 6.5 % sodium chloride at 42 C[3] + -", 39,
                  "\"C\" stands in column 39, before the cost tier, which must be blank: shorten the name to end by "
                  "column 38"},
        WrongLine{"upper-case V", testLine("Indole", "V"), 44,
                  "\"V\" in column 44 (bacterium 1) is no result code: write +, -, v, ? or a digit 1-9"},
        WrongLine{"control byte", testLine("Indole", "+\x01"), 46,
                  "byte 0x01 in column 46 (bacterium 2) is no result code: write +, -, v, ? or a digit 1-9"},
        WrongLine{"name one byte too long", testLine("Growth in 6.5 % NaCl at 42 degrees in broth", "+-"), 43,
                  "\"h\" stands in column 43, between the name and the first result, which must be blank: the "
                  "results are shifted"},
        WrongLine{"results one column to the right", padded("Urease", 44) + "+ - + -", 44,
                  "a blank in column 44 (bacterium 1) is no result code: write +, -, v, ? or a digit 1-9"},
        WrongLine{"two bytes in one result's place", testLine("Urease", "+") + "v - +", 45,
                  "\"v\" stands in column 45, between two results, which must be blank: the results are shifted"},
        WrongLine{"results one column to the left, read from the name's gap", padded("Urease", 41) + " + - + -", 43,
                  "\"+\" stands in column 43, between the name and the first result, which must be blank: the "
                  "results are shifted"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here and needs a different name
        // for each case, so labels must still differ after the change: "zero is no share" becomes
        // "zero_is_no_share". The cast is needed because isalnum is undefined for negative values.
        std::string name;
        for (const char c : std::string(info.param.label))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(LabTestsFile, LeavesOutEachWrongLineAndKeepsTheOthers)
{
    const std::string bytes = "\xEF\xBB\xBF" + testLine("Catalase", "+-") + "\r\n\r\n" + "  " + testLine("Indole", "+o")
        + "\r\n" + testLine("Urease", "-+") + "\n" + testLine("H2S production", "x") + "\n";
    const LabTestsFile file = parsed(bytes, 2);
    ASSERT_EQ(file.tests.size(), 2u);
    EXPECT_EQ(file.tests[0].Name, "Catalase");
    EXPECT_EQ(file.tests[1].Name, "Urease");
    EXPECT_EQ(file.tests[1].Results, (std::vector<char>{'-', '+'}));
    // The column is the one an editor shows: two leading blanks move it.
    ASSERT_EQ(file.problems.size(), 2u);
    EXPECT_EQ(file.problems[0].line, 3);
    // The "o" is the second result, column 42 + 4 = 46, and the two leading blanks make it 48.
    EXPECT_EQ(file.problems[0].column, 48u);
    EXPECT_EQ(problemText(file, file.problems[1]),
              "tests.txt:5:44: \"x\" in column 44 (bacterium 1) is no result code: write +, -, v, ? or a digit 1-9");
}

TEST(LabTestsFile, ALineWithATabIsNamedByTheTabNotByTheShiftItMakes)
{
    std::string line = "  " + testLine("Catalase", "+-");
    // Index 6 is column 7, inside the name. The tab replaces one byte by one byte, so the results
    // keep their places and the tab is the one thing to report.
    line[6] = '\t';
    const LabTestsFile file = parsed(line + "\n", 2);
    ASSERT_EQ(file.problems.size(), 1u);
    EXPECT_EQ(problemText(file, file.problems[0]), "tests.txt:1:7: " + std::string(TabCharacterProblem));
}

TEST(LabTestsFile, AMissingFileIsNoProblemAndAnUnreadableOneIs)
{
    TemporaryFolder folder;
    // Without a file, found is false and there is no problem, yet the path is filled in, so a
    // caller can say where the file was looked for.
    const LabTestsFile missing = ReadLabTests(folder.path(), 23);
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.problems.empty());
    EXPECT_EQ(missing.path, (folder.path() / "tests.txt").string());

    folder.write("tests.txt", testLine("Catalase", "+") + "\n");
    const LabTestsFile read = ReadLabTests(folder.path(), 1);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.tests.size(), 1u);

    // The file must go first, as a folder cannot be made under a name that a file holds. A folder
    // called tests.txt cannot be read as a file, and the test needs no change of access rights for
    // that.
    std::filesystem::remove(folder.path() / "tests.txt");
    std::filesystem::create_directory(folder.path() / "tests.txt");
    const LabTestsFile folderInstead = ReadLabTests(folder.path(), 23);
    EXPECT_TRUE(folderInstead.found);
    ASSERT_EQ(folderInstead.problems.size(), 1u);
    // The problem concerns the file as a whole, so its text has no line or column between the path
    // and the message.
    EXPECT_EQ(problemText(folderInstead, folderInstead.problems[0]),
              (folder.path() / "tests.txt").string() + ": Cannot read the file: it is a folder");
}
