/*
 * Checks the two lists offered to the user: the infections of a scenario, and the conditions that
 * go with a chosen infection. Small tables are built in memory by two helpers. An infection's
 * codes are one character for each bacterium, and a digit among them is the number of a row in the
 * supplement table, whose Condition is split by conditionLabels into the labels that
 * ShowConditions gathers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ident/lists.h"

using namespace velmoran;

namespace {

using Labels = std::vector<std::string>;

// The character at index k of codes belongs to bacterium k + 1, as bacteria are numbered from 1.
TInfection infection(std::string scenario, std::string name, std::string codes = "")
{
    TInfection row;
    row.Scenario = std::move(scenario);
    row.Name = std::move(name);
    for (std::size_t k = 0; k < codes.size(); ++k)
        row.Codes[static_cast<int>(k) + 1] = codes[k];
    return row;
}

TSuppls supplsWithConditions(const std::vector<std::string>& conditions)
{
    TSuppls suppls;
    for (std::size_t n = 0; n < conditions.size(); ++n)
        suppls[static_cast<int>(n) + 1].Condition = conditions[n];
    return suppls;
}

}  // namespace

TEST(ShowInfections, ListsTheScenariosRowsInTableOrderWithTheirRows)
{
    const TInfections rows{infection("A", "One  "), infection("B", "Other"), infection("A", "Two"),
                           infection("A", "One  ")};
    // The row of an entry is its place in the whole table, not in the list: "Two" is the second
    // entry but has row 2, since the row of scenario B is counted.
    const auto entries = ShowInfections("A", rows);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "One  ") << "trailing blanks kept";
    EXPECT_EQ(entries[0].row, 0u);
    EXPECT_EQ(entries[1].name, "Two");
    EXPECT_EQ(entries[1].row, 2u);
    EXPECT_EQ(entries[2].row, 3u) << "duplicates allowed";
    EXPECT_TRUE(ShowInfections("a", rows).empty()) << "exact, case-sensitive";
    EXPECT_TRUE(ShowInfections("Emergencies", {}).empty());
}

TEST(ShowInfections, ARowWithoutANameMakesNoEntryAndTheOthersKeepTheirRows)
{
    const TInfections rows{infection("A", ""), infection("A", "One"), infection("A", ""), infection("A", " "),
                           infection("A", "")};
    const auto entries = ShowInfections("A", rows);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].row, 1u);
    EXPECT_EQ(entries[1].name, " ") << "a blank is a name";
    EXPECT_EQ(entries[1].row, 3u);
}

// The label is used unchanged as the GoogleTest case name, so it may hold only letters, digits and
// underscores.
struct LabelCase {
    const char* label;
    std::string condition;
    Labels expected;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.label; }

class ConditionLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ConditionLabels, Split)
{
    EXPECT_EQ(conditionLabels(GetParam().condition), GetParam().expected);
}

// The first comma ends the first label, and the second begins two bytes after it, whatever the
// byte between them is: "A,BC" loses its "B", and "A,B" leaves nothing. Later commas belong to the
// second label.
INSTANTIATE_TEST_SUITE_P(
    Forms, ConditionLabels,
    ::testing::Values(LabelCase{"empty", "", {}},
                      LabelCase{"uncommon_is_no_label", "Uncommon", {}},
                      LabelCase{"uncommon_is_exact", "uncommon", {"uncommon"}},
                      LabelCase{"single", "Newborn", {"Newborn"}},
                      LabelCase{"pair", "Newborn, Sexually active", {"Newborn", "Sexually active"}},
                      LabelCase{"two_commas", "A, B, C", {"A", "B, C"}},
                      LabelCase{"no_blank_after_comma", "A,BC", {"A", "C"}},
                      LabelCase{"trailing_comma", "A,", {"A", ""}},
                      LabelCase{"one_byte_second_label", "A,B", {"A", ""}},
                      LabelCase{"leading_comma", ",x", {"", ""}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ShowConditions, ListsDistinctLabelsAfterTheBlankEntryInOrderOfFirstUse)
{
    const TSuppls suppls = supplsWithConditions({"Uncommon", "Newborn", "Hospital-acquired",
                                                 "Newborn, Sexually active", "Newborn", ""});
    // Bacterium 2 has "4", which brings Newborn and Sexually active; bacterium 4 has "3",
    // Hospital-acquired. The "1" is Uncommon, "2" and "5" repeat Newborn and "6" is empty, so they
    // add nothing. The order thus follows the bacteria, not the supplement rows.
    const TInfection row = infection("A", "I", "x4-31256-2");
    EXPECT_EQ(ShowConditions(&row, suppls), (Labels{" ", "Newborn", "Sexually active", "Hospital-acquired"}));
}

TEST(ShowConditions, HidesWhenThereIsNoLabel)
{
    const TSuppls suppls = supplsWithConditions({"Uncommon", "", "Newborn"});
    // The codes point to rows 1 and 2, neither of which gives a label. Newborn in row 3 is not
    // referred to and must not appear.
    const TInfection uncommonOnly = infection("A", "I", "1x2-");
    const TInfection plainCauses = infection("A", "I", "xxx");
    EXPECT_EQ(ShowConditions(&uncommonOnly, suppls), std::nullopt);
    EXPECT_EQ(ShowConditions(&plainCauses, suppls), std::nullopt);
    EXPECT_EQ(ShowConditions(nullptr, suppls), std::nullopt) << "no infection chosen";
}

TEST(ShowConditions, EmptyLabelsStillShowTheBlankEntryAlone)
{
    // Splitting ",x" gives two empty labels. They are enough to show the list, but neither becomes
    // an entry.
    const TSuppls suppls = supplsWithConditions({",x"});
    const TInfection row = infection("A", "I", "1");
    EXPECT_EQ(ShowConditions(&row, suppls), (Labels{" "}));
}
