/*
 * Makes arbitrary file bytes printable in messages and compares words without regard to ASCII
 * letter case. One decoder, `utf8SequenceLength`, decides what counts as well-formed, and both the
 * search for the first bad byte and the escaping walk the text by the lengths it returns. The rest
 * words lists and counts for messages. No function keeps state between calls.
 */
#include "checks/text.h"

#include <algorithm>
#include <cstdio>

namespace velmoran::check {

namespace {

unsigned char byteAt(std::string_view text, std::size_t i)
{
    return static_cast<unsigned char>(text[i]);
}

bool inRange(unsigned char byte, unsigned char low, unsigned char high)
{
    return byte >= low && byte <= high;
}

// Length of the well-formed UTF-8 sequence at `i`, 0 when there is none
// (the ranges of the Unicode standard's table of well-formed sequences).
std::size_t utf8SequenceLength(std::string_view text, std::size_t i)
{
    // The lead byte fixes the length and the range of the second byte; later bytes need only be
    // continuations. E2 82 AC gives 3, while E0 82 AC gives 0 because after E0 the second byte
    // must be at least A0.
    const unsigned char lead = byteAt(text, i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (inRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;   // overlong
        if (lead == 0xED) secondHigh = 0x9F;  // surrogates
    } else if (inRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;   // overlong
        if (lead == 0xF4) secondHigh = 0x8F;  // beyond U+10FFFF
    } else {
        // Stray continuation bytes (80 to BF), C0, C1 and F5 upwards cannot begin a sequence.
        return 0;
    }
    // The length test comes first, so that a sequence cut off by the end of the text is refused
    // before its second byte is read.
    if (i + length > text.size() || !inRange(byteAt(text, i + 1), secondLow, secondHigh))
        return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!isUtf8Continuation(text[i + k]))
            return 0;
    }
    return length;
}

char lowered(char c)
{
    // Only ASCII letters change, whatever the locale, so the bytes of multi-byte characters must
    // match exactly.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetter(char a, char b)
{
    return lowered(a) == lowered(b);
}

}  // namespace

bool isUtf8Continuation(char byte)
{
    return inRange(static_cast<unsigned char>(byte), 0x80, 0xBF);
}

std::size_t firstInvalidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        // A length of 0 has to end the loop here, as adding it would never advance `i`.
        if (length == 0)
            return i;
        i += length;
    }
    return std::string_view::npos;
}

namespace {

std::string escapedBytes(std::string_view text, bool escapeQuotes)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8SequenceLength(text, i);
        const unsigned char byte = byteAt(text, i);
        // A bad byte is escaped alone and decoding resumes at the very next one: C3 followed by
        // "(" becomes \xC3( and the bracket survives.
        if (length == 0 || byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            ++i;
            continue;
        }
        // Backslashes are escaped along with quotes, so that inside the quotes a backslash from
        // the text differs from one that starts an \xNN.
        if (escapeQuotes && (byte == '"' || byte == '\\'))
            out += '\\';
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

std::string inQuotes(std::string_view text)
{
    return '"' + escapedBytes(text, true) + '"';
}

std::string escaped(std::string_view text)
{
    return escapedBytes(text, false);
}

std::string asciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes must be compared first, because this form of `std::equal` reads as many bytes from
    // `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameLetter);
}

bool containsIgnoringCase(std::string_view text, std::string_view part)
{
    // An empty `part` is found in any text except an empty one, where the search result equals the
    // end.
    return std::search(text.begin(), text.end(), part.begin(), part.end(), sameLetter) != text.end();
}

std::optional<std::string_view> sameExceptCase(std::string_view text, std::span<const std::string_view> known)
{
    for (const std::string_view candidate : known) {
        // An exact match is passed over, since it needs no hint: "rod" yields "Rod", but "Rod"
        // yields nothing unless another entry differs only in case. The first such entry in list
        // order wins.
        if (candidate != text && equalsIgnoringCase(candidate, text))
            return candidate;
    }
    return std::nullopt;
}

std::string listedWithOr(std::span<const std::string_view> items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += i + 1 == items.size() ? " or " : ", ";
        out += items[i];
    }
    return out;
}

std::string counted(std::size_t count, std::string_view singular, std::string_view plural)
{
    // Zero takes the plural, as in "0 errors". Without a given plural an "s" is added, so
    // irregular nouns must bring their own.
    std::string noun(count == 1 || plural.empty() ? singular : plural);
    if (count != 1 && plural.empty())
        noun += 's';
    return std::to_string(count) + " " + noun;
}

}  // namespace velmoran::check
