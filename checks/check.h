// The checks of the reference files: every problem in the three files at
// once, where loading stops at the first one and says nothing of lines it
// silently misreads. The files are read with the window's own parsing code,
// so what is reported is what the window will do. velmoran-check prints all
// of it; the windows show, after loading, the errors, which change answers.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmoran::check {

enum class Severity { Note, Warning, Error };

struct Diagnostic {
    std::string file;   // as the user named it, e.g. "reference/infections.txt"
    int line = 0;       // physical line from 1; 0 for the whole file
    int column = 0;     // byte column of the line as stored, from 1; 0 for none
    Severity severity = Severity::Error;
    std::string message;
    bool operator==(const Diagnostic&) const = default;
};

// One reference file: the name to report it under, and its bytes, or the
// reason it could not be read.
struct ReferenceFile {
    std::string path;
    std::optional<std::string> bytes;
    std::string readError;  // "File not found", "Access denied", ...
};

struct ReferenceFiles {
    ReferenceFile bacteria;
    ReferenceFile infections;
    ReferenceFile suppl;
};

// Reads bacteria.txt, infections.txt and suppl.txt from `folder`; a file
// that cannot be read is kept with its reason, so the others are still checked.
ReferenceFiles readReferenceFiles(const std::filesystem::path& folder);

// Every problem found, sorted by file (bacteria, infections, suppl), line
// and column.
std::vector<Diagnostic> checkReferenceFiles(const ReferenceFiles& files);

// "file:line:column: error: message", leaving out a line or column of 0.
std::string formatDiagnostic(const Diagnostic& diagnostic);
// "velmoran-check: 2 errors, 1 warning in 3 files"
std::string formatSummary(const std::vector<Diagnostic>& diagnostics, int fileCount);

// 2 when a file could not be read, else 1 when there is an error, else 0.
int exitStatus(const ReferenceFiles& files, const std::vector<Diagnostic>& diagnostics);

}  // namespace velmoran::check
