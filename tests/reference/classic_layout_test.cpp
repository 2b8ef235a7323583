// A file set of at most 23 bacteria reads and answers the same whatever its
// infection lines hold past column 88: there the 23rd code is the last.
// The set is the bundled one cut to its first 23 bacteria and 88 columns;
// then every infection line gets text past column 88 that would name causes
// and conditions if it were read, and every list and answer must stay.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "bundled_data.h"
#include "data/captions.h"
#include "data/columns.h"
#include "ident/lists.h"
#include "ident/search.h"

using namespace velmoran;
using namespace velmoran::testing;

namespace {

struct Tables {
    TBacterias bacterias;
    TInfections infections;
    TSuppls suppls;
};

std::string firstLines(const std::string& bytes, std::size_t count)
{
    std::string out;
    for (const SourceLine& line : splitLines(bytes)) {
        if (count-- == 0)
            break;
        out += std::string(line.text) + "\n";
    }
    return out;
}

// Each infection line cut at the 23rd code, then `tail` appended to it.
std::string classicInfections(const std::string& bytes, const std::string& tail)
{
    std::string out;
    for (const SourceLine& line : splitLines(bytes))
        out += std::string(line.text.substr(0, columns::infections::ClassicLastCodeColumn)) + tail + "\n";
    return out;
}

Tables loaded(const std::string& bacteria, const std::string& infections, const std::string& suppl, const char* name)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("velmoran-classic-" + std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / BacteriaFileName, std::ios::binary) << bacteria;
    std::ofstream(folder / InfectionsFileName, std::ios::binary) << infections;
    std::ofstream(folder / SupplFileName, std::ios::binary) << suppl;
    Tables tables;
    ReadData(tables.bacterias, tables.infections, tables.suppls, folder);
    std::filesystem::remove_all(folder);
    return tables;
}

// Everything the window can show for `tables`: every list, and the answer to
// every choice of condition, mode and features.
std::vector<std::string> everyListAndAnswer(const Tables& tables)
{
    std::vector<std::string> shown;
    for (const std::string_view scenario : ScenarioCaptions) {
        for (const InfectionEntry& entry : ShowInfections(scenario, tables.infections)) {
            shown.push_back(entry.name);
            const TInfection& row = tables.infections[entry.row];
            const auto conditions = ShowConditions(&row, tables.suppls);
            std::vector<std::optional<std::string_view>> picks{std::nullopt};
            if (conditions) {
                for (const std::string& label : *conditions) {
                    shown.push_back("condition " + label);
                    picks.emplace_back(label);
                }
            }
            // Every stain and every wall (a mode reads one of the two), with every shape.
            for (const auto& condition : picks)
                for (int mode = StainShape; mode <= WallShapeGrowth; ++mode)
                    for (std::size_t group = 0; group < WallCaptions.size(); ++group)
                        for (const std::string_view shape : ShapeCaptions) {
                            const FeatureSelection selected{
                                std::string(StainCaptions[group % StainCaptions.size()]),
                                std::string(WallCaptions[group]), std::string(shape), "Aerobical"};
                            const SearchResult result =
                                Search(&row, condition, selected, mode, tables.bacterias, tables.suppls);
                            shown.push_back(result.causes + " | " + result.cause);
                        }
        }
    }
    return shown;
}

TEST(ClassicLayout, TextPastColumn88ChangesNoListAndNoAnswer)
{
    const std::string bacteria = firstLines(readFileBytes(ReferenceDir / BacteriaFileName), ClassicBacteriaCount);
    const std::string infections = readFileBytes(ReferenceDir / InfectionsFileName);
    const std::string suppl = readFileBytes(ReferenceDir / SupplFileName);
    ASSERT_EQ(splitLines(bacteria).size(), static_cast<std::size_t>(ClassicBacteriaCount));

    const Tables classic = loaded(bacteria, classicInfections(infections, ""), suppl, "plain");
    const std::vector<std::string> expected = everyListAndAnswer(classic);
    ASSERT_GT(expected.size(), 1000u);
    for (const std::string tail : {" x 1 2 3 4 5 6 7 8 9 x x x", "xxxxxxxxxxxxxxxxxxxx 5 Newborn, Elderly"}) {
        SCOPED_TRACE("text past column 88: \"" + tail + "\"");
        const Tables extended = loaded(bacteria, classicInfections(infections, tail), suppl, "extended");
        EXPECT_EQ(extended.bacterias.size(), ClassicBacteriaCount);
        for (const TInfection& row : extended.infections)
            EXPECT_EQ(row.Codes.size(), ClassicBacteriaCount) << row.Name;
        EXPECT_EQ(everyListAndAnswer(extended), expected);
    }
}

}  // namespace
