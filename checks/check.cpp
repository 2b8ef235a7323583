/*
 * Reads the three reference files, has each one checked, and turns the findings into text and an
 * exit status. readReferenceFiles keeps either the bytes or the reason for the failure, and
 * checkReferenceFiles passes on what it learned from one file to the checks of the files that
 * refer to it. The resulting list runs file by file. Both listing and answerProblemsNotice send it
 * through grouped, which folds findings of one root cause into the first of them. exitStatus works
 * from the unmerged list and the files themselves. No state is kept between calls.
 */
#include "checks/check.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "data/read_data.h"
#include "checks/file_checks.h"
#include "checks/text.h"

namespace velmoran::check {

namespace {

// What to do about a file that cannot be read, by the reason it gives.
std::string readAdvice(const ReferenceFile& file)
{
    // The advice names the bare file, because the user may put it into another folder; only the
    // chmod command needs the full path.
    const std::string name = std::filesystem::path(file.path).filename().string();
    switch (file.readFailure) {
    case ReadFailure::NotFound:
        return "put " + name + " there, or check the folder that holds it";
    case ReadFailure::AccessDenied:
        return "give your user permission to read it (chmod a+r " + file.path
            + " on Linux, the Security tab of its Properties on Windows), or check a copy of your own";
    case ReadFailure::IsFolder:
        return "a folder has the file's name: move the folder away and put the file " + name + " there";
    default:
        return "check that the drive can be read and that no other program holds the file";
    }
}

// What the window loses when it cannot read this file: it stops there.
void reportUnreadable(const ReferenceFile& file, std::string_view lost, FileReport& report)
{
    // The read error appears twice on purpose: first as the reason, then quoted as the text the
    // window shows. The argument `lost` completes the phrase "and loads", as in "and loads nothing
    // at all".
    report.wholeFile(Severity::Error, "cannot read the file",
                     file.readError + "; the window shows " + inQuotes(file.readError) + " and loads "
                         + std::string(lost) + "; " + readAdvice(file));
}

// Uses the report up: its findings are moved out in sorted order. Sorting stays within one file,
// so the order of the calls decides the order of the files.
void append(std::vector<Diagnostic>& all, FileReport&& report)
{
    for (Diagnostic& diagnostic : std::move(report).sorted())
        all.push_back(std::move(diagnostic));
}

const char* severityName(Severity severity)
{
    // Without a default case the compiler can warn when a new severity is missing here. The return
    // after the switch is for values outside the enumeration.
    switch (severity) {
    case Severity::Note: return "note";
    case Severity::Warning: return "warning";
    case Severity::Error: return "error";
    }
    return "error";
}

std::size_t countOf(const std::vector<Diagnostic>& diagnostics, Severity severity)
{
    std::size_t count = 0;
    for (const Diagnostic& diagnostic : diagnostics)
        count += diagnostic.severity == severity ? 1 : 0;
    return count;
}

// "2, 5 and 9", or "2, 5, ... and 70 more lines" past `named` lines.
std::string lineList(const std::vector<int>& lines, std::size_t named)
{
    std::string text;
    const std::size_t shown = std::min(lines.size(), named);
    for (std::size_t i = 0; i < shown; ++i) {
        // The word "and" goes before the last line of the whole list, not before the last one
        // shown. With 72 lines and 2 named, the numbers are joined by a comma and the rest
        // follows: "2, 5 and 70 more lines".
        if (i > 0)
            text += i + 1 == lines.size() ? " and " : ", ";
        text += std::to_string(lines[i]);
    }
    if (shown < lines.size())
        text += " and " + std::to_string(lines.size() - shown) + " more lines";
    return text;
}

std::string alsoOn(std::size_t more, const std::vector<int>& lines, std::size_t named)
{
    return " (" + std::to_string(more) + " more like this, on " + (lines.size() == 1 ? "line " : "lines ")
        + lineList(lines, named) + ")";
}

// Takes the message separately, so that listing can put its count of omitted findings after the
// same file and severity. It gives no line number, since such a count stands for several places.
std::string severityLine(const Diagnostic& diagnostic, const std::string& message)
{
    return diagnostic.file + ": " + severityName(diagnostic.severity) + ": " + message;
}

std::string quotedIfBlank(const std::string& path)
{
    return path.find(' ') == std::string::npos ? path : "\"" + path + "\"";
}

}  // namespace

// The text that formatDiagnostic puts last. What grouped appends here therefore ends the printed
// line and does not land between message and detail.
std::string& lastPart(Diagnostic& diagnostic)
{
    return diagnostic.detail.empty() ? diagnostic.message : diagnostic.detail;
}

// A LoadError does not leave this function: `bytes` stays empty and the reason is stored beside
// it. Callers tell a failed read by the missing `bytes`, not by an empty text. Other exceptions
// pass through.
ReferenceFile readReferenceFile(const std::filesystem::path& folder, std::string_view name)
{
    // Normalising works on the text of the path alone, so it also works for a missing file. Folder
    // "." and "infections.txt" give plain "infections.txt" in the messages.
    const std::filesystem::path path = (folder / name).lexically_normal();
    ReferenceFile file{path.string(), std::nullopt, {}};
    try {
        file.bytes = readFileBytes(path);
    } catch (const LoadError& error) {
        file.readError = error.message();
        file.readFailure = error.readFailure();
    }
    return file;
}

ReferenceFiles readReferenceFiles(const std::filesystem::path& folder)
{
    return {readReferenceFile(folder, BacteriaFileName), readReferenceFile(folder, InfectionsFileName),
            readReferenceFile(folder, SupplFileName)};
}

std::vector<Diagnostic> checkReferenceFiles(const ReferenceFiles& files)
{
    FileReport bacteriaReport(files.bacteria.path);
    FileReport infectionsReport(files.infections.path);
    FileReport supplReport(files.suppl.path);

    // The infections refer to both other files, so those are checked first.
    const std::optional<BacteriaFacts> bacteria = referredBacteria(files.bacteria, bacteriaReport);
    if (!files.bacteria.bytes)
        reportUnreadable(files.bacteria, "nothing at all", bacteriaReport);
    // Tested apart from `bytes`, because a file can be read and still yield no bacteria to refer
    // to. The later checks then get a null pointer in place of the facts.
    if (!bacteria) {
        bacteriaReport.wholeFile(Severity::Note,
                                 "with no bacteria to refer to, the codes of infections.txt and all else "
                                 "that refers to a bacterium are checked only for their form until this "
                                 "file holds them",
                                 {});
    }

    // Stays empty when the file cannot be read, and checkInfections then gets a null pointer. This
    // has to come before the infections are checked, as they refer to these entries.
    std::optional<SupplFacts> suppl;
    if (files.suppl.bytes)
        suppl = checkSuppl(*files.suppl.bytes, bacteria ? &*bacteria : nullptr, supplReport);
    else
        reportUnreadable(files.suppl, "no supplementary entry", supplReport);

    if (files.infections.bytes)
        checkInfections(*files.infections.bytes, bacteria ? &*bacteria : nullptr, suppl ? &*suppl : nullptr,
                        infectionsReport);
    else
        reportUnreadable(files.infections, "no infection and no supplementary entry", infectionsReport);

    // The output order differs from the order of checking: infections come before the
    // supplementary entries here.
    std::vector<Diagnostic> all;
    append(all, std::move(bacteriaReport));
    append(all, std::move(infectionsReport));
    append(all, std::move(supplReport));
    return all;
}

bool changesAnswers(const Diagnostic& diagnostic)
{
    return diagnostic.severity == Severity::Error;
}

std::vector<Diagnostic> grouped(std::vector<Diagnostic> diagnostics, std::size_t linesNamed)
{
    struct Group {
        // An index, since a pointer or reference into `kept` would dangle once the vector grows.
        std::size_t first = 0;  // index in `kept`
        std::size_t more = 0;
        std::vector<int> lines;
    };
    // The file is part of the key, so the same cause in two files makes two groups.
    std::map<std::pair<std::string, std::string>, Group> groups;
    std::vector<Diagnostic> kept;
    for (Diagnostic& diagnostic : diagnostics) {
        if (diagnostic.rootCause.empty()) {
            kept.push_back(std::move(diagnostic));
            continue;
        }
        // The key is built from copies of the two strings, so the finding can still be moved into
        // `kept` afterwards.
        const auto [group, isNew] = groups.try_emplace({diagnostic.file, diagnostic.rootCause});
        if (isNew) {
            group->second.first = kept.size();
            kept.push_back(std::move(diagnostic));
            continue;
        }
        ++group->second.more;
        std::vector<int>& lines = group->second.lines;
        // Compares with the last line only, so a repeated line is dropped only when its findings
        // follow one another. That relies on input ordered by line within each file.
        if (lines.empty() || lines.back() != diagnostic.line)
            lines.push_back(diagnostic.line);
    }
    // The additions wait until here because the counts are complete only after the last finding.
    // The map's order does not matter, as each group changes its own entry.
    for (const auto& [key, group] : groups) {
        if (group.more > 0)
            lastPart(kept[group.first]) += alsoOn(group.more, group.lines, linesNamed);
    }
    return kept;
}

// Needs two passes, since the total of a kind must be known before its last finding is reached. If
// ListedOfOneKind were 3 and a file had 10 of a kind, the first three would be printed, the next
// six skipped, and "and 7 more like this" would stand in the tenth's place. Findings merged by
// grouped count as one here.
std::vector<std::string> listing(const std::vector<Diagnostic>& diagnostics)
{
    const std::vector<Diagnostic> merged = grouped(diagnostics);
    // A kind is counted per file: its count line names the file.
    const auto kindIn = [](const Diagnostic& diagnostic) { return std::pair(diagnostic.file, diagnostic.kind); };
    std::map<std::pair<std::string, std::string>, std::size_t> ofKind;
    for (const Diagnostic& diagnostic : merged)
        ++ofKind[kindIn(diagnostic)];
    std::map<std::pair<std::string, std::string>, std::size_t> listed;
    std::vector<std::string> lines;
    for (const Diagnostic& diagnostic : merged) {
        // Findings without a kind are exempt from the limit and are listed in full.
        if (diagnostic.kind.empty()) {
            lines.push_back(formatDiagnostic(diagnostic));
            continue;
        }
        const std::size_t n = ++listed[kindIn(diagnostic)];
        if (n <= ListedOfOneKind)
            lines.push_back(formatDiagnostic(diagnostic));
        // The count of those left out stands where the last of them would.
        if (const std::size_t total = ofKind[kindIn(diagnostic)]; n == total && total > ListedOfOneKind) {
            lines.push_back(
                severityLine(diagnostic, "and " + std::to_string(total - ListedOfOneKind) + " more like this"));
        }
    }
    return lines;
}

// A line of 0 stands for the whole file and leaves the name alone. A column is given only along
// with a line: "name:4:12", "name:4" or "name".
std::string formatPlace(const Diagnostic& diagnostic)
{
    std::string out = diagnostic.file;
    if (diagnostic.line > 0) {
        out.append(":").append(std::to_string(diagnostic.line));
        if (diagnostic.column > 0)
            out.append(":").append(std::to_string(diagnostic.column));
    }
    return out;
}

std::string formatDiagnostic(const Diagnostic& diagnostic)
{
    std::string out = formatPlace(diagnostic) + ": " + severityName(diagnostic.severity) + ": " + diagnostic.message;
    if (!diagnostic.detail.empty())
        out.append(": ").append(diagnostic.detail);
    return out;
}

// Errors and warnings are stated even when there are none, while notes appear only if there are
// some. The file count is converted to an unsigned type, so it must not be negative.
std::string formatSummary(const std::vector<Diagnostic>& diagnostics, int fileCount)
{
    std::string out = "velmoran-check: " + counted(countOf(diagnostics, Severity::Error), "error") + ", "
                      + counted(countOf(diagnostics, Severity::Warning), "warning");
    if (const std::size_t notes = countOf(diagnostics, Severity::Note); notes > 0)
        out += ", " + counted(notes, "note");
    return out + " in " + counted(static_cast<std::size_t>(fileCount), "file");
}

// Returns an empty string when there are no problems, so the caller can tell that there is nothing
// to show.
std::string answerProblemsNotice(const std::vector<Diagnostic>& problems, const std::filesystem::path& folder)
{
    if (problems.empty())
        return {};
    // What is wrong, and where: the window's part and the remedy are
    // velmoran-check's, and would make the notice taller than a small screen.
    std::vector<Diagnostic> headlines = problems;
    // Cleared before grouping, so that lastPart falls back to the message and the "more like this"
    // count lands in the text that is quoted below.
    for (Diagnostic& problem : headlines)
        problem.detail.clear();
    const std::vector<Diagnostic> quoted = grouped(std::move(headlines), ProblemsQuoted);
    // This counts the problems before merging, so it can be higher than the number of lines quoted
    // under it.
    std::string notice = std::to_string(problems.size())
        + (problems.size() == 1 ? " problem in the reference files changes answers:"
                                : " problems in the reference files change answers:");
    // All are errors: the word would say nothing.
    for (std::size_t i = 0; i < quoted.size() && i < ProblemsQuoted; ++i)
        notice.append("\n").append(formatPlace(quoted[i])).append(": ").append(quoted[i].message);
    // The dots stand for merged problems beyond the limit, not for findings already folded into a
    // quoted line.
    if (quoted.size() > ProblemsQuoted)
        notice += "\n...";
    return notice + "\nRun velmoran-check " + quotedIfBlank(folder.string()) + " for the full list.";
}

// The missing files are looked for first because an unreadable file also produces an error, which
// would otherwise end as 1. The result is 2 if any file could not be read, 1 if there are errors,
// and 0 if there are at most warnings and notes.
int exitStatus(const ReferenceFiles& files, const std::vector<Diagnostic>& diagnostics)
{
    for (const ReferenceFile* file : {&files.bacteria, &files.infections, &files.suppl}) {
        if (!file->bytes)
            return 2;
    }
    return countOf(diagnostics, Severity::Error) > 0 ? 1 : 0;
}

}  // namespace velmoran::check
