/*
 * Reads the laboratory tests from fixed columns, keeping the good lines and turning each bad one
 * into a problem with its position. `parseLabTestLine` and its helpers throw at the first fault,
 * with a column of the trimmed line; `parseLabTests` catches this and adds the leading blanks to
 * get the stored column. It works in two passes, because a line can be judged too short only
 * against the longest of the lines that parsed. `ReadLabTests` wraps this with the file access.
 */
#include "data/lab_tests.h"

#include <algorithm>
#include <system_error>

#include "data/lines.h"
#include "data/read_data.h"

namespace velmoran {

namespace {

using namespace columns::tests;

bool isResultCode(char byte)
{
    return ResultCodes.find(byte) != std::string_view::npos;
}

std::string quotedByte(char byte)
{
    // The unsigned value keeps bytes from 0x80 up positive, so that the shift below gives a valid
    // index: E9 is written as "byte 0xE9".
    const auto value = static_cast<unsigned char>(byte);
    if (byte == ' ')
        return "a blank";
    if (value < 0x20 || value >= 0x7f) {
        constexpr std::string_view Hex = "0123456789ABCDEF";
        return std::string("byte 0x") + Hex[value >> 4] + Hex[value & 0xf];
    }
    return '"' + std::string(1, byte) + '"';
}

// A byte in a column between two results means the results stand elsewhere
// than their columns: read as they are, every result would go to the
// wrong bacterium.
void requireBlank(std::string_view line, std::size_t column, const std::string& what)
{
    // An empty field means the line ended before this column, which counts as blank.
    const std::string_view byte = field(line, column, 1);
    if (!byte.empty() && byte[0] != ' ') {
        throw LabTestLineError{column,
                               quotedByte(byte[0]) + " stands in column " + std::to_string(column) + ", " + what
                                   + ", which must be blank",
                               "the results are shifted"};
    }
}

char resultAt(std::string_view line, int k)
{
    // Bacterium 1 stands in column 44 and bacterium 3 in column 48.
    const std::size_t column = resultColumn(k);
    const std::string_view code = field(line, column, 1);
    if (code.empty())
        return UnknownResult;  // the line ends before it
    // A blank inside the line is refused too: an unknown result must be written as "?", and only
    // the end of the line may stand for it here.
    if (!isResultCode(code[0])) {
        throw LabTestLineError{column,
                               quotedByte(code[0]) + " in column " + std::to_string(column) + " (bacterium "
                                   + std::to_string(k) + ") is no result code",
                               "write +, -, v, ? or a digit 1-9"};
    }
    return code[0];
}

// "[N]" closing the name field: columns 40-42 bracketed. Anything else there
// is part of the name, so a file without tiers reads as it always has.
bool endsWithTier(std::string_view line)
{
    const std::string_view tier = field(line, TierColumn, TierWidth);
    return tier.size() == TierWidth && tier.front() == '[' && tier.back() == ']';
}

int readTier(std::string_view line)
{
    // Call this only after `endsWithTier` has returned true. That proves columns 40 to 42 exist,
    // so this field and the gap in column 39 can be indexed without a test for empty.
    const char digit = field(line, TierColumn + 1, 1)[0];
    if (digit < '1' || digit > '4') {
        throw LabTestLineError{TierColumn + 1,
                               quotedByte(digit) + " in column " + std::to_string(TierColumn + 1) + " is no cost tier",
                               "write [1], [2], [3] or [4] in columns 40-42, or leave them to the name"};
    }
    const std::string_view gap = field(line, TierGapColumn, 1);
    if (gap[0] != ' ') {
        throw LabTestLineError{TierGapColumn,
                               quotedByte(gap[0]) + " stands in column " + std::to_string(TierGapColumn)
                                   + ", before the cost tier, which must be blank",
                               "shorten the name to end by column 38"};
    }
    // The check above limits the digit to 1 to 4, so the subtraction gives the tier itself.
    return digit - '0';
}

}  // namespace

std::string LabTestLineError::message() const
{
    return detail.empty() ? what : what + ": " + detail;
}

TLabTest parseLabTestLine(std::string_view line, int bacteriaCount)
{
    TLabTest test;
    const bool tiered = endsWithTier(line);
    // With a tier the name is cut after column 39, the gap column, whose blank is then trimmed
    // away; otherwise it may fill all 42 columns. `readTier` later refuses a name that runs into
    // the gap.
    test.Name = trimmed(field(line, NameColumn, tiered ? TierGapColumn : NameWidth));
    if (test.Name.empty())
        throw LabTestLineError{NameColumn, "the test has no name in columns 1-42", {}};
    if (tiered)
        test.Tier = readTier(line);
    requireBlank(line, GapColumn, "between the name and the first result");
    // A negative count is taken as 0, since the cast would turn it into an enormous size.
    test.Results.reserve(static_cast<std::size_t>(bacteriaCount > 0 ? bacteriaCount : 0));
    // Each result is checked before the separator after it, so the leftmost fault is the one
    // reported. Columns beyond the last bacterium's separator are not looked at.
    for (int k = 1; k <= bacteriaCount; ++k) {
        test.Results.push_back(resultAt(line, k));
        requireBlank(line, resultColumn(k) + 1, "between two results");
    }
    return test;
}

int resultsWritten(std::string_view line)
{
    // A line of 44 or 45 bytes holds 1 result, one of 46 holds 2 and one of 88 holds 23. Shorter
    // lines are sorted out first, because the unsigned subtraction would wrap round.
    return line.size() < resultColumn(1) ? 0 : static_cast<int>((line.size() - resultColumn(1)) / 2) + 1;
}

std::string bacteriaColumnsText(int first, int last)
{
    if (first == last)
        return "bacterium " + std::to_string(first) + " (column " + std::to_string(resultColumn(first)) + ")";
    return "bacteria " + std::to_string(first) + " to " + std::to_string(last) + " (columns "
        + std::to_string(resultColumn(first)) + "-" + std::to_string(resultColumn(last)) + ")";
}

int resultsExpected(const std::vector<std::string_view>& lines, int bacteriaCount)
{
    int expected = 0;
    // Each line is capped before the maximum is taken: with 11 bacteria, lines of 10 and 12
    // results give 11. No lines give 0, and then none can be too short.
    for (const std::string_view line : lines)
        expected = std::max(expected, std::min(resultsWritten(line), bacteriaCount));
    return expected;
}

std::optional<LabTestLineError> missingResults(std::string_view line, int expected)
{
    // If 23 results are expected, a line of 86 bytes has 22, so the error stands at column 87 and
    // names bacterium 23 (column 88).
    const int written = resultsWritten(line);
    if (written >= expected)
        return std::nullopt;
    const bool one = written + 1 == expected;
    return LabTestLineError{line.size() + 1,
                            "the line ends at column " + std::to_string(line.size()) + ", so "
                                + bacteriaColumnsText(written + 1, expected) + (one ? " has" : " have")
                                + " no result",
                            "write a result for every bacterium, \"?\" where it is not known"};
}

void parseLabTests(std::string_view bytes, int bacteriaCount, LabTestsFile& file)
{
    struct GoodLine {
        SourceLine line;
        TLabTest test;
    };
    std::vector<GoodLine> good;
    LineReader lines(bytes);
    while (const std::optional<SourceLine> line = lines.next()) {
        // A tab shifts every later field: the shift found after it would
        // hide its cause.
        if (const std::size_t tab = line->text.find('\t'); tab != std::string_view::npos) {
            // `tab` is an offset from 0 in the trimmed text: with 2 leading blanks, offset 10
            // becomes stored column 13. Tabs before the text were trimmed off and do not count
            // here.
            file.problems.push_back({line->number, tab + 1 + line->leading, std::string(TabCharacterProblem)});
            continue;
        }
        try {
            // The source line is kept beside the parsed test because the second pass needs its
            // length, number and leading blanks.
            good.push_back({*line, parseLabTestLine(line->text, bacteriaCount)});
        } catch (const LabTestLineError& error) {
            file.problems.push_back({line->number, error.column + line->leading, error.message()});
        }
    }
    // How long a line should be shows only once every line is read.
    std::vector<std::string_view> texts;
    for (const GoodLine& g : good)
        texts.push_back(g.line.text);
    // Lines already refused have no say in the expected length, so a faulty long line cannot make
    // the good ones look short.
    const int expected = resultsExpected(texts, bacteriaCount);
    for (GoodLine& g : good) {
        if (const std::optional<LabTestLineError> error = missingResults(g.line.text, expected))
            file.problems.push_back({g.line.number, error->column + g.line.leading, error->message()});
        else
            file.tests.push_back(std::move(g.test));
    }
    // The second pass appended its problems after those of the first, so line order has to be
    // restored.
    std::stable_sort(file.problems.begin(), file.problems.end(),
                     [](const LabTestProblem& a, const LabTestProblem& b) { return a.line < b.line; });
}

LabTestsFile ReadLabTests(const std::filesystem::path& folder, int bacteriaCount)
{
    LabTestsFile file;
    const std::filesystem::path path = folder / LabTestsFileName;
    // The path is set before the file is looked for, so it is known even when nothing is found.
    file.path = path.string();
    std::error_code unknown;
    // With an error code `exists` does not throw; a failed lookup returns false and so counts as a
    // missing file.
    if (!std::filesystem::exists(path, unknown))
        return file;
    file.found = true;
    try {
        parseLabTests(readFileBytes(path), bacteriaCount, file);
    } catch (const LoadError& error) {
        file.problems.push_back({0, 0, error.message()});
    }
    return file;
}

std::string problemText(const LabTestsFile& file, const LabTestProblem& problem)
{
    // file:line:column, as the main window's notice and the checker write it.
    std::string text = file.path;
    if (problem.line > 0) {
        text.append(":").append(std::to_string(problem.line));
        if (problem.column > 0)
            text.append(":").append(std::to_string(problem.column));
    }
    return text + ": " + problem.message;
}

}  // namespace velmoran
