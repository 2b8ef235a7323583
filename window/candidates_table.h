// The texts of the Candidates table, whichever toolkit draws it: the column
// headings, each cell's text and mark, the tips and the order the table
// sorts in. Built on the explanation (ident/explain.h) of the last search.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/lab_tests.h"
#include "ident/explain.h"
#include "ident/further_tests.h"

namespace velmoran {

// The features stand next to the name; how common a cause is, with its
// labels, and the notes are longer and come last.
enum class CandidateColumn { Result, Name, Stain, Wall, Shape, Growth, Likelihood, Note };
inline constexpr std::array<CandidateColumn, 8> AllCandidateColumns = {
    CandidateColumn::Result, CandidateColumn::Name,  CandidateColumn::Stain,      CandidateColumn::Wall,
    CandidateColumn::Shape,  CandidateColumn::Growth, CandidateColumn::Likelihood, CandidateColumn::Note};

// Each mark has a symbol of its own, so that no one needs the colours.
inline constexpr std::string_view MatchSymbol = "\u2713";       // check mark
inline constexpr std::string_view DiffersSymbol = "\u2717";     // ballot x
inline constexpr std::string_view NotComparedSymbol = "\u2013"; // en dash

inline constexpr std::string_view NoSearchYet =
    "No search yet: press Search in the main window to see the candidates.";

// The feature a feature column shows; std::nullopt for the other columns.
std::optional<Feature> featureOf(CandidateColumn column);

// "Result", "Bacterium", "Stain", "Cell wall", ... "Frequency", "Note".
std::string columnTitle(CandidateColumn column);
// Under a feature's title: "marked: Gram-positive" or "not compared"; empty
// for the other columns.
std::string columnDetail(const Explanation& explanation, CandidateColumn column);

std::string_view symbolOf(FeatureMark mark);

// The mark of a cell: the Result column's is Match or Differs, a feature
// column's that feature's; the other columns have none.
std::optional<FeatureMark> cellMark(const CandidateExplanation& candidate, CandidateColumn column);

// The cell's text: "✓ Match", "✗ 2 differ"; a feature's symbol and recorded
// value ("not recorded" when empty); the name, the frequency, the notes.
std::string cellText(const CandidateExplanation& candidate, CandidateColumn column);

// What a tip says about the cell: why it matches or differs; empty where
// the text says it all.
std::string cellTip(const Explanation& explanation, const CandidateExplanation& candidate, CandidateColumn column);

// Whether candidate `a` comes before `b` when the table is sorted by
// `column`, ascending. `aRow` and `bRow` are their places in the
// explanation, which break ties: the Result column puts the matching rows
// first, then the fewest differences; Frequency puts the common ones first.
bool sortsBefore(const CandidateExplanation& a, std::size_t aRow, const CandidateExplanation& b, std::size_t bRow,
                 CandidateColumn column);

// --- the further tests (tests.txt), under the table ---

inline constexpr std::string_view FurtherTestsHeading = "&Further tests";
inline constexpr std::array<std::string_view, 4> TestsListHeadings = {"Test", "Recorded", "If positive", "If negative"};
inline constexpr std::string_view RecordPositiveCaption = "&Positive (+)";
inline constexpr std::string_view RecordNegativeCaption = "&Negative (\u2212)";
inline constexpr std::string_view RecordNotDoneCaption = "Not &done (0)";
inline constexpr std::string_view ResultsClearedNote =
    "The results recorded for the earlier case were cleared: this search has other choices.";

// "positive", "negative", "variable" or "not known", for a result code of tests.txt.
std::string resultCodeText(char code);

// How a recorded result meets a candidate's result: it agrees, it excludes
// the candidate, or neither ("v" or "?").
FeatureMark testMark(const RecordedResult& result, char code);

// A recorded test's column: its name, and "recorded: positive".
std::string testColumnDetail(const RecordedResult& result);
// A cell of that column: "✓ positive", "✗ negative", "– variable".
std::string testCellText(const RecordedResult& result, char code);
std::string testCellTip(const RecordedResult& result, char code);

// The lines above the tests list: the answer after the recorded results
// and what each excluded; or that one candidate needs no test; or how many
// candidates there are to tell apart and how to record a result.
std::vector<std::string> furtherTestsAnswerLines(const Explanation& explanation, const TLabTests& tests,
                                                 const RecordedResults& recorded, const FurtherTests& further);

}  // namespace velmoran
