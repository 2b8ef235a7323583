// Tables beyond the classic 23 bacteria: a thousand bacteria, each with its
// code at column 42 + 2k of every infection line, load, list and search like
// the first 23.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "data/read_data.h"
#include "ident/explain.h"
#include "ident/lists.h"
#include "ident/search.h"
#include "support/file_lines.h"

using namespace velmoran;
using velmoran::testing::bacteriaLine;
using velmoran::testing::infectionLine;
using velmoran::testing::supplLine;

namespace {

constexpr int BacteriaCount = 1000;

std::string bacteriumName(int k) { return "Bacterium " + std::to_string(k); }

// Bacterium 1000 alone is a Gram-negative spindle; the others Gram-positive rods.
std::string bacteriaFile()
{
    std::string file;
    for (int k = 1; k <= BacteriaCount; ++k) {
        const bool last = k == BacteriaCount;
        file += bacteriaLine(bacteriumName(k), last ? "G-" : "G+", last ? "Spindle" : "Rod", "AER") + "\n";
    }
    return file;
}

// "Far causes": bacteria 3, 500 (qualified by entry 2, "Newborn") and 1000.
// "Near causes": bacterium 1 only, with a code for every bacterium.
std::string infectionsFile()
{
    // Strings count from 0 and bacteria from 1, so the code of bacterium k goes to index k - 1.
    // Once loaded, Codes[k] holds it.
    std::string far(BacteriaCount, '-');
    far[3 - 1] = 'x';
    // The digit is the number of an entry in the suppl file: 2 picks the second line written in
    // SetUpTestSuite, "Newborn", so the order of those two lines matters.
    far[500 - 1] = '2';
    far[1000 - 1] = 'x';
    std::string near(BacteriaCount, '-');
    near[0] = 'x';
    return infectionLine('1', "Far causes", far) + "\n" + infectionLine('1', "Near causes", near) + "\n";
}

// The tables are loaded once for the suite and the tests only read them, so the tests can run in
// any order.
class WideTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The process id keeps two runs at the same time out of each other's folder.
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("velmoran-wide-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Each ofstream is a temporary destroyed at the end of its statement, which flushes and
        // closes the file before ReadData opens it.
        std::ofstream(folder / BacteriaFileName, std::ios::binary) << bacteriaFile();
        std::ofstream(folder / InfectionsFileName, std::ios::binary) << infectionsFile();
        std::ofstream(folder / SupplFileName, std::ios::binary)
            << supplLine("Uncommon", "---") + "\n" + supplLine("Newborn", "---") + "\n";
        tables_ = new Tables;
        ReadData(tables_->bacterias, tables_->infections, tables_->suppls, folder);
        std::filesystem::remove_all(folder);
    }
    static void TearDownTestSuite() { delete tables_; }

    struct Tables {
        TBacterias bacterias;
        TInfections infections;
        TSuppls suppls;
    };
    // Infections count from 0 here, unlike bacteria; at() throws on an index past the end.
    static const TInfection& row(int i) { return tables_->infections.at(static_cast<std::size_t>(i)); }
    static SearchResult search(const TInfection& infection, std::optional<std::string_view> condition,
                               const FeatureSelection& selected)
    {
        return Search(&infection, condition, selected, StainShape, tables_->bacterias, tables_->suppls);
    }

    static inline Tables* tables_ = nullptr;
};

const FeatureSelection GramNegativeSpindle{"Gram-negative", "Thin + membrane", "Spindle", "Aerobical"};
const FeatureSelection GramPositiveRod{"Gram-positive", "Thick", "Rod", "Aerobical"};

TEST_F(WideTables, LoadEveryBacteriumAndEveryCode)
{
    ASSERT_EQ(tables_->bacterias.size(), BacteriaCount);
    // Index 1000 in a table of 1000 is the last entry, because bacteria are numbered from 1.
    EXPECT_EQ(tables_->bacterias[BacteriaCount].Name, bacteriumName(BacteriaCount));
    ASSERT_EQ(tables_->infections.size(), 2u);
    EXPECT_EQ(row(0).Codes.size(), BacteriaCount);
    EXPECT_EQ(row(0).Codes[500], '2');
    EXPECT_EQ(row(0).Codes[1000], 'x') << "column " << 42 + 2 * 1000;
}

TEST_F(WideTables, AConditionBeyondThe23rdBacteriumIsListed)
{
    // The first row has a numbered code, so its condition is offered after a blank entry for no
    // condition. The second row has only 'x' and '-', which leaves nothing to choose.
    EXPECT_EQ(ShowConditions(&row(0), tables_->suppls), (std::vector<std::string>{" ", "Newborn"}));
    EXPECT_EQ(ShowConditions(&row(1), tables_->suppls), std::nullopt);
}

TEST_F(WideTables, SearchNamesCausesBeyondThe23rdBacterium)
{
    // The names stand in text order, where "1000" comes before "3". Under the blank condition
    // bacterium 500, tied to "Newborn", is listed as uncommon.
    EXPECT_EQ(search(row(0), " ", GramNegativeSpindle),
              (SearchResult{"Common: Bacterium 1000, Bacterium 3\r\nUncommon: Bacterium 500", "Bacterium 1000"}));
    // Choosing "Newborn" moves bacterium 500 to the common causes. Bacterium 1000 is missing from
    // the second text because it is a spindle, not a rod.
    EXPECT_EQ(search(row(0), "Newborn", GramPositiveRod),
              (SearchResult{"Common: Bacterium 1000, Bacterium 3, Bacterium 500", "Bacterium 3, Bacterium 500"}));
    // The one cause here, bacterium 1, is a Gram-positive rod, so a Gram-negative spindle matches
    // nothing.
    EXPECT_EQ(search(row(1), std::nullopt, GramNegativeSpindle), (SearchResult{"Common: Bacterium 1", "???"}));
}

TEST_F(WideTables, TheExplanationNamesTheBacteriumByItsNumber)
{
    const Explanation explanation =
        Explain(&row(0), " ", GramNegativeSpindle, StainShape, tables_->bacterias, tables_->suppls);
    ASSERT_EQ(explanation.matches.size(), 1u);
    // matches holds indexes into candidates, so the bacterium's number is reached in two steps.
    EXPECT_EQ(explanation.candidates[explanation.matches.front()].bacterium, 1000);
    EXPECT_EQ(mostLikelyCauseText(explanation), "Bacterium 1000");
}

}  // namespace
