#include "data/lines.h"

namespace velmoran {

namespace {

bool isTrimmedByte(char c)
{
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
    return text.substr(begin, end - begin);
}

std::vector<SourceLine> splitLines(std::string_view bytes)
{
    if (startsWithByteOrderMark(bytes))
        bytes.remove_prefix(Utf8ByteOrderMark.size());
    if (const auto mark = bytes.find(EndOfFileMark); mark != std::string_view::npos)
        bytes = bytes.substr(0, mark);

    std::vector<SourceLine> lines;
    int number = 0;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t stop = pos;
        while (stop < bytes.size() && bytes[stop] != '\n' && bytes[stop] != '\r')
            ++stop;
        const std::string_view raw = bytes.substr(pos, stop - pos);
        ++number;
        if (const std::string_view text = trimmed(raw); !text.empty())
            lines.push_back({number, raw, text, static_cast<std::size_t>(text.data() - raw.data())});
        if (stop == bytes.size())
            break;
        pos = stop + 1;
        if (bytes[stop] == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
    }
    return lines;
}

std::string_view field(std::string_view text, std::size_t column, std::size_t count)
{
    if (column < 1 || column > text.size())
        return {};
    return text.substr(column - 1, count);
}

std::string_view fieldToEnd(std::string_view text, std::size_t column)
{
    return field(text, column, std::string_view::npos);
}

}  // namespace velmoran
