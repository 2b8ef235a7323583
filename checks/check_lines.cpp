// Checks that concern every reference file alike.
#include <string>

#include "checks/file_checks.h"
#include "checks/text.h"

namespace velmoran::check {

namespace {

// Finds faults that can occur in any reference file and adds them to the caller's FileReport. A
// caller first gives the whole file to checkedLines, which reports on the file's start, end and
// emptiness and hands back the split lines; checkBinary then says whether looking at single lines
// is worthwhile. The remaining checks take one line or one field each. Two ways of counting
// columns run side by side: atStored takes a position in the line as stored, leading blanks
// included, while at takes one in line.text, which starts at the first non-blank byte.
struct Place {
    int line = 0;
    std::size_t column = 0;
};

// Where byte `offset` of the file stands, counted the way the window
// splits lines: the lines up to it, plus a stand-in for the byte itself.
Place placeOf(std::string_view bytes, std::size_t offset)
{
    const std::vector<SourceLine> lines = splitLines(std::string(bytes.substr(0, offset)) + "x");
    return {lines.back().number, lines.back().raw.size()};
}

void checkEndOfFileMark(std::string_view bytes, FileReport& report)
{
    const std::size_t mark = bytes.find(EndOfFileMark);
    if (mark == std::string_view::npos)
        return;
    const std::size_t lost = splitLines(bytes.substr(mark + 1)).size();
    if (lost == 0)
        return;  // a Ctrl-Z at the very end, as old editors wrote it, loses nothing
    const Place place = placeOf(bytes, mark);
    report.atStored(place.line, place.column, Severity::Warning, "a Ctrl-Z byte (0x1A) ends the file here",
                    "the window reads nothing after it (" + counted(lost, "non-blank line")
                        + " ignored); remove the byte");
}

bool isControlByte(char byte)
{
    // Without the cast, a signed char would make every byte of a multi-byte character negative and
    // so a control byte: 0xC3 would compare as -61 instead of 195.
    return static_cast<unsigned char>(byte) < 0x20;
}

void checkControlBytes(const SourceLine& line, FileReport& report)
{
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        const char byte = line.text[i];
        if (!isControlByte(byte))
            continue;
        // A tab gets its own wording, shared through TabCharacter and TabCharacterDetail; the
        // other control bytes are named by their quoted value.
        if (byte == '\t') {
            report.at(line, i + 1, Severity::Error, std::string(TabCharacter), std::string(TabCharacterDetail));
        } else {
            report.at(line, i + 1, Severity::Error, "control byte " + inQuotes(std::string_view(&line.text[i], 1)),
                      "it counts as a column and is shown as a strange mark; remove it");
        }
        return;  // one per line: the first one already shifts everything after it
    }
}

void checkUtf8(const SourceLine& line, FileReport& report)
{
    // Searches raw rather than text, because the offset is reported with atStored, which counts
    // from the start of the stored line. The offset is 0-based, hence the + 1 below.
    const std::size_t bad = firstInvalidUtf8(line.raw);
    if (bad == std::string_view::npos)
        return;
    report
        .atStored(line.number, bad + 1, Severity::Error,
                  "byte " + inQuotes(line.raw.substr(bad, 1)) + " is not valid UTF-8",
                  "the window shows a replacement mark in its place; save the file as UTF-8")
        .rootCause = "not saved as UTF-8";
}

void checkLeadingBlanks(const SourceLine& line, FileReport& report)
{
    if (line.leading == 0)
        return;
    // With 2 leading blanks, the field that belongs at column 40 is taken from stored bytes 42
    // onward, so correct-looking columns in an editor are read 2 bytes off.
    report.atStored(line.number, 1, Severity::Warning, "the line starts with " + counted(line.leading, "blank byte"),
                    "the window drops them and counts column 1 from the first non-blank byte, so every field of "
                    "this line is taken "
                        + std::to_string(line.leading)
                        + " bytes further right than its column numbers say; remove them");
}

std::string columnRange(std::size_t column, std::size_t count)
{
    // npos stands for "to the end of the line" and must be handled first, since column + count - 1
    // would wrap around. Otherwise column 1 with count 65 gives "columns 1-65".
    if (count == std::string_view::npos)
        return "column " + std::to_string(column) + " onward";
    return count == 1 ? "column " + std::to_string(column)
                      : "columns " + std::to_string(column) + "-" + std::to_string(column + count - 1);
}

}  // namespace

// Returns the lines even when it has reported something, so the caller can go on checking. The
// caller picks the severity of an empty file through ifEmpty, because a file without entries does
// not matter equally everywhere.
std::vector<SourceLine> checkedLines(std::string_view bytes, std::string_view entries, Severity ifEmpty,
                                     FileReport& report)
{
    if (startsWithByteOrderMark(bytes)) {
        report.atStored(1, 1, Severity::Note, "the file starts with a UTF-8 byte-order mark",
                        "the window skips it and counts the columns from the byte after it; nothing to mend (saving "
                        "without the mark silences this note)");
    }
    checkEndOfFileMark(bytes, report);
    std::vector<SourceLine> lines = splitLines(bytes);
    if (lines.empty()) {
        report.wholeFile(ifEmpty, "the file holds no " + std::string(entries),
                         "the window loads it without complaint but has none to show; write one per line");
    }
    return lines;
}

bool checkBinary(std::string_view bytes, std::string_view entries, FileReport& report)
{
    // A single NUL anywhere is enough, and only the first is reported. The result tells the caller
    // to skip the checks of single lines, which would bury this one message.
    const std::size_t nul = bytes.find('\0');
    if (nul == std::string_view::npos)
        return false;
    const Place place = placeOf(bytes, nul);
    report.atStored(place.line, place.column, Severity::Error,
                    "the file holds binary data, not text (a NUL byte, 0x00, here)",
                    "perhaps a program, a picture or an archive saved under this name, or text saved as UTF-16; the "
                    "window reads its "
                        + counted(splitLines(bytes).size(), "non-blank line")
                        + " as " + std::string(entries)
                        + " all the same; put the reference file here, saved as UTF-8 text (each of its lines "
                          "would give a dozen messages, so none is checked)");
    return true;
}

void checkLineBytes(const SourceLine& line, FileReport& report)
{
    checkLeadingBlanks(line, report);
    checkControlBytes(line, report);
    checkUtf8(line, report);
}

// k is the 1-based number of the entry, so the entry numbered capacity still fits and the next one
// is surplus. True means the caller should skip the line, as it has no place in a table of that
// capacity.
bool checkSurplusLine(const SourceLine& line, int k, int capacity, std::string_view entries, FileReport& report)
{
    if (k <= capacity)
        return false;
    report.at(line, 1, Severity::Warning, "entry " + std::to_string(k),
              "the window holds " + std::to_string(capacity) + " " + std::string(entries)
                  + " and ignores this line; remove it or free a line above");
    return true;
}

void checkFieldCut(const SourceLine& line, std::size_t column, std::size_t count, std::string_view what,
                   FileReport& report)
{
    const std::string_view text = line.text;
    const auto place = [&] { return std::string(what) + " (" + columnRange(column, count) + ")"; };
    // The 1-based column just past the field, so count has to be a real width and not npos. For
    // column 1 and count 65 it is 66, and text[65] is the first byte outside the field.
    const std::size_t after = column + count;
    // A continuation byte in the first column of a field means its character began before the
    // field; one in the first column after it means the character began inside and is cut. The
    // size tests come first so that a line ending earlier is not read past its end.
    const bool cutAtStart = column <= text.size() && isUtf8Continuation(text[column - 1]);
    const bool cutAtEnd = after <= text.size() && isUtf8Continuation(text[after - 1]);
    if ((!cutAtStart && !cutAtEnd) || firstInvalidUtf8(text) != std::string_view::npos)
        return;  // nothing cut, or already reported as invalid UTF-8
    if (cutAtStart) {
        report.at(line, column, Severity::Warning, place() + " starts inside a multi-byte character",
                  "the window shows a broken character; move the character so that it starts at column "
                      + std::to_string(column));
    }
    if (cutAtEnd) {
        // Walks back from the field's last column to the byte that begins the cut character. If a
        // three-byte character fills columns 64-66 and the field ends at 65, start goes from 65 to
        // 64.
        std::size_t start = after - 1;
        while (start > 1 && isUtf8Continuation(text[start - 1]))
            --start;
        report.at(line, start, Severity::Warning,
                  place() + " ends inside the multi-byte character that starts here",
                  "the window keeps only its first bytes and shows a broken character; shorten the text so that it "
                  "ends by column "
                      + std::to_string(after - 1));
    }
}

void checkUnreadColumns(const SourceLine& line, std::size_t column, std::size_t count, std::string_view what,
                        FileReport& report)
{
    const std::string_view bytes = field(line.text, column, count);
    const std::string_view content = trimmed(bytes);
    if (content.empty())
        return;
    // Points at the first non-blank byte rather than at the start of the range, which shows where
    // the shifted text begins.
    report.at(line, columnOfContent(line.text, column, count), Severity::Warning,
              std::string(what) + " (" + columnRange(column, count) + ") should be blank but holds "
                  + inQuotes(content),
              "the window does not read it, which usually means a field of this line is shifted; line the fields "
              "up with their columns");
}

std::size_t columnOfContent(std::string_view text, std::size_t column, std::size_t count)
{
    const std::string_view bytes = field(text, column, count);
    const std::string_view content = trimmed(bytes);
    // The subtraction works because content is a view into the same bytes as the field; trimming
    // into a copy would break it. A field at column 66 holding "  ab" gives 66 + 2 = 68, and a
    // blank field gives its own first column.
    return content.empty() ? column : column + static_cast<std::size_t>(content.data() - bytes.data());
}

}  // namespace velmoran::check
