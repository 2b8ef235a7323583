// The guide's worked example of adding a bacterium, done to a copy of the
// bundled files exactly as the guide says: append a line to bacteria.txt,
// append " -" to every infection line and " 1" to one of them, append " ?"
// to every line of tests.txt and the results of a coryneform rod to some. If the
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
#include "data/lab_tests.h"
#include "ident/explain.h"
#include "ident/identify.h"
#include "ident/search.h"

using namespace velmoran;
using namespace velmoran::testing;

namespace {

constexpr std::string_view AddedLine = "Arcanobacterium haemolyticum                 G+   Rod       FAN";
constexpr int AddedNumber = 67;

// The infection the guide gives the new bacterium as an uncommon cause.
bool isUncommonCauseOfTheAdded(std::string_view infectionName)
{
    return unpadded(infectionName) == "Pharyngitis / tonsillitis";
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

// The tests a laboratory reads for a catalase-negative Gram-positive rod, and
// their results; every other test keeps "?".
struct AddedResult {
    std::string_view test;
    char result;
};
constexpr AddedResult AddedResults[] = {
    {"Catalase", '-'}, {"Oxidase", '-'}, {"Urease", '-'}, {"Nitrate reduction", '-'},
    {"Motility (22\u201325 \u00b0C)", '-'}, {"Motility (35\u201337 \u00b0C)", '-'}, {"Spores", '-'},
    {"Growth on MacConkey agar", '-'}, {"Growth on sheep blood agar (CO2, 48 h)", '+'},
};

char addedResultFor(std::string_view line)
{
    const std::string_view name = trimmed(line.substr(0, columns::tests::TierGapColumn - 1));
    for (const AddedResult& added : AddedResults)
        if (added.test == name)
            return added.result;
    return UnknownResult;
}

std::string withTheAddedResults(const std::string& tests)
{
    std::string out;
    for (const SourceLine& line : splitLines(tests))
        out += std::string(line.text) + " " + addedResultFor(line.text) + "\n";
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
        std::ofstream(folder_ / LabTestsFileName, std::ios::binary)
            << withTheAddedResults(readFileBytes(ReferenceDir / LabTestsFileName));
        ReadData(bacterias_, infections_, suppls_, folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
    TBacterias bacterias_;
    TInfections infections_;
    TSuppls suppls_;

    const TInfection* pharyngitis() const
    {
        for (const TInfection& infection : infections_)
            if (unpadded(infection.Name) == "Pharyngitis / tonsillitis")
                return &infection;
        return nullptr;
    }
};

const FeatureSelection Rods{"Gram-positive", "Thick", "Rod", "Facultative anaerobe"};

TEST_F(WorkedExample, TheAppendedLineIsBacterium67WithItsCodeInColumn176)
{
    ASSERT_EQ(bacterias_.size(), AddedNumber);
    EXPECT_EQ(columns::infections::codeColumn(AddedNumber), 176u);
    const TBacteria& added = bacterias_[AddedNumber];
    EXPECT_EQ(added.Name, "Arcanobacterium haemolyticum");
    EXPECT_EQ(added.Stain, "Gram-positive");
    EXPECT_EQ(added.Shape, "Rod");
    EXPECT_EQ(added.Growth, "Facultative anaerobe");
    for (const TInfection& row : infections_) {
        ASSERT_EQ(row.Codes.size(), AddedNumber) << row.Name;
        EXPECT_EQ(row.Codes[AddedNumber], isUncommonCauseOfTheAdded(row.Name) ? '1' : '-') << row.Name;
    }
}

// Arcanobacterium looks like C. diphtheriae on every feature the search
// compares: both are named.
TEST_F(WorkedExample, PharyngitisWithGramPositiveRodsNamesBoth)
{
    const TInfection* row = pharyngitis();
    ASSERT_NE(row, nullptr);
    const SearchResult result = Search(row, std::nullopt, Rods, StainShape, bacterias_, suppls_);
    EXPECT_EQ(result.cause, "Arcanobacterium haemolyticum, Corynebacterium diphtheriae");
    EXPECT_NE(result.causes.find("Uncommon: "), std::string::npos);
    EXPECT_NE(result.causes.find("Arcanobacterium haemolyticum"), std::string::npos);
}

// Every test line carries the new bacterium's result, and catalase tells the
// two rods apart.
TEST_F(WorkedExample, CatalaseTellsTheAddedRodFromCorynebacteriumDiphtheriae)
{
    const LabTestsFile tests = ReadLabTests(folder_, AddedNumber);
    ASSERT_TRUE(tests.found);
    EXPECT_TRUE(tests.problems.empty());
    std::size_t catalase = tests.tests.size();
    for (std::size_t t = 0; t < tests.tests.size(); ++t) {
        EXPECT_EQ(tests.tests[t].Results.size(), static_cast<std::size_t>(AddedNumber)) << tests.tests[t].Name;
        if (tests.tests[t].Name == "Catalase")
            catalase = t;
    }
    ASSERT_LT(catalase, tests.tests.size());
    EXPECT_EQ(tests.tests[catalase].resultFor(AddedNumber), NegativeResult);

    const TInfection* row = pharyngitis();
    ASSERT_NE(row, nullptr);
    const Explanation explanation = Explain(row, std::nullopt, Rods, StainShape, bacterias_, suppls_);
    for (const bool positive : {true, false}) {
        RecordedResults recorded;
        recordResult(recorded, catalase, positive);
        const Identification after = identify(explanation, tests.tests, recorded);
        ASSERT_NE(after.best(), nullptr);
        EXPECT_EQ(explanation.candidates[after.best()->candidate].name,
                  positive ? "Corynebacterium diphtheriae" : "Arcanobacterium haemolyticum");
    }
}

}  // namespace
