// tests.txt, the optional fourth reference file: checked when the folder has
// one, with the bacteria of bacteria.txt its results refer to. A wrong line,
// a line short of the results the others give among them, is an error, as
// the window leaves that test out; results beyond the last bacterium are a
// warning.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "checks/check.h"

namespace velmoran::check {

// tests.txt in `folder`, or std::nullopt when there is none: the further
// tests are optional, so a missing file is no problem.
std::optional<ReferenceFile> readTestsFile(const std::filesystem::path& folder);

// Every problem of tests.txt, sorted by line and column; `files` gives the
// bacteria its results refer to.
std::vector<Diagnostic> checkTestsFile(const ReferenceFile& tests, const ReferenceFiles& files);

// The reference files of one folder, as velmoran-check and
// velmoran-identify check them: the three files, and tests.txt when the
// folder has one.
struct CheckedFolder {
    ReferenceFiles files;
    std::optional<ReferenceFile> tests;
    // Sorted by file (bacteria, infections, suppl, tests), line and column.
    std::vector<Diagnostic> diagnostics;
};
CheckedFolder checkFolder(const std::filesystem::path& folder);

// As exitStatus of the three files; a tests.txt that is there but cannot be
// read counts as a file that cannot be read.
int exitStatus(const CheckedFolder& checked);

}  // namespace velmoran::check
