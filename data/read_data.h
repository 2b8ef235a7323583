// Parsing the three reference files into their tables, and ReadData, which
// reads them from a folder.
//
// Parsing works on bytes in memory, so that tests, the fuzzers and the
// reference checker use the very code the window uses; only readFileBytes
// and ReadData touch the file system.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/captions.h"
#include "data/lines.h"
#include "data/tables.h"

namespace velmoran {

inline constexpr std::string_view BacteriaFileName = "bacteria.txt";
inline constexpr std::string_view InfectionsFileName = "infections.txt";
inline constexpr std::string_view SupplFileName = "suppl.txt";

// Why a file could not be read at all, for the code that advises on it: the
// message says the same to the user, but its words may change. None for an
// error in the file's contents.
enum class ReadFailure { None, NotFound, AccessDenied, IsFolder, Other };

// A reference file that could not be loaded. message() is the text the user
// is shown ("File not found", "\"x\" is an invalid integer", ...); file() and
// line() say where (line 0 when the error concerns the whole file).
class LoadError : public std::runtime_error {
public:
    LoadError(const std::string& message, std::string file = {}, int line = 0,
              ReadFailure readFailure = ReadFailure::None);
    const std::string& message() const { return message_; }
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    ReadFailure readFailure() const { return readFailure_; }
    LoadError at(std::string file, int line) const { return LoadError(message_, std::move(file), line, readFailure_); }

private:
    std::string message_;
    std::string file_;
    int line_;
    ReadFailure readFailure_;
};

// --- one line of each file (the line is already trimmed) ---

// Stain codes "G+", "G-", "AF"; growth codes "AER", "ANA", "FAN", "NCU".
// Anything else, in any other case, gives an empty text.
std::string stainFromCode(std::string_view code);
std::string growthFromCode(std::string_view code);
std::string wallFor(std::string_view stain, std::string_view growth);

TBacteria parseBacteriaLine(std::string_view line);

// The caption of scenario byte `byte`, or the error the window reports for
// it: a byte that is no decimal digit, or a number outside 1..7.
std::string scenarioFromByte(char byte);  // throws LoadError without a place
// How many codes `line` holds for a table of `bacteriaCount` bacteria: code k
// stands at column 42 + 2k, and none is read past the last bacterium.
int codesOnLine(std::string_view line, int bacteriaCount);
// Reads the codes of bacteria 1 to `bacteriaCount` (the bacteria table's
// size). Throws LoadError (without a place) when the scenario byte is bad.
TInfection parseInfectionLine(std::string_view line, int bacteriaCount = ClassicBacteriaCount);

TSuppl parseSupplLine(std::string_view line);

// --- whole files from bytes ---

// Every non-empty line is a bacterium: the table grows past its first
// ClassicBacteriaCount entries as far as the file goes.
void parseBacteria(std::string_view bytes, TBacterias& bacterias);
// Appends one row per non-empty line, with codes for `bacteriaCount`
// bacteria. On a bad line it throws LoadError naming `fileName` and the
// line; the rows before it stay, none is added for it.
void parseInfections(std::string_view bytes, TInfections& infections, const std::string& fileName,
                     int bacteriaCount = ClassicBacteriaCount);
// Lines beyond the nine supplementary entries are ignored.
void parseSuppls(std::string_view bytes, TSuppls& suppls);

// The whole file as bytes. Throws LoadError naming the file: "File not
// found", "Access denied", or another clear reason.
std::string readFileBytes(const std::filesystem::path& path);

// The bytes of each file ReadData read, so that checking them after the
// load reads no file a second time; a file it did not read stays empty.
struct ReadFileBytes {
    std::optional<std::string> bacteria;
    std::optional<std::string> infections;
    std::optional<std::string> suppl;
};

// Fills the tables from bacteria.txt, infections.txt and suppl.txt in
// `folder`, in that order. The caller clears the tables first. The first
// error ends loading: what was loaded so far stays, later files are not
// read. With `kept`, the bytes of each file read are kept there too.
void ReadData(TBacterias& bacterias, TInfections& infections, TSuppls& suppls,
              const std::filesystem::path& folder = ".", ReadFileBytes* kept = nullptr);

}  // namespace velmoran
