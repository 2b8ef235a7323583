// The command line both programs answer: the Linux program prints this
// answer, the Windows program shows it in a box, so one table holds both to
// the same words and statuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/command_line.h"

namespace velmoran {
namespace {

struct CommandLineCase {
    std::vector<std::string> arguments;
    CommandLineAnswer answer;
};

std::string refusal(const std::string& problem)
{
    return "velmoran: " + problem + " Try 'velmoran --help'.\n";
}

TEST(CommandLine, AnswersHelpAndVersionAndRefusesAnythingElseWithStatusTwo)
{
    const std::string help(CommandLineHelp);
    const CommandLineCase cases[] = {
        {{}, {true, "", 0}},
        {{"--help"}, {false, help, 0}},
        {{"-h"}, {false, help, 0}},
        {{"--version"}, {false, "velmoran 1.0.0\n", 0}},
        {{"--version", "--help"}, {false, help, 0}},
        {{"--help", "--"}, {false, help, 0}},
        {{"--verbose"}, {false, refusal("Unknown option '--verbose'."), 2}},
        {{"-x"}, {false, refusal("Unknown option '-x'."), 2}},
        {{"-help"}, {false, refusal("Unknown option '-help'."), 2}},
        {{"-platform", "offscreen"}, {false, refusal("Unknown option '-platform'."), 2}},
        // An option the program knows, given a value it takes none of: the
        // option is named, not reported as unknown.
        {{"--help=all"}, {false, refusal("Unexpected value after '--help'."), 2}},
        {{"-h=1"}, {false, refusal("Unexpected value after '-h'."), 2}},
        {{"--version="}, {false, refusal("Unexpected value after '--version'."), 2}},
        {{"--helpful=1"}, {false, refusal("Unknown option '--helpful=1'."), 2}},
        {{"--=x"}, {false, refusal("Unknown option '--=x'."), 2}},
        {{"reference"}, {false, refusal("Unexpected argument 'reference'."), 2}},
        {{"-"}, {false, refusal("Unexpected argument '-'."), 2}},
        {{"--", "--help"}, {false, refusal("Unexpected argument '--help'."), 2}},
        {{"--"}, {false, refusal("Unexpected argument '--'."), 2}},
        // A wrong option is refused before the help is given.
        {{"--help", "--verbose"}, {false, refusal("Unknown option '--verbose'."), 2}},
        {{"--help", "reference"}, {false, refusal("Unexpected argument 'reference'."), 2}},
        // Bytes as the platform passed them, quoted unchanged.
        {{"\xC3\xA9t\xC3\xA9"}, {false, refusal("Unexpected argument '\xC3\xA9t\xC3\xA9'."), 2}},
    };
    for (const CommandLineCase& c : cases) {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += "[" + argument + "]";
        EXPECT_EQ(answerCommandLine(c.arguments, "1.0.0"), c.answer) << shown;
    }
}

}  // namespace
}  // namespace velmoran
