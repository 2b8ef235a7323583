/*
 * Checks how fixed-column text lines become table entries, at three levels: single lines through
 * the line parsers, a whole file's bytes through the table parsers, and real files in a temporary
 * folder through ReadData. The line builders take field values, so a case states only what goes in
 * and what should come out. Failures arrive as LoadError, which carries the message, file, line
 * and kind of read failure. ReadData fills bacteria, infections and suppl in that order and stops
 * at the first error, leaving what it had loaded in place.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "data/read_data.h"
#include "support/file_lines.h"

using namespace velmoran;
using velmoran::testing::bacteriaLine;
using velmoran::testing::infectionLine;
using velmoran::testing::supplLine;

namespace {

// One plain-cause code for each of the 23 bacteria a row covers when parseInfectionLine gets no
// count. A code appended to these is therefore number 24.
const std::string AllCommon(23, 'x');

std::string numbered(std::string prefix, int k)
{
    return prefix.append(std::to_string(k));
}

// Runs the action and hands back the message of the LoadError it throws. ADD_FAILURE is used
// because FAIL returns without a value and cannot stand in a function that returns a string. With
// no error thrown the function still returns normally, so a caller goes on to its own cleanup.
std::string expectLoadError(auto&& action)
{
    try {
        action();
    } catch (const LoadError& error) {
        return error.message();
    }
    ADD_FAILURE() << "no LoadError";
    return {};
}

}  // namespace

// --- bacteria.txt ---

struct BacteriaCase {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* label;
    std::string line;
    TBacteria expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BacteriaCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const BacteriaCase& c, std::ostream* os) { *os << c.label; }

class BacteriaLine : public ::testing::TestWithParam<BacteriaCase> {};

TEST_P(BacteriaLine, Parses)
{
    EXPECT_EQ(parseBacteriaLine(GetParam().line), GetParam().expected);
}

// The expected values run name, stain, shape, wall, growth. The wall is no input of its own: it
// follows from the stain code, G- giving "Thin + membrane", except that growth code NCU makes it
// "None" whatever the stain. Codes must match in full and in case, so "ana" and the cut "AE" leave
// the growth empty, while the shape is kept as written apart from its outer blanks.
INSTANTIATE_TEST_SUITE_P(
    Columns, BacteriaLine,
    ::testing::Values(
        BacteriaCase{"gram_positive", bacteriaLine("Staphylococcus aureus", "G+", "Clump", "FAN"),
                     {"Staphylococcus aureus", "Gram-positive", "Clump", "Thick", "Facultative anaerobe"}},
        BacteriaCase{"gram_negative", bacteriaLine("Escherichia coli", "G-", "Rod", "FAN"),
                     {"Escherichia coli", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"}},
        BacteriaCase{"acid_fast", bacteriaLine("Mycobacterium tuberculosis", "AF", "Cord", "AER"),
                     {"Mycobacterium tuberculosis", "Acid-fast", "Cord", "Contains mycolic acid", "Aerobical"}},
        BacteriaCase{"non_culturable_wins_over_stain", bacteriaLine("Treponema", "G-", "Spindle", "NCU"),
                     {"Treponema", "Gram-negative", "Spindle", "None", "Non culturable"}},
        BacteriaCase{"lower_case_codes_are_unknown", bacteriaLine("Lower", "g+", "Rod", "ana"),
                     {"Lower", "", "Rod", "", ""}},
        BacteriaCase{"unknown_stain_with_anaerobe", bacteriaLine("Odd", "XX", "Rod", "ANA"),
                     {"Odd", "", "Rod", "", "Anaerobical"}},
        BacteriaCase{"no_stain_non_culturable", bacteriaLine("Chlamydia", "", "Sphere", "NCU"),
                     {"Chlamydia", "", "Sphere", "None", "Non culturable"}},
        BacteriaCase{"shape_is_free_text_trimmed", bacteriaLine("B", "G+", " rod  x", "AER"),
                     {"B", "Gram-positive", "rod  x", "Thick", "Aerobical"}},
        BacteriaCase{"line_ends_inside_shape", bacteriaLine("Short", "G-", "", "").substr(0, 47) + "   Sph",
                     {"Short", "Gram-negative", "Sph", "Thin + membrane", ""}},
        BacteriaCase{"name_only", "Just a name", {"Just a name", "", "", "", ""}},
        BacteriaCase{"growth_cut_short", bacteriaLine("C", "AF", "Rod", "AE"),
                     {"C", "Acid-fast", "Rod", "Contains mycolic acid", ""}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ParseBacteria, EveryLineIsABacteriumBeyondTheClassic23Too)
{
    std::string bytes = "\n";
    bytes.append(bacteriaLine("First", "G+", "Rod", "AER")).append("\n\n");
    for (int k = 2; k <= 25; ++k)
        bytes.append(bacteriaLine(numbered("B", k), "G-", "Rod", "FAN")).append("\r\n");
    TBacterias table;
    parseBacteria(bytes, table);
    ASSERT_EQ(table.size(), 25);
    EXPECT_EQ(table[1].Name, "First");
    EXPECT_EQ(table[2].Name, "B2") << "blank lines do not shift the numbering";
    EXPECT_EQ(table[23].Name, "B23");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. All five fields are compared, on a line that ended in CR LF.
    EXPECT_EQ(table[25], (TBacteria{"B25", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"}));
    EXPECT_THROW(table[26], std::out_of_range);
}

TEST(ParseBacteria, AFileOfThousandsOfLinesGrowsTheTableAsFar)
{
    std::string bytes;
    for (int k = 1; k <= 5000; ++k)
        bytes.append(bacteriaLine(numbered("B", k), "AF", "Rod", "AER")).append("\n");
    TBacterias table;
    parseBacteria(bytes, table);
    ASSERT_EQ(table.size(), 5000);
    EXPECT_EQ(table[5000].Name, "B5000");
}

TEST(ParseBacteria, EntriesTheFileDoesNotReachStayEmpty)
{
    // One line fills entry 1, yet the table still reaches to entry 23, so reading an unfilled
    // entry gives an empty record and does not throw.
    TBacterias table;
    parseBacteria(bacteriaLine("Only", "G+", "Rod", "AER"), table);
    EXPECT_EQ(table[2], TBacteria{});
    EXPECT_EQ(table[23], TBacteria{});
}

// --- infections.txt ---

TEST(ParseInfectionLine, ReadsScenarioNameAndCodes)
{
    const std::string codes = "?x1-9 " + std::string(17, '-');
    const TInfection row = parseInfectionLine(infectionLine('3', "Cystitis", codes));
    EXPECT_EQ(row.Scenario, "Urogenital infections");
    EXPECT_EQ(row.Name, "Cystitis" + std::string(32, ' ')) << "the name keeps its 40 bytes";
    EXPECT_EQ(row.Codes[1], '-') << "? is stored as -";
    EXPECT_EQ(row.Codes[2], 'x');
    EXPECT_EQ(row.Codes[3], '1');
    EXPECT_EQ(row.Codes[4], '-');
    EXPECT_EQ(row.Codes[5], '9');
    EXPECT_EQ(row.Codes[6], ' ') << "a blank code is a plain cause";
    EXPECT_EQ(row.Codes[23], '-');
}

TEST(ParseInfectionLine, EverySccenarioDigitNamesItsCaption)
{
    // Digits count from 1 and captions from 0. One character can hold the number only while there
    // are at most nine captions.
    for (std::size_t n = 1; n <= ScenarioCaptions.size(); ++n) {
        const char digit = static_cast<char>('0' + n);
        EXPECT_EQ(parseInfectionLine(infectionLine(digit, "I", AllCommon)).Scenario, ScenarioCaptions[n - 1]);
    }
}

TEST(ParseInfectionLine, AShortLineNamesNoFurtherCauses)
{
    const TInfection row = parseInfectionLine(infectionLine('1', "Short", "xx"));
    EXPECT_EQ(row.Codes[1], 'x');
    EXPECT_EQ(row.Codes[2], 'x');
    EXPECT_EQ(row.Codes[3], '-');
    EXPECT_EQ(row.Codes[23], '-');
    // The name begins at column 4 and ends with the line if that comes first, so it is not padded
    // to 40 bytes here.
    EXPECT_EQ(parseInfectionLine("1  abc").Name, "abc");
    EXPECT_EQ(parseInfectionLine("2").Name, "");
}

// Code k stands at column 42 + 2k for every k; what a line holds past the
// last bacterium's code is no code, and a missing code is no cause.
TEST(ParseInfectionLine, ReadsOneCodePerBacteriumOfTheTable)
{
    const std::string codes = AllCommon + "12-x";  // codes 24 to 27
    const std::string line = infectionLine('1', "Wide", codes);
    ASSERT_EQ(line.size(), 96u);

    const TInfection classic = parseInfectionLine(line);
    EXPECT_EQ(classic.Codes.size(), 23);
    EXPECT_EQ(classic.codeOf(24), '-') << "past the last of 23 bacteria nothing is a cause";

    const TInfection grown = parseInfectionLine(line, 26);
    ASSERT_EQ(grown.Codes.size(), 26);
    EXPECT_EQ(grown.Codes[23], 'x');
    EXPECT_EQ(grown.Codes[24], '1') << "column 90";
    EXPECT_EQ(grown.Codes[25], '2') << "column 92";
    EXPECT_EQ(grown.Codes[26], '-');
    EXPECT_EQ(grown.codeOf(27), '-') << "column 96 lies past the 26th bacterium";

    // The count is an upper limit, not a size: 1000 codes are allowed, but the 24 on the line give
    // a row of 24, and codeOf answers '-' beyond it.
    const TInfection early = parseInfectionLine(infectionLine('1', "Early", AllCommon + "x"), 1000);
    EXPECT_EQ(early.Codes.size(), 24) << "a row keeps only the codes its line holds";
    EXPECT_EQ(early.codeOf(24), 'x');
    EXPECT_EQ(early.codeOf(999), '-') << "a line that ends early names no further causes";
}

TEST(ParseInfectionLine, RejectsABadScenarioByteWithTheWindowsMessage)
{
    // Only the first byte is read as the scenario, which is why "+1" fails on "+" instead of
    // passing as 1. A digit is then lowered by one to index the seven captions: 0 gives -1 and 8
    // gives 7, both outside 0 to 6, and the message shows the lowered number.
    EXPECT_EQ(expectLoadError([] { parseInfectionLine("A  Name"); }), "\"A\" is an invalid integer");
    EXPECT_EQ(expectLoadError([] { parseInfectionLine("+1 Name"); }), "\"+\" is an invalid integer");
    EXPECT_EQ(expectLoadError([] { parseInfectionLine("0  Name"); }), "List index (-1) out of bounds");
    EXPECT_EQ(expectLoadError([] { parseInfectionLine("8  Name"); }), "List index (7) out of bounds");
    EXPECT_EQ(expectLoadError([] { parseInfectionLine("9  Name"); }), "List index (8) out of bounds");
}

TEST(ParseInfections, ABadLineNamesFileAndLineAndLeavesNoRow)
{
    const std::string bytes = infectionLine('1', "Pneumonia", AllCommon) + "\n\n"
        + infectionLine('2', "Otitis", AllCommon) + "\n" + infectionLine('x', "Bad", AllCommon) + "\n"
        + infectionLine('3', "Never read", AllCommon) + "\n";
    TInfections rows;
    try {
        parseInfections(bytes, rows, "/data/infections.txt");
        // FAIL leaves the test at once, so the checks after the try block run only when a
        // LoadError was caught.
        FAIL() << "no error";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.message(), "\"x\" is an invalid integer");
        EXPECT_STREQ(error.what(), "\"x\" is an invalid integer");
        EXPECT_EQ(error.file(), "/data/infections.txt");
        EXPECT_EQ(error.line(), 4) << "the physical line, blank lines counted";
    }
    ASSERT_EQ(rows.size(), 2u) << "the rows before stay; none is added for the bad line";
    EXPECT_EQ(rows[1].Name.substr(0, 6), "Otitis");
}

TEST(ParseInfections, AByteOrderMarkDoesNotShiftTheFirstLine)
{
    TInfections rows;
    // The mark is three bytes long. Left in place, its first byte would be taken for the scenario
    // and the columns would move by three.
    parseInfections("\xEF\xBB\xBF" + infectionLine('1', "Pneumonia", AllCommon), rows, "infections.txt");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Scenario, ScenarioCaptions[0]);
    EXPECT_EQ(rows[0].Name.substr(0, 9), "Pneumonia");
}

// --- suppl.txt ---

struct SupplCase {
    const char* label;
    std::string line;
    TSuppl expected;
};

void PrintTo(const SupplCase& c, std::ostream* os) { *os << c.label; }

class SupplLine : public ::testing::TestWithParam<SupplCase> {};

TEST_P(SupplLine, Parses)
{
    EXPECT_EQ(parseSupplLine(GetParam().line), GetParam().expected);
}

// Expected are the condition, the text to find and its replacement; "---" stands for an absent
// part in either column. The replacement starts two bytes after the first colon, so "coli:Ecoli"
// loses its E and yields "coli". Text without a colon is cut as if one stood just before it: there
// is nothing to find, and "ust text" remains.
INSTANTIATE_TEST_SUITE_P(
    Columns, SupplLine,
    ::testing::Values(
        SupplCase{"uncommon_no_substitution", supplLine("Uncommon", "---"), {"Uncommon", "", ""}},
        SupplCase{"absent_condition", supplLine("---", "aureus: aureus (MRSA)"), {"", "aureus", "aureus (MRSA)"}},
        SupplCase{"pair_of_labels", supplLine("Newborn, Sexually active", "---"), {"Newborn, Sexually active", "", ""}},
        SupplCase{"no_blank_after_colon_loses_a_byte", supplLine("X", "coli:Ecoli"), {"X", "coli", "coli"}},
        SupplCase{"no_colon_disables", supplLine("X", "just text"), {"X", "", "ust text"}},
        SupplCase{"second_colon_is_text", supplLine("X", "a: b: c"), {"X", "a", "b: c"}},
        SupplCase{"condition_only", "Immunocompromised", {"Immunocompromised", "", ""}},
        SupplCase{"colon_at_end", supplLine("X", "find:"), {"X", "find", ""}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ParseSuppls, FillsNineAndIgnoresTheRest)
{
    // Eleven entries for nine places: numbers 10 and 11 must pass without an error. If blank lines
    // were counted, entry 9 would hold C5.
    std::string bytes;
    for (int k = 1; k <= 11; ++k)
        bytes.append(supplLine(numbered("C", k), "---")).append("\n\n");
    TSuppls table;
    parseSuppls(bytes, table);
    EXPECT_EQ(table[1].Condition, "C1");
    EXPECT_EQ(table[9].Condition, "C9");
}

// --- files ---

class ReadDataFolder : public ::testing::Test {
protected:
    // Gives the test an empty folder. The test's name in the path keeps different tests from
    // deleting each other's files, and clearing first removes what an aborted run left behind.
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path()
            / ("velmoran-read-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-"
               + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    // Runs after a failed or skipped test too. On POSIX, deleting a file needs rights on its
    // folder, not on the file, so one stripped of its permissions goes as well.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Binary mode keeps \n from becoming CR LF on Windows. The temporary stream closes at the end
    // of the statement, so the bytes are written out before ReadData opens the file.
    void write(std::string_view name, const std::string& bytes) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }
    void writeAll() const
    {
        write(BacteriaFileName, bacteriaLine("Escherichia coli", "G-", "Rod", "FAN") + "\n");
        write(InfectionsFileName, infectionLine('3', "Cystitis", "x1") + "\n");
        write(SupplFileName, supplLine("Uncommon", "---") + "\n");
    }

    std::filesystem::path folder_;
    TBacterias bacterias_;
    TInfections infections_;
    TSuppls suppls_;
};

TEST_F(ReadDataFolder, LoadsTheThreeFiles)
{
    writeAll();
    ReadData(bacterias_, infections_, suppls_, folder_);
    EXPECT_EQ(bacterias_[1].Name, "Escherichia coli");
    ASSERT_EQ(infections_.size(), 1u);
    EXPECT_EQ(infections_[0].Codes[2], '1');
    EXPECT_EQ(suppls_[1].Condition, "Uncommon");
}

TEST_F(ReadDataFolder, AMissingFileStopsLoadingThereAndNamesTheFile)
{
    writeAll();
    std::filesystem::remove(folder_ / InfectionsFileName);
    try {
        ReadData(bacterias_, infections_, suppls_, folder_);
        FAIL() << "no error";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.message(), "File not found");
        EXPECT_EQ(error.readFailure(), ReadFailure::NotFound);
        EXPECT_EQ(std::filesystem::path(error.file()), folder_ / InfectionsFileName);
        EXPECT_EQ(error.line(), 0);
    }
    EXPECT_EQ(bacterias_[1].Name, "Escherichia coli") << "what was loaded stays";
    EXPECT_EQ(suppls_[1], TSuppl{}) << "later files are not read";
}

TEST_F(ReadDataFolder, AnInvalidScenarioKeepsEarlierRowsAndSkipsSuppl)
{
    writeAll();
    write(InfectionsFileName, infectionLine('1', "Pneumonia", "x") + "\n" + infectionLine('Q', "Bad", "x") + "\n");
    try {
        ReadData(bacterias_, infections_, suppls_, folder_);
        FAIL() << "no error";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.message(), "\"Q\" is an invalid integer");
        // None sets an error in the content apart from a failure to open or read the file.
        EXPECT_EQ(error.readFailure(), ReadFailure::None);
        EXPECT_EQ(std::filesystem::path(error.file()), folder_ / InfectionsFileName);
        EXPECT_EQ(error.line(), 2);
    }
    EXPECT_EQ(infections_.size(), 1u);
    EXPECT_EQ(suppls_[1], TSuppl{});
}

TEST_F(ReadDataFolder, AFolderInPlaceOfAFileIsAClearError)
{
    writeAll();
    std::filesystem::remove(folder_ / SupplFileName);
    // Opening a folder for reading can succeed on POSIX and fail only at the first read, which
    // makes this a different case from a missing file.
    std::filesystem::create_directory(folder_ / SupplFileName);
    try {
        ReadData(bacterias_, infections_, suppls_, folder_);
        FAIL() << "no error";
    } catch (const LoadError& error) {
        EXPECT_EQ(error.message(), "Cannot read the file: it is a folder");
        EXPECT_EQ(error.readFailure(), ReadFailure::IsFolder);
        EXPECT_EQ(std::filesystem::path(error.file()), folder_ / SupplFileName);
    }
}

TEST_F(ReadDataFolder, AnUnreadableFileIsAccessDenied)
{
    writeAll();
#ifdef _WIN32
    // Windows denies reading a file that another program holds open without
    // sharing it (an editor saving it, a virus scanner).
    const HANDLE holder = CreateFileW((folder_ / BacteriaFileName).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(expectLoadError([&] { ReadData(bacterias_, infections_, suppls_, folder_); }), "Access denied");
    // Has to happen before TearDown, which cannot delete a file held open without sharing.
    CloseHandle(holder);
#else
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read any file";
    std::filesystem::permissions(folder_ / BacteriaFileName, std::filesystem::perms::none);
    EXPECT_EQ(expectLoadError([&] { ReadData(bacterias_, infections_, suppls_, folder_); }), "Access denied");
#endif
}
