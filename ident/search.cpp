/*
 * Turns an infection's codes and the user's choices into the two texts of a search result. Search
 * has possibleCausesOf build one ordered list of causes, and both texts are read from that list,
 * so they agree in names and order. The condition decides which causes are common and with that
 * their order, while the features and the mode only filter the second text. Nothing is kept
 * between calls.
 */
#include "ident/search.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "data/captions.h"
#include "ident/lists.h"

namespace velmoran {

namespace {

constexpr std::string_view CommonHeading = "Common: ";
constexpr std::string_view UncommonHeading = "Uncommon: ";
constexpr std::string_view Separator = ", ";
constexpr std::string_view LineBreak = "\r\n";

// Replaces the first occurrence only. An empty FindText has to be skipped, since find would report
// it at position 0 and ReplaceText would be put in front of the name.
std::string substituted(std::string name, const TSuppl* entry)
{
    if (entry != nullptr && !entry->FindText.empty()) {
        if (const std::size_t at = name.find(entry->FindText); at != std::string::npos)
            name.replace(at, entry->FindText.size(), entry->ReplaceText);
    }
    return name;
}

// std::string compares its bytes as unsigned values, a prefix first.
void sortByShownName(std::vector<PossibleCause>& causes)
{
    // Stable, so causes with the same displayed name stay in the order of their bacterium numbers,
    // in which possibleCausesOf adds them.
    std::stable_sort(causes.begin(), causes.end(),
                     [](const PossibleCause& a, const PossibleCause& b) { return a.shown < b.shown; });
}

std::string joined(const std::vector<PossibleCause>& causes, bool common)
{
    std::string text;
    // A flag rather than a test for empty text: a cause whose displayed name is empty still takes
    // its place, so "" and "B" give ", B".
    bool first = true;
    for (const PossibleCause& cause : causes) {
        if (cause.common != common)
            continue;
        if (!first)
            text += Separator;
        text += cause.shown;
        first = false;
    }
    return text;
}

std::string possibleCausesText(const std::vector<PossibleCause>& causes)
{
    const bool anyCommon = std::any_of(causes.begin(), causes.end(), [](const PossibleCause& c) { return c.common; });
    const bool anyUncommon = std::any_of(causes.begin(), causes.end(), [](const PossibleCause& c) { return !c.common; });
    // A row without any causes also ends here and gives the uncommon heading with nothing after
    // it.
    if (!anyCommon)
        return std::string(UncommonHeading) + joined(causes, false);
    std::string text = std::string(CommonHeading) + joined(causes, true);
    if (anyUncommon)
        text += std::string(LineBreak) + std::string(UncommonHeading) + joined(causes, false);
    return text;
}

std::string matchingText(const std::vector<PossibleCause>& causes, const FeatureSelection& selected, int mode,
                         const TBacterias& bacterias)
{
    std::string text;
    for (const PossibleCause& cause : causes) {
        // Causes with an empty displayed name are left out here, which is why an empty text is
        // enough to tell that no separator is due.
        if (cause.shown.empty() || !matchesFeatures(bacterias[cause.bacterium], selected, mode))
            continue;
        if (!text.empty())
            text += Separator;
        text += cause.shown;
    }
    return text;
}

}  // namespace

bool isCommonCause(const TSuppl* entry, std::optional<std::string_view> condition)
{
    if (entry == nullptr || entry->Condition.empty())
        return true;
    // The labels are split as the condition list splits them, so every label
    // the list offers promotes exactly the causes that carry it; "Uncommon"
    // carries none.
    if (!condition || condition->empty() || *condition == BlankCondition)
        return false;
    // Whole labels are compared: for "A, B" the choice "B" matches, but "A, B" itself does not. A
    // Condition of "A," gives a second, empty label, which cannot match because an empty choice
    // has already returned.
    const std::vector<std::string> labels = conditionLabels(entry->Condition);
    return std::find(labels.begin(), labels.end(), *condition) != labels.end();
}

bool isCompared(Feature feature, int mode)
{
    switch (feature) {
    case Feature::Stain: return mode == StainShape || mode == StainShapeGrowth;
    case Feature::Wall: return mode == WallShape || mode == WallShapeGrowth;
    // The range relies on the four modes having consecutive values, 1 to 4. Shape is compared in
    // each of them.
    case Feature::Shape: return mode >= StainShape && mode <= WallShapeGrowth;
    case Feature::Growth: return mode == StainShapeGrowth || mode == WallShapeGrowth;
    }
    return false;
}

std::span<const std::string_view> captionsOf(Feature feature)
{
    switch (feature) {
    case Feature::Stain: return StainCaptions;
    case Feature::Wall: return WallCaptions;
    case Feature::Shape: return ShapeCaptions;
    case Feature::Growth: return GrowthCaptions;
    }
    return {};
}

std::string_view captionOf(Feature feature, int item)
{
    const std::span<const std::string_view> captions = captionsOf(feature);
    if (item < 0 || static_cast<std::size_t>(item) >= captions.size())
        return {};
    return captions[static_cast<std::size_t>(item)];
}

const std::string& recordedValue(const TBacteria& bacteria, Feature feature)
{
    switch (feature) {
    case Feature::Stain: return bacteria.Stain;
    case Feature::Wall: return bacteria.Wall;
    case Feature::Shape: return bacteria.Shape;
    case Feature::Growth: break;
    }
    return bacteria.Growth;
}

// The reference points into `selected`, so it must not outlive it. Growth leaves the switch so
// that the function ends in a return on every path.
const std::string& selectedValue(const FeatureSelection& selected, Feature feature)
{
    switch (feature) {
    case Feature::Stain: return selected.stain;
    case Feature::Wall: return selected.wall;
    case Feature::Shape: return selected.shape;
    case Feature::Growth: break;
    }
    return selected.growth;
}

bool matchesFeatures(const TBacteria& bacteria, const FeatureSelection& selected, int mode)
{
    return std::all_of(AllFeatures.begin(), AllFeatures.end(), [&](Feature feature) {
        // A feature the mode leaves out passes without a look at its value: mode 1 compares stain
        // and shape and ignores wall and growth. The comparison is exact, so a difference in case
        // or a trailing blank is a mismatch.
        return !isCompared(feature, mode) || recordedValue(bacteria, feature) == selectedValue(selected, feature);
    });
}

std::vector<PossibleCause> possibleCausesOf(const TInfection& row, std::optional<std::string_view> condition,
                                            const TBacterias& bacterias, const TSuppls& suppls)
{
    std::vector<PossibleCause> common;
    std::vector<PossibleCause> uncommon;
    // A code past the last bacterium names nothing.
    const int codes = std::min(row.Codes.size(), bacterias.size());
    // Codes and bacteria are both counted from 1, and the position of a code is the number of the
    // bacterium it speaks about.
    for (int k = 1; k <= codes; ++k) {
        const char code = row.Codes[k];
        if (code == NotACause)
            continue;
        const int n = supplIndexOf(code);
        // Index 0 means that the code refers to no supplementary entry. Otherwise the cause keeps
        // a pointer into `suppls`, which must therefore outlive the returned list.
        const TSuppl* entry = n != 0 ? &suppls[n] : nullptr;
        const bool isCommon = isCommonCause(entry, condition);
        (isCommon ? common : uncommon).push_back({k, entry, substituted(bacterias[k].Name, entry), isCommon});
    }
    sortByShownName(common);
    sortByShownName(uncommon);
    // The two groups are sorted apart and then joined, so the whole is not in name order: a common
    // "Z" comes before an uncommon "A".
    common.insert(common.end(), std::make_move_iterator(uncommon.begin()), std::make_move_iterator(uncommon.end()));
    return common;
}

SearchResult Search(const TInfection* row, std::optional<std::string_view> condition,
                    const FeatureSelection& selected, int mode,
                    const TBacterias& bacterias, const TSuppls& suppls)
{
    if (row == nullptr)
        return {};

    const std::vector<PossibleCause> causes = possibleCausesOf(*row, condition, bacterias, suppls);
    SearchResult result;
    result.causes = possibleCausesText(causes);
    result.cause = matchingText(causes, selected, mode, bacterias);
    // Reached also when the row has no causes. The marker thus tells a search without a match from
    // one without an infection, which returned an empty text above.
    if (result.cause.empty())
        result.cause = NoMostLikelyCause;
    return result;
}

}  // namespace velmoran
