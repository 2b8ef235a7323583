// The Candidates table both windows paint: its columns in the order they
// stand, its cells and the order each column sorts in, and the text both
// clipboards copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/candidates_table.h"

using namespace velmoran;

namespace {

// Builds explanations by hand, turns them into a table with candidatesTable and compares headings,
// cells, marks, ranks and copied text with the expected wording. The builders below set the marks
// directly, so a table is checked for how it shows marks, not for how a search finds them. Rows
// keep the order of the candidates, while each cell carries a rank for sorting by its column;
// namesSortedBy turns those ranks back into an order of names. Recorded results refer to a lab
// test by its index, and a bacterium's result stands at its number less one in that test's list.
CandidateExplanation candidate(int bacterium, std::string name, bool matches, int differing, bool common = true)
{
    CandidateExplanation c;
    c.bacterium = bacterium;
    c.name = std::move(name);
    c.matches = matches;
    c.differing = differing;
    c.common = common;
    c.recorded = {"Gram-positive", "Thick", "Sphere", "Facultative anaerobe"};
    // In the order of the recorded features: stain, wall, shape, growth. They suit StainShape and
    // stay the same in the other modes. A candidate that does not match differs in its shape mark
    // alone, whatever its count of differences says.
    c.marks = {FeatureMark::Match, FeatureMark::NotCompared, matches ? FeatureMark::Match : FeatureMark::Differs,
               FeatureMark::NotCompared};
    return c;
}

Explanation explanation(int mode, std::vector<CandidateExplanation> candidates)
{
    Explanation e;
    e.infectionChosen = true;
    e.mode = mode;
    // All four features are marked in every mode. The headings must therefore take "not compared"
    // from the mode, not from a missing choice.
    e.selected = FeatureSelection{"Gram-positive", "Thick", "Sphere", "Aerobical"};
    e.candidates = std::move(candidates);
    return e;
}

// Oxidase: bacterium 1 positive, 2 negative, 3 variable.
const TLabTests Tests = {TLabTest{"Oxidase", {'+', '-', 'v'}}, TLabTest{"Catalase", {'-', '+', '+'}}};

// Goes through copiedHeading, so the part in parentheses, such as "(marked: Thick)", is compared
// as well.
std::vector<std::string> headingsOf(const CandidatesTable& table)
{
    std::vector<std::string> headings;
    for (const TableColumn& column : table.columns)
        headings.push_back(copiedHeading(column));
    return headings;
}

// The names top to bottom when the table is sorted by `column`, ascending.
std::vector<std::string> namesSortedBy(const CandidatesTable& table, std::size_t column)
{
    std::vector<std::string> names(table.rows.size());
    const std::size_t name = *columnIndex(table, CandidateColumn::Name);
    // A rank is the row's place in the sorted column, counted from 0. A rank past the last row
    // makes at() throw, and two rows with the same rank leave an empty name, so either shows up as
    // a failure.
    for (const std::vector<TableCell>& row : table.rows)
        names.at(row[column].rank) = row[name].text;
    return names;
}

}  // namespace

TEST(CandidatesTable, ColumnsStandWithTheRecordedTestsAfterTheNameAndTheComparedFeaturesFirst)
{
    // The features a mode compares come first, then the others as "not compared". In the last case
    // catalase is recorded first and has its column first, though it is the second of the tests.
    const struct {
        int mode;
        RecordedResults recorded;
        std::vector<std::string> headings;
    } cases[] = {
        {StainShape, {},
         {"Result", "Bacterium", "Probability",
          "Stain (marked: Gram-positive)", "Shape (marked: Sphere)", "Cell wall (not compared)",
          "Growth (not compared)", "Frequency", "Note"}},
        {StainShapeGrowth, {},
         {"Result", "Bacterium", "Probability",
          "Stain (marked: Gram-positive)", "Shape (marked: Sphere)",
          "Growth (marked: Aerobical)", "Cell wall (not compared)", "Frequency", "Note"}},
        {WallShape, {},
         {"Result", "Bacterium", "Probability",
          "Cell wall (marked: Thick)", "Shape (marked: Sphere)", "Stain (not compared)",
          "Growth (not compared)", "Frequency", "Note"}},
        {WallShapeGrowth, {{1, true}, {0, false}},
         {"Result", "Bacterium", "Probability",
          "Catalase (recorded: positive)", "Oxidase (recorded: negative)",
          "Cell wall (marked: Thick)", "Shape (marked: Sphere)", "Growth (marked: Aerobical)", "Stain (not compared)",
          "Frequency", "Note"}},
    };
    for (const auto& c : cases) {
        const CandidatesTable table = candidatesTable(explanation(c.mode, {candidate(1, "A", true, 0)}), &Tests, c.recorded);
        EXPECT_EQ(headingsOf(table), c.headings) << "mode " << c.mode;
        // Rows are read by column index, so each needs a cell for every column, even where the
        // cell is empty.
        for (const std::vector<TableCell>& row : table.rows)
            EXPECT_EQ(row.size(), table.columns.size());
    }
    // Without tests offered, results recorded earlier make no column.
    const RecordedResults recorded = {{0, true}};
    // Nine are the result, name and probability, the four features, the frequency and the note.
    EXPECT_EQ(candidatesTable(explanation(StainShape, {candidate(1, "A", true, 0)}), nullptr, recorded).columns.size(), 9u);
}

TEST(CandidatesTable, ProbabilityStandsAfterTheNameAndSortsTheMostProbableFirstWithoutMovingTheRows)
{
    // The same features for all three: only the recorded oxidase tells them apart.
    const Explanation e = explanation(StainShape, {candidate(1, "A", true, 0), candidate(2, "B", true, 0),
                                                   candidate(3, "C", true, 0)});
    const RecordedResults recorded = {{0, true}};
    const CandidatesTable table = candidatesTable(e, &Tests, recorded);
    const std::size_t probability = *columnIndex(table, CandidateColumn::Probability);
    EXPECT_EQ(probability, *columnIndex(table, CandidateColumn::Name) + 1);
    EXPECT_EQ(table.columns[probability].title, "Probability");

    const Identification identification = identify(e, Tests, recorded);
    // The scores may come in another order than the rows, so each is looked up by its candidate
    // index. That index is a row number only while the table keeps the explanation's order.
    for (const ScoredCandidate& scored : identification.candidates)
        EXPECT_EQ(table.rows[scored.candidate][probability].text, percentText(scored.probability));
    EXPECT_EQ(table.rows[0][*columnIndex(table, CandidateColumn::Name)].text, "A") << "rows in the explanation's order";
    // The rows stay A, B, C and their ranks are 0, 2, 1.
    EXPECT_EQ(namesSortedBy(table, probability), (std::vector<std::string>{"A", "C", "B"}))
        << "oxidase positive: A positive, C variable, B negative";
}

TEST(CandidatesTable, AShareOfStrainsShowsAsItsShareAndMarksWhetherTheRecordedResultIsTheLikelierOne)
{
    // A digit is a share in tenths: '7' is shown as 70 % positive.
    const TLabTests shares = {TLabTest{"Urease", {'7', '2', '5'}}};
    const Explanation e = explanation(StainShape, {candidate(1, "A", true, 0), candidate(2, "B", true, 0),
                                                   candidate(3, "C", true, 0)});
    const CandidatesTable table = candidatesTable(e, &shares, {{0, true}});
    const std::size_t urease = *columnIndex(table, CandidateColumn::RecordedTest, 0);
    // With a positive result recorded, 70 % makes it the likelier one and matches, 20 % makes it
    // the less likely one and differs, and an even 50 % speaks neither way.
    const struct {
        std::size_t row;
        FeatureMark mark;
        const char* value;
    } cells[] = {
        {0, FeatureMark::Match, "70 % positive"},
        {1, FeatureMark::Differs, "20 % positive"},
        {2, FeatureMark::NotCompared, "50 % positive"},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(table.rows[c.row][urease].mark, c.mark) << c.value;
        EXPECT_EQ(table.rows[c.row][urease].value, c.value);
    }
    EXPECT_EQ(table.rows[1][urease].tip, "Against it: recorded positive, while it is 20 % positive")
        << "a share counts against a candidate but excludes none";
}

TEST(CandidatesTable, EveryMarkedCellIsItsSymbolAndItsValueAndNamesWhyInItsTip)
{
    const RecordedResults recorded = {{0, true}};
    // Each candidate gives oxidase another mark: A is positive and matches, B is negative and
    // differs, C is variable and is not compared.
    const CandidatesTable table = candidatesTable(
        explanation(StainShape, {candidate(1, "A", true, 0), candidate(2, "B", false, 1), candidate(3, "C", false, 2)}),
        &Tests, recorded);
    std::size_t marked = 0;
    for (const std::vector<TableCell>& row : table.rows) {
        for (const TableCell& cell : row) {
            // The name, probability, frequency and note have no mark, so their text is the bare
            // value and they bring no colours.
            if (!cell.mark) {
                EXPECT_EQ(cell.text, cell.value);
                EXPECT_FALSE(cell.colours);
                continue;
            }
            ++marked;
            EXPECT_EQ(cell.symbol, symbolOf(*cell.mark));
            EXPECT_EQ(cell.text, std::string(cell.symbol) + " " + cell.value);
            // Ends the test when the colours are missing, because the next lines dereference them.
            ASSERT_TRUE(cell.colours);
            EXPECT_EQ(cell.colours->background.has_value(), markColours(*cell.mark).background.has_value());
            EXPECT_EQ(cell.colours->text.red, markColours(*cell.mark).text.red);
            EXPECT_FALSE(cell.tip.empty()) << cell.text;
        }
    }
    // Without this count the loop would also pass on a table that marks nothing.
    EXPECT_EQ(marked, 3u * 6u) << "result, oxidase and four features in each row";
    const std::size_t oxidase = *columnIndex(table, CandidateColumn::RecordedTest, 0);
    EXPECT_EQ(table.rows[0][oxidase].text, std::string(MatchSymbol) + " positive");
    EXPECT_EQ(table.rows[1][oxidase].text, std::string(DiffersSymbol) + " negative");
    EXPECT_EQ(table.rows[1][oxidase].tip, "Against it: recorded positive, while it is negative");
    EXPECT_EQ(table.rows[2][oxidase].text, std::string(NotComparedSymbol) + " variable");
    // The number is the candidate's own count of differences. Oxidase also speaks against B but
    // adds nothing to its 1, and C shows 2 with a single differing feature mark.
    EXPECT_EQ(table.rows[1][0].text, std::string(DiffersSymbol) + " 1 differs");
    EXPECT_EQ(table.rows[2][0].text, std::string(DiffersSymbol) + " 2 differ");
    EXPECT_TRUE(table.rows[0][1].emphasised) << "the name of a match";
    EXPECT_FALSE(table.rows[1][1].emphasised);
    // Each mark keeps its colours wherever it stands; one that is not compared keeps the table's paper.
    EXPECT_FALSE(markColours(FeatureMark::NotCompared).background);
    EXPECT_GT(markColours(FeatureMark::Match).background->green, markColours(FeatureMark::Match).background->red);
    EXPECT_GT(markColours(FeatureMark::Differs).background->red, markColours(FeatureMark::Differs).background->green);
}

TEST(CandidatesTable, EachColumnSortsInItsOwnOrderTiesInTheOrderOfThePossibleCauses)
{
    // Many more rows than a key that multiplies a rank by 100 can order:
    // every differing row before the one match at the end.
    std::vector<CandidateExplanation> many;
    for (int i = 0; i < 250; ++i) {
        // One letter and a number that keeps four digits up to N1249, so that the order by name is
        // also the order of the causes.
        std::string name(1, 'N');
        name += std::to_string(1000 + i);
        many.push_back(candidate(i + 1, name, false, 1 + i % 3, i % 2 == 0));
    }
    many.push_back(candidate(251, "Match", true, 0, false));
    const CandidatesTable table = candidatesTable(explanation(StainShape, many), nullptr, {});
    const std::vector<std::string> byResult = namesSortedBy(table, 0);
    EXPECT_EQ(byResult.front(), "Match");
    // Then the fewest differences, each group in the order of the causes.
    EXPECT_EQ(byResult[1], "N1000");
    // Differences run 1, 2, 3 in turn, so the next row with a single one is three further on.
    EXPECT_EQ(byResult[2], "N1003");
    // Of the 250 rows 84 have one difference: i = 0, 3, up to 249. After the match at place 0 they
    // fill places 1 to 84, and place 85 begins those with two.
    EXPECT_EQ(byResult[85], "N1001");
    const std::vector<std::string> byFrequency =
        namesSortedBy(table, *columnIndex(table, CandidateColumn::Frequency));
    // Even rows are common and come first. The match is uncommon and the last of the causes, so it
    // ends this order though it heads the one by result.
    EXPECT_EQ(byFrequency[0], "N1000");
    EXPECT_EQ(byFrequency[1], "N1002");
    EXPECT_EQ(byFrequency.back(), "Match");
    const std::vector<std::string> byName = namesSortedBy(table, 1);
    EXPECT_EQ(byName.front(), "Match");
    EXPECT_EQ(byName.back(), "N1249");
}

TEST(CandidatesTable, TheCopiedTextHasAHeadingLineOnlyWhenEveryRowIsSelected)
{
    const CandidatesTable table =
        candidatesTable(explanation(StainShape, {candidate(1, "A", true, 0), candidate(2, "B", false, 1)}), nullptr, {});
    // A selection is a row with its columns; column 3 is the stain. One row of two is selected, so
    // no heading line is written.
    EXPECT_EQ(copiedText(table, {{1, {1, 3}}}, "\n"), "B\t" + std::string(MatchSymbol) + " Gram-positive");
    // Both rows are selected, so the headings come first. The rows follow in the order of the
    // selection, B before A, an empty note still gets its tab, and no line end follows the last
    // row.
    EXPECT_EQ(copiedText(table, {{1, {1, 8}}, {0, {1, 8}}}, "\r\n"), "Bacterium\tNote\r\nB\t\r\nA\t");
    // An empty selection copies nothing, not even the headings.
    EXPECT_EQ(copiedText(table, {}, "\n"), "");
}
