// tests.txt: a test's name in columns 1-42, perhaps ending with its cost
// tier, and one result per bacterium in the column of its code in
// infections.txt. The window leaves out a line it cannot read or that is cut
// short of the results the other lines give, and takes the results of a
// bacterium that no line gives as "?": each is reported here with what the
// window does.
#include "checks/check_tests.h"

#include <algorithm>
#include <map>
#include <string>

#include "data/columns.h"
#include "data/lab_tests.h"
#include "data/lines.h"
#include "data/read_data.h"
#include "checks/file_checks.h"
#include "checks/text.h"

namespace velmoran::check {

namespace {

using namespace columns::tests;

// A bacterium added to bacteria.txt and not to tests.txt is one omission,
// said once, not once on every line.
void checkBacteriaWithoutResults(const SourceLine& first, int givenOnSomeLine, int bacteria, FileReport& report)
{
    if (givenOnSomeLine >= bacteria)
        return;
    const bool one = givenOnSomeLine + 1 == bacteria;
    report.at(first, first.text.size() + 1, Severity::Warning,
              "no line of tests.txt has a result for " + bacteriaColumnsText(givenOnSomeLine + 1, bacteria)
                  + " of bacteria.txt",
              std::string("the window takes ") + (one ? "its" : "their")
                  + " results as \"?\", not known, and no test tells " + (one ? "it" : "them")
                  + " apart; add " + (one ? "its result" : "their results")
                  + " at the end of every line, \"?\" where not known");
}

// "Name [2]" with the tier short of columns 40-42 is read as part of the name.
void checkTierInPlace(const SourceLine& line, const TLabTest& test, FileReport& report)
{
    const std::string& name = test.Name;
    const bool looksLikeTier = name.size() >= 4 && name[name.size() - 4] == ' ' && name[name.size() - 3] == '['
                            && name[name.size() - 2] >= '0' && name[name.size() - 2] <= '9' && name.back() == ']';
    if (!looksLikeTier || test.Tier != NoTier)
        return;
    report.at(line, NameColumn + name.size() - 3, Severity::Warning,
              inQuotes(std::string_view(name).substr(name.size() - 3)) + " ends the name, not the name field",
              "it is read as part of the name and gives no cost tier; write [1], [2], [3] or [4] in columns 40-42");
}

void checkSurplusResults(const SourceLine& line, int bacteria, FileReport& report)
{
    const std::size_t after = resultColumn(bacteria) + 1;
    if (trimmed(field(line.text, after, std::string_view::npos)).empty())
        return;
    report.at(line, columnOfContent(line.text, after, std::string_view::npos), Severity::Warning,
              "results beyond bacterium " + std::to_string(bacteria) + ", but bacteria.txt has only "
                  + counted(static_cast<std::size_t>(bacteria), "bacterium", "bacteria"),
              "the window does not read them; remove them or add the bacteria to bacteria.txt");
}

void checkNothingKnown(const SourceLine& line, const TLabTest& test, FileReport& report)
{
    for (const char result : test.Results) {
        if (result != UnknownResult)
            return;
    }
    report.at(line, NameColumn, Severity::Warning,
              "test " + inQuotes(test.Name) + " gives no result for any bacterium (all \"?\")",
              "the window never offers it; write its results");
}

// A line the window leaves out, in the loader's words and what follows.
void reportUnreadLine(const SourceLine& line, const LabTestLineError& error, FileReport& report)
{
    constexpr std::string_view LeftOut = "; the window leaves this test out and shows a notice";
    if (error.detail.empty())
        report.at(line, error.column, Severity::Error, error.what + std::string(LeftOut), {});
    else
        report.at(line, error.column, Severity::Error, error.what, error.detail + std::string(LeftOut));
}

// With no bacteria to refer to, a line is taken at its own length.
int bacteriaFor(const SourceLine& line, const std::optional<BacteriaFacts>& bacteria)
{
    return bacteria ? bacteria->count : resultsWritten(line.text);
}

// A line cut short is left out by the window like any other wrong line.
void checkShortLines(const std::vector<SourceLine>& lines, int bacteria, FileReport& report)
{
    if (lines.empty())
        return;
    std::vector<std::string_view> texts;
    for (const SourceLine& line : lines)
        texts.push_back(line.text);
    const int expected = resultsExpected(texts, bacteria);
    checkBacteriaWithoutResults(lines.front(), expected, bacteria, report);
    for (const SourceLine& line : lines) {
        if (const std::optional<LabTestLineError> error = missingResults(line.text, expected))
            reportUnreadLine(line, *error, report);
    }
}

// A laboratory reports some organisms only after a named test; a name that
// tests.txt does not hold can never be recorded, so the organism would never
// be identified.
std::vector<Diagnostic> checkReportAfterTests(const ReferenceFile& bacteria, const std::map<std::string, int>& tests)
{
    FileReport report(bacteria.path);
    // Without tests, as without tests.txt, nothing can be recorded at all.
    if (!bacteria.bytes || tests.empty())
        return {};
    LineReader lines(*bacteria.bytes);
    while (const std::optional<SourceLine> line = lines.next()) {
        const std::string reportAfter = parseBacteriaLine(line->text).ReportAfter;
        if (reportAfter.empty() || tests.contains(reportAfter))
            continue;
        report.at(*line, columns::bacteria::ReportAfterColumn, Severity::Error,
                  "the test " + inQuotes(reportAfter) + " it is reported after is not in tests.txt",
                  "the window never names it identified; write the test's name as tests.txt writes it, without "
                  "its tier");
    }
    return std::move(report).sorted();
}

}  // namespace

std::optional<ReferenceFile> readTestsFile(const std::filesystem::path& folder)
{
    std::error_code unknown;
    if (!std::filesystem::exists(folder / LabTestsFileName, unknown))
        return std::nullopt;
    return readReferenceFile(folder, LabTestsFileName);
}

std::vector<Diagnostic> checkTestsFile(const ReferenceFile& tests, const ReferenceFiles& files)
{
    FileReport report(tests.path);
    if (!tests.bytes) {
        report.wholeFile(Severity::Error, "cannot read the file",
                         tests.readError + "; the window offers no further tests; make the file readable or remove it");
        return std::move(report).sorted();
    }
    FileReport checkedElsewhere(files.bacteria.path);
    const std::optional<BacteriaFacts> bacteria = referredBacteria(files.bacteria, checkedElsewhere);

    std::map<std::string, int> firstLineOf;
    std::vector<SourceLine> readLines;
    // An empty tests.txt only leaves the further tests out: no answer changes.
    for (const SourceLine& line : checkedLines(*tests.bytes, "tests", Severity::Warning, report)) {
        checkLineBytes(line, report);
        checkFieldCut(line, NameColumn, NameWidth, "the name", report);
        const int count = bacteriaFor(line, bacteria);
        try {
            const TLabTest test = parseLabTestLine(line.text, count);
            checkNothingKnown(line, test, report);
            checkTierInPlace(line, test, report);
            if (const auto [first, added] = firstLineOf.emplace(test.Name, line.number); !added) {
                report.at(line, NameColumn, Severity::Warning,
                          "test " + inQuotes(test.Name) + " is also on line " + std::to_string(first->second),
                          "the window offers both and the two cannot be told apart; keep one line");
            }
        } catch (const LabTestLineError& error) {
            reportUnreadLine(line, error, report);
            continue;
        }
        if (bacteria) {
            // The loader leaves out a line with a tab before it counts results.
            if (line.text.find('\t') == std::string_view::npos)
                readLines.push_back(line);
            checkSurplusResults(line, count, report);
        }
    }
    if (bacteria)
        checkShortLines(readLines, bacteria->count, report);
    std::vector<Diagnostic> diagnostics = std::move(report).sorted();
    for (Diagnostic& diagnostic : checkReportAfterTests(files.bacteria, firstLineOf))
        diagnostics.push_back(std::move(diagnostic));
    return diagnostics;
}

CheckedFolder checkFolder(const std::filesystem::path& folder)
{
    CheckedFolder checked{readReferenceFiles(folder), readTestsFile(folder), {}};
    checked.diagnostics = checkReferenceFiles(checked.files);
    if (checked.tests) {
        for (Diagnostic& diagnostic : checkTestsFile(*checked.tests, checked.files))
            checked.diagnostics.push_back(std::move(diagnostic));
    }
    return checked;
}

int exitStatus(const CheckedFolder& checked)
{
    if (checked.tests && !checked.tests->bytes)
        return 2;
    return exitStatus(checked.files, checked.diagnostics);
}

}  // namespace velmoran::check
