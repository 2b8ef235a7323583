// The texts of the Candidates table, whichever toolkit draws it: the column
// headings, each cell's text and mark, the tips and the order the table
// sorts in. Built on the explanation (ident/explain.h) of the last search.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "ident/explain.h"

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

}  // namespace velmoran
