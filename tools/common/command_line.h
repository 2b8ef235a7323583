// What the command-line programs share: the errors that end them with
// status 2 (the command line) or 1 (the reference files), names chosen by a
// unique beginning with the nearest names on a miss, the reference files
// read after the checks the window runs, and JSON strings and numbers.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lab_tests.h"
#include "data/read_data.h"
#include "data/tables.h"

namespace velmoran::tool {

// The command line is wrong: status 2, with a pointer to --help.
struct UsageError {
    std::string message;
};
// A reference file cannot be read or holds an error that changes answers:
// status 1.
struct ReadError {
    std::string message;
};

std::string lowered(std::string_view text);

// The one name `typed` names: equal to it, or the only name it begins,
// ignoring case. Throws UsageError naming the nearest names otherwise.
std::size_t chosenName(std::string_view what, std::string_view typed, const std::vector<std::string>& names);

template <std::size_t N>
std::string chosenCaption(std::string_view what, std::string_view typed,
                          const std::array<std::string_view, N>& captions)
{
    const std::vector<std::string> names(captions.begin(), captions.end());
    return names[chosenName(what, typed, names)];
}


// The value of an option given as "--name value" or "--name=value";
// throws UsageError when it has none.
std::string optionValue(int& i, int argc, char* argv[], std::string_view option, std::string_view argument);
// Prints the usage for -h and --help, "program version" for --version.
bool answeredHelpOrVersion(std::string_view argument, std::string_view usage, std::string_view program,
                           std::string_view version);

// "there is no folder 'nowhere'".
std::string noFolderText(const std::filesystem::path& folder);
inline constexpr std::string_view NameTheFolder = "name the folder that holds bacteria.txt, infections.txt and suppl.txt";

struct Reference {
    TBacterias bacterias;
    TInfections infections;
    TSuppls suppls;
    LabTestsFile tests;
};

// The four files of `folder` after the checks the window runs at load: an
// error that changes answers throws ReadError with the checker's message,
// a warning goes to the error output, after the program's name, first.
Reference readReference(const std::filesystem::path& folder, std::string_view program);

// The first row of the infection `typed` names; one infection in two
// scenarios is one name.
const TInfection& chosenInfection(const std::string& typed, const TInfections& infections);

std::string jsonString(std::string_view text);
std::string jsonNumber(double value);

// Runs the program's body: a UsageError ends it with status 2, a ReadError
// with status 1, each with its message on the error output.
int runCommandLine(std::string_view program, const std::function<int()>& body);

}  // namespace velmoran::tool
