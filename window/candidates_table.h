// The Candidates table as both windows show it, built once per answer: its
// columns in the order they stand, each cell's text, mark and tip, the order
// each column sorts in, the heading both clipboards copy and the marks'
// colours. The Qt model and the Windows list only paint it, so that the two
// windows cannot show or copy different texts. A new column is one more
// kind here and one more case where the table is built.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lab_tests.h"
#include "ident/explain.h"
#include "ident/further_tests.h"
#include "ident/identify.h"
#include "window/choice_pictures.h"

namespace velmoran {

enum class CandidateColumn { Result, Name, Probability, RecordedTest, Stain, Wall, Shape, Growth, Likelihood, Note };

// Each mark has a symbol of its own, so that no one needs the colours.
inline constexpr std::string_view MatchSymbol = "\u2713";       // check mark
inline constexpr std::string_view DiffersSymbol = "\u2717";     // ballot x
inline constexpr std::string_view NotComparedSymbol = "\u2013"; // en dash

// The explanation above the table. After "???" the bacteria that match
// elsewhere come first, where the window shows them however few lines it has.
std::vector<std::string> candidatesExplanationLines(const Explanation& explanation);

inline constexpr std::string_view CandidatesWindowTitle = "Candidates";

inline constexpr std::string_view NoSearchYet =
    "No search yet: press Search in the main window to see the candidates.";

std::string_view symbolOf(FeatureMark mark);

// A mark's colours on a white table; a mark without a background of its
// own (not compared) keeps the table's.
struct MarkColours {
    std::optional<PictureColour> background;
    PictureColour text;
};
MarkColours markColours(FeatureMark mark);

struct TableColumn {
    CandidateColumn kind;
    std::optional<std::size_t> test;  // a recorded test's line in tests.txt
    std::string title;                // "Stain", "Oxidase"
    std::string detail;               // "marked: Gram-positive", "not compared", "recorded: positive"; or empty
    bool wraps = false;               // long texts: they wrap at a reading width rather than widen the window

    bool operator==(const TableColumn&) const = default;
};

struct TableCell {
    std::string text;                 // as shown and copied: "✓ Gram-positive"
    std::optional<FeatureMark> mark;
    std::string_view symbol;          // the mark's symbol; empty without a mark
    std::optional<MarkColours> colours;  // the mark's colours; none without a mark
    std::string value;                // the text after the mark's symbol and its blank
    std::string tip;                  // why it matches or differs; empty where the text says it all
    bool emphasised = false;          // the name of a candidate that matches
    std::size_t rank = 0;             // its row's place when the table is sorted by its column, ascending
};

struct CandidatesTable {
    // In the order they stand: the result, the name and how probable it is;
    // the recorded tests,
    // where the user sees them as they are recorded; the features the mode
    // compares, then the others, in the order of the menu's groups; how
    // common a cause is, and the notes, which run long.
    std::vector<TableColumn> columns;
    std::vector<std::vector<TableCell>> rows;  // [row][column], rows in the explanation's order
    // For a list whose tips belong to a row: the result's tip and the notes.
    std::vector<std::string> rowTips;
};

// The identification the probabilities come from: with `tests` (null: none
// offered, the marked features alone) and the results recorded for them.
Identification identifyWith(const Explanation& explanation, const TLabTests* tests, const RecordedResults& recorded);

// `tests` null: no tests offered, and no recorded column; the probabilities
// then weigh the marked features alone.
CandidatesTable candidatesTable(const Explanation& explanation, const TLabTests* tests,
                                const RecordedResults& recorded);
// The same, with the probabilities of an identification already made with
// `tests` (or none) and `recorded`.
CandidatesTable candidatesTable(const Explanation& explanation, const TLabTests* tests,
                                const RecordedResults& recorded, const Identification& identification);

// Where the column of `kind` (and `test`) stands in `table`, if it has
// one: a sort by it survives a new answer.
std::optional<std::size_t> columnIndex(const CandidatesTable& table, CandidateColumn kind,
                                       std::optional<std::size_t> test = std::nullopt);

// "Stain (marked: Gram-positive)", "Bacterium": the heading on one line, as
// both clipboards copy it.
std::string copiedHeading(const TableColumn& column);

// Selected cells as the table shows them: a row and its selected columns.
struct CopiedRow {
    std::size_t row;
    std::vector<std::size_t> columns;
};
// Cells separated by tabs, rows by `lineBreak`; a heading line first when
// every row of the table is selected.
std::string copiedText(const CandidatesTable& table, const std::vector<CopiedRow>& shown, std::string_view lineBreak);

// --- the further tests (tests.txt), under the table ---

inline constexpr std::string_view FurtherTestsHeading = "&Further tests";
inline constexpr std::array<std::string_view, 4> TestsListHeadings = {"Test", "Recorded", "If positive", "If negative"};
inline constexpr std::string_view RecordPositiveCaption = "&Positive (+)";
inline constexpr std::string_view RecordNegativeCaption = "&Negative (\u2212)";
inline constexpr std::string_view RecordNotDoneCaption = "Not &done (0)";
// Whether Alt with `letter` belongs to the Candidates window itself (its
// further tests and result buttons) rather than to the main window, whose
// Alt letters work there too.
bool candidatesWindowUsesAltLetter(char letter);
inline constexpr std::string_view ResultsClearedNote =
    "The results recorded for the earlier case were cleared: this search has other choices.";
// What screen readers call the parts that have no label of their own in sight.
inline constexpr std::string_view TestsNoticeAccessibleName = "Further tests file";
inline constexpr std::string_view VerdictAccessibleName = "Identification";
inline constexpr std::string_view TestsListAccessibleName = "Further tests";
inline constexpr std::string_view TestsListDescription =
    "The tests that best tell the remaining candidates apart, and what each result leaves. "
    "Plus records positive, minus negative, 0 not done.";

// The lines above the tests list: the answer after the recorded results
// and what each excluded; or that one candidate needs no test; or how many
// candidates there are to tell apart and how to record a result.
std::vector<std::string> furtherTestsAnswerLines(const Explanation& explanation, const TLabTests& tests,
                                                 const RecordedResults& recorded, const FurtherTests& further);

}  // namespace velmoran
