// The guide's worked example of adding a bacterium, done to a copy of the
// bundled files exactly as the guide says: append a line to bacteria.txt,
// append " -" to every infection line and " 1" to two of them. If the
// bundled files or the reader drift from what the guide teaches, this fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "bundled_data.h"
#include "data/captions.h"
#include "data/columns.h"
#include "ident/search.h"

using namespace velmoran;
using namespace velmoran::testing;

namespace {

constexpr std::string_view AddedLine = "Streptococcus dysgalactiae                   G+   Chain     FAN";
constexpr int AddedNumber = 59;

// The infections the guide gives the new bacterium as an uncommon cause.
bool isUncommonCauseOfTheAdded(std::string_view infectionName)
{
    const std::string_view name = unpadded(infectionName);
    return name == "Pharyngitis / tonsillitis" || name == "Cellulitis / erysipelas";
}

std::string withTheAddedCode(const std::string& infections)
{
    std::string out;
    for (const SourceLine& line : splitLines(infections)) {
        const bool uncommon = isUncommonCauseOfTheAdded(field(line.text, columns::infections::NameColumn,
                                                              columns::infections::NameWidth));
        out += std::string(line.text) + (uncommon ? " 1" : " -") + "\n";
    }
    return out;
}

class WorkedExample : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() / ("velmoran-worked-example-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::ofstream(folder_ / BacteriaFileName, std::ios::binary)
            << readFileBytes(ReferenceDir / BacteriaFileName) << AddedLine << "\n";
        std::ofstream(folder_ / InfectionsFileName, std::ios::binary)
            << withTheAddedCode(readFileBytes(ReferenceDir / InfectionsFileName));
        std::ofstream(folder_ / SupplFileName, std::ios::binary) << readFileBytes(ReferenceDir / SupplFileName);
        ReadData(bacterias_, infections_, suppls_, folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    TBacterias bacterias_;
    TInfections infections_;
    TSuppls suppls_;
};

TEST_F(WorkedExample, TheAppendedLineIsBacterium59WithItsCodeInColumn160)
{
    ASSERT_EQ(bacterias_.size(), AddedNumber);
    EXPECT_EQ(columns::infections::codeColumn(AddedNumber), 160u);
    const TBacteria& added = bacterias_[AddedNumber];
    EXPECT_EQ(added.Name, "Streptococcus dysgalactiae");
    EXPECT_EQ(added.Stain, "Gram-positive");
    EXPECT_EQ(added.Shape, "Chain");
    EXPECT_EQ(added.Growth, "Facultative anaerobe");
    for (const TInfection& row : infections_) {
        ASSERT_EQ(row.Codes.size(), AddedNumber) << row.Name;
        EXPECT_EQ(row.Codes[AddedNumber], isUncommonCauseOfTheAdded(row.Name) ? '1' : '-') << row.Name;
    }
}

// Group C and G streptococci look like group A on every feature the search
// compares: both are named, the common one first.
TEST_F(WorkedExample, PharyngitisWithChainsNamesBothStreptococci)
{
    const TInfection* row = nullptr;
    for (const TInfection& infection : infections_)
        if (unpadded(infection.Name) == "Pharyngitis / tonsillitis")
            row = &infection;
    ASSERT_NE(row, nullptr);
    const FeatureSelection chains{"Gram-positive", "Thick", "Chain", "Facultative anaerobe"};
    const SearchResult result = Search(row, std::nullopt, chains, StainShape, bacterias_, suppls_);
    EXPECT_EQ(result.cause, "Streptococcus pyogenes, Streptococcus dysgalactiae");
    EXPECT_NE(result.causes.find("Uncommon: "), std::string::npos);
    EXPECT_NE(result.causes.find("Streptococcus dysgalactiae"), std::string::npos);
}

}  // namespace
