// An answer without a match under the chosen infection names the bacteria
// that match under others, on the bundled files: the acid-fast rods a user
// marks under community-acquired pneumonia are found under tuberculosis.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bundled_data.h"
#include "data/captions.h"
#include "ident/explain.h"

using namespace velmoran;
using velmoran::testing::bundledData;
using velmoran::testing::chosenRow;

TEST(Elsewhere, AcidFastRodsUnderCommunityAcquiredPneumoniaAreFoundUnderTuberculosis)
{
    const auto& data = bundledData();
    const TInfection* pneumonia = chosenRow(data, ScenarioCaptions[0], "Community-acquired pneumonia");
    ASSERT_NE(pneumonia, nullptr);
    const SearchQuery query{pneumonia, " ", {"Acid-fast", "Thick", "Rod", "Aerobical"}, StainShape};
    const Explanation explanation = Explain(query, data.bacterias, data.suppls, &data.infections);
    EXPECT_EQ(mostLikelyCauseText(explanation), "???");
    const std::vector<std::string> lines = explanationLines(explanation);
    const auto elsewhere = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("Elsewhere: ");
    });
    ASSERT_NE(elsewhere, lines.end()) << ::testing::PrintToString(lines);
    EXPECT_TRUE(elsewhere->starts_with(
        "Elsewhere: Mycobacterium tuberculosis matches; it is listed under Pulmonary tuberculosis"))
        << *elsewhere;
    // The bundled files hold two acid-fast rods: the non-tuberculous
    // mycobacteria are the other one, each named once.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("Elsewhere"); }),
              2)
        << ::testing::PrintToString(lines);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.starts_with("Elsewhere: Mycobacterium avium complex matches");
                           }),
              lines.end())
        << ::testing::PrintToString(lines);
}
