/*
 * Turns typed text and the reference files into checked values, or into an exception that carries
 * the message to show. Names go through chosenName, so matching and the advice on a miss are the
 * same for infections and other lists. Files go through readReference, which runs the checker
 * before the loader, so tables reach a caller only when no diagnostic changes answers. UsageError
 * and ReadError meet in runCommandLine, which prints them and turns them into a status; a
 * program's work therefore has to run inside its body.
 */
#include "tools/common/command_line.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <tuple>

#include "checks/check.h"
#include "checks/check_tests.h"
#include "data/lines.h"

namespace velmoran::tool {

namespace {

// Counts the insertions, deletions and replacements that turn a into b, keeping a single row of
// the table. After round i, row[j] is the distance from the first i characters of a to the first j
// of b. For "ab" and "b" the row goes from 0 1 to 1 1 to 2 1, so the distance is 1.
std::size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is the diagonal for the next column, so it is saved before it is
            // overwritten.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string quotedList(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "'" : ", '") + name + "'";
    return text;
}

// The names nearest to what was typed: those that hold it first, then by
// edit distance from the typed text to each name's beginning of the same
// length and to the whole name.
std::vector<std::string> nearestNames(std::string_view typed, const std::vector<std::string>& names)
{
    const std::string query = lowered(typed);
    std::vector<std::tuple<bool, std::size_t, std::size_t>> ranked;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = lowered(names[i]);
        // Tuples compare from left to right and false sorts before true, so a name that contains
        // the query goes ahead of one that does not. The beginning is compared because long names
        // would lose otherwise: "cistitis" is 13 edits from "cystitis (lower uti)" but 1 from its
        // first 8 characters. The index settles ties in list order.
        ranked.emplace_back(name.find(query) == std::string::npos,
                            std::min(editDistance(query, name), editDistance(query, name.substr(0, query.size()))),
                            i);
    }
    std::stable_sort(ranked.begin(), ranked.end());
    std::vector<std::string> nearest;
    for (std::size_t i = 0; i < ranked.size() && i < 3; ++i)
        nearest.push_back(names[std::get<2>(ranked[i])]);
    return nearest;
}

// The loader's words for a file it cannot open, as the window's error box
// gives them: "ref/suppl.txt: File not found".
void requireReadable(const check::CheckedFolder& checked)
{
    const check::ReferenceFiles& files = checked.files;
    // An empty bytes means the file was not read. The first such file is the one reported.
    for (const check::ReferenceFile* file : {&files.bacteria, &files.infections, &files.suppl}) {
        if (!file->bytes)
            throw ReadError{file->path + ": " + file->readError};
    }
    if (checked.tests && !checked.tests->bytes)
        throw ReadError{checked.tests->path + ": " + checked.tests->readError};
}

// The checks the window runs at load, tests.txt's too: an answer from files
// with an error would be wrong without a word, so there is none; a warning
// is said before the answer.
void checkReference(const std::filesystem::path& folder, std::string_view program)
{
    const check::CheckedFolder checked = check::checkFolder(folder);
    requireReadable(checked);
    std::vector<check::Diagnostic> errors, warnings;
    for (const check::Diagnostic& diagnostic : checked.diagnostics) {
        // Asked before the severity, so a diagnostic that changes answers stops the program
        // whatever its severity. What is neither that nor a warning is dropped.
        if (check::changesAnswers(diagnostic))
            errors.push_back(diagnostic);
        else if (diagnostic.severity == check::Severity::Warning)
            warnings.push_back(diagnostic);
    }
    if (!errors.empty())
        throw ReadError{check::answerProblemsNotice(errors, folder) + "\nNo answer is given until they are mended."};
    // The error output keeps the warnings out of an answer that a script reads from standard
    // output.
    for (const std::string& line : check::listing(warnings))
        std::cerr << program << ": " << line << "\n";
}

}  // namespace

std::string lowered(std::string_view text)
{
    std::string lower(text);
    // std::tolower takes the values of unsigned char; a negative char passed as it is would be
    // undefined behaviour.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// The one name `typed` names: equal to it, or the only name it begins,
// ignoring case. Throws UsageError naming the nearest names otherwise.
std::size_t chosenName(std::string_view what, std::string_view typed, const std::vector<std::string>& names)
{
    const std::string query = lowered(typed);
    std::vector<std::size_t> begun;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = lowered(names[i]);
        // An equal name wins at once, even over longer names it begins: with "Oxidase slow" and
        // "Oxidase" in the list, typing "oxidase" returns index 1 and is not ambiguous.
        if (name == query)
            return i;
        // An empty query would begin each name, so it is kept out of this match.
        if (!query.empty() && name.compare(0, query.size(), query) == 0)
            begun.push_back(i);
    }
    if (begun.size() == 1)
        return begun.front();
    if (names.empty())
        throw UsageError{"no " + std::string(what) + " to choose from"};
    if (begun.empty()) {
        throw UsageError{"unknown " + std::string(what) + " '" + std::string(typed) + "'; nearest: "
                         + quotedList(nearestNames(typed, names))};
    }
    std::vector<std::string> matching;
    for (const std::size_t i : begun)
        matching.push_back(names[i]);
    throw UsageError{"'" + std::string(typed) + "' names more than one " + std::string(what) + ": "
                     + quotedList(matching) + "; write more of the name"};
}

// Steps i on to the value when it is a separate argument, so that the caller's loop does not read
// it as an option. That argument is taken as it stands, even when it begins with "-".
std::string optionValue(int& i, int argc, char* argv[], std::string_view option, std::string_view argument)
{
    // Split at the first "=", so "--result=TEST=+" yields "TEST=+" whole. "--shape=" yields an
    // empty value and no error.
    if (const std::size_t equals = argument.find('='); equals != std::string_view::npos)
        return std::string(argument.substr(equals + 1));
    if (i + 1 >= argc)
        throw UsageError{"option '" + std::string(option) + "' needs a value"};
    return argv[++i];
}

bool answeredHelpOrVersion(std::string_view argument, std::string_view usage, std::string_view program,
                           std::string_view version)
{
    if (argument == "-h" || argument == "--help")
        std::cout << usage;
    else if (argument == "--version")
        std::cout << program << " " << version << "\n";
    else
        return false;
    return true;
}

std::string noFolderText(const std::filesystem::path& folder)
{
    return "there is no folder '" + folder.string() + "'";
}

Reference readReference(const std::filesystem::path& folder, std::string_view program)
{
    checkReference(folder, program);
    Reference reference;
    try {
        // The files are read again after the checks, so a LoadError remains possible. It is turned
        // into a ReadError here because runCommandLine does not catch LoadError.
        ReadData(reference.bacterias, reference.infections, reference.suppls, folder);
    } catch (const LoadError& error) {
        std::string where = (folder / error.file()).string();
        if (error.line() > 0)
            where += ", line " + std::to_string(error.line());
        throw ReadError{where + ": " + error.message()};
    }
    reference.tests = ReadLabTests(folder, static_cast<int>(reference.bacterias.size()));
    // The checks read tests.txt as the loader does; should they ever differ,
    // a line left out still gives no answer.
    if (!reference.tests.problems.empty())
        throw ReadError{problemText(reference.tests, reference.tests.problems.front())};
    return reference;
}

const TInfection& chosenInfection(const std::string& typed, const TInfections& infections)
{
    // names and rows grow together, so an index from chosenName fits both. The pointers, and the
    // reference returned, lead into infections, which must outlive them.
    std::vector<std::string> names;
    std::vector<const TInfection*> rows;
    for (const TInfection& row : infections) {
        const std::string name(trimmed(row.Name));
        // One infection in two scenarios is one name; the first row answers.
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
            rows.push_back(&row);
        }
    }
    return *rows[chosenName("infection", typed, names)];
}

std::string jsonString(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        // As an unsigned value, a byte from 0x80 up is not below 0x20 and passes through
        // unchanged, so UTF-8 text survives.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Keeps six significant digits: 0.98765432 becomes 0.987654. The value has to be finite, since
// JSON has no "inf" or "nan".
std::string jsonNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Catches the two error types of these tools; another exception goes through to the caller.
int runCommandLine(std::string_view program, const std::function<int()>& body)
{
    try {
        return body();
    } catch (const UsageError& error) {
        std::cerr << program << ": " << error.message << "\n" << "Try '" << program << " --help'.\n";
        return 2;
    } catch (const ReadError& error) {
        std::cerr << program << ": " << error.message << "\n";
        return 1;
    }
}

}  // namespace velmoran::tool
