// The line handling shared by the three reference files: line ends, the
// Ctrl-Z end mark, the byte-order mark, trimming and blank lines, and the
// fixed-column field cutting.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmoran {

// One non-empty line of a reference file.
struct SourceLine {
    int number = 0;             // physical line number in the file, from 1
    std::string_view raw;       // the line as stored, without its line end
    std::string_view text;      // raw with bytes 0..32 trimmed at both ends
    std::size_t leading = 0;    // bytes trimmed at the start: column c of text is column c + leading of raw
};

// What a tab in a reference file does, said alike by the checker and the
// windows' notices: what is wrong, what it does and how to mend it.
inline constexpr std::string_view TabCharacter = "tab character";
inline constexpr std::string_view TabCharacterDetail =
    "the columns count bytes, so the tab counts as one column and every later field of this line is read from the "
    "wrong place; replace it with blanks";
inline const std::string TabCharacterProblem = std::string(TabCharacter) + ": " + std::string(TabCharacterDetail);

inline constexpr std::string_view Utf8ByteOrderMark = "\xEF\xBB\xBF";
inline constexpr char EndOfFileMark = '\x1A';

// Whether the bytes start with a UTF-8 byte-order mark (which is skipped).
bool startsWithByteOrderMark(std::string_view bytes);

// Reads a file's bytes one non-empty, trimmed line at a time. A line ends at
// LF, CR or CR LF; Ctrl-Z ends the file; a leading byte-order mark is
// skipped. The views point into the bytes, which must outlive the reader.
// Reading line by line lets a parser stop when its table is full and spares
// it a list of lines as long as the file.
class LineReader {
public:
    explicit LineReader(std::string_view bytes);
    // The next non-empty line, or std::nullopt at the end of the file.
    std::optional<SourceLine> next();

private:
    std::size_t lineEnd(std::size_t from);
    std::size_t afterLineEnd(std::size_t stop) const;  // CR LF is one line end

    std::string_view bytes_;
    std::size_t pos_ = 0;
    int number_ = 0;
    // Where the next LF and the next CR are (the end when there is none),
    // each searched for again only once the reader has passed it.
    std::size_t nextFeed_ = 0;
    std::size_t nextReturn_ = 0;
};

// All the lines LineReader reads, at once.
std::vector<SourceLine> splitLines(std::string_view bytes);

// Removes every byte 0..32 at both ends.
std::string_view trimmed(std::string_view text);

// `count` bytes from the 1-based `column`, cut short at the end of the text,
// empty when the column lies past it.
std::string_view field(std::string_view text, std::size_t column, std::size_t count);

// Everything from the 1-based `column` to the end (empty past the end).
std::string_view fieldToEnd(std::string_view text, std::size_t column);

}  // namespace velmoran
