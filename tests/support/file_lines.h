// Builds lines of the three reference files in their fixed columns, so that
// tests, benchmarks and seeds say what a line holds rather than counting
// blanks by hand.
#pragma once

#include <string>
#include <string_view>

namespace velmoran::testing {

inline std::string padded(std::string_view text, std::size_t width)
{
    std::string out(text);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

// Name in columns 1-45, stain code 46-47, shape 51-60, growth code 61-63.
inline std::string bacteriaLine(std::string_view name, std::string_view stain,
                                std::string_view shape, std::string_view growth)
{
    return padded(name, 45) + padded(stain, 2) + "   " + padded(shape, 10) + std::string(growth);
}

// Scenario byte in column 1, name in 4-43, code k at column 42 + 2k. `codes`
// gives the codes in order, one per bacterium; a string shorter than the
// bacteria table leaves the line short.
inline std::string infectionLine(char scenario, std::string_view name, std::string_view codes)
{
    std::string line = std::string(1, scenario) + "  " + padded(name, 40);
    for (const char code : codes) {
        line += code;
        line += ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Line `number` (from 1) of `text` changed by `edit`, the rest as it was.
template <typename Edit>
std::string withLine(std::string text, int number, Edit edit)
{
    std::size_t start = 0;
    for (int i = 1; i < number; ++i)
        start = text.find('\n', start) + 1;
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end - start);
    edit(line);
    return text.replace(start, end - start, line);
}

// Condition in columns 1-65, substitution text from 66.
inline std::string supplLine(std::string_view condition, std::string_view substitution)
{
    return padded(condition, 65) + std::string(substitution);
}

}  // namespace velmoran::testing
