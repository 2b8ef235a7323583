// The search: the possible causes of the chosen infection, split into common
// and uncommon causes, and the most likely cause among them.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"

namespace velmoran {

// The captions of the selected item of each feature group.
struct FeatureSelection {
    std::string stain;
    std::string wall;
    std::string shape;
    std::string growth;
    bool operator==(const FeatureSelection&) const = default;
};

// Identification modes, as the Options > Identification menu sets them.
enum IdentificationMode : int {
    StainShape = 1,
    StainShapeGrowth = 2,
    WallShape = 3,
    WallShapeGrowth = 4,
};

// The four feature groups, in the order the tables and texts show them.
enum class Feature { Stain, Wall, Shape, Growth };
inline constexpr std::array<Feature, 4> AllFeatures = {Feature::Stain, Feature::Wall, Feature::Shape, Feature::Growth};

// The captions of `feature`'s choices (data/captions.h), in the order the
// window lists them: an item's place in the group is its place here.
std::span<const std::string_view> captionsOf(Feature feature);
// The caption of item `item` of `feature`; empty for a place outside the group.
std::string_view captionOf(Feature feature, int item);

// Whether the search compares `feature` in `mode`: exactly the groups the mode shows.
bool isCompared(Feature feature, int mode);
const std::string& recordedValue(const TBacteria& bacteria, Feature feature);
const std::string& selectedValue(const FeatureSelection& selected, Feature feature);

// The most likely cause when no candidate matches.
inline constexpr std::string_view NoMostLikelyCause = "???";

struct SearchResult {
    std::string causes;  // "Common: ..." and, after CR LF, "Uncommon: ..."
    std::string cause;   // the most likely cause(s), or "???"
    bool operator==(const SearchResult&) const = default;
};

// One cause of the chosen infection, as the possible causes list it.
struct PossibleCause {
    int bacterium = 0;             // its number in the bacteria table, from 1
    const TSuppl* entry = nullptr; // the supplementary entry that qualifies it, if any
    std::string shown;             // its name as displayed, after any substitution
    bool common = true;
};

// The causes of `row` in the order the possible causes show them: the common
// ones by displayed name, then the uncommon ones by displayed name.
std::vector<PossibleCause> possibleCausesOf(const TInfection& row, std::optional<std::string_view> condition,
                                            const TBacterias& bacterias, const TSuppls& suppls);

// `row` is the chosen infection (nullptr when none is chosen: both texts are
// then empty). `condition` is the text chosen in the condition list, or
// std::nullopt while that list is hidden, which counts as the blank entry.
SearchResult Search(const TInfection* row, std::optional<std::string_view> condition,
                    const FeatureSelection& selected, int mode,
                    const TBacterias& bacterias, const TSuppls& suppls);

// Whether a cause qualified by supplementary entry `entry` (nullptr for a
// plain cause) counts as common while `condition` is chosen in the condition
// list (std::nullopt while that list is hidden). A cause without a condition
// is common; an "Uncommon" cause never is; a cause with labels is common
// exactly when the chosen text is one of its labels, so the blank entry and a
// hidden list make it uncommon.
bool isCommonCause(const TSuppl* entry, std::optional<std::string_view> condition);

// Whether a bacterium's recorded features equal the selected ones in every
// feature `mode` compares; any mode other than 1 to 4 compares none, so
// every bacterium passes.
bool matchesFeatures(const TBacteria& bacteria, const FeatureSelection& selected, int mode);

}  // namespace velmoran
