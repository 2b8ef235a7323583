// velmoran-practice: practice cases for a class. A teacher makes a set of
// case codes, hands one to each student, and keeps the answer keys; a
// worked case is marked against the identification's own path.
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "data/lines.h"
#include "practice/feedback.h"
#include "tools/common/command_line.h"

namespace {

using namespace velmoran;
using namespace velmoran::practice;
using namespace velmoran::tool;

// Each run turns one command line into one printed answer. main has parsedOptions fill an Options,
// then run loads the reference folder into Files and hands the tables made from it to printNew,
// printKey or printMark. The last two draw the case again from its code, so no case is stored
// between runs. Wrong input leaves as UsageError and file trouble as ReadError, both thrown out
// through the callback given to runCommandLine. The JSON helpers return pieces of text, which the
// print functions join into one object.
constexpr std::string_view Program = "velmoran-practice";

constexpr std::string_view Usage = R"(Usage: velmoran-practice [FOLDER] new [--infection NAME] [--growth] [--count N]
                         [--seed N] [--json]
       velmoran-practice [FOLDER] key CODE [--json]
       velmoran-practice [FOLDER] mark CODE [--test NAME]... --answer NAME
                         [--json]

Practice cases drawn from the reference files in FOLDER (default: the
working directory). Each case is an organism among an infection's causes,
drawn as often as the identification expects it (a common cause twice as
often as an uncommon one), with its smear as a laboratory reports it (now
and then misread) and, hidden, the result of every test of tests.txt as
often as the files say its strains give it. A case code such as K7Q2-MXAB
fixes every draw: the same code on the same files gives the same case on
every computer. A code made on other reference files says so.

Commands:
  new       print case codes, each with the case as the student receives
            it: the scenario, the infection, the condition and the smear
  key CODE  print the answer key: the organism, the smear against its
            record, every test's result (the atypical ones marked) and the
            path the identification itself takes, test by test
  mark CODE the feedback on a worked case: the tests the student ordered,
            in order, and the answer

Options:
  --infection NAME  new: cases of this infection (as the infection list
                    shows it; a unique beginning is enough); without it,
                    each case is of any infection with two or more causes
  --growth          new: the smear report gives the growth as well
  --count N         new: how many codes, 1 to 1000 (default 1)
  --seed N          new: the same N gives the same set of codes
  --test NAME       mark: a test the student ordered; repeat in order
  --answer NAME     mark: the candidate answered, or "none" for not in the
                    list
  --json            print one JSON object instead of text
  -h, --help        show this text and exit
  --version         show the version and exit

The reference files are checked first, as the window checks them.

Exit status:
  0  the cases, the key or the feedback were printed
  1  a reference file cannot be read or holds an error that changes answers
  2  the command line is wrong: an unknown command, option or name, a
     mistyped code or one made on other reference files, or a folder that
     does not exist
)";

// The upper bound is inclusive. Usage repeats it as plain text, so a change here needs the same
// change there.
constexpr std::size_t MostCodes = 1000;

// None means that no command word has been seen yet. takeWord relies on it to tell a folder from a
// word after the command, and requireFitting refuses it at the end.
enum class Command { None, New, Key, Mark };

struct Options {
    std::filesystem::path folder = ".";
    // The default folder is a real path, so only this flag can tell a typed "." from no folder at
    // all.
    bool folderGiven = false;
    Command command = Command::None;
    // These are kept as typed. The print functions check them later, since names and codes need
    // the loaded tables. An unset value means the option was absent.
    std::optional<std::string> code, infection, count, seed, answer;
    std::vector<std::string> tests;
    bool growth = false;
    bool json = false;
};

// The match is exact, so a mistyped first word is no error yet: "nwe" alone becomes the folder,
// and requireFitting then asks for a command.
std::optional<Command> commandNamed(std::string_view word)
{
    if (word == "new")
        return Command::New;
    if (word == "key")
        return Command::Key;
    if (word == "mark")
        return Command::Mark;
    return std::nullopt;
}

// A word that is no option: the folder before the command, the command, or
// the code after key and mark.
void takeWord(Options& options, std::string_view word)
{
    const bool wantsCode = options.command == Command::Key || options.command == Command::Mark;
    if (options.command == Command::None) {
        // A command name wins over a folder of the same name. A folder called new has to be typed
        // as ./new.
        if (const std::optional<Command> command = commandNamed(word)) {
            options.command = *command;
        } else if (options.folderGiven) {
            throw UsageError{"unknown command '" + std::string(word) + "': give new, key CODE or mark CODE"};
        } else {
            options.folder = word;
            options.folderGiven = true;
        }
    } else if (wantsCode && !options.code) {
        options.code = word;
    } else {
        throw UsageError{"'" + std::string(word) + "' is not understood here: a folder comes before the command"};
    }
}

// Runs once after the last argument, because options may stand before the command: "--count 5 new"
// is as good as "new --count 5". The first rule broken is the one reported.
void requireFitting(const Options& options)
{
    if (options.command == Command::None)
        throw UsageError{"give a command: new, key CODE or mark CODE"};
    if (options.command != Command::New && !options.code)
        throw UsageError{"give the case code, as in: key K7Q2-MXAB"};
    const bool newOnly = options.infection || options.count || options.seed || options.growth;
    if (options.command != Command::New && newOnly)
        throw UsageError{"--infection, --growth, --count and --seed are for new only"};
    if (options.command != Command::Mark && (options.answer || !options.tests.empty()))
        throw UsageError{"--test and --answer are for mark only"};
    if (options.command == Command::Mark && !options.answer)
        throw UsageError{"give the answer with --answer NAME, or --answer none for not in the list"};
    // With an error code passed in, is_directory returns false for a missing or unreadable path
    // instead of throwing filesystem_error, so the user gets the usage message below.
    std::error_code unknown;
    if (!std::filesystem::is_directory(options.folder, unknown))
        throw UsageError{noFolderText(options.folder) + ": " + std::string(NameTheFolder)};
}

// std::nullopt: --help or --version was answered.
std::optional<Options> parsedOptions(int argc, char* argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // For "--count=5" this is "--count". Without an equals sign find gives npos and the whole
        // argument is kept. The two plain flags are compared with the whole argument, so
        // "--json=1" ends as an unknown option.
        const std::string_view option = argument.substr(0, argument.find('='));
        // Returns before requireFitting, so help and version need no command or folder. Arguments
        // are taken from left to right, so an unknown option standing earlier is still reported
        // first.
        if (answeredHelpOrVersion(argument, Usage, Program, VELMORAN_VERSION))
            return std::nullopt;
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--growth") {
            options.growth = true;
        } else if (option == "--infection") {
            options.infection = optionValue(i, argc, argv, option, argument);
        } else if (option == "--count") {
            options.count = optionValue(i, argc, argv, option, argument);
        } else if (option == "--seed") {
            options.seed = optionValue(i, argc, argv, option, argument);
        } else if (option == "--answer") {
            options.answer = optionValue(i, argc, argv, option, argument);
        } else if (option == "--test") {
            // Appended rather than replaced, since the order and repeats of the tests are part of
            // the student's work. Of the other options, the last one given counts.
            options.tests.push_back(optionValue(i, argc, argv, option, argument));
        } else if (argument.size() > 1 && argument.front() == '-') {
            // A lone "-" does not come here: it is passed to takeWord like any other word.
            throw UsageError{"unknown option '" + std::string(argument) + "'"};
        } else {
            takeWord(options, argument);
        }
    }
    requireFitting(options);
    return options;
}

// Both bounds are inclusive and the whole text must be the number. from_chars skips no blanks and
// takes no sign here, so " 5" and "+5" fail. "12x" reads as 12 but stops before the x, which the
// end check catches. Empty text and values beyond 64 bits come back as errors.
std::uint64_t numberIn(std::string_view option, const std::string& typed, std::uint64_t least, std::uint64_t most)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    if (error != std::errc() || end != typed.data() + typed.size() || value < least || value > most)
        throw UsageError{std::string(option) + " takes a number from " + std::to_string(least) + " to "
                         + std::to_string(most) + ", not '" + typed + "'"};
    return value;
}

// Owns the loaded reference data for the length of a run. The print functions see it only through
// tables().
struct Files {
    Reference reference;
    unsigned fingerprint = 0;
    ReferenceTables tables() const
    {
        // The braces match by position, so the order must follow that of ReferenceTables.
        return {reference.bacterias, reference.infections, reference.suppls, reference.tests.tests, fingerprint};
    }
};

Files readFiles(const std::filesystem::path& folder)
{
    Files files{readReference(folder, Program)};
    try {
        // Computed from what readReferenceBytes returns for the folder, not from the rows parsed
        // above.
        files.fingerprint = referenceFingerprint(readReferenceBytes(folder));
    } catch (const LoadError& error) {
        // Rethrown as ReadError with the file name put before the message, so that the user learns
        // which file failed.
        throw ReadError{error.file() + ": " + error.message()};
    }
    return files;
}

// Parsing and drawing share one try block, so a CodeError from either becomes a usage error that
// quotes the typed code. key and mark both come through here and so refuse the same codes.
PracticeCase caseOf(const std::string& typed, const ReferenceTables& tables)
{
    try {
        return drawCase(parseCode(typed), tables);
    } catch (const CodeError& error) {
        throw UsageError{"'" + typed + "': " + error.what()};
    }
}

// Returns a zero-based position in the list from namedInfections, not in tables.infections. If
// that list holds A, B and C and the user picks C, the result is 2.
unsigned infectionPlace(const std::string& typed, const ReferenceTables& tables)
{
    // Must stay a reference: the search below compares addresses, and a copy of the row would
    // never be found.
    const TInfection& row = chosenInfection(typed, tables.infections);
    const std::vector<const TInfection*> rows = namedInfections(tables.infections);
    const auto place = static_cast<std::size_t>(std::find(rows.begin(), rows.end(), &row) - rows.begin());
    const std::string name(trimmed(row.Name));
    // Places start at 0, so the last one that fits is MaxInfections - 1.
    if (place >= MaxInfections)
        throw UsageError{"'" + name + "' comes after the first " + std::to_string(MaxInfections)
                         + " infections, which are all a code can name"};
    // One named cause is enough when the infection is asked for by name. The rule of two or more
    // is for cases of any infection.
    if (namedCauseCount(row, tables) == 0)
        throw UsageError{"'" + name + "' lists no named cause: there is nothing to identify"};
    return static_cast<unsigned>(place);
}

// An empty result is a real answer here: the student says the organism is not in the list.
// Otherwise it is an index into start.candidates.
std::optional<std::size_t> answerCandidate(const std::string& typed, const Explanation& start)
{
    // Tested before the candidates, in any letter case, so "none" can never select a candidate.
    if (lowered(typed) == "none")
        return std::nullopt;
    std::vector<std::string> names;
    // Leads from a position in names back to the candidate, since nameless candidates are skipped.
    // With candidates "", A and B, names is A, B and places is 1, 2, so choosing B gives position
    // 1 and returns 2.
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < start.candidates.size(); ++i) {
        if (!start.candidates[i].name.empty()) {
            names.push_back(start.candidates[i].name);
            places.push_back(i);
        }
    }
    return places[chosenName("candidate", typed, names)];
}

// Gives one index into tests for each typed name, in the typed order and with repeats kept.
std::vector<std::size_t> orderedTestPlaces(const std::vector<std::string>& typed, const TLabTests& tests)
{
    std::vector<std::string> names;
    // No test is skipped, even a nameless one, so a position in names is also the position in
    // tests and no second list is needed.
    for (const TLabTest& test : tests)
        names.push_back(test.Name);
    std::vector<std::size_t> places;
    for (const std::string& name : typed)
        places.push_back(chosenName("test", name, names));
    return places;
}

// --- JSON ---

std::string jsonOrNull(const std::string& text)
{
    return text.empty() ? "null" : jsonString(text);
}

// Growth is null unless the case's mode reports it, even if the drawn smear holds a value, so the
// output does not give away more than the report.
std::string smearJson(const PracticeCase& drawn)
{
    return "{\"stain\": " + jsonOrNull(drawn.smear.stain) + ", \"shape\": " + jsonOrNull(drawn.smear.shape)
        + ", \"growth\": " + (drawn.mode == StainShapeGrowth ? jsonOrNull(drawn.smear.growth) : "null") + "}";
}

// Returns members without the outer braces, because printKey adds more members to the same object.
// The organism and the test results are left to printKey, since printNew prints this for students.
std::string caseJson(const PracticeCase& drawn)
{
    return "\"code\": " + jsonString(codeText(drawn.code)) + ", \"scenario\": " + jsonString(drawn.row->Scenario)
        + ", \"infection\": " + jsonString(trimmed(drawn.row->Name)) + ", \"condition\": "
        + (drawn.condition ? jsonString(*drawn.condition) : "null") + ", \"smear\": " + smearJson(drawn)
        + ", \"text\": " + jsonString(caseText(drawn));
}

std::string tierJson(int tier)
{
    return tier == NoTier ? "null" : std::to_string(tier);
}

// Serves both the identification's path and the student's own tests. Each step.test is an index,
// so tests must be the table the steps were made from.
std::string stepsJson(const TLabTests& tests, const std::vector<OrderedTest>& steps)
{
    std::string out = "[";
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const OrderedTest& step = steps[i];
        // The comma goes before every step but the first. The std::string is needed because two
        // character pointers cannot be added.
        out += std::string(i ? "," : "") + "\n      {\"test\": " + jsonString(tests[step.test].Name)
            + ", \"tier\": " + tierJson(step.tier) + ", \"result\": " + jsonString(drawnResultWord(step.result))
            + ", \"information\": " + jsonNumber(step.information)
            + ", \"told_nothing\": " + (step.toldNothing ? "true" : "false") + "}";
    }
    return out + (steps.empty() ? "]" : "\n    ]");
}

// The best candidate is an index into start.candidates, so start must be the explanation the path
// was worked out from.
std::string pathJson(const Explanation& start, const TLabTests& tests, const EnginePath& path)
{
    // May be null, in which case both best and probability are printed as null.
    const ScoredCandidate* best = path.last.best();
    return "{\n    \"steps\": " + stepsJson(tests, path.steps) + ",\n    \"end\": " + jsonString(pathEndText(path.end))
        + ",\n    \"hours\": " + jsonNumber(path.hours) + ",\n    \"verdict\": "
        + jsonString(verdictWord(path.last.verdict)) + ",\n    \"best\": "
        + (best ? jsonString(start.candidates[best->candidate].name) : "null") + ",\n    \"probability\": "
        + (best ? jsonNumber(best->probability) : "null") + "\n  }";
}

// results runs parallel to tests: entry t is the result of tests[t], so the table must not be
// reordered or filtered before this call.
std::string resultsJson(const PracticeCase& drawn, const TLabTests& tests)
{
    std::string out = "[";
    for (std::size_t t = 0; t < tests.size(); ++t) {
        out += std::string(t ? "," : "") + "\n    {\"test\": " + jsonString(tests[t].Name) + ", \"tier\": "
            + tierJson(tests[t].Tier) + ", \"result\": " + jsonString(drawnResultWord(drawn.results[t]))
            + ", \"atypical\": " + (isAtypical(drawn, tests, t) ? "true" : "false") + "}";
    }
    return out + (tests.empty() ? "]" : "\n  ]");
}

std::string misreadJson(const PracticeCase& drawn)
{
    std::string out = "[";
    for (std::size_t i = 0; i < drawn.misread.size(); ++i)
        out += (i ? ", " : "") + jsonString(featureName(drawn.misread[i]));
    return out + "]";
}

// --- the commands ---

int printNew(const Options& options, const ReferenceTables& tables)
{
    // Left empty, it lets newCodes draw from any infection.
    std::optional<unsigned> infection;
    if (options.infection)
        infection = infectionPlace(*options.infection, tables);
    const std::size_t count = options.count ? numberIn("--count", *options.count, 1, MostCodes) : 1;
    // Without --seed, two random words make up the 64 bits, the first in the upper half: 1 and 2
    // give 0x100000002. The widening must come before the shift, as shifting a 32-bit value by 32
    // is undefined.
    const std::uint64_t seed = options.seed ? numberIn("--seed", *options.seed, 0, UINT64_MAX)
                                            : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    const std::vector<CaseCode> codes = newCodes(tables, infection, options.growth, count, seed);
    if (codes.empty())
        throw ReadError{"no infection in these reference files names two or more causes to draw a case from"};
    // The output is collected first and printed once, so an exception while drawing a later case
    // leaves no half-written JSON behind.
    std::string out = options.json ? "{\"cases\": [" : "";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // Drawn from the finished code by the same drawCase that key and mark use, so the
        // student's case agrees with its key.
        const PracticeCase drawn = drawCase(codes[i], tables);
        if (options.json)
            out += std::string(i ? "," : "") + "\n  {" + caseJson(drawn) + "}";
        else
            out += codeText(drawn.code) + "  " + caseText(drawn) + "\n";
    }
    std::cout << out << (options.json ? "\n]}\n" : "");
    return 0;
}

int printKey(const Options& options, const ReferenceTables& tables)
{
    const PracticeCase drawn = caseOf(*options.code, tables);
    if (!options.json) {
        for (const std::string& line : keyLines(drawn, tables))
            std::cout << line << "\n";
        return 0;
    }
    // Passed to both enginePath and pathJson, so that candidate indexes mean the same in each. The
    // text form returns before this and does without it.
    const Explanation start = startOf(drawn, tables);
    std::cout << "{\n  " << caseJson(drawn) << ",\n  \"organism\": " << jsonString(drawn.organism)
              << ",\n  \"common\": " << (drawn.common ? "true" : "false") << ",\n  \"misread\": "
              << misreadJson(drawn) << ",\n  \"results\": " << resultsJson(drawn, tables.tests)
              << ",\n  \"engine_path\": " << pathJson(start, tables.tests, enginePath(drawn, tables, start))
              << "\n}\n";
    return 0;
}

int printMark(const Options& options, const ReferenceTables& tables)
{
    const PracticeCase drawn = caseOf(*options.code, tables);
    // Needed for the text form too, since the typed answer is looked up among these candidates.
    const Explanation start = startOf(drawn, tables);
    const std::optional<std::size_t> answer = answerCandidate(*options.answer, start);
    const Feedback feedback = feedbackOn(drawn, tables, orderedTestPlaces(options.tests, tables.tests), answer);
    if (!options.json) {
        for (const std::string& line : feedbackLines(drawn, tables, feedback, answer))
            std::cout << line << "\n";
        return 0;
    }
    // The entries are indexes into tables.tests, printed as names. The closing bracket is written
    // with the output below.
    std::string atypical = "[";
    for (std::size_t i = 0; i < feedback.atypical.size(); ++i)
        atypical += (i ? ", " : "") + jsonString(tables.tests[feedback.atypical[i]].Name);
    std::cout << "{\n  \"code\": " << jsonString(codeText(drawn.code)) << ",\n  \"right\": "
              << (feedback.right ? "true" : "false") << ",\n  \"organism\": " << jsonString(drawn.organism)
              << ",\n  \"answer\": " << (answer ? jsonString(start.candidates[*answer].name) : "null")
              << ",\n  \"answer_probability\": "
              << (feedback.answerProbability ? jsonNumber(*feedback.answerProbability) : "null")
              << ",\n  \"atypical\": " << atypical << "],\n  \"misread\": " << misreadJson(drawn)
              << ",\n  \"ordered\": " << stepsJson(tables.tests, feedback.ordered)
              << ",\n  \"hours\": " << jsonNumber(feedback.hours)
              << ",\n  \"engine_path\": " << pathJson(start, tables.tests, feedback.engine) << "\n}\n";
    // A wrong answer also exits with 0: the mark is in the output, not in the exit status.
    return 0;
}

// The files are read before the command is looked at, so a broken reference file is reported ahead
// of a mistyped code or name.
int run(const Options& options)
{
    const Files files = readFiles(options.folder);
    const ReferenceTables tables = files.tables();
    switch (options.command) {
    case Command::New: return printNew(options, tables);
    case Command::Key: return printKey(options, tables);
    case Command::Mark: return printMark(options, tables);
    case Command::None: break;
    }
    return 2;  // cannot happen: parsedOptions wants a command
}

}  // namespace

// Parsing happens inside the callback as well, so that runCommandLine sees usage errors too. Empty
// options mean help or version was already printed, which counts as success.
int main(int argc, char* argv[])
{
    return runCommandLine(Program, [&] {
        const std::optional<Options> options = parsedOptions(argc, argv);
        return options ? run(*options) : 0;
    });
}
