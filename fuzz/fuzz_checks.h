// Checks shared by the fuzz harnesses. A broken expectation aborts, which
// libFuzzer reports as a crash and saves the input that caused it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/lines.h"

namespace velmoran::fuzz {

inline void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "broken expectation: %s\n", what);
        std::abort();
    }
}

inline std::string_view asBytes(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

template <typename Captions>
bool isCaptionOrEmpty(std::string_view text, const Captions& captions)
{
    return text.empty() || std::find(captions.begin(), captions.end(), text) != captions.end();
}

inline bool isTrimmed(std::string_view text)
{
    return trimmed(text) == text;
}

// Every line end written as LF: CR LF and a lone CR must read the same.
inline std::string withLineFeedsOnly(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            out += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

inline bool sameLines(const std::vector<SourceLine>& a, const std::vector<SourceLine>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SourceLine& x, const SourceLine& y) {
        return x.number == y.number && x.raw == y.raw && x.text == y.text && x.leading == y.leading;
    });
}

// The line handling every parser builds on: each line is its own raw text
// trimmed, never empty, numbered in file order, independent of the kind of
// line end, and cut at Ctrl-Z.
inline void checkLineHandling(std::string_view bytes)
{
    const std::vector<SourceLine> lines = splitLines(bytes);
    int previous = 0;
    for (const SourceLine& line : lines) {
        require(!line.text.empty(), "a listed line is not empty");
        require(line.text == trimmed(line.raw), "text is raw trimmed");
        require(line.raw.substr(line.leading, line.text.size()) == line.text, "leading locates text in raw");
        require(line.number > previous, "line numbers increase");
        require(line.raw.find_first_of("\r\n") == std::string_view::npos, "no line end inside a line");
        require(line.raw.find(EndOfFileMark) == std::string_view::npos, "nothing read past Ctrl-Z");
        previous = line.number;
    }

    const std::string unified = withLineFeedsOnly(bytes);
    require(sameLines(lines, splitLines(unified)), "CR, LF and CR LF read the same");
    require(sameLines(splitLines(unified), splitLines(unified + EndOfFileMark + "\nignored line\n")),
            "Ctrl-Z ends the file");
}

}  // namespace velmoran::fuzz
