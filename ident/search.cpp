#include "ident/search.h"

#include <algorithm>
#include <vector>

#include "ident/lists.h"

namespace velmoran {

namespace {

constexpr std::string_view CommonHeading = "Common: ";
constexpr std::string_view UncommonHeading = "Uncommon: ";
constexpr std::string_view Separator = ", ";
constexpr std::string_view LineBreak = "\r\n";
constexpr std::string_view NoCause = "???";

struct Candidate {
    const TBacteria* bacteria = nullptr;
    std::string shown;  // the name as displayed, after any substitution
};

std::string substituted(std::string name, const TSuppl* entry)
{
    if (entry != nullptr && !entry->FindText.empty()) {
        if (const std::size_t at = name.find(entry->FindText); at != std::string::npos)
            name.replace(at, entry->FindText.size(), entry->ReplaceText);
    }
    return name;
}

// std::string compares its bytes as unsigned values, a prefix first.
void sortByShownName(std::vector<Candidate>& candidates)
{
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.shown < b.shown; });
}

std::string joined(const std::vector<Candidate>& candidates)
{
    std::string text;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (i > 0)
            text += Separator;
        text += candidates[i].shown;
    }
    return text;
}

std::string possibleCauses(const std::vector<Candidate>& common, const std::vector<Candidate>& uncommon)
{
    if (common.empty())
        return std::string(UncommonHeading) + joined(uncommon);
    std::string text = std::string(CommonHeading) + joined(common);
    if (!uncommon.empty())
        text += std::string(LineBreak) + std::string(UncommonHeading) + joined(uncommon);
    return text;
}

void appendMatching(std::string& text, const std::vector<Candidate>& candidates,
                    const FeatureSelection& selected, int mode)
{
    for (const Candidate& candidate : candidates) {
        if (candidate.shown.empty() || !matchesFeatures(*candidate.bacteria, selected, mode))
            continue;
        if (!text.empty())
            text += Separator;
        text += candidate.shown;
    }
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
    const std::vector<std::string> labels = conditionLabels(entry->Condition);
    return std::find(labels.begin(), labels.end(), *condition) != labels.end();
}

bool matchesFeatures(const TBacteria& bacteria, const FeatureSelection& selected, int mode)
{
    switch (mode) {
    case StainShape:
        return bacteria.Stain == selected.stain && bacteria.Shape == selected.shape;
    case StainShapeGrowth:
        return bacteria.Stain == selected.stain && bacteria.Shape == selected.shape
            && bacteria.Growth == selected.growth;
    case WallShape:
        return bacteria.Wall == selected.wall && bacteria.Shape == selected.shape;
    case WallShapeGrowth:
        return bacteria.Wall == selected.wall && bacteria.Shape == selected.shape
            && bacteria.Growth == selected.growth;
    default:
        return true;
    }
}

SearchResult Search(const TInfection* row, std::optional<std::string_view> condition,
                    const FeatureSelection& selected, int mode,
                    const TBacterias& bacterias, const TSuppls& suppls)
{
    if (row == nullptr)
        return {};

    std::vector<Candidate> common;
    std::vector<Candidate> uncommon;
    for (int k = 1; k <= BacteriaCapacity; ++k) {
        const char code = row->Codes[k];
        if (code == NotACause)
            continue;
        const int n = supplIndexOf(code);
        const TSuppl* entry = n != 0 ? &suppls[n] : nullptr;
        Candidate candidate{&bacterias[k], substituted(bacterias[k].Name, entry)};
        (isCommonCause(entry, condition) ? common : uncommon).push_back(std::move(candidate));
    }
    sortByShownName(common);
    sortByShownName(uncommon);

    SearchResult result;
    result.causes = possibleCauses(common, uncommon);
    appendMatching(result.cause, common, selected, mode);
    appendMatching(result.cause, uncommon, selected, mode);
    if (result.cause.empty())
        result.cause = NoCause;
    return result;
}

}  // namespace velmoran
