/*
 * Builds the diagnostics of one file and hands them back in reading order. `wholeFile` and `at`
 * both go through `atStored`, the one place that appends, and pass on the source location they
 * were given, so that the kind names the original reporting call and not a line in here. Reports
 * may arrive in any order, since `sorted` puts them in place once at the end and gives the
 * collection away.
 */
#include "checks/report.h"

#include <algorithm>

namespace velmoran::check {

namespace {

std::string kindOf(const std::source_location& where)
{
    return std::string(where.file_name()) + ":" + std::to_string(where.line());
}

}  // namespace

Diagnostic& FileReport::wholeFile(Severity severity, std::string message, std::string detail,
                                  std::source_location where)
{
    return atStored(0, 0, severity, std::move(message), std::move(detail), where);
}

// The returned reference points into the vector, so a caller must finish with it before the next
// report, which may move the elements.
Diagnostic& FileReport::atStored(int line, std::size_t storedColumn, Severity severity, std::string message,
                                 std::string detail, std::source_location where)
{
    return diagnostics_.emplace_back(Diagnostic{.file = file_,
                                                .line = line,
                                                .column = static_cast<int>(storedColumn),
                                                .severity = severity,
                                                .message = std::move(message),
                                                .kind = kindOf(where),
                                                .rootCause = {},
                                                .detail = std::move(detail)});
}

Diagnostic& FileReport::at(const SourceLine& line, std::size_t column, Severity severity, std::string message,
                           std::string detail, std::source_location where)
{
    // With 3 leading blanks, column 46 of the trimmed line is stored column 49; the added text
    // then still names the 46.
    Diagnostic& added = atStored(line.number, column + line.leading, severity, std::move(message), std::move(detail),
                                 where);
    if (line.leading > 0) {
        lastPart(added) += " (the window reads this as column " + std::to_string(column)
                           + ", after dropping the line's " + std::to_string(line.leading) + " leading blank bytes)";
    }
    return added;
}

std::vector<Diagnostic> FileReport::sorted() &&
{
    std::stable_sort(diagnostics_.begin(), diagnostics_.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return std::move(diagnostics_);
}

}  // namespace velmoran::check
