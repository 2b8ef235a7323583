#include "ident/lists.h"

#include <algorithm>

namespace velmoran {

std::vector<InfectionEntry> ShowInfections(std::string_view scenarioText, const TInfections& infections)
{
    std::vector<InfectionEntry> entries;
    for (std::size_t row = 0; row < infections.size(); ++row) {
        // A row without a name stays in the table but makes no entry: an
        // empty text adds nothing to a list, so it cannot be chosen.
        if (infections[row].Scenario == scenarioText && !infections[row].Name.empty())
            entries.push_back({infections[row].Name, row});
    }
    return entries;
}

std::vector<std::string> conditionLabels(std::string_view condition)
{
    if (condition.empty() || condition == UncommonCondition)
        return {};
    const std::size_t comma = condition.find(',');
    if (comma == std::string_view::npos)
        return {std::string(condition)};
    // "A, B": the byte after the comma (normally a blank) is dropped, and
    // everything after it, further commas included, is the second label.
    const std::string_view second = comma + 2 <= condition.size() ? condition.substr(comma + 2) : std::string_view{};
    return {std::string(condition.substr(0, comma)), std::string(second)};
}

std::optional<std::vector<std::string>> ShowConditions(const TInfection* row, const TSuppls& suppls)
{
    if (row == nullptr)
        return std::nullopt;

    std::vector<std::string> labels;
    for (int k = 1; k <= row->Codes.size(); ++k) {
        if (const int n = supplIndexOf(row->Codes[k]); n != 0) {
            for (std::string& label : conditionLabels(suppls[n].Condition))
                labels.push_back(std::move(label));
        }
    }
    if (labels.empty())
        return std::nullopt;

    // Even when every label found is empty the list is shown, with the
    // blank entry alone.
    std::vector<std::string> entries{std::string(BlankCondition)};
    for (std::string& label : labels) {
        if (!label.empty() && std::find(entries.begin(), entries.end(), label) == entries.end())
            entries.push_back(std::move(label));
    }
    return entries;
}

}  // namespace velmoran
