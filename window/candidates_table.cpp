/*
 * Turns an explanation, the recorded results and an identification into a finished table of texts,
 * marks, tips and sort ranks. The columns are chosen first, then each candidate gets one cell per
 * column, and the ranks follow once the rows are complete. A row's index is also the candidate's
 * index in the explanation, and a cell's index is its column's, so these orders must stay in step.
 * The rest serves the windows around the table: finding a column again, copying selected cells,
 * the lines about further tests and the Alt letters.
 */
#include "window/candidates_table.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace velmoran {

namespace {

// Only an ASCII small letter at the front changes, so the bytes of a multi-byte UTF-8 character
// stay whole.
std::string capitalised(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out.front() >= 'a' && out.front() <= 'z')
        out.front() = static_cast<char>(out.front() - 'a' + 'A');
    return out;
}


// Gives nothing for a column that shows no feature. cellOf dereferences the answer for the kinds
// its own switch leaves over, so a new kind that is not a feature needs a case there.
std::optional<Feature> featureOf(CandidateColumn column)
{
    switch (column) {
    case CandidateColumn::Stain: return Feature::Stain;
    case CandidateColumn::Wall: return Feature::Wall;
    case CandidateColumn::Shape: return Feature::Shape;
    case CandidateColumn::Growth: return Feature::Growth;
    default: return std::nullopt;
    }
}

// The reverse of featureOf; a new feature has to be added to both, or it ends up in the Growth
// column.
CandidateColumn columnOf(Feature feature)
{
    switch (feature) {
    case Feature::Stain: return CandidateColumn::Stain;
    case Feature::Wall: return CandidateColumn::Wall;
    case Feature::Shape: return CandidateColumn::Shape;
    case Feature::Growth: break;
    }
    return CandidateColumn::Growth;
}

// How a recorded result meets a candidate's result: it is the likelier
// result for it, the rarer one, or neither ("v", "5" or "?").
FeatureMark testMark(const RecordedResult& result, char code)
{
    const std::optional<double> share = positiveShare(code);
    if (!share || *share == 0.5)
        return FeatureMark::NotCompared;
    // With a share of 0.9 a recorded positive gives true == true, a match, and a recorded negative
    // gives true == false, a difference. With a share of 0.2 it is the other way round.
    return (*share > 0.5) == result.positive ? FeatureMark::Match : FeatureMark::Differs;
}

// --- the columns ---

TableColumn plainColumn(CandidateColumn kind, std::string title, bool wraps = false)
{
    return TableColumn{kind, std::nullopt, std::move(title), {}, wraps};
}

TableColumn featureColumn(const Explanation& explanation, Feature feature)
{
    std::string detail = isCompared(feature, explanation.mode)
        ? "marked: " + selectedValue(explanation.selected, feature)
        : std::string("not compared");
    return TableColumn{columnOf(feature), std::nullopt, capitalised(featureName(feature)), std::move(detail)};
}

TableColumn testColumn(const TLabTests& tests, const RecordedResult& result)
{
    return TableColumn{CandidateColumn::RecordedTest, result.test, tests[result.test].Name,
                       "recorded: " + resultWord(result.positive)};
}

std::vector<TableColumn> columnsOf(const Explanation& explanation, const TLabTests* tests,
                                   const RecordedResults& recorded)
{
    std::vector<TableColumn> columns = {plainColumn(CandidateColumn::Result, "Result"),
                                        plainColumn(CandidateColumn::Name, "Bacterium"),
                                        plainColumn(CandidateColumn::Probability, "Probability")};
    // A result whose index lies beyond the tests gets no column. The cells are built from these
    // columns, so testColumn and testCell can index the tests without a check of their own.
    if (tests != nullptr)
        for (const RecordedResult& result : recorded)
            if (result.test < tests->size())
                columns.push_back(testColumn(*tests, result));
    // The first pass takes the features the mode compares, the second the others, both in the
    // order of AllFeatures; each feature so gets one column, whatever the mode.
    for (const bool compared : {true, false})
        for (const Feature feature : AllFeatures)
            if (isCompared(feature, explanation.mode) == compared)
                columns.push_back(featureColumn(explanation, feature));
    columns.push_back(plainColumn(CandidateColumn::Likelihood, "Frequency", true));
    columns.push_back(plainColumn(CandidateColumn::Note, "Note", true));
    return columns;
}

// --- the cells ---

TableCell markedCell(FeatureMark mark, std::string value, std::string tip)
{
    TableCell cell;
    // The shown text is put together while value still holds its content; it is moved into the
    // cell further down.
    cell.text = std::string(symbolOf(mark)) + " " + value;
    cell.mark = mark;
    cell.symbol = symbolOf(mark);
    cell.colours = markColours(mark);
    cell.value = std::move(value);
    cell.tip = std::move(tip);
    return cell;
}

TableCell plainCell(std::string text, std::string tip = {})
{
    TableCell cell;
    // The value is copied before the text is moved away; in the other order it could end up empty.
    cell.value = text;
    cell.text = std::move(text);
    cell.tip = std::move(tip);
    return cell;
}

TableCell resultCell(const Explanation& explanation, const CandidateExplanation& candidate)
{
    // A match needs no count. Otherwise the cell reads "1 differs" or "3 differ", and the tip
    // gives the differences one to a line.
    if (candidate.matches)
        return markedCell(FeatureMark::Match, "Match", "Matches every compared feature");
    return markedCell(FeatureMark::Differs,
                      std::to_string(candidate.differing) + (candidate.differing == 1 ? " differs" : " differ"),
                      joinedWith(differences(candidate, explanation.selected), "\n"));
}

TableCell featureCell(const Explanation& explanation, const CandidateExplanation& candidate, Feature feature)
{
    const FeatureMark mark = candidate.mark(feature);
    std::string value = recordedValueText(candidate.value(feature));
    const std::string& marked = selectedValue(explanation.selected, feature);
    std::string tip;
    switch (mark) {
    case FeatureMark::Match: tip = "Matches the marked " + marked; break;
    case FeatureMark::Differs: tip = "Differs: recorded " + value + ", marked " + marked; break;
    case FeatureMark::NotCompared: tip = "Not compared in this mode"; break;
    }
    return markedCell(mark, std::move(value), std::move(tip));
}

TableCell testCell(const TLabTests& tests, std::size_t test, const RecordedResults& recorded,
                   const CandidateExplanation& candidate)
{
    // The search finds an entry as long as the columns were made from this same list, because
    // columnsOf adds a test column only for a recorded result. If a test were recorded twice, both
    // its columns would show the first result.
    const auto result = std::find_if(recorded.begin(), recorded.end(),
                                     [test](const RecordedResult& r) { return r.test == test; });
    const char code = tests[test].resultFor(candidate.bacterium);
    const FeatureMark mark = testMark(*result, code);
    const std::string word = resultWord(result->positive);
    const std::string value = cellText(code);
    std::string tip;
    switch (mark) {
    case FeatureMark::Match: tip = "Agrees with the recorded " + word; break;
    case FeatureMark::Differs:
        // A differing result need not rule the candidate out: excludes decides whether the tip
        // says so or only that the result counts against it.
        tip = (excludes(result->positive, code) ? "Excluded: recorded " : "Against it: recorded ") + word
            + ", while it is " + value;
        break;
    case FeatureMark::NotCompared: tip = "Its result is " + value + ", so no result counts for or against it"; break;
    }
    return markedCell(mark, value, std::move(tip));
}

// Where a candidate stands among the scored ones, highest first; the
// unscored ones after them all.
std::size_t probabilityPlace(const Identification& identification, std::size_t candidate)
{
    const auto& scored = identification.candidates;
    const auto found = std::find_if(scored.begin(), scored.end(),
                                    [candidate](const ScoredCandidate& s) { return s.candidate == candidate; });
    // For an unscored candidate this is the number of scored ones, one past the last place.
    // probabilityCell takes that as the sign to leave the cell empty, and sortKey uses it to put
    // such rows last.
    return static_cast<std::size_t>(found - scored.begin());
}

TableCell probabilityCell(const Identification& identification, std::size_t candidate)
{
    const std::size_t place = probabilityPlace(identification, candidate);
    if (place == identification.candidates.size())
        return plainCell({});
    return plainCell(percentText(identification.candidates[place].probability),
                     "How probable it is, by the marked features and the recorded results");
}

TableCell cellOf(const Explanation& explanation, const TLabTests* tests, const RecordedResults& recorded,
                 const Identification& identification, const TableColumn& column, std::size_t row)
{
    const CandidateExplanation& candidate = explanation.candidates[row];
    switch (column.kind) {
    case CandidateColumn::Result: return resultCell(explanation, candidate);
    case CandidateColumn::Name: {
        TableCell name = plainCell(candidate.name);
        // Only the name of a matching candidate stands out; the mark itself is in the Result
        // column.
        name.emphasised = candidate.matches;
        return name;
    }
    case CandidateColumn::Probability: return probabilityCell(identification, row);
    case CandidateColumn::RecordedTest: return testCell(*tests, *column.test, recorded, candidate);
    case CandidateColumn::Likelihood: return plainCell(likelihoodText(candidate));
    case CandidateColumn::Note: {
        std::string note = joinedWith(candidate.notes, " ");
        return plainCell(note, note);
    }
    default: break;
    }
    // The kinds left over here are the four features, for which featureOf has a value.
    return featureCell(explanation, candidate, *featureOf(column.kind));
}

// --- the order ---

// What a column sorts by, before the row's place in the explanation: the
// Result column puts the matching rows first, then the fewest differences;
// Probability the most probable first; Frequency the common ones first; a
// recorded test the agreeing ones, then the ones it counts against; a
// feature its recorded value, whatever its mark.
std::pair<std::size_t, std::string> sortKey(const Explanation& explanation, const Identification& identification,
                                            const TableColumn& column, std::size_t row, const TableCell& cell)
{
    const CandidateExplanation& candidate = explanation.candidates[row];
    switch (column.kind) {
    // The 1 added keeps the rows that do not match behind the matching ones: a match has key 0, a
    // candidate with two differences key 3.
    case CandidateColumn::Result: return {candidate.matches ? 0 : 1 + static_cast<std::size_t>(candidate.differing), {}};
    case CandidateColumn::Probability: return {probabilityPlace(identification, row), {}};
    case CandidateColumn::Likelihood: return {candidate.common ? 0u : 1u, {}};
    // The key is the mark's number, so the order of the values in FeatureMark decides how this
    // column sorts. The mark is there because testCell builds its cells with markedCell.
    case CandidateColumn::RecordedTest: return {static_cast<std::size_t>(*cell.mark), {}};
    case CandidateColumn::Name:
    // Texts compare byte by byte, so capitals come before small letters.
    case CandidateColumn::Note: return {0, cell.text};
    default: break;
    }
    return {0, cell.value};
}

// Gives each row its place in this column's order without moving the rows, so a window can sort by
// any column using the ranks alone.
void rankRows(const Explanation& explanation, const Identification& identification, const TableColumn& column,
              std::size_t at, CandidatesTable& table)
{
    std::vector<std::pair<std::size_t, std::string>> keys;
    for (std::size_t row = 0; row < table.rows.size(); ++row)
        keys.push_back(sortKey(explanation, identification, column, row, table.rows[row][at]));
    std::vector<std::size_t> order(table.rows.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Being stable, the sort leaves rows with equal keys in the explanation's order; each rank
    // from 0 up is still given once.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    // order lists rows by place and is turned round here into a place for each row. Keys 2, 3, 0
    // give the order 2, 0, 1 and so the ranks 1, 2, 0.
    for (std::size_t place = 0; place < order.size(); ++place)
        table.rows[order[place]][at].rank = place;
}

}  // namespace

std::vector<std::string> candidatesExplanationLines(const Explanation& explanation)
{
    return explanationLines(explanation, ElsewhereLinesPlace::First);
}

// The view points to a constant that lasts as long as the program, so cells can keep it without
// owning a copy.
std::string_view symbolOf(FeatureMark mark)
{
    switch (mark) {
    case FeatureMark::Match: return MatchSymbol;
    case FeatureMark::Differs: return DiffersSymbol;
    case FeatureMark::NotCompared: break;
    }
    return NotComparedSymbol;
}

MarkColours markColours(FeatureMark mark)
{
    switch (mark) {
    case FeatureMark::Match: return {PictureColour{0xdc, 0xef, 0xd6}, PictureColour{0x1c, 0x55, 0x1c}};
    case FeatureMark::Differs: return {PictureColour{0xf7, 0xd8, 0xd6}, PictureColour{0x8a, 0x18, 0x18}};
    case FeatureMark::NotCompared: break;
    }
    return {std::nullopt, PictureColour{0x66, 0x66, 0x66}};
}

Identification identifyWith(const Explanation& explanation, const TLabTests* tests, const RecordedResults& recorded)
{
    // A lasting empty set stands in for a null pointer. As both branches name an existing const
    // object, the tests are passed on without being copied.
    static const TLabTests NoTests;
    return identify(explanation, tests ? *tests : NoTests, recorded);
}

CandidatesTable candidatesTable(const Explanation& explanation, const TLabTests* tests,
                                const RecordedResults& recorded)
{
    return candidatesTable(explanation, tests, recorded, identifyWith(explanation, tests, recorded));
}

CandidatesTable candidatesTable(const Explanation& explanation, const TLabTests* tests,
                                const RecordedResults& recorded, const Identification& identification)
{
    CandidatesTable table;
    table.columns = columnsOf(explanation, tests, recorded);
    // The identification must come from this same explanation, since its scored candidates are
    // looked up by row number.
    for (std::size_t row = 0; row < explanation.candidates.size(); ++row) {
        const CandidateExplanation& candidate = explanation.candidates[row];
        std::vector<TableCell> cells;
        for (const TableColumn& column : table.columns)
            cells.push_back(cellOf(explanation, tests, recorded, identification, column, row));
        // The row's tip repeats the result's tip and, if there are notes, adds them on a new line.
        std::string tip = resultCell(explanation, candidate).tip;
        if (!candidate.notes.empty()) {
            tip += '\n';
            tip += joinedWith(candidate.notes, " ");
        }
        table.rows.push_back(std::move(cells));
        table.rowTips.push_back(std::move(tip));
    }
    // A rank compares a row with the others, so this waits until the last row is in place.
    for (std::size_t at = 0; at < table.columns.size(); ++at)
        rankRows(explanation, identification, table.columns[at], at, table);
    return table;
}

// The kind alone does not settle it, as the columns of recorded tests share one; the test's index
// tells them apart. Other columns hold no test and are found with the default argument.
std::optional<std::size_t> columnIndex(const CandidatesTable& table, CandidateColumn kind,
                                       std::optional<std::size_t> test)
{
    for (std::size_t at = 0; at < table.columns.size(); ++at)
        if (table.columns[at].kind == kind && table.columns[at].test == test)
            return at;
    return std::nullopt;
}

std::string copiedHeading(const TableColumn& column)
{
    return column.detail.empty() ? column.title : column.title + " (" + column.detail + ")";
}

std::string copiedText(const CandidatesTable& table, const std::vector<CopiedRow>& shown, std::string_view lineBreak)
{
    std::vector<std::string> lines;
    // Whether the whole table is selected is judged by the number of rows, so each row should be
    // listed once. The headings follow the columns of the first row, which fits the lines below if
    // the rows have the same columns selected. An empty selection copies no heading.
    if (!shown.empty() && shown.size() == table.rows.size()) {
        std::vector<std::string> headings;
        for (const std::size_t column : shown.front().columns)
            headings.push_back(copiedHeading(table.columns.at(column)));
        lines.push_back(joinedWith(headings, "\t"));
    }
    for (const CopiedRow& row : shown) {
        std::vector<std::string> cells;
        // Both at() calls throw on an index outside the table, as may happen with a selection kept
        // from an earlier, larger one.
        for (const std::size_t column : row.columns)
            cells.push_back(table.rows.at(row.row).at(column).text);
        lines.push_back(joinedWith(cells, "\t"));
    }
    return joinedWith(lines, lineBreak);
}

std::vector<std::string> furtherTestsAnswerLines(const Explanation& explanation, const TLabTests& tests,
                                                 const RecordedResults& recorded, const FurtherTests& further)
{
    std::vector<std::string> lines;
    // An answer from recorded results comes before the other two cases, even where one candidate
    // is left. The exclusions are listed only along with it, in the order they were given.
    if (const std::string after = answerAfterText(explanation, tests, recorded, further); !after.empty()) {
        lines.push_back(after);
        for (const Exclusion& exclusion : further.exclusions)
            lines.push_back(exclusionText(explanation, tests, exclusion));
    } else if (further.start.size() == 1) {
        lines.emplace_back("One candidate: no test is needed to tell candidates apart.");
    } else if (!further.ranked.empty()) {
        // Several candidates with no ranked test get no line at all, since there would be nothing
        // to choose.
        lines.push_back(std::to_string(further.start.size())
                        + " candidates to tell apart: choose a test and record its result, + positive, \u2212 "
                          "negative, 0 not done.");
    }
    return lines;
}

bool candidatesWindowUsesAltLetter(char letter)
{
    // Changes ASCII letters only and does not depend on the locale; both sides go through it, so
    // Alt with "F" or "f" gives the same answer.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The letters are read from the captions on show, here F, P, N and D, so a changed caption
    // needs no second list.
    for (const std::string_view caption :
         {FurtherTestsHeading, RecordPositiveCaption, RecordNegativeCaption, RecordNotDoneCaption}) {
        // The letter after the first "&" is the one Alt reaches, as the d in "Not &done (0)". A
        // caption without "&", or with it at the very end, has none.
        const std::size_t amp = caption.find('&');
        if (amp != std::string_view::npos && amp + 1 < caption.size() && lower(caption[amp + 1]) == lower(letter))
            return true;
    }
    return false;
}

}  // namespace velmoran
