/*
 * Checks Search, which turns one infection's codes into two texts: causes, with sorted common and
 * uncommon lines, and cause, the same names narrowed to those whose features fit a selection. A
 * test writes a code string in which each character speaks for one bacterium: a dash for no cause,
 * x for a plain one, a digit for a supplementary entry that can make it uncommon, rename it or
 * both. The chosen condition can move an uncommon cause back to the common line. The labels
 * offered by ShowConditions and the feature captions are checked here too, since Search compares
 * against both.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ident/lists.h"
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
        // The field order here is name, stain, shape, wall, growth, whereas FeatureSelection lists
        // stain, wall, shape, growth. All of them are text, so a swap compiles and shows only as a
        // missing match.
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

    // Character k of the string, counted from 0, becomes code k + 1. Codes the string does not
    // reach keep their initial value, which names no cause: "xx2" gives exactly three causes.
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
    // The two lines are joined by CR LF, with nothing after the last. S. aureus is missing from
    // cause because the default selection asks for a Gram-negative rod and it is a Gram-positive
    // clump.
    EXPECT_EQ(result.causes, "Common: Escherichia coli, Staphylococcus aureus\r\nUncommon: Pseudomonas aeruginosa");
    EXPECT_EQ(result.cause, "Escherichia coli, Pseudomonas aeruginosa");
}

// The condition rule on one infection: E. coli plain, S. aureus "Uncommon",
// P. aeruginosa "Hospital-acquired", B. fragilis "Newborn, Sexually active".
struct ConditionCase {
    const char* label;
    std::optional<std::string_view> condition;  // std::nullopt: the list is hidden
    std::string causes;
    std::string cause;  // for Gram-negative rods
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.label; }

// WithParamInterface is used because SearchFixture already derives from Test; TestWithParam would
// add a second Test base.
class SearchConditions : public SearchFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(SearchConditions, PromoteOnlyTheCausesThatCarryTheChosenLabel)
{
    const SearchResult result = search("x123", GetParam().condition);
    EXPECT_EQ(result.causes, GetParam().causes);
    EXPECT_EQ(result.cause, GetParam().cause);
}

// Names are sorted within a line, not kept in table order: B. fragilis is bacterium 4 yet leads
// the uncommon ones.
const std::string NothingPromoted =
    "Common: Escherichia coli\r\nUncommon: Bacteroides fragilis, Pseudomonas aeruginosa, Staphylococcus aureus";
const std::string NothingPromotedCause = "Escherichia coli, Bacteroides fragilis, Pseudomonas aeruginosa";
const std::string PairPromoted =
    "Common: Bacteroides fragilis, Escherichia coli\r\nUncommon: Pseudomonas aeruginosa, Staphylococcus aureus";
const std::string PairPromotedCause = "Bacteroides fragilis, Escherichia coli, Pseudomonas aeruginosa";

// Either label of a pair promotes on its own; the whole text does not, since it equals neither. In
// the first case cause puts P. aeruginosa before B. fragilis: the common names come first and each
// part is sorted by itself, so the text as a whole need not be alphabetical. "Uncommon" is a fixed
// mark and not a label, so choosing it changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Labels, SearchConditions,
    ::testing::Values(
        ConditionCase{"single_label_promotes_its_own_cause_only", "Hospital-acquired",
                      "Common: Escherichia coli, Pseudomonas aeruginosa\r\n"
                      "Uncommon: Bacteroides fragilis, Staphylococcus aureus",
                      "Escherichia coli, Pseudomonas aeruginosa, Bacteroides fragilis"},
        ConditionCase{"first_label_of_a_pair", "Newborn", PairPromoted, PairPromotedCause},
        ConditionCase{"second_label_of_a_pair", "Sexually active", PairPromoted, PairPromotedCause},
        ConditionCase{"blank_entry", " ", NothingPromoted, NothingPromotedCause},
        ConditionCase{"hidden_list", std::nullopt, NothingPromoted, NothingPromotedCause},
        ConditionCase{"empty_text", "", NothingPromoted, NothingPromotedCause},
        ConditionCase{"uncommon_is_never_promoted", "Uncommon", NothingPromoted, NothingPromotedCause},
        ConditionCase{"a_pair_is_no_label_as_a_whole", "Newborn, Sexually active", NothingPromoted,
                      NothingPromotedCause},
        ConditionCase{"labels_compare_case_sensitively", "hospital-acquired", NothingPromoted,
                      NothingPromotedCause},
        ConditionCase{"labels_compare_every_byte", "Hospital-acquired ", NothingPromoted, NothingPromotedCause},
        ConditionCase{"a_label_no_cause_carries", "Elderly", NothingPromoted, NothingPromotedCause}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(SearchFixture, ALabelCarriedByEveryQualifiedCauseLeavesOneLine)
{
    // Both digits are 2, so both causes move up and the uncommon line disappears altogether
    // instead of staying empty.
    EXPECT_EQ(search("x2-2", "Hospital-acquired").causes,
              "Common: Bacteroides fragilis, Escherichia coli, Staphylococcus aureus");
    EXPECT_EQ(search("-3", "Sexually active").causes, "Common: Staphylococcus aureus");
}

// However an entry is written, every label the condition list offers for it
// promotes its cause, and only its cause.
TEST_F(SearchFixture, EveryLabelTheListOffersPromotesTheCauseThatCarriesIt)
{
    // A pair is split at its first comma and the second label starts two bytes after it, whatever
    // the skipped byte is. So "Pregnancy,xElderly" gives "Elderly" and "Burns, Trauma, Surgery"
    // gives "Trauma, Surgery", while "Dialysis," has no second label to offer.
    suppls_[6] = {"Pregnancy,xElderly", "", ""};      // no blank after the comma
    suppls_[7] = {"Burns, Trauma, Surgery", "", ""};  // the second label keeps the second comma
    suppls_[8] = {"Dialysis,", "", ""};               // a pair without its second label
    const TInfection infection = row("678");
    const std::optional<std::vector<std::string>> labels = ShowConditions(&infection, suppls_);
    ASSERT_TRUE(labels);
    ASSERT_EQ(*labels,
              (std::vector<std::string>{" ", "Pregnancy", "Elderly", "Burns", "Trauma, Surgery", "Dialysis"}));
    // Runs parallel to labels: the name at i is the one that label i must promote. Place 0 belongs
    // to the blank entry, which promotes nothing, so the loop starts at 1.
    const std::vector<std::string_view> promoted = {"", "Escherichia coli", "Escherichia coli",
                                                    "Staphylococcus aureus", "Staphylococcus aureus",
                                                    "Pseudomonas aeruginosa"};
    for (std::size_t i = 1; i < labels->size(); ++i) {
        SCOPED_TRACE((*labels)[i]);
        const std::string causes = search("678", (*labels)[i]).causes;
        // Matching through the line break proves that no second cause was promoted along with the
        // right one.
        EXPECT_TRUE(causes.starts_with("Common: " + std::string(promoted[i]) + "\r\nUncommon: ")) << causes;
    }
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
    // Entry 4 has no condition, so the cause stays common. Wall and growth can be left blank
    // because StainShape does not compare them.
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
    // All six bacteria are plain causes, so cause lists exactly those that the mode's comparison
    // lets through.
    EXPECT_EQ(search("xxxxxx", " ", GetParam().selected, GetParam().mode).cause, GetParam().expected);
}

// Some groups that a mode leaves out hold values that would not match, to show that they are
// ignored. In wall_shape_ignores_stain the stain says Gram-positive, yet the acid-fast M.
// tuberculosis is found by its wall and shape. In no_match, S. aureus has the chosen wall and
// shape but is a facultative anaerobe. Mode 0 compares nothing, so all six pass.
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

// The window's items and the search's texts meet here: an item's place in
// its group must name that group's caption, and a place outside it none.
TEST(FeatureCaptions, EachItemNamesItsOwnGroupsCaption)
{
    struct Case {
        Feature feature;
        int item;
        std::string_view caption;
    };
    // Items count from 0. The last three probe the edges: the stains end at item 2, the shapes at
    // item 5, and -1 lies before the first.
    for (const Case& c : {Case{Feature::Stain, 2, "Acid-fast"}, Case{Feature::Wall, 1, "Thin + membrane"},
                          Case{Feature::Shape, 5, "Cord"}, Case{Feature::Growth, 2, "Facultative anaerobe"},
                          Case{Feature::Stain, 3, ""}, Case{Feature::Shape, 6, ""}, Case{Feature::Growth, -1, ""}}) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.feature) << " item " << c.item);
        EXPECT_EQ(captionOf(c.feature, c.item), c.caption);
    }
    EXPECT_EQ(captionsOf(Feature::Wall).size(), 4u);
    EXPECT_EQ(captionsOf(Feature::Shape).size(), 6u);
}

TEST_F(SearchFixture, AnEmptyBacteriumIsAnEmptyCommonNameThatNeverMatches)
{
    // Bacterium 20 has no line in the file.
    const SearchResult result = search(std::string(19, '-') + "x" + "-" + "x", " ", {"", "", "", ""});
    // Codes 20 and 22 both point at entries without a name, and joining two empty names leaves
    // just the separator. In the last check the empty name sorts ahead of "Escherichia coli".
    EXPECT_EQ(result.causes, "Common: , ");
    EXPECT_EQ(result.cause, "???");
    EXPECT_EQ(search("x" + std::string(18, '-') + "x", " ").causes, "Common: , Escherichia coli");
}

TEST_F(SearchFixture, NamesSortByUnsignedBytesAndKeepTheirLine)
{
    // The first byte, 0xC3 or 195, sorts after Z at 90. Compared as a signed char it would be
    // negative and come first.
    bacterias_[1].Name = "\xC3\x89tude";  // a name starting above "{"
    bacterias_[2].Name = "Name {with} braces";
    bacterias_[3].Name = "Name";           // a prefix sorts first
    bacterias_[4].Name = "Zed";
    // Code 1 makes only bacterium 3 uncommon. The braces in bacterium 2's own name must not be
    // taken for the mark of an uncommon cause.
    EXPECT_EQ(search("xx1x", " ").causes,
              "Common: Name {with} braces, Zed, \xC3\x89tude\r\nUncommon: Name");
    EXPECT_EQ(search("xxxx", " ").causes, "Common: Name, Name {with} braces, Zed, \xC3\x89tude");
}
