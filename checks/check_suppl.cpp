// suppl.txt: conditions and name substitutions are split at a comma and a
// colon, each followed by one byte the window drops; a wrong byte there
// changes a label or a name without any error.
#include <string>

#include "data/columns.h"
#include "data/read_data.h"
#include "ident/lists.h"
#include "checks/file_checks.h"
#include "checks/text.h"

namespace velmoran::check {

namespace {

using namespace columns::suppl;

// Checks the supplementary entries line by line and collects them for the checks of other files.
// checkSuppl numbers the lines, runs the checks common to all files, then parses each line and
// passes the result on: checkCondition looks at the condition and its commas, checkSubstitution at
// the text around the colon and, through checkFindText, at whether a bacterium's name contains it.
// The messages quote what the window makes of the line, so they rely on the parsed values as well
// as on the raw columns. The facts returned number entries from 1.
std::string labelsShown(std::string_view condition)
{
    std::string out;
    for (const std::string& label : conditionLabels(condition))
        out += (out.empty() ? "" : " and ") + inQuotes(label);
    return out.empty() ? "no label" : out;
}

void checkCommas(const SourceLine& line, std::string_view condition, FileReport& report)
{
    const std::size_t comma = condition.find(',');
    if (comma == std::string_view::npos)
        return;
    const std::string shown = "the window lists " + labelsShown(condition) + "; ";
    // The offset is 0-based and ConditionColumn is the column of the condition's first byte, so
    // their sum is the comma's column in the line.
    const std::size_t column = ConditionColumn + comma;
    // At most one of these three is reported, the extra comma first. The order matters: the test
    // for a comma at the end has to precede the look at condition[comma + 1].
    if (const std::size_t second = condition.find(',', comma + 1); second != std::string_view::npos) {
        report.at(line, ConditionColumn + second, Severity::Warning, "more than one comma in the condition",
                  shown + "an entry holds at most two labels, joined by \", \"");
    } else if (comma + 1 >= condition.size()) {
        report.at(line, column, Severity::Warning, "the condition ends in a comma",
                  shown + "remove the comma or add the second label after \", \"");
    } else if (condition[comma + 1] != ' ') {
        report.at(line, column + 1, Severity::Warning,
                  "the comma is not followed by a blank, and the window drops the byte after it",
                  shown + "write \", \" between the two labels");
    }
    // Stands apart from the chain above, so a condition such as ",x" gets two messages: one for
    // the missing blank, one for the empty first label.
    if (comma == 0) {
        report.at(line, column, Severity::Warning, "the condition starts with a comma, so its first label is empty",
                  shown + "write the first label before the comma");
    }
}

void checkCondition(const SourceLine& line, std::string_view condition, FileReport& report)
{
    // The exact spelling is the special mark and passes; a spelling that differs only in case is
    // an ordinary label to the window, which reverses the effect intended.
    if (condition != UncommonCondition && equalsIgnoringCase(condition, UncommonCondition)) {
        report.at(line, ConditionColumn, Severity::Warning,
                  "condition " + inQuotes(condition) + " differs from " + inQuotes(UncommonCondition) + " only in case",
                  "the window lists it as a condition label that makes its causes common when chosen, instead of "
                  "keeping them always uncommon; did you mean "
                      + inQuotes(UncommonCondition) + "?");
    }
    checkCommas(line, condition, report);
    // Three blanks in a row count as a gap; one or two between words pass. The message points at
    // the first blank of the gap.
    if (const std::size_t gap = condition.find("   "); gap != std::string_view::npos) {
        report.at(line, ConditionColumn + gap, Severity::Warning,
                  "the condition " + inQuotes(condition) + " has a gap of blanks",
                  "the window reads all of columns 1-65 as the condition, so text meant as the substitution "
                  "probably starts before column 66; move it to column 66");
    }
    const std::string_view text = line.text;
    // Takes the two bytes in columns 65 and 66, on either side of the boundary. If both are
    // non-blank, trimming leaves 2 bytes and the text runs across it; a blank in either leaves
    // fewer. The size test also keeps substr from starting past the end of a short line, which
    // would throw.
    if (text.size() >= SubstitutionColumn && trimmed(text.substr(ConditionWidth - 1, 2)).size() == 2) {
        report.at(line, SubstitutionColumn, Severity::Warning, "the condition runs on into column 66",
                  "the window cuts it after column 65 and reads the rest as the substitution; shorten the "
                  "condition or leave a blank at column 65");
    }
}

bool anyNameContains(const BacteriaFacts& bacteria, std::string_view part, bool ignoringCase)
{
    // Entries are numbered from 1 up to and including count; index 0 is not an entry.
    for (int k = 1; k <= bacteria.count; ++k) {
        const std::string& name = bacteria.table[k].Name;
        if (ignoringCase ? containsIgnoringCase(name, part) : name.find(part) != std::string::npos)
            return true;
    }
    return false;
}

void checkFindText(const SourceLine& line, std::size_t column, const TSuppl& suppl, const BacteriaFacts* bacteria,
                   FileReport& report)
{
    // A null bacteria means there are no names to compare with, so nothing can be said about the
    // text to find.
    if (bacteria == nullptr || suppl.FindText.empty() || anyNameContains(*bacteria, suppl.FindText, false))
        return;
    // The exact search has already failed here, so a hit now can come only from a difference in
    // case.
    const bool caseOnly = anyNameContains(*bacteria, suppl.FindText, true);
    report.at(line, column, Severity::Warning, "no bacterium's name contains " + inQuotes(suppl.FindText),
              std::string("the window never applies this substitution; ")
                  + (caseOnly ? "a name contains it in another case, and the search is case-sensitive"
                              : "write part of a name from bacteria.txt before the \":\""));
}

void checkSubstitution(const SourceLine& line, const TSuppl& suppl, const BacteriaFacts* bacteria,
                       FileReport& report)
{
    const std::string_view text = trimmed(fieldToEnd(line.text, SubstitutionColumn));
    if (text.empty() || text == AbsentMark)
        return;
    // The column of the first non-blank byte, which is where the trimmed text begins. Offsets into
    // text can therefore be added to it directly, even when blanks precede the substitution.
    const std::size_t column = columnOfContent(line.text, SubstitutionColumn, std::string_view::npos);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        report.at(line, column, Severity::Warning, "the substitution " + inQuotes(text) + " has no \":\"",
                  "the window ignores it; write \"Find: Replace\", or \"---\" for none");
        return;
    }
    if (colon == 0) {
        report.at(line, column, Severity::Warning, "nothing before the \":\" of the substitution",
                  "the window ignores it; write the text to find before the \":\"");
        return;
    }
    // A colon at the very end passes without a message. For "abc:def" starting at column 66 the
    // colon has offset 3, so the message points at column 70, the "d" that the window drops. The
    // check goes on afterwards, as the text to find is unaffected.
    if (colon + 1 < text.size() && text[colon + 1] != ' ') {
        report.at(line, column + colon + 1, Severity::Warning,
                  "no blank after the \":\", and the window drops the byte after it, so the replacement reads "
                      + inQuotes(suppl.ReplaceText) + "; write \": \"",
                  {});
    }
    checkFindText(line, column, suppl, bacteria, report);
}

}  // namespace

// bacteria may be null, in which case the search for matching names is left out and the rest still
// runs.
SupplFacts checkSuppl(std::string_view bytes, const BacteriaFacts* bacteria, FileReport& report)
{
    SupplFacts facts;
    int k = 0;
    // Infections that use no digit need no entry; those that do are
    // reported where they use it.
    const std::vector<SourceLine> lines = checkedLines(bytes, "supplementary entries", Severity::Warning, report);
    // Kept for the loop instead of returning at once: a binary file still gets its entries
    // counted, their line numbers recorded and its surplus lines reported.
    const bool binary = checkBinary(bytes, "supplementary entries", report);
    for (const SourceLine& line : lines) {
        // k grows for surplus lines too, so each is reported under its own number. Skipping them
        // here keeps the index into lineOf below at SupplCapacity or less.
        if (checkSurplusLine(line, ++k, SupplCapacity, "supplementary entries", report))
            continue;
        facts.lineOf[static_cast<std::size_t>(k)] = line.number;
        if (binary)
            continue;
        // Goes before checkFieldCut, which stays silent on a line with invalid UTF-8 because it
        // counts on this call having reported it.
        checkLineBytes(line, report);
        const TSuppl suppl = parseSupplLine(line.text);
        checkFieldCut(line, ConditionColumn, ConditionWidth, "the condition", report);
        checkCondition(line, suppl.Condition, report);
        checkSubstitution(line, suppl, bacteria, report);
    }
    // k may have passed the capacity while counting surplus lines, whereas count covers only the
    // entries the window holds.
    facts.count = std::min(k, SupplCapacity);
    // Fills the table from the whole file in one go; the suppl parsed in the loop serves the
    // messages alone.
    parseSuppls(bytes, facts.table);
    return facts;
}

}  // namespace velmoran::check
