// tests.txt: a test's name in columns 1-42 and one result per bacterium in
// the column of its code in infections.txt. The window leaves out a line it
// cannot read and takes a missing result as "?", so both are reported here
// with what the window does.
#include "checks/check_tests.h"

#include <map>
#include <string>

#include "data/lab_tests.h"
#include "data/read_data.h"
#include "checks/file_checks.h"
#include "checks/text.h"

namespace velmoran::check {

namespace {

using namespace columns::tests;

// How many results a line holds up to its end, whatever the bacteria.
int resultsWritten(std::string_view text)
{
    return text.size() < resultColumn(1) ? 0 : static_cast<int>((text.size() - resultColumn(1)) / 2) + 1;
}

void checkShortLine(const SourceLine& line, int bacteria, FileReport& report)
{
    const int written = resultsWritten(line.text);
    if (written >= bacteria)
        return;
    const bool one = written + 1 == bacteria;
    const std::string missing = one ? "bacterium " + std::to_string(bacteria) + " (column "
                                          + std::to_string(resultColumn(bacteria)) + ") has"
                                    : "bacteria " + std::to_string(written + 1) + " to " + std::to_string(bacteria)
                                          + " (columns " + std::to_string(resultColumn(written + 1)) + "-"
                                          + std::to_string(resultColumn(bacteria)) + ") have";
    report.at(line, line.text.size() + 1, Severity::Warning,
              "the line ends at column " + std::to_string(line.text.size()) + ", so " + missing
                  + " no result: the window takes " + (one ? "it" : "them")
                  + " as \"?\", not known; write a result for every bacterium, \"?\" where it is not known");
}

void checkSurplusResults(const SourceLine& line, int bacteria, FileReport& report)
{
    const std::size_t after = resultColumn(bacteria) + 1;
    if (trimmed(field(line.text, after, std::string_view::npos)).empty())
        return;
    report.at(line, columnOfContent(line.text, after, std::string_view::npos), Severity::Warning,
              "results beyond bacterium " + std::to_string(bacteria) + ", but bacteria.txt has only "
                  + counted(static_cast<std::size_t>(bacteria), "bacterium", "bacteria")
                  + ": the window does not read them; remove them or add the bacteria to bacteria.txt");
}

void checkNothingKnown(const SourceLine& line, const TLabTest& test, FileReport& report)
{
    for (const char result : test.Results) {
        if (result != UnknownResult)
            return;
    }
    report.at(line, NameColumn, Severity::Warning,
              "test " + inQuotes(test.Name)
                  + " gives no result for any bacterium (all \"?\"): the window never offers it; write its results");
}

// With no bacteria to refer to, a line is taken at its own length.
int bacteriaFor(const SourceLine& line, const std::optional<BacteriaFacts>& bacteria)
{
    return bacteria ? bacteria->count : resultsWritten(line.text);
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
        report.wholeFile(Severity::Error, "cannot read the file: " + tests.readError
                                              + "; the window offers no further tests; make the file readable "
                                                "or remove it");
        return std::move(report).sorted();
    }
    FileReport checkedElsewhere(files.bacteria.path);
    const std::optional<BacteriaFacts> bacteria = referredBacteria(files.bacteria, checkedElsewhere);

    std::map<std::string, int> firstLineOf;
    // An empty tests.txt only leaves the further tests out: no answer changes.
    for (const SourceLine& line : checkedLines(*tests.bytes, "tests", Severity::Warning, report)) {
        checkLineBytes(line, report);
        checkFieldCut(line, NameColumn, NameWidth, "the name", report);
        const int count = bacteriaFor(line, bacteria);
        try {
            const TLabTest test = parseLabTestLine(line.text, count);
            checkNothingKnown(line, test, report);
            if (const auto [first, added] = firstLineOf.emplace(test.Name, line.number); !added) {
                report.at(line, NameColumn, Severity::Warning,
                          "test " + inQuotes(test.Name) + " is also on line " + std::to_string(first->second)
                              + ": the window offers both and the two cannot be told apart; keep one line");
            }
        } catch (const LabTestLineError& error) {
            report.at(line, error.column, Severity::Error,
                      error.message + "; the window leaves this test out and shows a notice");
            continue;
        }
        checkShortLine(line, count, report);
        if (bacteria)
            checkSurplusResults(line, count, report);
    }
    return std::move(report).sorted();
}

}  // namespace velmoran::check
