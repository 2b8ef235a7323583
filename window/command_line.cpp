/*
 * Turns the program's arguments into one answer: open the window, show a text, or refuse with a
 * status. answerCommandLine walks the arguments first, returning at once at an option it cannot
 * accept and otherwise only noting what it saw, then decides between the notes after the loop.
 * Nothing here prints or exits; that is left to the caller.
 */
#include "window/command_line.h"

namespace velmoran {

namespace {

bool isHelp(std::string_view argument)
{
    return argument == "-h" || argument == "--help";
}

bool isVersion(std::string_view argument)
{
    return argument == "--version";
}

// "--help" of "--help=all": an option the program knows, given a value it takes none of.
std::string_view optionGivenAValue(std::string_view argument)
{
    // Without a '=' the whole argument is taken, the sizes match and the result is empty;
    // "--help=" is one longer than its option and so counts as given a value.
    const std::string_view option = argument.substr(0, argument.find('='));
    return option.size() < argument.size() && (isHelp(option) || isVersion(option)) ? option : std::string_view();
}

CommandLineAnswer refused(std::string_view problem)
{
    return {false, refusalText(problem), RefusedCommandLineStatus};
}

}  // namespace

std::string versionText(std::string_view version)
{
    return "velmoran " + std::string(version) + "\n";
}

std::string refusalText(std::string_view problem)
{
    return "velmoran: " + std::string(problem) + " Try 'velmoran --help'.\n";
}

CommandLineAnswer answerCommandLine(const std::vector<std::string>& arguments, std::string_view version)
{
    if (arguments.empty())
        return {true, {}, 0};
    bool help = false;
    bool showVersion = false;
    bool optionsEnded = false;
    std::vector<std::string_view> others;
    for (const std::string& argument : arguments) {
        // A bare "-" and whatever follows "--" count as no option, so "-- --help" is refused.
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            others.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (isHelp(argument)) {
            help = true;
        } else if (isVersion(argument)) {
            showVersion = true;
        } else if (const std::string_view option = optionGivenAValue(argument); !option.empty()) {
            return refused("Unexpected value after '" + std::string(option) + "'.");
        } else {
            // As typed, dashes and all, as the user would look for it.
            return refused("Unknown option '" + argument + "'.");
        }
    }
    // Decided after the loop, so "foo --x" is refused for --x, not for foo.
    if (!others.empty())
        return refused("Unexpected argument '" + std::string(others.front()) + "'.");
    if (help)
        return {false, std::string(CommandLineHelp), 0};
    if (showVersion)
        return {false, versionText(version), 0};
    return refused("Unexpected argument '" + arguments.front() + "'.");  // a lone "--"
}

}  // namespace velmoran
