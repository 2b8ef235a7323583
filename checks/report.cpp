#include "checks/report.h"

#include <algorithm>

namespace velmoran::check {

void FileReport::wholeFile(Severity severity, std::string message)
{
    diagnostics_.push_back({file_, 0, 0, severity, std::move(message)});
}

void FileReport::atStored(int line, std::size_t storedColumn, Severity severity, std::string message)
{
    diagnostics_.push_back({file_, line, static_cast<int>(storedColumn), severity, std::move(message)});
}

void FileReport::at(const SourceLine& line, std::size_t column, Severity severity, std::string message)
{
    if (line.leading > 0) {
        message += " (the window reads this as column " + std::to_string(column) + ", after dropping the line's "
                   + std::to_string(line.leading) + " leading blank bytes)";
    }
    atStored(line.number, column + line.leading, severity, std::move(message));
}

std::vector<Diagnostic> FileReport::sorted() &&
{
    std::stable_sort(diagnostics_.begin(), diagnostics_.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return std::move(diagnostics_);
}

}  // namespace velmoran::check
