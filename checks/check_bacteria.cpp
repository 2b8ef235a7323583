// bacteria.txt: the stain, shape and growth of each bacterium decide whether
// a search finds it, and a misspelt code silently leaves one empty.
#include <algorithm>
#include <map>
#include <string>

#include "data/captions.h"
#include "data/columns.h"
#include "data/read_data.h"
#include "checks/file_checks.h"
#include "checks/text.h"

namespace velmoran::check {

namespace {

using namespace columns::bacteria;

std::string lineEndsBefore(std::string_view text, std::string_view what)
{
    return "the line ends at column " + std::to_string(text.size()) + ", before " + std::string(what);
}

// What to write instead of a code the loader does not know: the code in
// capitals when that is one it knows.
std::string codeHint(std::string_view code, std::string (*fromCode)(std::string_view), std::string_view choices)
{
    const std::string upper = asciiUpper(code);
    if (!fromCode(upper).empty())
        return "did you mean " + inQuotes(upper) + "? (codes are case-sensitive)";
    return "write " + std::string(choices);
}

void checkStain(const SourceLine& line, const TBacteria& bacteria, FileReport& report)
{
    const std::string_view code = field(line.text, StainColumn, StainWidth);
    if (!bacteria.Stain.empty() || trimmed(code).empty())
        return;  // a known code, or none: blanks stand for an organism without a stain
    report.at(line, StainColumn, Severity::Error, "unknown stain code " + inQuotes(code),
              "the window leaves the stain and cell wall empty, so no stain or wall choice finds this bacterium; "
                  + codeHint(code, stainFromCode, "G+, G- or AF in columns 46-47, or two blanks for none"));
}

void checkShape(const SourceLine& line, const TBacteria& bacteria, FileReport& report)
{
    for (const std::string_view caption : ShapeCaptions) {
        if (bacteria.Shape == caption)
            return;
    }
    const std::string effect = "no shape choice finds this bacterium, so it is never a most likely cause; ";
    const std::string choices = "write " + listedWithOr(ShapeCaptions) + " in columns 51-60";
    if (bacteria.Shape.empty()) {
        const std::string what = line.text.size() < ShapeColumn ? lineEndsBefore(line.text, "the shape (columns 51-60)")
                                                                : "no shape in columns 51-60";
        report.at(line, std::min(line.text.size() + 1, ShapeColumn), Severity::Error, what, effect + choices);
        return;
    }
    const auto hint = sameExceptCase(bacteria.Shape, ShapeCaptions);
    report.at(line, columnOfContent(line.text, ShapeColumn, ShapeWidth), Severity::Error,
              "shape " + inQuotes(bacteria.Shape) + " is not a shape choice",
              effect + (hint ? "did you mean " + inQuotes(*hint) + "? (shapes are case-sensitive)" : choices));
}

void checkGrowth(const SourceLine& line, const TBacteria& bacteria, FileReport& report)
{
    const std::string_view code = field(line.text, GrowthColumn, GrowthWidth);
    if (!bacteria.Growth.empty())
        return;
    if (trimmed(code).empty()) {
        const std::string what = line.text.size() < GrowthColumn
                                     ? lineEndsBefore(line.text, "the growth code (columns 61-63)")
                                     : "no growth code in columns 61-63";
        report.at(line, std::min(line.text.size() + 1, GrowthColumn), Severity::Warning, what,
                  "the window leaves the growth empty, so the modes that compare growth never find this "
                  "bacterium; write AER, ANA, FAN or NCU");
        return;
    }
    report.at(line, GrowthColumn, Severity::Error, "unknown growth code " + inQuotes(code),
              "the window leaves the growth empty, so the modes that compare growth never find this bacterium; "
                  + codeHint(code, growthFromCode, "AER, ANA, FAN or NCU in columns 61-63"));
}

// A line cut short before its stain: blanks there would mean "no stain",
// but a line that ends before it has lost its features. One message for the
// three fields it lacks.
bool checkCutBeforeStain(const SourceLine& line, FileReport& report)
{
    if (line.text.size() >= StainColumn)
        return false;
    report.at(line, line.text.size() + 1, Severity::Error, lineEndsBefore(line.text, "the stain code (columns 46-47)"),
              "the window reads no stain, shape or growth, so no search ever finds this bacterium; write the rest "
              "of the line: stain code at 46, shape at 51, growth code at 61");
    return true;
}

// Other readers of these files may hold only the first 23 bacteria; whoever
// shares a file set with them should know what those would not see, and
// everyone else that it does not concern them.
void noteBeyondClassicCount(const BacteriaFacts& facts, FileReport& report)
{
    if (facts.count <= ClassicBacteriaCount)
        return;
    std::string beyond;
    const int named = std::min(facts.count, ClassicBacteriaCount + 3);
    for (int k = ClassicBacteriaCount + 1; k <= named; ++k)
        beyond += (beyond.empty() ? "" : ", ") + std::string(trimmed(facts.table[k].Name));
    if (facts.count > named)
        beyond += ", ...";
    report.wholeFile(Severity::Note,
                     "the file holds " + std::to_string(facts.count) + " bacteria, and Velmoran reads them all; "
                         "this matters only if you share the files with a program limited to "
                         + std::to_string(ClassicBacteriaCount) + " bacteria",
                     "it reads only the first " + std::to_string(ClassicBacteriaCount) + " and misses bacteria "
                         + std::to_string(ClassicBacteriaCount + 1) + " to " + std::to_string(facts.count) + " ("
                         + beyond + ") and their codes in infections.txt (columns "
                         + std::to_string(columns::infections::codeColumn(ClassicBacteriaCount + 1)) + " onward)");
}
// A misspelt hazard marker would let a bench work on the organism in the
// open without a word, so it is an error, like a misspelt growth code.
void checkHazardMarker(const SourceLine& line, FileReport& report)
{
    const std::string_view mark = field(line.text, HazardColumn, HazardWidth);
    if (trimmed(mark).empty() || mark == HazardGroup3Mark)
        return;
    report.at(line, columnOfContent(line.text, HazardColumn, HazardWidth), Severity::Error,
              "unknown hazard marker " + inQuotes(trimmed(mark)) + " in columns 65-67",
              "write " + std::string(HazardGroup3Mark) + " for an organism whose cultures belong at containment level 3, "
                  "or leave the columns blank");
}

void checkBenchColumns(const SourceLine& line, FileReport& report)
{
    checkUnreadColumns(line, AfterGrowthColumn, HazardColumn - AfterGrowthColumn,
                       "the gap between growth code and hazard marker", report);
    checkHazardMarker(line, report);
    checkUnreadColumns(line, HazardColumn + HazardWidth, ReportAfterColumn - HazardColumn - HazardWidth,
                       "the gap before the test it is reported after", report);
}

}  // namespace

BacteriaFacts checkBacteria(std::string_view bytes, FileReport& report)
{
    std::map<std::string, int> firstLineOf;
    int k = 0;
    // Without bacteria every cause of every infection is nameless.
    const std::vector<SourceLine> lines = checkedLines(bytes, "bacteria", Severity::Error, report);
    const bool binary = checkBinary(bytes, "bacteria", report);
    for (const SourceLine& line : lines) {
        ++k;
        if (binary)
            continue;
        checkLineBytes(line, report);
        const TBacteria bacteria = parseBacteriaLine(line.text);
        checkFieldCut(line, NameColumn, NameWidth, "the name", report);
        if (!checkCutBeforeStain(line, report)) {
            checkStain(line, bacteria, report);
            checkUnreadColumns(line, UnreadColumn, UnreadWidth, "the gap between stain code and shape", report);
            checkShape(line, bacteria, report);
            checkGrowth(line, bacteria, report);
            checkBenchColumns(line, report);
        }
        if (const auto [first, added] = firstLineOf.emplace(bacteria.Name, line.number); !added) {
            report.at(line, NameColumn, Severity::Warning,
                      "bacterium " + inQuotes(bacteria.Name) + " is also on line " + std::to_string(first->second),
                      "the search lists it twice and the two cannot be told apart; keep one line");
        }
    }

    BacteriaFacts facts;
    facts.count = k;
    parseBacteria(bytes, facts.table);
    noteBeyondClassicCount(facts, report);
    return facts;
}

std::optional<BacteriaFacts> referredBacteria(const ReferenceFile& bacteria, FileReport& report)
{
    if (!bacteria.bytes)
        return std::nullopt;
    BacteriaFacts facts = checkBacteria(*bacteria.bytes, report);
    if (facts.count == 0)
        return std::nullopt;
    return facts;
}

}  // namespace velmoran::check
