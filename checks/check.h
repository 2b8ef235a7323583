// The checks of the reference files: every problem in the three files at
// once, where loading stops at the first one and says nothing of lines it
// silently misreads. The files are read with the window's own parsing code,
// so what is reported is what the window will do. velmoran-check prints all
// of it; the windows show, after loading, the errors, which change answers.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/read_data.h"

namespace velmoran::check {

enum class Severity { Note, Warning, Error };

struct Diagnostic {
    std::string file;   // as the user named it, e.g. "reference/infections.txt"
    int line = 0;       // physical line from 1; 0 for the whole file
    int column = 0;     // byte column of the line as stored, from 1; 0 for none
    Severity severity = Severity::Error;
    // What is wrong: all that the windows show of a problem.
    std::string message;
    // Messages of one kind come from one place in the checks; a long run of
    // them is cut short when listed.
    std::string kind;
    // Messages with one root cause (a short bacteria file, one missing
    // supplementary entry, one stray byte, a file not saved as UTF-8) share
    // this text and are listed as one; empty for a problem of its own.
    std::string rootCause;
    // What the window does about it and how to mend it, which velmoran-check
    // prints after the message; empty when the message says it all.
    std::string detail{};
    bool operator==(const Diagnostic&) const = default;
};

// The text a diagnostic ends with: its detail, or its message when it has
// none. A remark on the whole goes there, so that it follows all of the text
// as printed and stays with the message that the windows show alone.
std::string& lastPart(Diagnostic& diagnostic);

// One reference file: the name to report it under, and its bytes, or the
// reason it could not be read.
struct ReferenceFile {
    std::string path;
    std::optional<std::string> bytes;
    std::string readError;  // "File not found", "Access denied", ...
    ReadFailure readFailure = ReadFailure::None;  // the same, for the advice
};

struct ReferenceFiles {
    ReferenceFile bacteria;
    ReferenceFile infections;
    ReferenceFile suppl;
};

// Reads bacteria.txt, infections.txt and suppl.txt from `folder`; a file
// that cannot be read is kept with its reason, so the others are still checked.
ReferenceFiles readReferenceFiles(const std::filesystem::path& folder);
// One file of `folder`, with its bytes or the reason it could not be read.
ReferenceFile readReferenceFile(const std::filesystem::path& folder, std::string_view name);

// Every problem found, sorted by file (bacteria, infections, suppl), line
// and column.
std::vector<Diagnostic> checkReferenceFiles(const ReferenceFiles& files);

// Whether the problem changes what the window answers, lists or loads: the
// errors. The windows show these after loading.
bool changesAnswers(const Diagnostic& diagnostic);

// At most this many messages of one kind in one file are listed; a line
// "FILE: error: and N more like this" stands for the rest, where the last
// of them would stand.
inline constexpr std::size_t ListedOfOneKind = 50;

// The messages with one root cause merged into the first of them, which then
// names the lines of the others, at most `linesNamed` of them:
// "... (3 more like this, on lines 4, 7 and 9)" at the end of its detail, or
// of its message when it has no detail.
std::vector<Diagnostic> grouped(std::vector<Diagnostic> diagnostics, std::size_t linesNamed = ListedOfOneKind);

// "file:line:column: error: message: detail", leaving out a line or column
// of 0 and a detail that is empty.
std::string formatDiagnostic(const Diagnostic& diagnostic);
// "file:line:column", leaving out a line or column of 0.
std::string formatPlace(const Diagnostic& diagnostic);
// The listing velmoran-check prints: grouped, each kind cut after
// ListedOfOneKind messages.
std::vector<std::string> listing(const std::vector<Diagnostic>& diagnostics);
// "velmoran-check: 2 errors, 1 warning in 3 files"
std::string formatSummary(const std::vector<Diagnostic>& diagnostics, int fileCount);

// How many of the errors a notice quotes; velmoran-check lists all.
inline constexpr std::size_t ProblemsQuoted = 3;

// What the checks found that changes answers, for the window's notice and
// velmoran-identify's refusal: how many problems, what is wrong in the first
// few, at file:line:column, and the command that lists them all with what to
// do. Empty when there is none.
std::string answerProblemsNotice(const std::vector<Diagnostic>& problems, const std::filesystem::path& folder);

// 2 when a file could not be read, else 1 when there is an error, else 0.
int exitStatus(const ReferenceFiles& files, const std::vector<Diagnostic>& diagnostics);

}  // namespace velmoran::check
