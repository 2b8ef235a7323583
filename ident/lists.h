// What the infection and condition lists show. The window only applies
// these answers to its drop-down lists.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"

namespace velmoran {

struct InfectionEntry {
    std::string name;      // the infection's Name, trailing blanks included
    std::size_t row = 0;   // its row in the infections table
};

// The infections of one scenario, in table order; a row with an empty name
// makes no entry.
std::vector<InfectionEntry> ShowInfections(std::string_view scenarioText, const TInfections& infections);

// The blank entry that means "no particular condition".
inline constexpr std::string_view BlankCondition = " ";

// The condition labels that the causes of `row` refer to, in order of first
// occurrence; entry 0 is the blank entry. std::nullopt means the infection
// (or no infection: row == nullptr) has no labels: the list is to be hidden
// and left as it is.
std::optional<std::vector<std::string>> ShowConditions(const TInfection* row, const TSuppls& suppls);

// The labels a supplementary entry's Condition stands for: none for an empty
// Condition or "Uncommon", one label, or the two labels of "A, B".
std::vector<std::string> conditionLabels(std::string_view condition);

}  // namespace velmoran
