#include <gtest/gtest.h>

#include <string>

#include "ident/search.h"

using namespace velmoran;

namespace {

// Six bacteria with distinct features, and supplementary entries of every
// kind: 1 "Uncommon", 2 a label, 3 a pair, 4 a substitution without a
// condition, 5 a substitution with a condition.
class SearchFixture : public ::testing::Test {
protected:
    SearchFixture()
    {
        bacterias_[1] = {"Escherichia coli", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"};
        bacterias_[2] = {"Staphylococcus aureus", "Gram-positive", "Clump", "Thick", "Facultative anaerobe"};
        bacterias_[3] = {"Pseudomonas aeruginosa", "Gram-negative", "Rod", "Thin + membrane", "Aerobical"};
        bacterias_[4] = {"Bacteroides fragilis", "Gram-negative", "Rod", "Thin + membrane", "Anaerobical"};
        bacterias_[5] = {"Mycobacterium tuberculosis", "Acid-fast", "Cord", "Contains mycolic acid", "Aerobical"};
        bacterias_[6] = {"Chlamydia trachomatis", "", "Sphere", "None", "Non culturable"};
        suppls_[1] = {"Uncommon", "", ""};
        suppls_[2] = {"Hospital-acquired", "", ""};
        suppls_[3] = {"Newborn, Sexually active", "", ""};
        suppls_[4] = {"", "aureus", "aureus (incl. MRSA)"};
        suppls_[5] = {"Uncommon", "a", "A"};
    }

    TInfection row(const std::string& codes) const
    {
        TInfection infection;
        infection.Scenario = "S";
        infection.Name = "I";
        for (std::size_t k = 0; k < codes.size(); ++k)
            infection.Codes[static_cast<int>(k) + 1] = codes[k];
        return infection;
    }

    SearchResult search(const std::string& codes, std::optional<std::string_view> condition,
                        const FeatureSelection& selected = gramNegativeRod(), int mode = StainShape) const
    {
        const TInfection infection = row(codes);
        return Search(&infection, condition, selected, mode, bacterias_, suppls_);
    }

    static FeatureSelection gramNegativeRod()
    {
        return {"Gram-negative", "Thin + membrane", "Rod", "Facultative anaerobe"};
    }

    TBacterias bacterias_;
    TSuppls suppls_;
};

}  // namespace

TEST_F(SearchFixture, CommonAndUncommonLinesToTheByte)
{
    // E. coli and S. aureus plain, P. aeruginosa hospital-acquired.
    const SearchResult result = search("xx2", " ");
    EXPECT_EQ(result.causes, "Common: Escherichia coli, Staphylococcus aureus\r\nUncommon: Pseudomonas aeruginosa");
    EXPECT_EQ(result.cause, "Escherichia coli, Pseudomonas aeruginosa");
}

TEST_F(SearchFixture, AChosenLabelMakesEveryConditionalCauseCommon)
{
    const SearchResult result = search("xx2", "Hospital-acquired");
    EXPECT_EQ(result.causes, "Common: Escherichia coli, Pseudomonas aeruginosa, Staphylococcus aureus");
    EXPECT_EQ(result.cause, "Escherichia coli, Pseudomonas aeruginosa");
}

TEST_F(SearchFixture, AHiddenConditionListCountsAsTheBlankEntry)
{
    EXPECT_EQ(search("x1", std::nullopt).causes, "Common: Escherichia coli\r\nUncommon: Staphylococcus aureus");
}

TEST_F(SearchFixture, OnlyUncommonCausesGiveOneLine)
{
    EXPECT_EQ(search("-21", " ").causes, "Uncommon: Pseudomonas aeruginosa, Staphylococcus aureus");
}

TEST_F(SearchFixture, NoCauseAtAll)
{
    const SearchResult result = search(std::string(23, '-'), " ");
    EXPECT_EQ(result.causes, "Uncommon: ");
    EXPECT_EQ(result.cause, "???");
}

TEST_F(SearchFixture, NoInfectionChosenClearsBothTexts)
{
    EXPECT_EQ(Search(nullptr, " ", gramNegativeRod(), StainShape, bacterias_, suppls_), SearchResult{});
}

TEST_F(SearchFixture, SubstitutionRewritesTheNameAndLeavesItCommon)
{
    const SearchResult result = search("x4", " ", {"Gram-positive", "", "Clump", ""});
    EXPECT_EQ(result.causes, "Common: Escherichia coli, Staphylococcus aureus (incl. MRSA)");
    EXPECT_EQ(result.cause, "Staphylococcus aureus (incl. MRSA)");
}

TEST_F(SearchFixture, SubstitutionReplacesOnlyTheFirstOccurrenceInTheNameItself)
{
    // "a" -> "A" in "Pseudomonas aeruginosa": the first "a" only; the braces
    // that mark an uncommon cause are no part of the name.
    EXPECT_EQ(search("--5", " ").causes, "Uncommon: PseudomonAs aeruginosa");
}

TEST_F(SearchFixture, MostLikelyCauseListsCommonThenUncommonInDisplayOrder)
{
    // Common: B. fragilis (4, anaerobe); uncommon: E. coli (1), P. aeruginosa (3).
    const SearchResult result = search("1-2x", " ");
    EXPECT_EQ(result.causes, "Common: Bacteroides fragilis\r\nUncommon: Escherichia coli, Pseudomonas aeruginosa");
    EXPECT_EQ(result.cause, "Bacteroides fragilis, Escherichia coli, Pseudomonas aeruginosa");
}

struct ModeCase {
    const char* label;
    int mode;
    FeatureSelection selected;
    std::string expected;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.label; }

class SearchModes : public SearchFixture, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SearchModes, ComparesExactlyTheVisibleGroups)
{
    EXPECT_EQ(search("xxxxxx", " ", GetParam().selected, GetParam().mode).cause, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SearchModes,
    ::testing::Values(
        ModeCase{"stain_shape_ignores_growth", StainShape, {"Gram-negative", "None", "Rod", "Non culturable"},
                 "Bacteroides fragilis, Escherichia coli, Pseudomonas aeruginosa"},
        ModeCase{"stain_shape_growth", StainShapeGrowth, {"Gram-negative", "None", "Rod", "Aerobical"},
                 "Pseudomonas aeruginosa"},
        ModeCase{"wall_shape_ignores_stain", WallShape, {"Gram-positive", "Contains mycolic acid", "Cord", ""},
                 "Mycobacterium tuberculosis"},
        ModeCase{"wall_shape_growth", WallShapeGrowth, {"", "None", "Sphere", "Non culturable"},
                 "Chlamydia trachomatis"},
        ModeCase{"case_differs_never_matches", StainShape, {"Gram-negative", "", "rod", ""}, "???"},
        ModeCase{"no_match", WallShapeGrowth, {"", "Thick", "Clump", "Anaerobical"}, "???"},
        ModeCase{"other_mode_passes_all", 0, {"", "", "", ""},
                 "Bacteroides fragilis, Chlamydia trachomatis, Escherichia coli, Mycobacterium tuberculosis, "
                 "Pseudomonas aeruginosa, Staphylococcus aureus"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SearchFixture, AnEmptyBacteriumIsAnEmptyCommonNameThatNeverMatches)
{
    // Bacterium 20 has no line in the file.
    const SearchResult result = search(std::string(19, '-') + "x" + "-" + "x", " ", {"", "", "", ""});
    EXPECT_EQ(result.causes, "Common: , ");
    EXPECT_EQ(result.cause, "???");
    EXPECT_EQ(search("x" + std::string(18, '-') + "x", " ").causes, "Common: , Escherichia coli");
}

TEST_F(SearchFixture, NamesSortByUnsignedBytesAndKeepTheirLine)
{
    bacterias_[1].Name = "\xC3\x89tude";  // a name starting above "{"
    bacterias_[2].Name = "Name {with} braces";
    bacterias_[3].Name = "Name";           // a prefix sorts first
    bacterias_[4].Name = "Zed";
    EXPECT_EQ(search("xx1x", " ").causes,
              "Common: Name {with} braces, Zed, \xC3\x89tude\r\nUncommon: Name");
    EXPECT_EQ(search("xxxx", " ").causes, "Common: Name, Name {with} braces, Zed, \xC3\x89tude");
}
