// The lists and the search on tables parsed from arbitrary bytes, driven by
// arbitrary picks, as a user would drive the window.
//
// Input: bacteria.txt, infections.txt and suppl.txt, separated by a line
// "##", then the bytes the picks are drawn from (scenario, infection,
// condition, features and mode, several rounds).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <optional>

#include "data/read_data.h"
#include "fuzz/fuzz_checks.h"
#include "ident/explain.h"
#include "ident/lists.h"
#include "ident/search.h"

using namespace velmoran;
using velmoran::fuzz::require;

namespace {

constexpr std::string_view PartSeparator = "\n##\n";
constexpr int MaxRounds = 8;

struct Tables {
    TBacterias bacterias;
    TInfections infections;
    TSuppls suppls;
};

// Cuts the next part off `input`; the last part is all that is left.
std::string_view nextPart(std::string_view& input)
{
    const std::size_t at = input.find(PartSeparator);
    const std::string_view part = input.substr(0, at);
    input = at == std::string_view::npos ? std::string_view{} : input.substr(at + PartSeparator.size());
    return part;
}

// Loads like the window: a bad infection line ends loading, what was read stays.
Tables load(std::string_view& input)
{
    Tables tables;
    parseBacteria(nextPart(input), tables.bacterias);
    const std::string_view infections = nextPart(input);
    const std::string_view suppls = nextPart(input);
    try {
        parseInfections(infections, tables.infections, "infections.txt", tables.bacterias.size());
        parseSuppls(suppls, tables.suppls);
    } catch (const LoadError&) {
    }
    return tables;
}

template <typename Captions>
std::string pickText(FuzzedDataProvider& picks, const Captions& captions)
{
    if (picks.ConsumeBool())
        return picks.ConsumeRandomLengthString(48);
    return std::string(captions[picks.ConsumeIntegralInRange<std::size_t>(0, captions.size() - 1)]);
}

const TInfection* pickInfection(FuzzedDataProvider& picks, const std::string& scenario, const TInfections& infections)
{
    const std::vector<InfectionEntry> entries = ShowInfections(scenario, infections);
    // A row without a name makes no entry: it cannot be chosen.
    const auto inScenario = std::count_if(infections.begin(), infections.end(), [&](const TInfection& row) {
        return row.Scenario == scenario && !row.Name.empty();
    });
    require(static_cast<std::ptrdiff_t>(entries.size()) == inScenario, "every named row of the scenario is listed");
    for (std::size_t i = 0; i < entries.size(); ++i) {
        require(entries[i].row < infections.size(), "an entry's row exists");
        require(i == 0 || entries[i - 1].row < entries[i].row, "entries follow table order");
        require(infections[entries[i].row].Scenario == scenario, "an entry belongs to the scenario");
        require(infections[entries[i].row].Name == entries[i].name, "an entry shows its row's name");
    }
    if (entries.empty())
        return nullptr;
    return &infections[entries[picks.ConsumeIntegralInRange<std::size_t>(0, entries.size() - 1)].row];
}

// The condition list checked as the window would fill it.
std::optional<std::vector<std::string>> conditionList(const TInfection* row, const TSuppls& suppls)
{
    std::optional<std::vector<std::string>> entries = ShowConditions(row, suppls);
    if (row == nullptr)
        require(!entries, "no infection, no condition list");
    if (!entries)
        return std::nullopt;
    require(!entries->empty() && entries->front() == BlankCondition, "the blank entry comes first");
    for (std::size_t i = 1; i < entries->size(); ++i) {
        require(!(*entries)[i].empty(), "no empty label");
        require(std::find(entries->begin(), entries->begin() + static_cast<std::ptrdiff_t>(i), (*entries)[i])
                    == entries->begin() + static_cast<std::ptrdiff_t>(i),
                "each label is listed once");
    }
    return entries;
}

// The condition text the search gets: nullopt while the list is hidden.
std::optional<std::string> pickCondition(FuzzedDataProvider& picks,
                                         const std::optional<std::vector<std::string>>& entries)
{
    if (!entries)
        return std::nullopt;
    if (picks.ConsumeIntegralInRange(0, 7) == 0)
        return picks.ConsumeRandomLengthString(48);
    return (*entries)[picks.ConsumeIntegralInRange<std::size_t>(0, entries->size() - 1)];
}

// A text the list offers as a label, the blank entry aside.
bool isOfferedLabel(const std::optional<std::vector<std::string>>& entries, const std::optional<std::string>& text)
{
    return entries && text && std::find(entries->begin() + 1, entries->end(), *text) != entries->end();
}

void checkResult(const SearchResult& result, const TInfection* row)
{
    if (row == nullptr) {
        require(result.causes.empty() && result.cause.empty(), "no infection, no answer");
        return;
    }
    const std::string_view causes = result.causes;
    require(causes.starts_with("Common: ") || causes.starts_with("Uncommon: "), "causes start with a heading");
    const std::size_t lineBreak = causes.find("\r\n");
    if (lineBreak != std::string_view::npos) {
        require(causes.starts_with("Common: "), "a second line follows the common causes");
        require(causes.substr(lineBreak + 2).starts_with("Uncommon: "), "the second line holds the uncommon causes");
    }
    require(!result.cause.empty(), "the most likely cause is never blank");
}

// The explanation answers for the very search it explains: its full
// matches are the most likely cause, and its candidates, written out as the
// possible causes are, give that text to the byte.
void checkExplanation(const SearchResult& result, const Explanation& explanation, const TInfection* row)
{
    if (row == nullptr)
        return;
    require(mostLikelyCauseText(explanation) == result.cause, "the full matches are the most likely cause");
    std::string lines[2];  // the common, then the uncommon names
    int counts[2] = {0, 0};
    for (const CandidateExplanation& candidate : explanation.candidates) {
        const int line = candidate.common ? 0 : 1;
        lines[line] += (counts[line]++ > 0 ? ", " : "") + candidate.name;
    }
    const std::string causes = counts[0] == 0 ? "Uncommon: " + lines[1]
                                              : "Common: " + lines[0] + (counts[1] > 0 ? "\r\nUncommon: " + lines[1] : "");
    require(causes == result.causes, "the candidates come in the order of the possible causes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view input = fuzz::asBytes(data, size);
    const Tables tables = load(input);
    FuzzedDataProvider picks(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());

    for (int round = 0; round < MaxRounds && picks.remaining_bytes() > 0; ++round) {
        const std::string scenario = pickText(picks, ScenarioCaptions);
        const TInfection* row = pickInfection(picks, scenario, tables.infections);
        const std::optional<std::vector<std::string>> entries = conditionList(row, tables.suppls);
        const std::optional<std::string> condition = pickCondition(picks, entries);
        FeatureSelection selected;
        selected.stain = pickText(picks, StainCaptions);
        selected.wall = pickText(picks, WallCaptions);
        selected.shape = pickText(picks, ShapeCaptions);
        selected.growth = pickText(picks, GrowthCaptions);
        const int mode = picks.ConsumeIntegralInRange(-1, 5);

        const SearchResult result = Search(row, condition, selected, mode, tables.bacterias, tables.suppls);
        checkResult(result, row);
        checkExplanation(result, Explain(row, condition, selected, mode, tables.bacterias, tables.suppls), row);
        // Only a label the list offers makes a qualified cause common; the
        // blank entry and any text it does not offer answer as the hidden list.
        if (!isOfferedLabel(entries, condition)) {
            require(result == Search(row, std::nullopt, selected, mode, tables.bacterias, tables.suppls),
                    "a text the list does not offer as a label promotes no cause");
        }
    }
    return 0;
}
