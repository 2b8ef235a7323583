#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ident/case_summary.h"

using namespace velmoran;

namespace {

class CaseSummaryFixture : public ::testing::Test {
protected:
    CaseSummaryFixture()
    {
        // The fields run name, stain, shape, cell wall, growth, while a FeatureSelection runs
        // stain, cell wall, shape, growth; swapping the two orders still compiles, as they are all
        // strings.
        bacterias_[1] = {"Escherichia coli", "Gram-negative", "Rod", "Thin + membrane", "Facultative anaerobe"};
        bacterias_[2] = {"Pseudomonas aeruginosa", "Gram-negative", "Rod", "Thin + membrane", "Aerobical"};
        bacterias_[3] = {"Treponema pallidum", "", "Spindle", "None", "Non culturable"};
        suppls_[1] = {"Hospital-acquired", "", ""};
        row_.Scenario = "Urogenital infections";
        // The trailing blanks must not reach the summary, which is expected to print plain
        // "Cystitis".
        row_.Name = std::string("Cystitis").append(32, ' ');
        row_.Codes[1] = 'x';
        // Code 1 points at suppls_[1], so this cause is common only with the condition
        // Hospital-acquired; the x codes stand for causes without a label.
        row_.Codes[2] = '1';
        row_.Codes[3] = 'x';
    }

    // The query keeps a pointer to row_, so the returned inputs must not outlive the fixture. The
    // three files cover the three wordings: a time alone, a time with the flag that adds "after
    // Velmoran read it", and an empty time, which prints as "not found".
    CaseSummaryInputs inputs(std::optional<std::string> condition, FeatureSelection selected, int mode) const
    {
        return {"2026-03-05 14:20",
                "Urogenital infections",
                {&row_, std::move(condition), std::move(selected), mode},
                "/home/doctor/reference",
                {{"bacteria.txt", "2026-03-01 09:00"},
                 {"infections.txt", "2026-03-02 10:30", true},
                 {"suppl.txt", ""}}};
    }

    TBacterias bacterias_;
    TSuppls suppls_;
    TInfection row_;
};

}  // namespace

TEST_F(CaseSummaryFixture, WholeTextOfACaseWithSeveralMatches)
{
    // StainShape leaves out wall and growth, so the marked Thick excludes nobody and both
    // Gram-negative rods match. Growth then tells them apart.
    const std::string text = caseSummaryText(
        inputs(" ", {"Gram-negative", "Thick", "Rod", "Facultative anaerobe"}, StainShape), bacterias_, suppls_);
    EXPECT_EQ(text,
              "Velmoran case summary\n"
              "Date and time: 2026-03-05 14:20\n"
              "Scenario: Urogenital infections\n"
              "Infection: Cystitis\n"
              "Condition: none chosen\n"
              "Mode: Stain + shape\n"
              "Marked features: stain Gram-negative, shape Rod\n"
              "Possible causes:\n"
              "  Common: Escherichia coli, Treponema pallidum\n"
              "  Uncommon: Pseudomonas aeruginosa\n"
              "Most likely cause: Escherichia coli, Pseudomonas aeruginosa\n"
              "Explanation:\n"
              "  2 of 3 candidates match every compared feature: Escherichia coli, Pseudomonas aeruginosa.\n"
              "  To tell them apart, look at growth: Aerobical: Pseudomonas aeruginosa; Facultative anaerobe: "
              "Escherichia coli.\n"
              "  Note on Treponema pallidum: No Gram stain is recorded, so no stain choice matches it: Options > "
              "Identification > Cell wall + shape compares its cell wall (None) instead.\n"
              "Reference files read from /home/doctor/reference:\n"
              "  bacteria.txt, modified 2026-03-01 09:00\n"
              "  infections.txt, modified 2026-03-02 10:30, after Velmoran read it\n"
              "  suppl.txt, not found\n"
              "\n"
              "Supports teaching and clinical decisions; does not replace a microbiology laboratory.\n");
}

TEST_F(CaseSummaryFixture, ConditionModeAndAnswerFollowTheSearch)
{
    struct Case {
        std::optional<std::string> condition;
        FeatureSelection selected;
        int mode;
        std::vector<std::string> expected;  // lines 4 to 10
    };
    const std::vector<Case> cases = {
        {std::nullopt, {"Gram-positive", "Thick", "Clump", "Aerobical"}, StainShape,
         {"Condition: none offered for this infection", "Mode: Stain + shape",
          "Marked features: stain Gram-positive, shape Clump", "Possible causes:",
          "  Common: Escherichia coli, Treponema pallidum", "  Uncommon: Pseudomonas aeruginosa",
          "Most likely cause: ???"}},
        {"Hospital-acquired", {"", "Thin + membrane", "Rod", "Aerobical"}, WallShapeGrowth,
         {"Condition: Hospital-acquired", "Mode: Cell wall + shape + growth",
          "Marked features: cell wall Thin + membrane, shape Rod, growth Aerobical", "Possible causes:",
          "  Common: Escherichia coli, Pseudomonas aeruginosa, Treponema pallidum",
          "Most likely cause: Pseudomonas aeruginosa", "Explanation:"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> lines = caseSummaryLines(inputs(c.condition, c.selected, c.mode), bacterias_, suppls_);
        ASSERT_GE(lines.size(), 11u);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 11), c.expected);
        EXPECT_EQ(lines.back(), CaseSummaryDisclaimer);
    }
}

TEST_F(CaseSummaryFixture, AnAnswerWithoutAMatchNamesTheBacteriaThatMatchElsewhere)
{
    bacterias_[4] = {"Listeria monocytogenes", "Gram-positive", "Rod", "Thick", "Facultative anaerobe"};
    TInfection meningitis;
    meningitis.Name = std::string("Meningitis").append(30, ' ');
    // Only this infection lists bacterium 4; row_ does not, so it can turn up under Elsewhere but
    // not among the candidates.
    meningitis.Codes[4] = 'x';
    const TInfections infections = {row_, meningitis};
    const std::vector<std::string> lines = caseSummaryLines(
        inputs(" ", {"Gram-positive", "Thick", "Rod", "Aerobical"}, StainShape), bacterias_, suppls_, &infections);
    const auto explanation = std::find(lines.begin(), lines.end(), "Explanation:");
    ASSERT_NE(explanation, lines.end());
    const auto elsewhere =
        std::find(explanation, lines.end(), "  Elsewhere: Listeria monocytogenes matches; it is listed under Meningitis.");
    EXPECT_NE(elsewhere, lines.end()) << ::testing::PrintToString(lines);
}

TEST_F(CaseSummaryFixture, CaseInOneLine)
{
    // Thick is marked but missing from the line, because this mode compares stain, shape and
    // growth only.
    EXPECT_EQ(caseLine(inputs(" ", {"Gram-negative", "Thick", "Rod", "Aerobical"}, StainShapeGrowth).query),
              "Cystitis; condition: none chosen; Stain + shape + growth: stain Gram-negative, shape Rod, growth Aerobical");
}

TEST_F(CaseSummaryFixture, NoInfectionChosen)
{
    CaseSummaryInputs none = inputs(std::nullopt, {}, StainShape);
    none.query.row = nullptr;
    const std::vector<std::string> lines = caseSummaryLines(none, bacterias_, suppls_);
    EXPECT_EQ(lines[3], "Infection: none chosen");
    EXPECT_EQ(lines[8], "Most likely cause: ");
    EXPECT_EQ(lines[10], "  No infection is chosen.");
}

// A summary a little longer than its pages sets a little smaller rather
// than leave its last lines alone on a page; one much longer keeps its size.
TEST(CaseSummaryPrinting, ALittleSmallerRatherThanAFewLinesAloneOnAPage)
{
    struct Row {
        const char* label;
        double pagesLong;  // its length at full size, in pages
        double scale;
    };
    const Row rows[] = {
        {"one page", 0.97, 1.0},
        {"two lines over one page", 1.04, 0.95},
        {"a tenth over", 1.1, 0.9},
        {"a fifth over: too much to pull back", 1.2, 1.0},
        {"a few lines over two pages", 2.08, 0.95},
        {"half a page over", 1.5, 1.0},
    };
    for (const Row& row : rows) {
        // A partly filled page counts as a whole one. At 1.04 pages, 0.95 gives 0.988 and saves a
        // page; at 1.1 it gives 1.045, so 0.9 is needed (0.99); at 1.2 even 0.9 leaves 1.08, and
        // full size stays.
        const auto pagesAt = [&row](double scale) { return static_cast<int>(std::ceil(row.pagesLong * scale)); };
        EXPECT_DOUBLE_EQ(summaryScale(pagesAt), row.scale) << row.label;
    }
}
