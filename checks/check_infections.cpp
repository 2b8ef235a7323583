// infections.txt: one scenario byte, a 40-byte name and one one-byte code
// per bacterium (at least 23) at fixed columns. A bad scenario byte stops the window's loading; everything
// else is read without complaint, right or wrong: any byte but "-", "?" and
// the digits makes a common cause, so a typo is found only by comparing
// each code with the mark the rest of the file uses.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/columns.h"
#include "data/read_data.h"
#include "checks/file_checks.h"
#include "checks/text.h"

namespace velmoran::check {

namespace {

using namespace columns::infections;

// Where a line's codes stand: one per bacterium of the table the window
// holds, at least the classic 23.
struct CodeLayout {
    int count = ClassicBacteriaCount;

    std::size_t lastColumn() const { return codeColumn(count); }
    std::size_t span() const { return lastColumn() - codeColumn(1) + 1; }
    std::string range() const { return std::to_string(codeColumn(1)) + "-" + std::to_string(lastColumn()); }
    std::string columns() const { return "columns " + range(); }
    std::string codes() const { return std::to_string(count) + " codes"; }
};

// The codes a line holds up to its last non-blank byte.
int codesWritten(std::string_view text)
{
    const std::size_t end = text.find_last_not_of(' ') + 1;  // 0 for a blank line
    return end < codeColumn(1) ? 0 : static_cast<int>((end - codeColumn(1)) / 2) + 1;
}

// The codes of the bacteria in bacteria.txt. Without any, as many as most
// lines of the file hold (at least the classic 23): the missing bacteria
// are the one root cause, reported with bacteria.txt, and the lines are
// not all long or short because of it.
CodeLayout layoutFor(const BacteriaFacts* bacteria, const std::vector<SourceLine>& lines)
{
    if (bacteria != nullptr)
        return {bacteria->table.size()};
    std::map<int, int> linesHolding;
    for (const SourceLine& line : lines)
        ++linesHolding[codesWritten(line.text)];
    int most = 0;
    int count = ClassicBacteriaCount;
    for (const auto& [codes, holding] : linesHolding) {
        if (holding > most) {
            most = holding;
            count = std::max(codes, ClassicBacteriaCount);
        }
    }
    return {count};
}

std::string codeAt(std::size_t column)
{
    return "the code at column " + std::to_string(column);
}

// The row the window would read, with scenario 1 standing in for a bad
// scenario byte, so that the rest of the line can still be checked.
TInfection rowOf(std::string_view text, const CodeLayout& layout)
{
    try {
        return parseInfectionLine(text, layout.count);
    } catch (const LoadError&) {
        std::string standIn(text);
        standIn[0] = '1';
        TInfection row = parseInfectionLine(standIn, layout.count);
        row.Scenario.clear();
        return row;
    }
}

// A bad scenario byte, which stops the window's loading.
void checkScenario(const SourceLine& line, FileReport& report)
{
    try {
        scenarioFromByte(line.text.front());
    } catch (const LoadError& error) {
        report.at(line, ScenarioColumn, Severity::Error,
                  "the scenario " + inQuotes(line.text.substr(0, 1)) + " is not a scenario number",
                  "the window stops loading at this line with the message '" + escaped(error.message())
                      + "', so this and every later infection and all of suppl.txt are missing; write a digit "
                        "from 1 to " + std::to_string(ScenarioCaptions.size()) + " in column 1");
    }
}

// A line as the window reads it, and how far its codes stand from their
// columns; each is worked out once, for the file's mark and for the line's
// own checks.
struct ReadLine {
    TInfection row;
    std::optional<int> shift;
};

void checkName(const SourceLine& line, const TInfection& row, FileReport& report)
{
    checkFieldCut(line, NameColumn, NameWidth, "the name", report);
    if (trimmed(row.Name).empty()) {
        report.at(line, std::min(line.text.size() + 1, NameColumn), Severity::Error,
                  "the infection has no name in columns 4-43",
                  "the window adds no entry to the infection list for this line, so it cannot be chosen; write its "
                  "name there");
    }
}

void checkLength(const SourceLine& line, const CodeLayout& layout, FileReport& report)
{
    const std::size_t length = line.text.size();
    if (length >= layout.lastColumn())
        return;
    const std::string ends = "the line ends at column " + std::to_string(length);
    const std::string all = std::to_string(layout.count);
    std::string what;
    std::string effect;
    if (length < codeColumn(1)) {
        what = ends + ", before the codes (" + layout.columns() + ")";
        effect = "the window reads no code and counts all " + all + " bacteria as no cause";
    } else {
        const int firstMissing = static_cast<int>((length - 42) / 2) + 1;
        what = ends + ", so the codes of bacteria " + std::to_string(firstMissing) + " to " + all + " (columns "
               + std::to_string(codeColumn(firstMissing)) + "-" + std::to_string(layout.lastColumn()) + ") are missing";
        effect = "the window counts them as \"-\", no cause (a blank meant as a cause at the end of a line is lost "
                 "this way)";
    }
    report.at(line, length + 1, Severity::Error, what,
              effect + "; write all " + layout.codes() + ", \"-\" for no cause");
}

// Whether the layout's codes, with a blank between each two, start at `column`.
bool holdsCodesFrom(std::string_view text, std::size_t column, const CodeLayout& layout)
{
    const std::size_t span = layout.span();
    if (column < 1 || column - 1 + span > text.size())
        return false;
    for (std::size_t i = 0; i < span; ++i) {
        const auto byte = static_cast<unsigned char>(text[column - 1 + i]);
        const bool isSeparator = i % 2 == 1;
        if (isSeparator ? byte != ' ' : byte <= ' ')
            return false;
    }
    return true;
}

// How far the line's codes stand from their columns, when the line ends in
// all of them but they start elsewhere than column 44: a name or gap too
// long or too short moves them all, and the window then reads every code
// from the wrong column. A line whose codes are in place but followed by
// more text is not shifted.
std::optional<int> codesShift(std::string_view text, const CodeLayout& layout)
{
    const std::size_t span = layout.span();
    if (text.size() < span || holdsCodesFrom(text, codeColumn(1), layout))
        return std::nullopt;
    const std::size_t start = text.size() - span + 1;
    if (start < NameColumn || !holdsCodesFrom(text, start, layout))
        return std::nullopt;
    return static_cast<int>(start) - static_cast<int>(codeColumn(1));
}

int causesNamedBy(const TInfection& row)
{
    int causes = 0;
    for (int k = 1; k <= row.Codes.size(); ++k)
        causes += row.Codes[k] != NotACause ? 1 : 0;
    return causes;
}

// The causes the layout's codes name when they start at `column`, wherever that is.
int causesWrittenFrom(std::string_view text, std::size_t column, const CodeLayout& layout)
{
    int causes = 0;
    for (int k = 0; k < layout.count; ++k) {
        const char code = text[column - 1 + 2 * static_cast<std::size_t>(k)];
        causes += code != NotACause && code != '?' ? 1 : 0;
    }
    return causes;
}

// One message for the whole line: reported code by code, the shift would
// hide behind two dozen warnings about blanks or misplaced separators.
void reportShiftedLine(const SourceLine& line, int shift, const TInfection& row, const CodeLayout& layout,
                       FileReport& report)
{
    const std::size_t written = static_cast<std::size_t>(static_cast<int>(codeColumn(1)) + shift);
    report.at(line, written, Severity::Error,
              "the line is shifted by " + counted(static_cast<std::size_t>(std::abs(shift)), "column") + " to the "
                  + (shift > 0 ? "right" : "left"),
              "its " + layout.codes() + " stand at columns "
                  + std::to_string(written) + "-" + std::to_string(written + layout.span() - 1) + " instead of "
                  + layout.range() + ", so the window reads every code from the wrong column and finds "
                  + counted(static_cast<std::size_t>(causesNamedBy(row)), "cause") + " where the codes as written name "
                  + std::to_string(causesWrittenFrom(line.text, written, layout))
                  + "; line the codes up with " + layout.columns() + " (the name fills columns 4-43, padded with blanks)");
}

void checkSeparators(const SourceLine& line, const CodeLayout& layout, FileReport& report)
{
    checkUnreadColumns(line, GapColumn, GapWidth, "the gap between scenario and name", report);
    for (int k = 1; k < layout.count; ++k) {
        const std::size_t column = codeColumn(k) + 1;
        if (!trimmed(field(line.text, column, 1)).empty()) {
            checkUnreadColumns(line, column, 1, "the separator after code " + std::to_string(k), report);
            return;  // a shifted line would repeat this for every code
        }
    }
    // Past the last bacterium's code nothing is read, whatever it looks like.
    checkUnreadColumns(line, layout.lastColumn() + 1, std::string_view::npos, "the rest of the line", report);
}

// A code that makes its bacterium a plain common cause, as far as the file's
// mark goes: not "-" (a "?" is read as "-"), not a digit (those name
// supplementary entries, "0" none), and not the second byte of a character
// that the end of the name cuts in two, which is reported with the name.
bool isPlainCauseMark(int k, char code)
{
    if (code == NotACause || (code >= '0' && code <= '9'))
        return false;
    return !(k == 1 && isUtf8Continuation(code));
}

// The byte the file marks a plain common cause with: the one its codes use
// most often, the first used on a tie. The window takes any byte as such a
// mark, so a file may well use its own; a code that differs from it is then
// probably a typo. Shifted lines are left out: their codes are misread.
std::optional<char> commonCauseMark(const std::vector<ReadLine>& lines)
{
    std::map<char, int> uses;
    std::vector<char> firstUses;
    for (const ReadLine& line : lines) {
        if (line.shift)
            continue;
        const TInfection& row = line.row;
        for (int k = 1; k <= row.Codes.size(); ++k) {
            const char code = row.Codes[k];
            if (isPlainCauseMark(k, code) && uses[code]++ == 0)
                firstUses.push_back(code);
        }
    }
    std::optional<char> mark;
    for (const char code : firstUses) {
        if (!mark || uses[code] > uses[*mark])
            mark = code;
    }
    return mark;
}

struct CodeContext {
    const BacteriaFacts* bacteria;
    const SupplFacts* suppl;
    std::optional<char> mark;  // the file's mark for a plain common cause
};

std::string codeByte(char code)
{
    return code == ' ' ? "a blank" : inQuotes(std::string_view(&code, 1));
}

std::string bacteriumNamed(int k, const BacteriaFacts* bacteria)
{
    std::string named = "bacterium " + std::to_string(k);
    if (bacteria != nullptr && k <= bacteria->count) {
        if (const std::string_view name = trimmed(bacteria->table[k].Name); !name.empty())
            named += " (" + std::string(name) + ")";
    }
    return named;
}

void reportOddMark(const SourceLine& line, int k, char code, std::string_view infection, const CodeContext& context,
                   FileReport& report)
{
    const std::string mark = codeByte(*context.mark);
    const std::string byte = codeByte(code);
    const std::string typo = code == ' ' ? "the blank" : byte;
    const std::string of = infection.empty() ? "this line's infection" : inQuotes(infection);
    // An error, though the window takes any byte as a mark: read as "-",
    // the line names a cause that is none, and nothing on screen tells.
    report
        .at(line, codeColumn(k), Severity::Error,
            "code " + std::to_string(k) + " of " + of + " is " + byte + "; this file marks common causes with "
                + mark + ", so " + typo + " is probably a typo for \"-\" or " + mark,
            "the window makes " + bacteriumNamed(k, context.bacteria) + " a common cause of this infection; write "
                "\"-\" or " + mark)
        .rootCause = "the code " + byte;
}

std::string emptyEntryReason(const SupplFacts& suppl, int n)
{
    if (n > suppl.count)
        return "suppl.txt has only " + counted(static_cast<std::size_t>(suppl.count), "entry", "entries");
    return "entry " + std::to_string(n) + " (suppl.txt line " + std::to_string(suppl.lineOf[static_cast<std::size_t>(n)])
           + ") holds no condition and no substitution";
}

void checkCode(const SourceLine& line, int k, const TInfection& row, const CodeContext& context, FileReport& report)
{
    const char code = row.Codes[k];
    const std::size_t column = codeColumn(k);
    if (const int n = supplIndexOf(code); n != 0) {
        const SupplFacts* suppl = context.suppl;
        if (suppl != nullptr && suppl->table[n] == TSuppl{}) {
            report
                .at(line, column, Severity::Error,
                    codeAt(column) + " refers to supplementary entry " + std::to_string(n) + ", but "
                        + emptyEntryReason(*suppl, n),
                    "the window lists the bacterium as a plain common cause; fill the entry or use another digit")
                .rootCause = "supplementary entry " + std::to_string(n);
        }
    } else if (isPlainCauseMark(k, code) && context.mark && code != *context.mark) {
        reportOddMark(line, k, code, trimmed(row.Name), context, report);
    } else if (code == ' ') {
        report.at(line, column, Severity::Error,
                  codeAt(column) + " is a blank, which makes bacterium " + std::to_string(k)
                      + " a plain cause; write \"-\" when it is not a cause, or a visible mark when it is",
                  {});
    } else if (code == '0') {
        report.at(line, column, Severity::Error, codeAt(column) + " is \"0\", which names no supplementary entry",
                  "the window counts bacterium " + std::to_string(k)
                      + " as a plain cause; use a digit from 1 to 9 or a plain mark");
    }
}

// Causes beyond the bacteria file's end, reported once per line: a short
// bacteria file would otherwise flood the report.
void checkMissingBacteria(const SourceLine& line, const std::vector<int>& causes, const BacteriaFacts* bacteria,
                          FileReport& report)
{
    if (bacteria == nullptr)
        return;
    std::vector<int> missing;
    for (const int k : causes) {
        if (k > bacteria->count)
            missing.push_back(k);
    }
    if (missing.empty())
        return;
    std::string what = codeAt(codeColumn(missing.front())) + " makes bacterium " + std::to_string(missing.front())
                       + " a cause";
    if (missing.size() > 1) {
        what = "the codes make bacteria " + std::to_string(missing.front());
        for (std::size_t i = 1; i < missing.size(); ++i)
            what += ", " + std::to_string(missing[i]);
        what += " causes";
    }
    report
        .at(line, codeColumn(missing.front()), Severity::Error,
            what + ", but bacteria.txt has only "
                + counted(static_cast<std::size_t>(bacteria->count), "bacterium", "bacteria"),
            "the search lists each as a cause with an empty name; write \"-\" there or add the bacteria to "
            "bacteria.txt")
        .rootCause = "a short bacteria.txt";
}

// Returns the bacteria the row names as causes.
std::vector<int> checkCodes(const SourceLine& line, const TInfection& row, const CodeContext& context,
                            FileReport& report)
{
    std::vector<int> causes;
    for (int k = 1; k <= row.Codes.size(); ++k) {
        if (row.Codes[k] == NotACause)
            continue;
        causes.push_back(k);
        checkCode(line, k, row, context, report);
    }
    checkMissingBacteria(line, causes, context.bacteria, report);
    return causes;
}

void checkCodesOfRow(const SourceLine& line, const TInfection& row, const CodeContext& context, FileReport& report)
{
    // A line that ends before the codes is reported as too short already.
    const bool reachesCodes = line.text.size() >= codeColumn(1);
    if (checkCodes(line, row, context, report).empty() && reachesCodes) {
        report.at(line, NameColumn, Severity::Warning, "the infection names no cause (every code is \"-\")",
                  "the search shows \"Uncommon: \" alone and \"???\"; mark its causes");
    }
}

// Where a name was first used: in the file, and in each scenario (0: not).
struct NameUse {
    int firstLine = 0;
    std::size_t firstScenario = 0;
    std::array<int, ScenarioCaptions.size()> lineIn{};
};
using NameUses = std::unordered_map<std::string_view, NameUse>;

std::size_t scenarioIndex(std::string_view caption)
{
    return static_cast<std::size_t>(
        std::find(ScenarioCaptions.begin(), ScenarioCaptions.end(), caption) - ScenarioCaptions.begin());
}

// `line.text` outlives `uses`, which keeps views of the names in it.
void checkRepeatedName(const SourceLine& line, const TInfection& row, NameUses& uses, FileReport& report)
{
    const std::size_t scenario = scenarioIndex(row.Scenario);
    if (scenario >= ScenarioCaptions.size())
        return;  // a bad scenario byte is reported already
    // Trailing blanks are part of a name, but nobody sees them in the list.
    NameUse& use = uses[trimmed(field(line.text, NameColumn, NameWidth))];
    const auto name = [&] { return inQuotes(trimmed(row.Name)); };
    if (use.lineIn[scenario] != 0) {
        report.at(line, NameColumn, Severity::Error,
                  "infection " + name() + " is already listed in " + inQuotes(row.Scenario) + " on line "
                      + std::to_string(use.lineIn[scenario]),
                  "the infection list shows two entries that cannot be told apart; merge the lines or rename one");
    } else if (use.firstLine != 0) {
        report.at(line, NameColumn, Severity::Warning,
                  "infection " + name() + " is also listed in " + inQuotes(ScenarioCaptions[use.firstScenario])
                      + " on line " + std::to_string(use.firstLine),
                  "the window keeps the two apart, but users may take them for one; give them distinct names if "
                  "their causes differ");
    }
    if (use.firstLine == 0)
        use = {line.number, scenario, {}};
    if (use.lineIn[scenario] == 0)
        use.lineIn[scenario] = line.number;
}

}  // namespace

void checkInfections(std::string_view bytes, const BacteriaFacts* bacteria, const SupplFacts* suppl,
                     FileReport& report)
{
    // Without infections nothing can be chosen, so nothing answered.
    const std::vector<SourceLine> lines = checkedLines(bytes, "infections", Severity::Error, report);
    if (checkBinary(bytes, "infections", report))
        return;
    const CodeLayout layout = layoutFor(bacteria, lines);
    std::vector<ReadLine> read;
    read.reserve(lines.size());
    for (const SourceLine& line : lines)
        read.push_back({rowOf(line.text, layout), codesShift(line.text, layout)});
    const CodeContext context{bacteria, suppl, commonCauseMark(read)};
    NameUses uses;
    uses.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        const TInfection& row = read[i].row;
        const std::optional<int>& shift = read[i].shift;
        checkLineBytes(line, report);
        checkScenario(line, report);
        if (!shift)
            checkSeparators(line, layout, report);
        checkName(line, row, report);
        if (shift) {
            reportShiftedLine(line, *shift, row, layout, report);
        } else {
            checkLength(line, layout, report);
            checkCodesOfRow(line, row, context, report);
        }
        checkRepeatedName(line, row, uses, report);
    }
}

}  // namespace velmoran::check
