/*
 * Feeds small in-memory sets of bacteria, infection and supplementary files to a checker and pins
 * down the diagnostics it gives: file, line, column, severity and wording. Most tests start from
 * one valid set, spoil chosen bytes of it, join the lines into file contents and compare what
 * comes back, so a test is only as good as the claim that the untouched set yields nothing. Later
 * tests go on to the printed forms: single messages, the merged listing, the summary line and the
 * exit status. The last groups read files from disk and grow the set beyond 23 bacteria. Columns
 * and lines in the expectations count from 1, while string indexes in the edits count from 0, so
 * index 43 is column 44.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/file_lines.h"
#include "checks/check.h"
#include "checks/check_tests.h"

using velmoran::ReadFailure;
using namespace velmoran::check;
using velmoran::testing::bacteriaLine;
using velmoran::testing::infectionLine;
using velmoran::testing::supplLine;

namespace {

struct Files {
    std::vector<std::string> bacteria;
    std::vector<std::string> infections;
    std::vector<std::string> suppl;
};

// Twenty codes that name no cause. After three written codes they fill an infection line up to the
// 23 codes the checker expects: "x-1" + NoCause is 3 + 20 = 23.
const std::string NoCause(20, '-');

// Three bacteria, two infections, two supplementary entries: every form
// the checker must accept (a bacterium without stain, a condition pair,
// a substitution), and nothing it should report.
Files validFiles()
{
    // The entries refer to one another, so an edit in one file can bring a message in another.
    // Code "1" of Pneumonia and code "2" of Cystitis name supplementary entries 1 and 2, codes
    // stand in the order of the bacteria, and the substitution needs a bacterium whose name
    // contains "Escherichia coli".
    return {
        {bacteriaLine("Staphylococcus aureus", "G+", "Clump", "FAN"),
         bacteriaLine("Escherichia coli", "G-", "Rod", "FAN"),
         bacteriaLine("Mycoplasma pneumoniae", "  ", "Rod", "NCU")},
        {infectionLine('1', "Pneumonia", "x-1" + NoCause),
         infectionLine('3', "Cystitis", "-2-" + NoCause)},
        {supplLine("Uncommon", "---"),
         supplLine("Newborn, Elderly", "Escherichia coli: Escherichia coli (ESBL)")},
    };
}

// The last line gets its line end too. Text that itself holds a "\n" becomes two lines of the
// file, which the case with Ctrl-Z inside a line relies on.
std::string joined(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\n";
    return bytes;
}

// The paths are bare file names, so the expected texts can name "infections.txt" without a folder.
// The empty third member is the read error: these files count as read, and their contents are
// present even when empty.
ReferenceFiles referenceFiles(const Files& files)
{
    return {{"bacteria.txt", joined(files.bacteria), {}},
            {"infections.txt", joined(files.infections), {}},
            {"suppl.txt", joined(files.suppl), {}}};
}

// Runs the whole check over the joined files. Tests that need an unreadable file or another path
// call referenceFiles and checkReferenceFiles themselves.
std::vector<Diagnostic> check(const Files& files)
{
    return checkReferenceFiles(referenceFiles(files));
}

// Takes the column as the messages count it, from 1, and works on its own copy of the line.
// Because of at(), a column past the end throws instead of writing outside the string; column 0
// throws as well, since 0 - 1 wraps round to the largest std::size_t.
std::string withByte(std::string line, std::size_t column, char byte)
{
    line.at(column - 1) = byte;
    return line;
}

// Gives the empty string when there is nothing to report. Comparing that string with "" rather
// than testing a count makes a failing test print the unexpected messages.
std::string listed(const std::vector<Diagnostic>& diagnostics)
{
    std::string out;
    for (const Diagnostic& diagnostic : diagnostics)
        out += formatDiagnostic(diagnostic) + "\n";
    return out;
}

}  // namespace

// The ground the other tests stand on: they count the messages that an edit brings, so a stray
// message from the unedited set would upset those counts as well.
TEST(CheckValidFiles, ReportNothing)
{
    EXPECT_EQ(listed(check(validFiles())), "");
}

// --- one problem per case ---

struct ProblemCase {
    // Printed when a case fails. The problem suites give no name generator, so their tests are
    // numbered by position and the label is what tells which case it was.
    const char* label;
    // Changes a fresh valid set in place. It has to cause exactly one message, so an edit that
    // spoils a second field or breaks a reference from another file does not fit here.
    std::function<void(Files&)> edit;
    std::string file;
    // Line and column count from 1 in the file as stored. Both are 0 when the message is about the
    // file as a whole, as in the case without infections.
    int line;
    int column;
    Severity severity;
    std::string saying;  // a piece of the text as printed
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ProblemCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.label; }

class OneProblem : public ::testing::TestWithParam<ProblemCase> {};

// Demands that the edit brings one message and no other, which also guards against follow-up
// messages: a shifted infection line, for example, must not be reported once more for each code
// read from the wrong place.
TEST_P(OneProblem, IsReportedAtItsPlace)
{
    const ProblemCase& c = GetParam();
    Files files = validFiles();
    c.edit(files);
    const std::vector<Diagnostic> diagnostics = check(files);
    // ASSERT ends the test here when the count is wrong. front() on an empty vector would be
    // undefined, so this must come before it.
    ASSERT_EQ(diagnostics.size(), 1u) << listed(diagnostics);
    const Diagnostic& d = diagnostics.front();
    EXPECT_EQ(d.file, c.file);
    EXPECT_EQ(d.line, c.line);
    EXPECT_EQ(d.column, c.column);
    EXPECT_EQ(d.severity, c.severity);
    // Searches the printed form, not the message alone, because the advice, such as "did you
    // mean", may stand in the detail that follows the message.
    EXPECT_NE(formatDiagnostic(d).find(c.saying), std::string::npos) << formatDiagnostic(d);
}

const auto E = Severity::Error;
const auto W = Severity::Warning;
const auto N = Severity::Note;

// The stain stands in columns 46-47, the shape starts at 51 and the growth code fills 61-63, so
// added text starts at column 64 and a hazard marker after one blank at 65. A field that is
// missing is placed one past the end of the line: "Mycoplasma pneumoniae" has 21 bytes, so column
// 22. In the binary case the literal is split after "\x7f" because the E that follows would be
// taken as another hex digit, and the nine NUL bytes come from a count because a plain literal
// would end at the first one.
INSTANTIATE_TEST_SUITE_P(
    Bacteria, OneProblem,
    ::testing::Values(
        ProblemCase{"stain_in_lower_case",
                    [](Files& f) { f.bacteria[0] = bacteriaLine("Staphylococcus aureus", "g+", "Clump", "FAN"); },
                    "bacteria.txt", 1, 46, E, "did you mean \"G+\"?"},
        ProblemCase{"stain_unknown",
                    [](Files& f) { f.bacteria[0] = bacteriaLine("Staphylococcus aureus", "GP", "Clump", "FAN"); },
                    "bacteria.txt", 1, 46, E, "write G+, G- or AF"},
        ProblemCase{"shape_in_lower_case",
                    [](Files& f) { f.bacteria[1] = bacteriaLine("Escherichia coli", "G-", "rod", "FAN"); },
                    "bacteria.txt", 2, 51, E, "did you mean \"Rod\"?"},
        ProblemCase{"shape_unknown",
                    [](Files& f) { f.bacteria[1] = bacteriaLine("Escherichia coli", "G-", "Bacillus", "FAN"); },
                    "bacteria.txt", 2, 51, E, "Rod, Sphere, Clump, Chain, Spindle or Cord"},
        ProblemCase{"shape_blank",
                    [](Files& f) { f.bacteria[1] = bacteriaLine("Escherichia coli", "G-", "", "FAN"); },
                    "bacteria.txt", 2, 51, E, "no shape"},
        ProblemCase{"growth_in_lower_case",
                    [](Files& f) { f.bacteria[2] = bacteriaLine("Mycoplasma pneumoniae", "", "Rod", "ncu"); },
                    "bacteria.txt", 3, 61, E, "did you mean \"NCU\"?"},
        ProblemCase{"growth_unknown",
                    [](Files& f) { f.bacteria[2] = bacteriaLine("Mycoplasma pneumoniae", "", "Rod", "XYZ"); },
                    "bacteria.txt", 3, 61, E, "AER, ANA, FAN or NCU"},
        ProblemCase{"line_ends_before_stain",
                    [](Files& f) { f.bacteria[2] = "Mycoplasma pneumoniae"; },
                    "bacteria.txt", 3, 22, E,
                    "the line ends at column 21, before the stain code (columns 46-47): the window reads no stain, "
                    "shape or growth"},
        ProblemCase{"binary_data",
                    [](Files& f) { f.bacteria[2] = std::string("\x7f" "ELF\x02\x01\x01", 7) + std::string(9, '\0') + "\x02"; },
                    "bacteria.txt", 3, 8, E, "the file holds binary data, not text (a NUL byte, 0x00, here)"},
        ProblemCase{"line_ends_before_growth",
                    [](Files& f) { f.bacteria[0] = bacteriaLine("Staphylococcus aureus", "G+", "Clump", ""); },
                    "bacteria.txt", 1, 56, W, "the line ends at column 55, before the growth code"},
        ProblemCase{"gap_after_stain_not_blank",
                    [](Files& f) { f.bacteria[0] = withByte(f.bacteria[0], 48, 'v'); },
                    "bacteria.txt", 1, 48, W, "columns 48-50"},
        ProblemCase{"text_after_growth",
                    [](Files& f) { f.bacteria[0] += "s"; },
                    "bacteria.txt", 1, 64, W, "column 64"},
        // A misspelt marker would let a bench work in the open unwarned.
        ProblemCase{"hazard_marker_misspelt",
                    [](Files& f) { f.bacteria[0] += " hg3"; },
                    "bacteria.txt", 1, 65, E, "unknown hazard marker \"hg3\""},
        ProblemCase{"hazard_marker_and_test_not_apart",
                    [](Files& f) { f.bacteria[0] += " HG3Indole"; },
                    "bacteria.txt", 1, 68, W, "column 68"},
        ProblemCase{"leading_blanks",
                    [](Files& f) { f.bacteria[0] = "  " + f.bacteria[0]; },
                    "bacteria.txt", 1, 1, W, "starts with 2 blank bytes"},
        ProblemCase{"tab_in_name",
                    [](Files& f) { f.bacteria[0] = withByte(f.bacteria[0], 15, '\t'); },
                    "bacteria.txt", 1, 15, E, "tab character"},
        ProblemCase{"not_utf8",
                    [](Files& f) { f.bacteria[0] = withByte(f.bacteria[0], 3, '\xE9'); },
                    "bacteria.txt", 1, 3, E, "\"\\xE9\" is not valid UTF-8"},
        ProblemCase{"same_bacterium_twice",
                    [](Files& f) { f.bacteria.push_back(f.bacteria[0]); },
                    "bacteria.txt", 4, 1, W, "also on line 1"},
        ProblemCase{"byte_order_mark",
                    [](Files& f) { f.bacteria[0] = "\xEF\xBB\xBF" + f.bacteria[0]; },
                    "bacteria.txt", 1, 1, N, "byte-order mark"},
        ProblemCase{"ctrl_z_before_lines",
                    [](Files& f) {
                        f.bacteria.push_back("\x1A");
                        // A well-formed line, yet it counts as ignored: it is the "1 non-blank
                        // line" of the message. Without it nothing would be lost after the Ctrl-Z.
                        f.bacteria.push_back(bacteriaLine("Listeria monocytogenes", "G+", "Rod", "FAN"));
                    },
                    "bacteria.txt", 4, 1, W, "reads nothing after it (1 non-blank line ignored)"},
        ProblemCase{"cut_short_by_ctrl_z_within_a_line",
                    [](Files& f) { f.bacteria.back() += "\x1A  \nold line"; },
                    "bacteria.txt", 3, 64, W, "ends the file here"}));

// The scenario stands in column 1, the name in 4-43, and code n in column 42 + 2n, so code 2 is at
// 46 and code 23 at 88, with blanks between. The scenario digit less one is the list index, which
// is why "0" gives -1 and "8" gives 7, and 1 to 7 pass. A shift by one column makes the window
// read the blanks between the codes, and a blank counts as a cause: hence 23 causes. With a name
// of 42 bytes the shift is two, so code 1 is read from the name's last part and code 3 gets the
// "2": 2 causes.
INSTANTIATE_TEST_SUITE_P(
    Infections, OneProblem,
    ::testing::Values(
        ProblemCase{"scenario_not_a_digit",
                    [](Files& f) { f.infections[1] = withByte(f.infections[1], 1, 'x'); },
                    "infections.txt", 2, 1, E, "with the message '\"x\" is an invalid integer'"},
        ProblemCase{"scenario_zero",
                    [](Files& f) { f.infections[1] = withByte(f.infections[1], 1, '0'); },
                    "infections.txt", 2, 1, E, "List index (-1) out of bounds"},
        ProblemCase{"scenario_beyond_seven",
                    [](Files& f) { f.infections[1] = withByte(f.infections[1], 1, '8'); },
                    "infections.txt", 2, 1, E, "List index (7) out of bounds"},
        ProblemCase{"gap_after_scenario",
                    [](Files& f) { f.infections[0] = withByte(f.infections[0], 2, '2'); },
                    "infections.txt", 1, 2, W, "the gap between scenario and name (columns 2-3)"},
        ProblemCase{"separator_not_blank",
                    [](Files& f) { f.infections[0] = withByte(f.infections[0], 47, 'x'); },
                    "infections.txt", 1, 47, W, "the separator after code 2"},
        ProblemCase{"text_after_codes",
                    [](Files& f) { f.infections[0] += "  note"; },
                    "infections.txt", 1, 91, W, "column 89 onward"},
        ProblemCase{"line_too_short",
                    [](Files& f) { f.infections[0] = infectionLine('1', "Pneumonia", "x-1"); },
                    "infections.txt", 1, 49, E, "codes of bacteria 4 to 23 (columns 50-88) are missing"},
        ProblemCase{"line_ends_before_codes",
                    [](Files& f) { f.infections[1] = "3  Cystitis"; },
                    "infections.txt", 2, 12, E, "before the codes"},
        ProblemCase{"no_name",
                    [](Files& f) { f.infections[0] = infectionLine('1', "", "x-1" + NoCause); },
                    "infections.txt", 1, 4, E,
                    "no name in columns 4-43: the window adds no entry to the infection list for this line, so it "
                    "cannot be chosen"},
        ProblemCase{"name_cut_inside_character",
                    [](Files& f) {
                        // "é" at columns 43-44: its second byte lands on the first code.
                        f.infections[0] = infectionLine('1', std::string(39, 'a') + "\xC3", "-x1" + NoCause);
                        // Index 43 is column 44, the place of code 1. The byte completes the
                        // character begun by \xC3 in column 43, the last of the name, and replaces
                        // the "-" that infectionLine put there. The case expects the message about
                        // the name alone, with none about the odd code.
                        f.infections[0][43] = '\xA9';
                    },
                    "infections.txt", 1, 43, W, "ends inside the multi-byte character"},
        ProblemCase{"code_names_missing_entry",
                    [](Files& f) { f.infections[1] = infectionLine('3', "Cystitis", "-5-" + NoCause); },
                    "infections.txt", 2, 46, E, "suppl.txt has only 2 entries"},
        ProblemCase{"code_names_empty_entry",
                    [](Files& f) {
                        f.suppl.push_back(supplLine("---", "---"));
                        // The digit is code 2, so the error belongs at column 42 + 2 * 2 = 46.
                        // Code 2 is used because the third bacterium or the first would serve no
                        // better, while entry 3 must exist for this to differ from the case of a
                        // missing entry.
                        f.infections[1] = infectionLine('3', "Cystitis", "-3-" + NoCause);
                    },
                    "infections.txt", 2, 46, E, "entry 3 (suppl.txt line 3) holds no condition"},
        ProblemCase{"cause_without_bacterium",
                    [](Files& f) { f.infections[1] = infectionLine('3', "Cystitis", "-x-x" + std::string(19, '-')); },
                    "infections.txt", 2, 50, E, "makes bacterium 4 a cause, but bacteria.txt has only 3 bacteria"},
        ProblemCase{"code_unlike_the_files_mark",
                    [](Files& f) { f.infections[1] = infectionLine('3', "Cystitis", "ox-" + NoCause); },
                    "infections.txt", 2, 44, E,
                    "code 1 of \"Cystitis\" is \"o\"; this file marks common causes with \"x\", so \"o\" is "
                    "probably a typo for \"-\" or \"x\": the window makes bacterium 1 (Staphylococcus aureus) a "
                    "common cause of this infection"},
        ProblemCase{"blank_code",
                    [](Files& f) { f.infections[0] = withByte(f.infections[0], 46, ' '); },
                    "infections.txt", 1, 46, E,
                    "code 2 of \"Pneumonia\" is a blank; this file marks common causes with \"x\", so the blank is "
                    "probably a typo"},
        ProblemCase{"blank_code_in_a_file_marked_with_blanks",
                    [](Files& f) { f.infections[0] = withByte(f.infections[0], 44, ' '); },
                    "infections.txt", 1, 44, E, "is a blank, which makes bacterium 1 a plain cause"},
        // The three bacteria are fewer than the causes a shifted line makes:
        // one message all the same.
        ProblemCase{"line_shifted_right",
                    [](Files& f) { f.infections[0].insert(3, " "); },
                    "infections.txt", 1, 45, E,
                    "the line is shifted by 1 column to the right: its 23 codes stand at columns 45-89 instead of "
                    "44-88, so the window reads every code from the wrong column and finds 23 causes where the "
                    "codes as written name 2"},
        ProblemCase{"line_shifted_left",
                    [](Files& f) { f.infections[1].erase(20, 1); },
                    "infections.txt", 2, 43, E,
                    "the line is shifted by 1 column to the left: its 23 codes stand at columns 43-87"},
        ProblemCase{"codes_in_place_and_two_more_after_them",
                    [](Files& f) { f.infections[0] += " x x"; },
                    "infections.txt", 1, 90, W, "the rest of the line (column 89 onward)"},
        ProblemCase{"name_too_long_shifts_the_line",
                    [](Files& f) { f.infections[1] = infectionLine('3', std::string(42, 'c'), "-2-" + NoCause); },
                    "infections.txt", 2, 46, E,
                    "shifted by 2 columns to the right: its 23 codes stand at columns 46-90 instead of 44-88, so "
                    "the window reads every code from the wrong column and finds 2 causes where the codes as "
                    "written name 1"},
        ProblemCase{"zero_code",
                    [](Files& f) { f.infections[0] = withByte(f.infections[0], 46, '0'); },
                    "infections.txt", 1, 46, E, "names no supplementary entry"},
        ProblemCase{"no_cause",
                    [](Files& f) { f.infections[1] = infectionLine('3', "Cystitis", std::string(23, '?')); },
                    "infections.txt", 2, 4, W, "names no cause"},
        ProblemCase{"same_name_in_one_scenario",
                    [](Files& f) { f.infections.push_back(infectionLine('1', "Pneumonia  ", "-x-" + NoCause)); },
                    "infections.txt", 3, 4, E, "already listed in \"Respiratory infections\" on line 1"},
        ProblemCase{"same_name_in_two_scenarios",
                    [](Files& f) { f.infections.push_back(infectionLine('7', "Pneumonia", "-x-" + NoCause)); },
                    "infections.txt", 3, 4, W, "also listed in \"Respiratory infections\" on line 1"},
        ProblemCase{"blank_lines_keep_physical_numbers",
                    [](Files& f) { f.infections.insert(f.infections.begin() + 1, {"", " \t "}); f.infections[3][0] = '9'; },
                    "infections.txt", 4, 1, E, "List index (8) out of bounds"},
        ProblemCase{"no_infections",
                    [](Files& f) { f.infections = {"", " "}; },
                    "infections.txt", 0, 0, E, "holds no infections"},
        ProblemCase{"crlf_and_byte_order_mark",
                    [](Files& f) {
                        // The three bytes of the mark must not count as columns: if they did, the
                        // scenario would be read from \xEF and the codes would stand three columns
                        // too far right. The "\r" at the end must not pass for text after the
                        // codes either, so the note on the mark is the one message left.
                        f.infections[0] = "\xEF\xBB\xBF" + f.infections[0] + "\r";
                        f.infections[1] += "\r";
                    },
                    "infections.txt", 1, 1, N, "byte-order mark"}));

// The condition stands at the start of the line and the substitution from column 66. The window
// splits conditions at the first comma and drops the byte after it: "Newborn,Elderly" has its
// comma at 8, loses the "E" at 9 and leaves "lderly". With two commas the message points at the
// second, column 17. The colon works alike: "Escherichia coli" fills 66-81, the colon is at 82,
// and the byte lost is at 83.
INSTANTIATE_TEST_SUITE_P(
    Suppl, OneProblem,
    ::testing::Values(
        ProblemCase{"two_commas",
                    [](Files& f) { f.suppl[1] = supplLine("Newborn, Elderly, Pregnant", "---"); },
                    "suppl.txt", 2, 17, W, "the window lists \"Newborn\" and \"Elderly, Pregnant\""},
        ProblemCase{"comma_without_blank",
                    [](Files& f) { f.suppl[1] = supplLine("Newborn,Elderly", "---"); },
                    "suppl.txt", 2, 9, W, "\"Newborn\" and \"lderly\""},
        ProblemCase{"comma_at_end",
                    [](Files& f) { f.suppl[1] = supplLine("Newborn,", "---"); },
                    "suppl.txt", 2, 8, W, "ends in a comma"},
        ProblemCase{"uncommon_in_lower_case",
                    [](Files& f) { f.suppl[0] = supplLine("uncommon", "---"); },
                    "suppl.txt", 1, 1, W, "did you mean \"Uncommon\"?"},
        ProblemCase{"substitution_starts_early",
                    [](Files& f) { f.suppl[0] = supplLine("Uncommon" + std::string(40, ' ') + "E. coli: X", ""); },
                    "suppl.txt", 1, 9, W, "starts before column 66"},
        ProblemCase{"condition_runs_into_substitution",
                    [](Files& f) { f.suppl[0] = std::string(64, 'a') + "Escherichia coli: E. coli"; },
                    "suppl.txt", 1, 66, W, "runs on into column 66"},
        ProblemCase{"substitution_without_colon",
                    [](Files& f) { f.suppl[1] = supplLine("Newborn", "Escherichia coli"); },
                    "suppl.txt", 2, 66, W, "has no \":\""},
        ProblemCase{"substitution_without_find_text",
                    [](Files& f) { f.suppl[1] = supplLine("Newborn", ": ESBL"); },
                    "suppl.txt", 2, 66, W, "nothing before the \":\""},
        ProblemCase{"no_blank_after_colon",
                    [](Files& f) { f.suppl[1] = supplLine("Newborn", "Escherichia coli:E. coli (ESBL)"); },
                    "suppl.txt", 2, 83, W, "the replacement reads \". coli (ESBL)\""},
        ProblemCase{"find_text_in_no_name",
                    [](Files& f) { f.suppl[1] = supplLine("Newborn", "Klebsiella: Klebsiella (ESBL)"); },
                    "suppl.txt", 2, 66, W, "no bacterium's name contains \"Klebsiella\""},
        ProblemCase{"find_text_in_other_case",
                    [](Files& f) { f.suppl[1] = supplLine("Newborn", "escherichia coli: E. coli"); },
                    "suppl.txt", 2, 66, W, "in another case"},
        ProblemCase{"more_than_9",
                    [](Files& f) {
                        for (int k = 3; k <= 10; ++k)
                            f.suppl.push_back(supplLine("Label " + std::to_string(k), "---"));
                    },
                    "suppl.txt", 10, 1, W, "holds 9 supplementary entries and ignores this line"}));

// --- the mark of a plain common cause ---

// Any byte but "-", "?" and the digits marks a common cause; a file may use
// its own mark, and only a code that differs from it is a likely typo.
struct MarkCase {
    const char* label;
    char mark;
    // Replaces one "-" in the last infection line, so the file's own marks keep their number and
    // still outvote it.
    char odd;  // 0: none
};

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.label; }

class CommonCauseMark : public ::testing::TestWithParam<MarkCase> {};

// A mark used throughout must bring no message whatever byte it is, while one odd byte among the
// marks is an error that names the file's mark.
TEST_P(CommonCauseMark, OnlyACodeUnlikeTheFilesOwnMarkIsAnError)
{
    const MarkCase& c = GetParam();
    const std::string m(1, c.mark);
    Files files = validFiles();
    // The mark occurs four times: once on the first line, twice on the second and once on the
    // third. The "?" codes name no cause and the digits are conditions, so neither counts as a
    // mark. Each line still has 23 codes: 3 + 20.
    files.infections = {infectionLine('1', "Pneumonia", m + "-1" + std::string(20, '?')),
                        infectionLine('3', "Cystitis", "-" + m + m + NoCause),
                        infectionLine('3', "Urethritis", m + "-2" + NoCause)};
    // Index 45 is column 46, where code 2 stands. It held "-", so the four marks stay and the odd
    // byte loses by 4 to 1.
    if (c.odd != 0)
        files.infections[2][45] = c.odd;  // code 2 of Urethritis
    const std::vector<Diagnostic> diagnostics = check(files);
    // Without an odd code nothing may be reported, and diagnostics[0] below would not exist, so
    // the test ends here.
    if (c.odd == 0) {
        EXPECT_EQ(listed(diagnostics), "");
        return;
    }
    ASSERT_EQ(diagnostics.size(), 1u) << listed(diagnostics);
    // Fifty characters reach just to the closing quote after the name. They cover file, line,
    // column, severity, code number and infection; the text after that names the odd byte and
    // differs from case to case.
    EXPECT_EQ(formatDiagnostic(diagnostics[0]).substr(0, 50),
              "infections.txt:3:46: error: code 2 of \"Urethritis\"");
    EXPECT_NE(diagnostics[0].message.find("this file marks common causes with \"" + m + "\""), std::string::npos)
        << diagnostics[0].message;
}

// The labels become part of the test names, so they have to be unique and made of letters, digits
// and underscores, which is what GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Marks, CommonCauseMark,
    ::testing::Values(MarkCase{"plus_throughout", '+', 0}, MarkCase{"star_throughout", '*', 0},
                      MarkCase{"letter_throughout", 'o', 0}, MarkCase{"x_among_plus", '+', 'x'},
                      MarkCase{"o_among_star", '*', 'o'}, MarkCase{"letter_among_x", 'x', 'E'}),
    [](const auto& info) { return std::string(info.param.label); });

// The mark is settled by a count over the lines whose codes stand in place. Read as the window
// reads it, the shifted line would add 23 blanks, more than the three "x" and the two "+"
// together, and would make the blank the mark.
TEST(CommonCauseMark, IsTheMostUsedOneAndShiftedLinesDoNotCount)
{
    Files files = validFiles();
    files.infections = {infectionLine('1', "Pneumonia", "+-+" + NoCause),
                        infectionLine('3', "Cystitis", "x-x" + NoCause),
                        infectionLine('3', "Urethritis", "-x-" + NoCause),
                        // shifted: its codes, as the window reads them, are blanks
                        " " + infectionLine('3', "Prostatitis", "-x-" + NoCause)};
    // Index 4 is the first byte of the name, after the leading blank, the digit and the gap. The
    // leading blank is dropped by the window, so by itself it would not shift the codes; this
    // second blank does. In the trimmed line the codes start at column 45, as stored at 46, hence
    // "4:46" next to "4:1" for the leading blank.
    files.infections[3].insert(4, " ");
    std::vector<std::string> places;
    for (const Diagnostic& d : check(files))
        places.push_back(std::to_string(d.line) + ":" + std::to_string(d.column));
    // Two "+" against three "x"; the shifted line gives one message.
    EXPECT_EQ(places, (std::vector<std::string>{"1:44", "1:48", "4:1", "4:46"})) << listed(check(files));
}

// --- placing and wording ---

// The remark on the shift ends the text as printed; the windows show it only
// when the message is all there is.
TEST(CheckColumns, CountTheLineAsStoredAndSayWhenLeadingBlanksShiftThem)
{
    // A lost leading blank moves the whole line for the window, not just the stain. The trimmed
    // first line has the "C" of "Clump" in the gap before the shape, "lump" as the shape and "AN"
    // as the growth code, so this one line brings several messages.
    Files files = validFiles();
    // The stain written at column 46 of the file, after one leading blank:
    // the window reads columns 46-47 of the trimmed line, "+ ".
    files.bacteria[0] = " " + bacteriaLine("Staphylococcus aureus", "G+", "Clump", "FAN").substr(1);
    // A message that says it all, after two leading blanks.
    files.suppl[1] = "  " + supplLine("Newborn", "Escherichia coli:E. coli (ESBL)");
    const std::vector<Diagnostic> diagnostics = check(files);
    // The count comes first because the indexes below depend on it: 0 and 1 are the first two
    // messages of bacteria.txt, and 6 is the last, from suppl.txt.
    ASSERT_EQ(diagnostics.size(), 7u) << listed(diagnostics);
    EXPECT_EQ(diagnostics[0].column, 1);  // the leading blank itself
    // The window's column 46 plus the one dropped blank: the place an editor jumps to is that of
    // the line as stored.
    EXPECT_EQ(diagnostics[1].column, 47);
    EXPECT_EQ(diagnostics[1].message, "unknown stain code \"+ \"");
    EXPECT_TRUE(formatDiagnostic(diagnostics[1])
                    .ends_with("; write G+, G- or AF in columns 46-47, or two blanks for none (the window reads this "
                               "as column 46, after dropping the line's 1 leading blank bytes)"))
        << formatDiagnostic(diagnostics[1]);
    // In the trimmed line the colon is at column 66 + 16 = 82 and the byte after it at 83; the two
    // leading blanks make that 85 in the file.
    EXPECT_EQ(diagnostics[6].column, 85);
    EXPECT_EQ(diagnostics[6].message, "no blank after the \":\", and the window drops the byte after it, so the "
                                      "replacement reads \". coli (ESBL)\"; write \": \" (the window reads this as "
                                      "column 83, after dropping the line's 2 leading blank bytes)");
}

// Fixes the "file:line:column: severity: text" form, which editors parse to jump to a place, and
// the words of the closing summary.
TEST(CheckFormat, DiagnosticsAndSummaryReadAsEditorsExpect)
{
    EXPECT_EQ(formatDiagnostic({"ref/infections.txt", 12, 44, Severity::Error, "bad", {}, {}}),
              "ref/infections.txt:12:44: error: bad");
    // A column of 0 is left out together with its colon. With the line at 0 as well, as in the
    // next check, just the file name remains, for a problem of the whole file.
    EXPECT_EQ(formatDiagnostic({"suppl.txt", 3, 0, Severity::Warning, "odd", {}, {}}), "suppl.txt:3: warning: odd");
    EXPECT_EQ(formatDiagnostic({"suppl.txt", 0, 0, Severity::Error, "gone", {}, {}}), "suppl.txt: error: gone");
    // One warning is "1 warning" and two errors are "2 errors". The number of files is the second
    // argument and is not counted from the diagnostics, which name a single file here. Without
    // notes the summary does not mention them.
    EXPECT_EQ(formatSummary({{"a", 1, 1, Severity::Error, "", {}, {}}, {"a", 2, 1, Severity::Error, "", {}, {}},
                             {"a", 2, 1, Severity::Warning, "", {}, {}}}, 3),
              "velmoran-check: 2 errors, 1 warning in 3 files");
    // Zero errors and warnings are still written out, in the plural, while notes appear because
    // there is one.
    EXPECT_EQ(formatSummary({{"a", 1, 1, Severity::Note, "", {}, {}}}, 3),
              "velmoran-check: 0 errors, 0 warnings, 1 note in 3 files");
}

// The message is what the windows show of a problem: what is wrong, whole,
// whatever the quoted text holds.
TEST(CheckMessages, SayWhatIsWrongWhateverTheQuotedTextHolds)
{
    // The names hold what could upset a message: the ": " that also joins message and detail in
    // print, a backslash, and quotes. Cutting the printed text at its first ": " after the
    // severity would leave half a name, so the message has to be kept on its own. Backslash and
    // quote are shown with a backslash before them.
    const std::pair<std::string, std::string> cases[] = {
        {"Otitis: media", "infection \"Otitis: media\" is already listed in \"Respiratory infections\" on line 3"},
        {"Otitis\\", "infection \"Otitis\\\\\" is already listed in \"Respiratory infections\" on line 3"},
        {"Otitis \"media\": ear", "infection \"Otitis \\\"media\\\": ear\" is already listed in \"Respiratory "
                                 "infections\" on line 3"},
    };
    for (const auto& [name, message] : cases) {
        Files files = validFiles();
        // The two lines become 3 and 4 of infections.txt. The message stands at the second and
        // points back to the first. Their codes differ, and they are duplicates all the same:
        // scenario and name decide.
        files.infections.push_back(infectionLine('1', name, "x--" + NoCause));
        files.infections.push_back(infectionLine('1', name, "-x-" + NoCause));
        const std::vector<Diagnostic> diagnostics = check(files);
        ASSERT_EQ(diagnostics.size(), 1u) << listed(diagnostics);
        EXPECT_EQ(diagnostics[0].message, message);
        EXPECT_EQ(formatDiagnostic(diagnostics[0]),
                  "infections.txt:4:4: error: " + message + ": the infection list shows two entries that cannot be "
                  "told apart; merge the lines or rename one");
    }
}

// A control byte in quoted text must appear as the four characters \x01, not as itself, in both
// messages it causes.
TEST(CheckMessages, QuoteBytesThatWouldBreakTheLine)
{
    Files files = validFiles();
    // The stain field holds "G" and a control byte, so two checks meet at one place: the code is
    // unknown and the byte has no business in the text. Neither message replaces the other.
    files.bacteria[0] = bacteriaLine("Staphylococcus aureus", "G\x01", "Clump", "FAN");
    const std::vector<Diagnostic> diagnostics = check(files);
    ASSERT_EQ(diagnostics.size(), 2u) << listed(diagnostics);
    EXPECT_NE(diagnostics[0].message.find("unknown stain code \"G\\x01\""), std::string::npos);
    EXPECT_NE(diagnostics[1].message.find("control byte \"\\x01\""), std::string::npos);
}

// --- many problems at once ---

TEST(CheckManyProblems, AreAllReportedSortedByFileLineAndColumn)
{
    Files files = validFiles();
    // Two separate problems on one line: the missing blank after the comma, at column 9, and find
    // text that no name contains, at column 66.
    files.suppl[1] = supplLine("Newborn,Elderly", "Klebsiella: K. pneumoniae");
    // This edit goes by index 2, so it has to come before the insertion at the front below, which
    // moves the line to number 4.
    files.bacteria[2] = bacteriaLine("Mycoplasma pneumoniae", "", "rod", "ncu");
    files.infections = {
        infectionLine('1', "Pneumonia", "x-1-x" + std::string(18, '-')),
        infectionLine('x', "Cystitis", "-7"),
        infectionLine('1', "Pneumonia", std::string(23, '-')),
    };
    // Makes four bacteria, so code 5 above is one too many and code 4 would not be. The byte-order
    // mark is not counted in the columns: "g+" is still reported at 46.
    files.bacteria.insert(files.bacteria.begin(), "\xEF\xBB\xBF" + bacteriaLine("Listeria", "g+", "Rod", "FAN"));

    std::vector<std::string> places;
    for (const Diagnostic& d : check(files)) {
        places.push_back(d.file + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + " "
                         + (d.severity == Severity::Error ? "E" : d.severity == Severity::Warning ? "W" : "N"));
    }
    // The whole list is compared, so order matters as well as content. At infections.txt:3:4 the
    // warning stands before the error: between messages at one place, errors do not go first.
    const std::vector<std::string> expected = {
        "bacteria.txt:1:1 N",      // byte-order mark
        "bacteria.txt:1:46 E",     // "g+"
        "bacteria.txt:4:51 E",     // "rod"
        "bacteria.txt:4:61 E",     // "ncu"
        "infections.txt:1:52 E",   // bacterium 5 does not exist
        "infections.txt:2:1 E",    // scenario "x"
        "infections.txt:2:46 E",   // entry 7 is missing
        "infections.txt:2:47 E",   // line too short
        "infections.txt:3:4 W",    // no cause
        "infections.txt:3:4 E",    // "Pneumonia" twice in one scenario
        "suppl.txt:2:9 W",         // comma without blank
        "suppl.txt:2:66 W",        // "Klebsiella" in no name
    };
    EXPECT_EQ(places, expected);
}

// --- many messages with one cause, many of one kind ---

TEST(CheckListing, MergesMessagesWithOneRootCause)
{
    // listing() prints fewer lines than check() finds: a message that recurs from one cause is
    // shown at its first place, with the others counted and their lines named.
    Files files = validFiles();
    // Leaves Staphylococcus aureus alone. That puts the causes at bacteria 2 and 3 out of range on
    // the valid lines, and also takes away the name that the Escherichia coli substitution needs.
    files.bacteria.resize(1);
    files.infections.push_back(infectionLine('3', "Urethritis", "o-x" + NoCause));
    // The four "x" keep "x" the mark of the file: with those of the other lines there are six,
    // against three "o". Otherwise the "x" codes would be the odd ones.
    files.infections.push_back(infectionLine('3', "Prostatitis", "o-oxxxx" + std::string(16, '-')));
    const std::vector<std::string> lines = listing(check(files));
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    // Every line names causes beyond the one bacterium: one message, naming the lines.
    EXPECT_TRUE(lines[0].starts_with("infections.txt:1:48: error: the code at column 48 makes bacterium 3 a cause, "
                                     "but bacteria.txt has only 1 bacterium"))
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with(" (3 more like this, on lines 2, 3 and 4)")) << lines[0];
    // The stray "o" three times, twice on one line.
    EXPECT_TRUE(lines[1].starts_with("infections.txt:3:44: error: code 1 of \"Urethritis\" is \"o\"")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(" (2 more like this, on line 4)")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("suppl.txt:2:66: warning: no bacterium's name contains")) << lines[2];
}

// A bacteria file that cannot be read or holds no bacteria is the one root
// cause of every problem with what refers to a bacterium: a code beyond the
// bacteria, a line longer than their codes, a substitution no name takes, a
// result beyond the last bacterium. It is one error and a note that says
// so; a problem of its own in another file is still listed.
TEST(CheckListing, ABacteriaFileWithoutBacteriaIsOneError)
{
    Files files = validFiles();
    // More codes than the classic 23 on most lines, as in the bundled files.
    for (std::string& line : files.infections)
        line += " - -";
    // The tab is a problem of this line itself, with no bearing on bacteria, and so the one
    // message of infections.txt that has to survive.
    files.infections.push_back(withByte(infectionLine('2', "Cholera", "x--" + NoCause) + " - -", 5, '\t'));
    // A name field of 6 + 36 = 42 bytes, then five results. With no bacteria, the results belong
    // to nobody, and checkTestsFile must stay silent about that.
    const std::string tests = "Indole" + std::string(36, ' ') + " + - + - +\n";
    const struct {
        const char* label;
        // No value means the file could not be read; an empty string means it was read and holds
        // nothing. Both end in one error, but with different words.
        std::optional<std::string> bytes;
        const char* error;
    } cases[] = {{"empty", std::string(), "bacteria.txt: error: the file holds no bacteria: "},
                 {"unreadable", std::nullopt, "bacteria.txt: error: cannot read the file: File not found; "}};
    for (const auto& c : cases) {
        ReferenceFiles referenceSet = referenceFiles(files);
        // The condition asks whether the contents are present, not whether they are non-empty, so
        // the "empty" case gets no read error.
        referenceSet.bacteria = {"bacteria.txt", c.bytes, c.bytes ? "" : "File not found"};
        const std::vector<std::string> lines = listing(checkReferenceFiles(referenceSet));
        // One error for the file, one note on what goes unchecked because of it, and the tab.
        ASSERT_EQ(lines.size(), 3u) << c.label << ::testing::PrintToString(lines);
        EXPECT_TRUE(lines[0].starts_with(c.error)) << lines[0];
        EXPECT_TRUE(lines[1].starts_with("bacteria.txt: note: with no bacteria to refer to, the codes of "
                                         "infections.txt and all else"))
            << lines[1];
        EXPECT_TRUE(lines[2].starts_with("infections.txt:3:5: error: tab character")) << lines[2];
        EXPECT_EQ(listed(checkTestsFile({"tests.txt", tests, {}}, referenceSet)), "") << c.label;
    }
}

// A test a laboratory reports the organism only after must be one tests.txt
// holds, or the organism could never be identified.
TEST(CheckTestsFile, TheTestAnOrganismIsReportedAfterIsInTestsTxt)
{
    Files files = validFiles();
    const std::string tests = "Indole" + std::string(36, ' ') + " + - +\n";
    // The name has to match in full and in case: neither "Indole [2]" nor "indole" is the "Indole"
    // of tests.txt. An empty second member means that nothing may be reported.
    const struct {
        const char* reportAfter;
        const char* listing;
    } cases[] = {
        {"Indole", ""},
        {"Indole [2]", "bacteria.txt:1:69: error: the test \"Indole [2]\" it is reported after is not in tests.txt"},
        {"indole", "bacteria.txt:1:69: error: the test \"indole\" it is reported after is not in tests.txt"},
    };
    for (const auto& c : cases) {
        Files marked = files;
        // The test name belongs at column 69. The line ends at column 63, so eight blanks are
        // added to reach past 68 and the result is cut back to exactly 68 bytes before the name is
        // appended.
        marked.bacteria[0] = (marked.bacteria[0] + std::string(8, ' ')).substr(0, 68) + c.reportAfter;
        const std::string found = listed(checkTestsFile({"tests.txt", tests, {}}, referenceFiles(marked)));
        // Compares just the start, as the message goes on with advice. For the first case this
        // compares "" with "" and holds whatever was found, so the next check is needed to show
        // that nothing was.
        EXPECT_EQ(found.substr(0, std::string_view(c.listing).size()), c.listing) << found;
        EXPECT_EQ(found.empty(), std::string_view(c.listing).empty()) << found;
    }
}

// The count of the messages left out stands where the last of them would,
// after the other messages among them.
TEST(CheckListing, CutsAKindShortAfterFiftyAndCountsTheRestAtItsEnd)
{
    // The tab lines are of one kind, and the bad scenario number lies among those that are cut, to
    // show that a message of another kind is still listed at its own place.
    Files files = validFiles();
    // Sixty lines, numbers 3 to 62, with a tab in place of the second letter of the name. The
    // running number keeps the names apart, so no duplicates are reported.
    for (int i = 0; i < 60; ++i)
        files.infections.push_back(withByte(infectionLine('2', "Infection " + std::to_string(i), "x--" + NoCause), 5, '\t'));
    files.infections[56][0] = 'x';  // line 57: a bad scenario number, its only problem
    files.infections[56][4] = ' ';
    const std::vector<Diagnostic> diagnostics = check(files);
    const std::vector<std::string> lines = listing(diagnostics);
    ASSERT_EQ(lines.size(), 52u) << ::testing::PrintToString(lines);
    EXPECT_TRUE(lines[49].starts_with("infections.txt:52:5: error: tab character")) << lines[49];
    EXPECT_TRUE(lines[50].starts_with("infections.txt:57:1: error: ")) << lines[50];
    EXPECT_EQ(lines[51], "infections.txt: error: and 9 more like this");
    // The summary counts the diagnostics, not the shortened listing: 59 tabs and one scenario make
    // 60.
    EXPECT_EQ(formatSummary(diagnostics, 3), "velmoran-check: 60 errors, 0 warnings in 3 files");
}

// --- unreadable files and exit status ---

TEST(CheckUnreadableFile, AdviceFitsTheReason)
{
    // The advice goes by the kind of failure, not by the words of its message.
    const std::tuple<const char*, ReadFailure, const char*> cases[] = {
        {"File not found", ReadFailure::NotFound, "put suppl.txt there, or check the folder that holds it"},
        {"Access denied", ReadFailure::AccessDenied,
         "give your user permission to read it (chmod a+r ref/suppl.txt on Linux"},
        {"Cannot read the file: it is a folder", ReadFailure::IsFolder,
         "a folder has the file's name: move the folder away"},
        {"Cannot read the file (Input/output error)", ReadFailure::Other, "check that the drive can be read"},
        {"Datei nicht gefunden", ReadFailure::NotFound, "put suppl.txt there"},
    };
    for (const auto& [reason, failure, advice] : cases) {
        ReferenceFiles files = referenceFiles(validFiles());
        // The path has a folder, and the advice uses it in two ways: "put suppl.txt there" takes
        // the bare name, while the chmod command needs the path as given.
        files.suppl = {"ref/suppl.txt", std::nullopt, reason, failure};
        const std::vector<Diagnostic> diagnostics = checkReferenceFiles(files);
        // The infections refer to supplementary entries 1 and 2. Since it is not known what the
        // unreadable file holds, those codes must not be reported as naming missing entries, and
        // one message is left.
        ASSERT_EQ(diagnostics.size(), 1u) << listed(diagnostics);
        const std::string text = formatDiagnostic(diagnostics[0]);
        EXPECT_NE(text.find(std::string("cannot read the file: ") + reason + "; "), std::string::npos) << text;
        EXPECT_NE(text.find(advice), std::string::npos) << text;
    }
}


// One unreadable file must not stop the check of the others, and it must show in the exit status
// even beside ordinary errors.
TEST(CheckUnreadableFile, IsAnErrorOfTheWholeFileAndTheOthersAreStillChecked)
{
    ReferenceFiles files = referenceFiles(validFiles());
    files.suppl = {"ref/suppl.txt", std::nullopt, "File not found"};
    // One bacterium with a misspelt stain: its own error, plus one for each of the two infection
    // lines, whose causes go beyond the first bacterium. With the unreadable file that makes four.
    files.bacteria.bytes = joined({bacteriaLine("Escherichia coli", "g-", "Rod", "FAN")});
    const std::vector<Diagnostic> diagnostics = checkReferenceFiles(files);
    ASSERT_EQ(diagnostics.size(), 4u) << listed(diagnostics);
    EXPECT_EQ(diagnostics[0].file, "bacteria.txt");
    EXPECT_EQ(diagnostics[1].file, "infections.txt");  // causes beyond the one bacterium
    EXPECT_EQ(diagnostics[2].file, "infections.txt");
    EXPECT_TRUE(formatDiagnostic(diagnostics[3]).starts_with("ref/suppl.txt: error: cannot read the file: File not found;"))
        << formatDiagnostic(diagnostics[3]);
    // Status 2 stands for a file that could not be read and takes precedence over the 1 that the
    // other errors here would give.
    EXPECT_EQ(exitStatus(files, diagnostics), 2);
}

// A script that runs the checker sees warnings as success: a bacterium listed twice leaves the
// status at 0, a scenario that is not a digit makes it 1.
TEST(CheckExitStatus, IsOneForAnErrorAndZeroForWarningsAlone)
{
    Files warned = validFiles();
    warned.bacteria.push_back(warned.bacteria[0]);
    EXPECT_EQ(exitStatus(referenceFiles(warned), check(warned)), 0);

    Files broken = validFiles();
    broken.infections[0][0] = 'x';
    EXPECT_EQ(exitStatus(referenceFiles(broken), check(broken)), 1);
}

TEST(CheckReadFiles, NamesEachFileUnderTheFolderGiven)
{
    // The slash at the end must not double the separator in the path. A folder that does not exist
    // is no exception: the failure is kept with the file, as a text for people and a kind for the
    // code that picks the advice.
    const ReferenceFiles files = readReferenceFiles("no-such-folder/");
    // Joined by the platform's separator: a backslash on Windows.
    EXPECT_EQ(files.infections.path, (std::filesystem::path("no-such-folder") / "infections.txt").string());
    EXPECT_FALSE(files.infections.bytes.has_value());
    EXPECT_EQ(files.infections.readError, "File not found");
    EXPECT_EQ(files.infections.readFailure, ReadFailure::NotFound);
    // For the current folder the path is the bare name, without "./", so the messages name the
    // file just as the in-memory tests do.
    EXPECT_EQ(readReferenceFiles(".").suppl.path, "suppl.txt");
}

// --- the bundled files ---

// The bundled set holds more than 23 bacteria, which the checker notes once.
TEST(CheckBundledFiles, PassWithNoErrorAndNoWarning)
{
    const ReferenceFiles files = readReferenceFiles(VELMORAN_REFERENCE_DIR);
    const std::vector<Diagnostic> diagnostics = checkReferenceFiles(files);
    // Notes are set aside so that a failure prints the errors and warnings alone.
    std::vector<Diagnostic> problems;
    for (const Diagnostic& diagnostic : diagnostics)
        if (diagnostic.severity != Severity::Note)
            problems.push_back(diagnostic);
    EXPECT_EQ(listed(problems), "");
    // Exactly one diagnostic more than the problems, so one note. This fails when the note goes
    // missing as well as when a second one appears.
    EXPECT_EQ(diagnostics.size(), problems.size() + 1) << listed(diagnostics);
    EXPECT_EQ(exitStatus(files, diagnostics), 0);
}

// --- bacteria beyond the classic 23 ---

// Files with `count` bacteria whose infection lines carry `codes` codes each.
Files grownFiles(int count, std::size_t codes)
{
    Files files = validFiles();
    // Starts at 4 because the valid set already has three. A count below 4 adds none and removes
    // none.
    for (int k = 4; k <= count; ++k)
        files.bacteria.push_back(bacteriaLine("Bacterium " + std::to_string(k), "G+", "Rod", "AER"));
    for (std::string& line : files.infections) {
        // Indexes 43, 45 and 47 are columns 44, 46 and 48: the three codes that carry something.
        // The blanks between them are left out, as infectionLine puts them in again.
        std::string code = line.substr(43, 1) + line.substr(45, 1) + line.substr(47, 1);
        // Fills up with "-" to the wanted number, so the added bacteria cause nothing. When codes
        // is smaller than the number of bacteria, the lines come out too short, which one of the
        // tests wants.
        code.resize(codes, '-');
        line = infectionLine(line[0], line.substr(3, 40), code);
    }
    return files;
}

// Bacteria and codes agree in number, so the tables are in order and the note is all there is.
// Bacterium 24 has its code at column 42 + 2 * 24 = 90.
TEST(CheckGrownTables, ANoteSaysOnceWhatProgramsLimitedTo23WouldMiss)
{
    const std::vector<Diagnostic> diagnostics = check(grownFiles(25, 25));
    ASSERT_EQ(diagnostics.size(), 1u) << listed(diagnostics);
    EXPECT_EQ(formatDiagnostic(diagnostics.front()),
              "bacteria.txt: note: the file holds 25 bacteria, and Velmoran reads them all; this matters only if you "
              "share the files with a program limited to 23 bacteria: it reads only the first 23 and misses bacteria "
              "24 to 25 (Bacterium 24, Bacterium 25) and their codes in infections.txt (columns "
              "90 onward)");
}

// Two bacteria were added but the lines still stop after 23 codes. Index 0 is the note, followed
// by an error for each of the two infection lines. The line ends at column 88, so the error is at
// 89, and the missing codes belong at 90 and 92.
TEST(CheckGrownTables, ALineWithoutTheNewBacteriasCodesIsShort)
{
    const std::vector<Diagnostic> diagnostics = check(grownFiles(25, 23));
    ASSERT_EQ(diagnostics.size(), 3u) << listed(diagnostics);
    const Diagnostic& shortLine = diagnostics[1];
    EXPECT_EQ(shortLine.file, "infections.txt");
    EXPECT_EQ(shortLine.line, 1);
    EXPECT_EQ(shortLine.column, 89);
    EXPECT_EQ(shortLine.severity, Severity::Error);
    EXPECT_TRUE(shortLine.message.ends_with("codes of bacteria 24 to 25 (columns 90-92) are missing"))
        << shortLine.message;
    EXPECT_NE(shortLine.detail.find("write all 25 codes"), std::string::npos) << shortLine.detail;
}

TEST(CheckGrownTables, TextPastTheLastBacteriumIsNoCode)
{
    // 23 bacteria: a 24th code is text the window does not read.
    Files classic = validFiles();
    // Column 89 gets the blank and column 90 the "x". The set has just three bacteria, but a line
    // is still taken to carry 23 codes, so the rest begins at 89 and the warning points at the
    // first byte that is not blank.
    classic.infections[0] += " x";
    std::vector<Diagnostic> diagnostics = check(classic);
    ASSERT_EQ(diagnostics.size(), 1u) << listed(diagnostics);
    EXPECT_EQ(diagnostics[0].column, 90);
    EXPECT_EQ(diagnostics[0].severity, Severity::Warning);
    EXPECT_NE(diagnostics[0].message.find("the rest of the line"), std::string::npos) << diagnostics[0].message;

    // 24 bacteria: the same byte is the 24th bacterium's code.
    Files grown = grownFiles(24, 24);
    // With 24 codes the last byte of the line is column 90, the same place as the ignored "x"
    // above. Here it is a cause, so no warning is left, just the note on the 24 bacteria.
    grown.infections[0].back() = 'x';
    diagnostics = check(grown);
    ASSERT_EQ(diagnostics.size(), 1u) << listed(diagnostics);
    EXPECT_EQ(diagnostics[0].severity, Severity::Note);
}

// Thirty codes end at column 42 + 2 * 30 = 102. The blank goes in at index 10, inside the name,
// which pushes them to 45-103. The shift is one message, at the first code, after the note on the
// 30 bacteria.
TEST(CheckGrownTables, AShiftedLineIsFoundWhateverTheNumberOfCodes)
{
    Files grown = grownFiles(30, 30);
    grown.infections[1].insert(10, " ");
    const std::vector<Diagnostic> diagnostics = check(grown);
    ASSERT_EQ(diagnostics.size(), 2u) << listed(diagnostics);
    EXPECT_EQ(diagnostics[1].line, 2);
    EXPECT_EQ(diagnostics[1].column, 45);
    EXPECT_NE(formatDiagnostic(diagnostics[1]).find("its 30 codes stand at columns 45-103 instead of 44-102"),
              std::string::npos)
        << formatDiagnostic(diagnostics[1]);
}
