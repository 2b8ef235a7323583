// Captions that are data as well as labels: the loader turns a scenario
// number into a scenario caption, and the search compares the captions of
// the selected feature items with the texts stored for each bacterium. The
// window shows exactly these texts, so both sides read them from here.
#pragma once

#include <array>
#include <string_view>

namespace velmoran {

inline constexpr std::array<std::string_view, 7> ScenarioCaptions = {
    "Respiratory infections",
    "Head and neck infections",
    "Urogenital infections",
    "Skin, soft tissue, bone, joint infections",
    "Gastrointestinal infections",
    "Other infections",
    "Emergencies",
};

inline constexpr std::array<std::string_view, 3> StainCaptions = {
    "Gram-positive", "Gram-negative", "Acid-fast"};
inline constexpr std::array<std::string_view, 4> WallCaptions = {
    "Thick", "Thin + membrane", "Contains mycolic acid", "None"};
inline constexpr std::array<std::string_view, 6> ShapeCaptions = {
    "Rod", "Sphere", "Clump", "Chain", "Spindle", "Cord"};
inline constexpr std::array<std::string_view, 4> GrowthCaptions = {
    "Aerobical", "Anaerobical", "Facultative anaerobe", "Non culturable"};

}  // namespace velmoran
