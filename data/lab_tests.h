// tests.txt, the optional fourth reference file: laboratory tests and the
// result each bacterium gives, to tell apart candidates whose stain, shape
// and growth are alike.
//
// One test per line: its name in columns 1-42, column 43 blank, then the
// result for bacterium k in column 42 + 2k, the column of bacterium k's code
// in infections.txt, so that the two files line up in an editor. Like the
// other files, columns count after the line's leading blanks. The name field
// may end with the test's cost tier, "[1]" to "[4]" in columns 40-42 after a
// blank column 39, where an editor sees it beside the name.
//
// Unlike the three classic files, a wrong line here stops nothing: the line
// is left out and named, and every other line is used. The window reads the
// file only when the further tests are first needed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

inline constexpr std::string_view LabTestsFileName = "tests.txt";

// The result codes: "+" 97 % of strains or more positive, "-" 3 % or
// fewer, "v" variable, "?" not known or not applicable, and a digit d from 1
// to 9 about d0 % of strains positive ("9" 90 to 97 %, "1" 3 to 10 %).
inline constexpr char PositiveResult = '+';
inline constexpr char NegativeResult = '-';
inline constexpr char VariableResult = 'v';
inline constexpr char UnknownResult = '?';
inline constexpr std::string_view ResultCodes = "+-v?123456789";

constexpr bool isShareResult(char code)
{
    return code >= '1' && code <= '9';
}

// A test's cost: 1 read off a plate already grown, 2 a spot test in minutes,
// 3 a disc or an overnight test, 4 a special medium, days, or a reference
// laboratory. 0: the line gives none.
inline constexpr int NoTier = 0, CheapestTier = 1, DearestTier = 4;

namespace columns::tests {
inline constexpr std::size_t NameColumn = 1, NameWidth = 42;
// "[N]" at the end of the name field, after a blank.
inline constexpr std::size_t TierGapColumn = 39, TierColumn = 40, TierWidth = 3;
inline constexpr std::size_t GapColumn = 43;
// Bacterium k's result, in the column of its code in infections.txt.
constexpr std::size_t resultColumn(int k)
{
    return 42 + 2 * static_cast<std::size_t>(k);
}
}  // namespace columns::tests

struct TLabTest {
    std::string Name;           // trimmed, without the tier
    std::vector<char> Results;  // bacterium k's result at k - 1
    int Tier = NoTier;
    // Bacterium k's result; "?" for a bacterium the line has no result for.
    char resultFor(int k) const
    {
        return k >= 1 && static_cast<std::size_t>(k) <= Results.size() ? Results[static_cast<std::size_t>(k - 1)]
                                                                       : UnknownResult;
    }
    bool operator==(const TLabTest&) const = default;
};
using TLabTests = std::vector<TLabTest>;

// A line that was left out, and why. The column is the one an editor shows
// (of the line as stored, from 1); line 0 means the whole file.
struct LabTestProblem {
    int line = 0;
    std::size_t column = 0;
    std::string message;
    bool operator==(const LabTestProblem&) const = default;
};

// What is wrong with one line, at a column as the format counts it (of the
// trimmed line).
struct LabTestLineError {
    std::size_t column = 0;
    std::string what;    // what is wrong: "\"x\" in column 45 (bacterium 3) is no result code"
    std::string detail;  // what it means or how to mend it; empty where `what` says it all
    // "what: detail", as the notice gives it.
    std::string message() const;
};

// How many results a trimmed line holds up to its end, whatever the bacteria.
int resultsWritten(std::string_view line);

// "bacterium 3 (column 48)", "bacteria 10 to 23 (columns 62-88)".
std::string bacteriaColumnsText(int first, int last);

// The results every line must give: as many as the fullest of the good
// `lines` gives, up to `bacteriaCount`. Results that no line gives belong to
// bacteria added to bacteria.txt only: one omission, which leaves their
// results unknown, not a fault of each line.
int resultsExpected(const std::vector<std::string_view>& lines, int bacteriaCount);

// A trimmed line that ends before its `expected`th result was cut short: read
// as "?", the results it lacks would quietly make the test say nothing of
// those bacteria, so the line is wrong like any other that loses data.
std::optional<LabTestLineError> missingResults(std::string_view line, int expected);

// One trimmed line, with results for bacteria 1 to `bacteriaCount`; a line
// that ends early gives "?" for the rest. Throws LabTestLineError for a line
// without a name, a tier other than [1] to [4] or not after a blank, a result
// that is no result code, or a separator column that holds something (the
// results are then shifted).
TLabTest parseLabTestLine(std::string_view line, int bacteriaCount);

struct LabTestsFile {
    bool found = false;  // false: no tests.txt; the further tests are not offered
    std::string path;    // where it was looked for
    TLabTests tests;     // the good lines, in file order
    std::vector<LabTestProblem> problems;
};

// Every good line of the bytes, and a problem for each wrong one (a line cut
// short of the results the others give among them), in line order.
void parseLabTests(std::string_view bytes, int bacteriaCount, LabTestsFile& file);

// tests.txt in `folder`. A missing file is not found and no problem; a file
// that cannot be read is found, with a problem on line 0.
LabTestsFile ReadLabTests(const std::filesystem::path& folder, int bacteriaCount);

// "tests.txt, line 4, column 48: ..." (no line or column when 0).
std::string problemText(const LabTestsFile& file, const LabTestProblem& problem);

}  // namespace velmoran
