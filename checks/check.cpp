#include "checks/check.h"

#include <optional>

#include "data/read_data.h"
#include "checks/file_checks.h"
#include "checks/text.h"

namespace velmoran::check {

namespace {

ReferenceFile readReferenceFile(const std::filesystem::path& folder, std::string_view name)
{
    const std::filesystem::path path = (folder / name).lexically_normal();
    ReferenceFile file{path.string(), std::nullopt, {}};
    try {
        file.bytes = readFileBytes(path);
    } catch (const LoadError& error) {
        file.readError = error.message();
    }
    return file;
}

// What the window loses when it cannot read this file: it stops there.
void reportUnreadable(const ReferenceFile& file, std::string_view lost, FileReport& report)
{
    report.wholeFile(Severity::Error, "cannot read the file: " + file.readError + "; the window shows "
                                          + inQuotes(file.readError) + " and loads " + std::string(lost)
                                          + "; put the file there or name its folder");
}

void append(std::vector<Diagnostic>& all, FileReport&& report)
{
    for (Diagnostic& diagnostic : std::move(report).sorted())
        all.push_back(std::move(diagnostic));
}

const char* severityName(Severity severity)
{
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

}  // namespace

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
    std::optional<BacteriaFacts> bacteria;
    if (files.bacteria.bytes)
        bacteria = checkBacteria(*files.bacteria.bytes, bacteriaReport);
    else
        reportUnreadable(files.bacteria, "nothing at all", bacteriaReport);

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

    std::vector<Diagnostic> all;
    append(all, std::move(bacteriaReport));
    append(all, std::move(infectionsReport));
    append(all, std::move(supplReport));
    return all;
}

std::string formatDiagnostic(const Diagnostic& diagnostic)
{
    std::string out = diagnostic.file;
    if (diagnostic.line > 0) {
        out.append(":").append(std::to_string(diagnostic.line));
        if (diagnostic.column > 0)
            out.append(":").append(std::to_string(diagnostic.column));
    }
    out.append(": ").append(severityName(diagnostic.severity)).append(": ").append(diagnostic.message);
    return out;
}

std::string formatSummary(const std::vector<Diagnostic>& diagnostics, int fileCount)
{
    std::string out = "velmoran-check: " + counted(countOf(diagnostics, Severity::Error), "error") + ", "
                      + counted(countOf(diagnostics, Severity::Warning), "warning");
    if (const std::size_t notes = countOf(diagnostics, Severity::Note); notes > 0)
        out += ", " + counted(notes, "note");
    return out + " in " + counted(static_cast<std::size_t>(fileCount), "file");
}

int exitStatus(const ReferenceFiles& files, const std::vector<Diagnostic>& diagnostics)
{
    for (const ReferenceFile* file : {&files.bacteria, &files.infections, &files.suppl}) {
        if (!file->bytes)
            return 2;
    }
    return countOf(diagnostics, Severity::Error) > 0 ? 1 : 0;
}

}  // namespace velmoran::check
