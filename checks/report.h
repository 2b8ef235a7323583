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

    // Each takes what is wrong (`message`, all the windows show) and what
    // the window does about it and how to mend it (`detail`, empty when the
    // message says it all), and returns the diagnostic it added, for its
    // root cause to be set. The kind of a message is the file and line of
    // the call that reports it: one kind per reporting place, with no list
    // of kinds to keep up to date.
    Diagnostic& wholeFile(Severity severity, std::string message, std::string detail,
                          std::source_location where = std::source_location::current());
    // At a column of the line as stored.
    Diagnostic& atStored(int line, std::size_t storedColumn, Severity severity, std::string message,
                         std::string detail, std::source_location where = std::source_location::current());
    // At a column as the window counts it (of the trimmed line); the text
    // then ends by saying so when the line's leading blanks moved it.
    Diagnostic& at(const SourceLine& line, std::size_t column, Severity severity, std::string message,
                   std::string detail, std::source_location where = std::source_location::current());

    // The diagnostics sorted by line and column.
    std::vector<Diagnostic> sorted() &&;

private:
    std::string file_;
    std::vector<Diagnostic> diagnostics_;
};

}  // namespace velmoran::check
