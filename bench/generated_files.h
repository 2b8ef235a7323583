// Reference files of any length, generated in memory, for the benchmarks.
// The contents are plausible rather than clinical: what matters is that the
// lines have the real columns and a realistic mix of codes.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/captions.h"
#include "support/file_lines.h"

namespace velmoran::bench {

// A small linear congruential generator: the same files on every run.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    std::uint32_t roll(std::uint32_t sides)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) % sides;
    }

private:
    std::uint32_t state_;
};

inline std::string numbered(std::string_view prefix, std::size_t number)
{
    char digits[24];
    std::snprintf(digits, sizeof digits, "%07zu", number);
    return std::string(prefix) + digits;
}

inline std::string generatedBacteria(std::size_t lines)
{
    constexpr std::array<std::string_view, 4> stains = {"G+", "G-", "AF", "--"};
    constexpr std::array<std::string_view, 4> growths = {"AER", "ANA", "FAN", "NCU"};
    std::string file;
    for (std::size_t i = 0; i < lines; ++i) {
        file += testing::bacteriaLine(numbered("Bacterium ", i + 1), stains[i % stains.size()],
                                      ShapeCaptions[i % ShapeCaptions.size()], growths[(i / 4) % growths.size()]);
        file += "\r\n";
    }
    return file;
}

// The first 15% of the rows belong to the first scenario, the others are
// spread over the remaining six, so a pick of the first scenario lists
// 15 000 of 100 000 rows. About one code in four names a cause, a third
// of those through a supplementary entry.
// `bacteria` codes per line: the classic 23, or as many as a grown table has.
inline std::string generatedInfections(std::size_t lines, std::size_t bacteria = 23)
{
    Dice dice(2024);
    std::string file;
    file.reserve(lines * (46 + 2 * bacteria));
    for (std::size_t i = 0; i < lines; ++i) {
        const char scenario = i < lines * 15 / 100 ? '1' : static_cast<char>('2' + i % 6);
        std::string codes(bacteria, '-');
        for (char& code : codes) {
            const std::uint32_t roll = dice.roll(12);
            if (roll < 2)
                code = 'x';
            else if (roll == 2)
                code = static_cast<char>('1' + dice.roll(9));
        }
        file += testing::infectionLine(scenario, numbered("Infection ", i + 1), codes);
        file += "\r\n";
    }
    return file;
}

inline std::string generatedSuppl(std::size_t lines)
{
    constexpr std::array<std::string_view, 9> conditions = {
        "Uncommon", "Newborn", "---", "Pregnancy, Elderly", "Immunodeficiency",
        "---", "Travel", "Children, Adults", "Alcoholism"};
    constexpr std::array<std::string_view, 3> substitutions = {
        "---", "Bacterium: B.", "no colon, no substitution"};
    std::string file;
    for (std::size_t i = 0; i < lines; ++i) {
        file += testing::supplLine(conditions[i % conditions.size()], substitutions[i % substitutions.size()]);
        file += "\r\n";
    }
    return file;
}

}  // namespace velmoran::bench
