// Collects the diagnostics of one file and places them: the file format
// counts columns after a line's leading blanks are dropped, but an editor
// shows the columns of the line as stored, so both are kept apart here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/lines.h"
#include "checks/check.h"

namespace velmoran::check {

class FileReport {
public:
    explicit FileReport(std::string file) : file_(std::move(file)) {}

    void wholeFile(Severity severity, std::string message);
    // At a column of the line as stored.
    void atStored(int line, std::size_t storedColumn, Severity severity, std::string message);
    // At a column as the window counts it (of the trimmed line); the message
    // then says so when the line's leading blanks moved it.
    void at(const SourceLine& line, std::size_t column, Severity severity, std::string message);

    // The diagnostics sorted by line and column.
    std::vector<Diagnostic> sorted() &&;

private:
    std::string file_;
    std::vector<Diagnostic> diagnostics_;
};

}  // namespace velmoran::check
