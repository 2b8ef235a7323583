// infections.txt: one scenario byte, a 40-byte name and 23 one-byte codes at
// fixed columns. A bad scenario byte stops the window's loading; everything
// else is read without complaint, right or wrong.
#include <map>
#include <string>
#include <vector>

#include "data/columns.h"
#include "data/read_data.h"
#include "tools/check/checks.h"
#include "tools/check/text.h"

namespace velmoran::check {

namespace {

using namespace columns::infections;

std::string codeAt(std::size_t column)
{
    return "the code at column " + std::to_string(column);
}

// The row the window would read; a bad scenario byte is reported on its own
// and stands in as scenario 1 here, so that the rest of the line is checked.
TInfection parsedRow(const SourceLine& line, FileReport& report)
{
    // The line goes through parseInfectionLine, which throws LoadError for a scenario it rejects.
    // The catch turns that into a report and reads the line a second time with a digit in column
    // 1, so the caller has a row to check in either case.
    try {
        return parseInfectionLine(line.text);
    } catch (const LoadError& error) {
        report.at(line, ScenarioColumn, Severity::Error,
                  "the scenario " + inQuotes(line.text.substr(0, 1))
                      + " is not a scenario number: the window stops loading at this line with the message '"
                      + escaped(error.message())
                      + "', so this and every later infection and all of suppl.txt are missing; write a digit "
                        "from 1 to " + std::to_string(ScenarioCaptions.size()) + " in column 1");
        // A copy takes the digit, because the later checks still read the line's own bytes.
        std::string standIn(line.text);
        standIn[0] = '1';
        TInfection row = parseInfectionLine(standIn);
        // The scenario just parsed is not the file's. An empty Scenario marks the row, and
        // checkRepeatedName passes over it, so the name is not counted as one of scenario 1.
        row.Scenario.clear();
        return row;
    }
}

void checkName(const SourceLine& line, const TInfection& row, FileReport& report)
{
    checkFieldCut(line, NameColumn, NameWidth, "the name", report);
    if (trimmed(row.Name).empty()) {
        // The report points at column 4, or just past the end of a line too short to reach it: 2
        // bytes give min(3, 4) = 3.
        report.at(line, std::min(line.text.size() + 1, NameColumn), Severity::Error,
                  "the infection has no name in columns 4-43: the infection list shows an empty entry; write "
                  "its name there");
    }
}

void checkLength(const SourceLine& line, FileReport& report)
{
    const std::size_t length = line.text.size();
    // Code k stands at column 42 + 2k, so the last, code 23, is at 88. A line that reaches it has
    // a byte for each code, whatever those bytes are.
    if (length >= LastCodeColumn)
        return;
    const std::string ends = "the line ends at column " + std::to_string(length);
    std::string what;
    // A line of 43 bytes or fewer stops before the first code at 44. It is handled apart because
    // length - 42 below is unsigned and would wrap round for a length under 42.
    if (length < codeColumn(1)) {
        what = ends + ", before the codes (columns 44-88): the window reads no code and counts all 23 "
                      "bacteria as no cause";
    } else {
        // Half of length - 42, rounded down, is the number of codes the line holds. 44 bytes give
        // 1, so code 2 at column 46 is the first missing; 45 bytes give 1 as well, since the added
        // byte is a separator; 87 bytes give 22, so code 23 is missing.
        const int firstMissing = static_cast<int>((length - 42) / 2) + 1;
        what = ends + ", so the codes of bacteria " + std::to_string(firstMissing) + " to 23 (columns "
               + std::to_string(codeColumn(firstMissing)) + "-88) are missing: the window counts them as "
                 "\"-\", no cause (a blank meant as a cause at the end of a line is lost this way)";
    }
    report.at(line, length + 1, Severity::Error, what + "; write all 23 codes, \"-\" for no cause");
}

void checkSeparators(const SourceLine& line, FileReport& report)
{
    checkUnreadColumns(line, GapColumn, GapWidth, "the gap between scenario and name", report);
    // Code k is followed by one separator, at column 45 for k = 1. The loop ends before the last
    // code, because the byte after it belongs to the rest of the line.
    for (int k = 1; k < BacteriaCapacity; ++k) {
        const std::size_t column = codeColumn(k) + 1;
        if (!trimmed(field(line.text, column, 1)).empty()) {
            checkUnreadColumns(line, column, 1, "the separator after code " + std::to_string(k), report);
            return;  // a shifted line would repeat this for every code
        }
    }
    // Reached only when no separator held text, so a shifted line is not reported again for what
    // it pushed past column 88.
    checkUnreadColumns(line, LastCodeColumn + 1, std::string_view::npos, "the rest of the line", report);
}

// Facts from the two other files that the codes refer to. Either pointer may be null, and the
// checks that need it are then skipped; the struct owns neither.
struct CodeContext {
    const BacteriaFacts* bacteria;
    const SupplFacts* suppl;
};

// Tells two kinds of empty entry apart. An entry past the file's count has no line to name, so the
// count is tested before lineOf is read: with 5 entries, code 7 gets the count and code 3 gets its
// line number.
std::string emptyEntryReason(const SupplFacts& suppl, int n)
{
    if (n > suppl.count)
        return "suppl.txt has only " + counted(static_cast<std::size_t>(suppl.count), "entry", "entries");
    return "entry " + std::to_string(n) + " (suppl.txt line " + std::to_string(suppl.lineOf[static_cast<std::size_t>(n)])
           + ") holds no condition and no substitution";
}

// Looks at one code that names a cause; checkCodes has already passed over the others. The
// branches exclude one another: a code with a supplementary index, a blank, then the digit 0. A
// code that fits none of them is a plain mark and gets no report.
void checkCode(const SourceLine& line, int k, char code, const SupplFacts* suppl, FileReport& report)
{
    const std::size_t column = codeColumn(k);
    if (const int n = supplIndexOf(code); n != 0) {
        // Without facts on suppl.txt a reference cannot be judged and passes unreported. An entry
        // equal to a default TSuppl counts as empty, which covers a blank entry as well as one
        // past the end of the file; emptyEntryReason says which it is.
        if (suppl != nullptr && suppl->table[n] == TSuppl{}) {
            report.at(line, column, Severity::Error,
                      codeAt(column) + " refers to supplementary entry " + std::to_string(n) + ", but "
                          + emptyEntryReason(*suppl, n)
                          + ": the window lists the bacterium as a plain common cause; fill the entry or use "
                            "another digit");
        }
    } else if (code == ' ') {
        report.at(line, column, Severity::Warning,
                  codeAt(column) + " is a blank, which makes bacterium " + std::to_string(k)
                      + " a plain cause; write \"-\" when it is not a cause, or a visible mark when it is");
    } else if (code == '0') {
        // supplIndexOf gives 0 for this digit, so it arrives here and not in the first branch.
        report.at(line, column, Severity::Warning,
                  codeAt(column) + " is \"0\", which names no supplementary entry: the window counts bacterium "
                      + std::to_string(k) + " as a plain cause; use a digit from 1 to 9 or a plain mark");
    }
}

// Causes beyond the bacteria file's end, reported once per line: a short
// bacteria file would otherwise flood the report.
void checkMissingBacteria(const SourceLine& line, const std::vector<int>& causes, const BacteriaFacts* bacteria,
                          FileReport& report)
{
    // Without facts on bacteria.txt there is no count to compare the causes with.
    if (bacteria == nullptr)
        return;
    std::vector<int> missing;
    for (const int k : causes) {
        if (k > bacteria->count)
            missing.push_back(k);
    }
    if (missing.empty())
        return;
    // With 20 bacteria and causes 3, 21 and 23, missing holds 21 and 23: the text becomes "the
    // codes make bacteria 21, 23 causes" and the report points at the first of them, column 84. A
    // single missing bacterium keeps this wording, which names its column.
    std::string what = codeAt(codeColumn(missing.front())) + " makes bacterium " + std::to_string(missing.front())
                       + " a cause";
    if (missing.size() > 1) {
        what = "the codes make bacteria " + std::to_string(missing.front());
        for (std::size_t i = 1; i < missing.size(); ++i)
            what += ", " + std::to_string(missing[i]);
        what += " causes";
    }
    report.at(line, codeColumn(missing.front()), Severity::Error,
              what + ", but bacteria.txt has only "
                  + counted(static_cast<std::size_t>(bacteria->count), "bacterium", "bacteria")
                  + ": the search lists each as a cause with an empty name; write \"-\" there or add the "
                    "bacteria to bacteria.txt");
}

// Returns the bacteria the row names as causes.
std::vector<int> checkCodes(const SourceLine& line, const TInfection& row, const CodeContext& context,
                            FileReport& report)
{
    // Codes is indexed from 1, as the bacteria are numbered. The causes collect in rising order,
    // so the first missing one in checkMissingBacteria is also the leftmost on the line.
    std::vector<int> causes;
    for (int k = 1; k <= BacteriaCapacity; ++k) {
        if (row.Codes[k] == NotACause)
            continue;
        causes.push_back(k);
        checkCode(line, k, row.Codes[k], context.suppl, report);
    }
    checkMissingBacteria(line, causes, context.bacteria, report);
    return causes;
}

// Where a name was met, kept for comparison with the rows that follow.
struct NameUse {
    int line = 0;
    std::string scenario;
};

// Compares the row with the earlier uses of its name, then adds it to them. A use in the same
// scenario outranks one elsewhere: the first gives an error, the second a warning, and a row gets
// one report at most.
void checkRepeatedName(const SourceLine& line, const TInfection& row, std::map<std::string, std::vector<NameUse>>& uses,
                       FileReport& report)
{
    if (row.Scenario.empty())
        return;  // a bad scenario byte is reported already
    // Trailing blanks are part of a name, but nobody sees them in the list.
    std::vector<NameUse>& earlier = uses[std::string(trimmed(row.Name))];
    const NameUse* sameScenario = nullptr;
    for (const NameUse& use : earlier) {
        if (use.scenario == row.Scenario && sameScenario == nullptr)
            sameScenario = &use;
    }
    const std::string name = inQuotes(trimmed(row.Name));
    if (sameScenario != nullptr) {
        report.at(line, NameColumn, Severity::Error,
                  "infection " + name + " is already listed in " + inQuotes(row.Scenario) + " on line "
                      + std::to_string(sameScenario->line)
                      + ": the infection list shows two entries that cannot be told apart; merge the lines or "
                        "rename one");
    } else if (!earlier.empty()) {
        report.at(line, NameColumn, Severity::Warning,
                  "infection " + name + " is also listed in " + inQuotes(earlier.front().scenario) + " on line "
                      + std::to_string(earlier.front().line)
                      + ": the window keeps the two apart, but users may take them for one; give them "
                        "distinct names if their causes differ");
    }
    // Added last: a row added before the search would find itself, and push_back may move the
    // elements that sameScenario points to.
    earlier.push_back({line.number, row.Scenario});
}

}  // namespace

// Takes each line through the row parser and then through the checks, which report independently,
// so one fault does not hide the next. The map of uses lives across the lines, because a repeated
// name shows only against earlier ones. The facts on the other two files may be null.
void checkInfections(std::string_view bytes, const BacteriaFacts* bacteria, const SupplFacts* suppl,
                     FileReport& report)
{
    const CodeContext context{bacteria, suppl};
    std::map<std::string, std::vector<NameUse>> uses;
    for (const SourceLine& line : checkedLines(bytes, "infections", report)) {
        checkLineBytes(line, report);
        const TInfection row = parsedRow(line, report);
        checkSeparators(line, report);
        checkName(line, row, report);
        checkLength(line, report);
        // A line that ends before the codes is reported as too short already.
        const bool reachesCodes = line.text.size() >= codeColumn(1);
        // The codes of a line that stops before column 44 count as no cause, so without
        // reachesCodes such a line would get this warning on top of checkLength's error.
        if (checkCodes(line, row, context, report).empty() && reachesCodes) {
            report.at(line, NameColumn, Severity::Warning,
                      "the infection names no cause (every code is \"-\"): the search shows \"Uncommon: \" alone "
                      "and \"???\"; mark its causes");
        }
        checkRepeatedName(line, row, uses, report);
    }
}

}  // namespace velmoran::check
