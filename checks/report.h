// Collects the diagnostics of one file and places them: the file format
// counts columns after a line's leading blanks are dropped, but an editor
// shows the columns of the line as stored, so both are kept apart here.
#pragma once

#include <cstddef>
#include <source_location>
#include <string>
#include <vector>

#include "data/lines.h"
#include "checks/check.h"

namespace velmoran::check {

class FileReport {
public:
    explicit FileReport(std::string file) : file_(std::move(file)) {}

    // Each returns the diagnostic it added, for its root cause to be set.
    // The kind of a message is the place in the checks that reports it.
    Diagnostic& wholeFile(Severity severity, std::string message,
                          std::source_location where = std::source_location::current());
    // At a column of the line as stored.
    Diagnostic& atStored(int line, std::size_t storedColumn, Severity severity, std::string message,
                         std::source_location where = std::source_location::current());
    // At a column as the window counts it (of the trimmed line); the message
    // then says so when the line's leading blanks moved it.
    Diagnostic& at(const SourceLine& line, std::size_t column, Severity severity, std::string message,
                   std::source_location where = std::source_location::current());

    // The diagnostics sorted by line and column.
    std::vector<Diagnostic> sorted() &&;

private:
    std::string file_;
    std::vector<Diagnostic> diagnostics_;
};

}  // namespace velmoran::check
