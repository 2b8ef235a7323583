// velmoran-check [FOLDER]: checks bacteria.txt, infections.txt and suppl.txt
// in FOLDER, and tests.txt when there is one, and prints every problem, one
// per line, for editors and CI.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "checks/check.h"
#include "checks/check_tests.h"

namespace {

constexpr std::string_view Usage = R"(Usage: velmoran-check [FOLDER]

Checks the reference files bacteria.txt, infections.txt and suppl.txt in
FOLDER (default: the working directory), and the optional tests.txt when
FOLDER has one, with the same parsing code as the Velmoran window, and
prints every problem found, one per line:

  FOLDER/infections.txt:12:44: error: ...

sorted by file and line, then a one-line summary. Columns are byte columns of
the line as stored in the file, counted from 1. An error changes what the
window answers, lists or loads (the window shows these in a notice after
loading); a warning marks text it ignores or that looks odd without changing
an answer; a note is for information only. Each message says what the window
will do and how to mend it. Messages with one root cause are listed once with
the lines they concern; past 50 of one kind, the rest are counted ("and N more
like this"). Nothing is written.

Run it after every edit of the reference files.

Exit status:
  0  no error (warnings and notes may remain)
  1  at least one error
  2  a file cannot be read, or the command line is wrong

Options:
  -h, --help  show this text and exit
  --version   show the version and exit
)";

// Writes to the error output, which keeps standard output for the diagnostics, and returns 2 so
// that main can return the call itself.
int usageError(std::string_view problem)
{
    std::cerr << "velmoran-check: " << problem << "\n" << "Try 'velmoran-check --help'.\n";
    return 2;
}

// What is wrong with `folder` as the folder to check, with what to name
// instead; empty when it is a folder.
std::string notAFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    // The overload with an error_code does not throw; a path that cannot be looked up comes back
    // as a status that is no directory.
    const auto status = std::filesystem::status(folder, error);
    const std::string named = "'" + folder.string() + "'";
    if (std::filesystem::is_directory(status))
        return {};
    if (std::filesystem::exists(status)) {
        const std::filesystem::path parent = folder.parent_path();
        // For "ref/infections.txt" the advice names "ref". A bare "infections.txt" has an empty
        // parent path, and "." takes its place.
        return named + " is a file, not a folder: name the folder that holds the three files, as in "
            "'velmoran-check " + (parent.empty() ? std::string(".") : parent.string()) + "'";
    }
    return named + " does not exist: name the folder that holds bacteria.txt, infections.txt and suppl.txt";
}

}  // namespace

// Takes the arguments in order and answers each as it comes, so a --help after an unknown option
// is not reached. The folder is tested next, and only then are the files checked and the listing,
// the summary and the status drawn from that one result.
int main(int argc, char* argv[])
{
    std::filesystem::path folder = ".";
    bool folderGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help") {
            std::cout << Usage;
            return 0;
        }
        if (argument == "--version") {
            std::cout << "velmoran-check " << VELMORAN_VERSION << "\n";
            return 0;
        }
        // A lone "-" has size 1 and is taken as a folder name.
        if (argument.size() > 1 && argument.front() == '-')
            return usageError("unknown option '" + std::string(argument) + "'");
        // The flag is needed because folder starts out as ".", which cannot be told from a "."
        // that was typed.
        if (folderGiven)
            return usageError("more than one folder given");
        folder = argument;
        folderGiven = true;
    }
    // A mistyped folder is a fault of the command line, so it ends with status 2 before a file is
    // checked.
    if (const std::string problem = notAFolder(folder); !problem.empty())
        return usageError(problem);

    using namespace velmoran::check;
    const CheckedFolder checked = checkFolder(folder);
    for (const std::string& line : listing(checked.diagnostics))
        std::cout << line << '\n';
    // The second argument is the number of files: the three reference files, and tests.txt as a
    // fourth when the folder has one.
    std::cout << formatSummary(checked.diagnostics, checked.tests ? 4 : 3) << '\n';
    return exitStatus(checked);
}
