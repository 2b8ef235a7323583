/*
 * Cuts a file's bytes into numbered lines and lines into fields by column. `LineReader` first
 * settles which bytes count, leaving out a byte-order mark and everything from the end-of-file
 * mark on, then moves forward only, skipping blank lines but counting them. `field` expects the
 * trimmed text, as its columns start at 1 after the leading blanks.
 */
#include "data/lines.h"

#include <algorithm>
#include <cstring>

namespace velmoran {

namespace {

bool isTrimmedByte(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
    // letters would be trimmed as blanks.
    return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

bool startsWithByteOrderMark(std::string_view bytes)
{
    return bytes.substr(0, Utf8ByteOrderMark.size()) == Utf8ByteOrderMark;
}

std::string_view trimmed(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isTrimmedByte(text[begin]))
        ++begin;
    while (end > begin && isTrimmedByte(text[end - 1]))
        --end;
    // The result is a view into `text`, even when empty; `next` relies on this to measure the
    // leading blanks.
    return text.substr(begin, end - begin);
}

namespace {

// The position of the first `byte` at or after `from`, or the end.
std::size_t findByte(std::string_view bytes, char byte, std::size_t from)
{
    if (from >= bytes.size())
        return bytes.size();
    // memchr is vectorised, unlike a byte loop with an early exit.
    const void* found = std::memchr(bytes.data() + from, byte, bytes.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data()) : bytes.size();
}

}  // namespace

LineReader::LineReader(std::string_view bytes)
{
    if (startsWithByteOrderMark(bytes))
        bytes.remove_prefix(Utf8ByteOrderMark.size());
    if (const auto mark = bytes.find(EndOfFileMark); mark != std::string_view::npos)
        bytes = bytes.substr(0, mark);
    bytes_ = bytes;
    // These offsets refer to `bytes_`, so they are found only after both cuts.
    nextFeed_ = findByte(bytes_, '\n', 0);
    nextReturn_ = findByte(bytes_, '\r', 0);
}

std::size_t LineReader::lineEnd(std::size_t from)
{
    // Each position is searched for again only once it has been passed, so `from` must never go
    // back. In a file without '\r' the search for it runs once, not to the end of the file for
    // every line.
    if (nextFeed_ < from)
        nextFeed_ = findByte(bytes_, '\n', from);
    if (nextReturn_ < from)
        nextReturn_ = findByte(bytes_, '\r', from);
    return std::min(nextFeed_, nextReturn_);
}

std::size_t LineReader::afterLineEnd(std::size_t stop) const
{
    if (stop == bytes_.size())
        return stop;
    const std::size_t next = stop + 1;
    // CR LF ends one line, a lone CR or LF also ends one: in "a\r\nb" the stop at 1 leads to 3.
    const bool crLf = bytes_[stop] == '\r' && next < bytes_.size() && bytes_[next] == '\n';
    return crLf ? next + 1 : next;
}

std::optional<SourceLine> LineReader::next()
{
    while (pos_ < bytes_.size()) {
        const std::size_t stop = lineEnd(pos_);
        const std::string_view raw = bytes_.substr(pos_, stop - pos_);
        // Counted before the blank test, so that numbers match those an editor shows.
        ++number_;
        pos_ = afterLineEnd(stop);
        if (const std::string_view text = trimmed(raw); !text.empty())
            return SourceLine{number_, raw, text, static_cast<std::size_t>(text.data() - raw.data())};
    }
    return std::nullopt;
}

std::vector<SourceLine> splitLines(std::string_view bytes)
{
    std::vector<SourceLine> lines;
    LineReader reader(bytes);
    while (std::optional<SourceLine> line = reader.next())
        lines.push_back(*line);
    return lines;
}

std::string_view field(std::string_view text, std::size_t column, std::size_t count)
{
    // Column 0 would wrap round in the subtraction below. A field that starts inside the text but
    // runs past its end is shortened: column 5, count 4 of "abcdef" gives "ef".
    if (column < 1 || column > text.size())
        return {};
    return text.substr(column - 1, count);
}

std::string_view fieldToEnd(std::string_view text, std::size_t column)
{
    return field(text, column, std::string_view::npos);
}

}  // namespace velmoran
