/*
 * Turns the bytes of three fixed-column text files into tables and reports what goes wrong as
 * LoadError. The whole-file parsers draw trimmed, non-empty lines from a LineReader and hand them
 * to a line parser, which cuts fields by column. ReadData joins the two halves: it reads one file
 * completely into memory, parses it, then goes on to the next. The bacteria must come first,
 * because their final number limits how many codes an infection row may hold. A bad scenario byte
 * is thrown without a place, and parseInfections adds the file and line.
 */
#include "data/read_data.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <utility>

#include "data/columns.h"

namespace velmoran {

LoadError::LoadError(const std::string& message, std::string file, int line, ReadFailure readFailure)
    : std::runtime_error(message), message_(message), file_(std::move(file)), line_(line), readFailure_(readFailure)
{
}

// --- bacteria.txt ---

std::string stainFromCode(std::string_view code)
{
    if (code == "G+") return "Gram-positive";
    if (code == "G-") return "Gram-negative";
    if (code == "AF") return "Acid-fast";
    return {};
}

std::string growthFromCode(std::string_view code)
{
    if (code == "AER") return "Aerobical";
    if (code == "ANA") return "Anaerobical";
    if (code == "FAN") return "Facultative anaerobe";
    if (code == "NCU") return "Non culturable";
    return {};
}

// Works on the captions, not the file's codes, so both code lookups must have run before it.
// Growth is tested first and overrides the stain: "Gram-positive" with "Non culturable" gives
// "None", not "Thick". An unrecognised stain leaves the wall empty unless growth decides it.
std::string wallFor(std::string_view stain, std::string_view growth)
{
    // Organisms not culturable on routine media are the ones taught as
    // having no (usable) cell wall, whatever stain is recorded for them.
    if (growth == "Non culturable") return "None";
    if (stain == "Gram-positive") return "Thick";
    if (stain == "Gram-negative") return "Thin + membrane";
    if (stain == "Acid-fast") return "Contains mycolic acid";
    return {};
}

TBacteria parseBacteriaLine(std::string_view line)
{
    using namespace columns::bacteria;
    TBacteria bacteria;
    bacteria.Name = trimmed(field(line, NameColumn, NameWidth));
    bacteria.Stain = stainFromCode(field(line, StainColumn, StainWidth));
    bacteria.Shape = trimmed(field(line, ShapeColumn, ShapeWidth));
    bacteria.Growth = growthFromCode(field(line, GrowthColumn, GrowthWidth));
    bacteria.Wall = wallFor(bacteria.Stain, bacteria.Growth);
    bacteria.HazardGroup3 = field(line, HazardColumn, HazardWidth) == HazardGroup3Mark;
    bacteria.ReportAfter = trimmed(fieldToEnd(line, ReportAfterColumn));
    return bacteria;
}

// k counts the lines LineReader returns, so a blank line uses up no bacterium number. Entries past
// the last line stay as the caller passed them: a new table and a file of 5 lines leave 18 of the
// 23 entries empty.
void parseBacteria(std::string_view bytes, TBacterias& bacterias)
{
    LineReader lines(bytes);
    int k = 0;
    while (const std::optional<SourceLine> line = lines.next())
        bacterias.grownTo(++k, TBacteria{}) = parseBacteriaLine(line->text);
}

// --- infections.txt ---

std::string scenarioFromByte(char byte)
{
    if (byte < '0' || byte > '9')
        throw LoadError('"' + std::string(1, byte) + "\" is an invalid integer");
    const int number = byte - '0';
    // The digit is a 1-based number but the message gives the 0-based index: '0' reports -1, and
    // '8' reports 7.
    if (number < 1 || number > static_cast<int>(ScenarioCaptions.size()))
        throw LoadError("List index (" + std::to_string(number - 1) + ") out of bounds");
    return std::string(ScenarioCaptions[static_cast<std::size_t>(number - 1)]);
}

int codesOnLine(std::string_view line, int bacteriaCount)
{
    using columns::infections::codeColumn;
    const std::size_t length = line.size();
    // This test also protects the unsigned subtraction below, which would wrap round to a huge
    // count for a line shorter than codeColumn(0).
    if (length < codeColumn(1))
        return 0;
    // With code k at column 42 + 2k, 44 bytes give (44 - 42) / 2 = 1 code, 45 bytes still give 1,
    // and 46 give 2.
    const std::size_t written = (length - codeColumn(0)) / 2;
    return static_cast<int>(std::min<std::size_t>(written, static_cast<std::size_t>(std::max(bacteriaCount, 0))));
}

TInfection parseInfectionLine(std::string_view line, int bacteriaCount)
{
    TInfection infection;
    // An empty line has no front(), so a zero byte stands in for it; that is no digit and throws.
    infection.Scenario = scenarioFromByte(line.empty() ? '\0' : line.front());
    infection.Name = field(line, columns::infections::NameColumn, columns::infections::NameWidth);
    // Text past the last bacterium's code is no code; a line that ends early
    // names no further causes. Only the codes written are kept, so a row costs
    // what its line costs, however many bacteria there are.
    const int written = codesOnLine(line, bacteriaCount);
    for (int k = 1; k <= written; ++k) {
        const char code = line[columns::infections::codeColumn(k) - 1];
        // The row starts with 23 entries of NotACause, so grownTo lengthens it only from k = 24,
        // and a shorter line leaves the remaining entries at that value.
        infection.Codes.grownTo(k, NotACause) = code == '?' ? NotACause : code;
    }
    return infection;
}

void parseInfections(std::string_view bytes, TInfections& infections, const std::string& fileName, int bacteriaCount)
{
    LineReader lines(bytes);
    while (const std::optional<SourceLine> line = lines.next()) {
        try {
            infections.push_back(parseInfectionLine(line->text, bacteriaCount));
        } catch (const LoadError& error) {
            throw error.at(fileName, line->number);
        }
    }
}

// --- suppl.txt ---

TSuppl parseSupplLine(std::string_view line)
{
    TSuppl suppl;
    const std::string_view condition = trimmed(field(line, columns::suppl::ConditionColumn, columns::suppl::ConditionWidth));
    if (condition != AbsentMark)
        suppl.Condition = condition;

    const std::string_view substitution = trimmed(fieldToEnd(line, columns::suppl::SubstitutionColumn));
    if (substitution != AbsentMark) {
        // "Find: Replace"; the byte after the colon (normally a blank) is dropped.
        const std::size_t colon = substitution.find(':');
        // c is the 1-based column of the colon, or 0 without one. For "ab: cd" c is 3, so the
        // replacement starts at column 5 ("cd") and the text to find is the first 2 bytes ("ab").
        // Without a colon FindText is empty, which disables the substitution.
        const std::size_t c = colon == std::string_view::npos ? 0 : colon + 1;
        suppl.ReplaceText = fieldToEnd(substitution, c + 2);
        suppl.FindText = c == 0 ? std::string_view{} : substitution.substr(0, c - 1);
    }
    return suppl;
}

void parseSuppls(std::string_view bytes, TSuppls& suppls)
{
    LineReader lines(bytes);
    for (int k = 1; k <= SupplCapacity; ++k) {
        const std::optional<SourceLine> line = lines.next();
        if (!line)
            break;
        suppls[k] = parseSupplLine(line->text);
    }
}

// --- files ---

namespace {

constexpr std::string_view FolderMessage = "Cannot read the file: it is a folder";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle openForReading(const std::filesystem::path& path)
{
#ifdef _WIN32
    return FileHandle(_wfopen(path.c_str(), L"rb"));
#else
    return FileHandle(std::fopen(path.c_str(), "rb"));
#endif
}

ReadFailure openFailure(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return ReadFailure::NotFound;
    case EACCES:
    case EPERM:
        return ReadFailure::AccessDenied;
    default:
        return ReadFailure::Other;
    }
}

LoadError openFailureError(int error, const std::filesystem::path& path)
{
    const ReadFailure failure = openFailure(error);
    switch (failure) {
    case ReadFailure::NotFound:
        return LoadError("File not found", path.string(), 0, failure);
    case ReadFailure::AccessDenied:
        return LoadError("Access denied", path.string(), 0, failure);
    default:
        return LoadError(std::string("Cannot open the file (") + std::strerror(error) + ")", path.string(), 0,
                         failure);
    }
}

LoadError folderError(const std::filesystem::path& path)
{
    return LoadError(std::string(FolderMessage), path.string(), 0, ReadFailure::IsFolder);
}

LoadError readFailureError(int error, const std::filesystem::path& path)
{
    // On POSIX systems a folder can be opened for reading and fails only when it is read, so one
    // can still arrive here if the is_directory check could not tell.
    if (error == EISDIR)
        return folderError(path);
    return LoadError(std::string("Cannot read the file (") + std::strerror(error) + ")", path.string(), 0,
                     ReadFailure::Other);
}

}  // namespace

std::string readFileBytes(const std::filesystem::path& path)
{
    // Windows refuses to open a folder as "Access denied", which would send
    // the user looking for permissions; the folder is named as such first.
    std::error_code unknownKind;
    if (std::filesystem::is_directory(path, unknownKind))
        throw folderError(path);

    // Cleared so that a value left by an earlier call cannot be taken for the reason this open
    // failed.
    errno = 0;
    const FileHandle file = openForReading(path);
    if (!file)
        throw openFailureError(errno, path);

    std::string bytes;
    // Sized once from the file's length, the text is not copied as it grows.
    std::error_code unknownSize;
    if (const auto size = std::filesystem::file_size(path, unknownSize); !unknownSize)
        bytes.reserve(static_cast<std::size_t>(size));
    char buffer[64 * 1024];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes.append(buffer, got);
    // fread returns 0 both at the end of the file and on an error; without this test a partly read
    // file would pass as whole.
    if (std::ferror(file.get()))
        throw readFailureError(errno, path);
    return bytes;
}

void ReadData(TBacterias& bacterias, TInfections& infections, TSuppls& suppls,
              const std::filesystem::path& folder, ReadFileBytes* kept)
{
    ReadFileBytes ignoredBytes;
    ReadFileBytes& bytes = kept != nullptr ? *kept : ignoredBytes;
    // Errors name the folder the files were looked for in, so an absolute path.
    std::error_code ignored;
    std::filesystem::path where = std::filesystem::absolute(folder, ignored).lexically_normal();
    if (where.empty())
        where = folder;

    // The bytes are stored before they are parsed, so they are kept even when parsing throws, and
    // the parser's views point into a string that outlives the call.
    parseBacteria(*(bytes.bacteria = readFileBytes(where / BacteriaFileName)), bacterias);
    const std::filesystem::path infectionsPath = where / InfectionsFileName;
    parseInfections(*(bytes.infections = readFileBytes(infectionsPath)), infections, infectionsPath.string(),
                    bacterias.size());
    parseSuppls(*(bytes.suppl = readFileBytes(where / SupplFileName)), suppls);
}

}  // namespace velmoran
