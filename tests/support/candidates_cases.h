// The cases both Candidates windows are checked against, so that neither can
// show or copy a heading, a column order, a cell or a further test the other
// does not: each window's test runs every case on the candidates fixture
// (tests/app/candidates_fixture) and compares what it shows and copies with
// these headings, with the table of window/candidates_table.h and with the
// further tests' view of window/further_tests_view.h.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ident/search.h"

namespace velmoran::testing {

// tests.txt for the fixture's eight bacteria:
//   Staphylococcus aureus, Streptococcus pneumoniae, Escherichia coli,
//   Pseudomonas aeruginosa, Legionella pneumophila, Bacteroides fragilis,
//   Campylobacter jejuni, Treponema pallidum.
inline const std::string FixtureTests =
    "Oxidase                                    - - - + v ? + ?\n"
    "Growth on MacConkey agar                   ? ? + + - ? - ?\n"
    "L-cysteine requirement (BCYE)              - - - - + ? ? ?\n"
    "Lactose fermentation                       ? ? + - ? + ? ?\n"
    "Indole                                     - ? + - ? - - ?\n";

struct SameTableCase {
    const char* label;
    int mode;  // the Options > Identification command, 1 to 4
    const char* scenario;
    const char* infection;
    std::vector<std::pair<Feature, const char*>> choices;  // group, caption
    std::vector<std::pair<const char*, bool>> recorded;    // test, positive; in the order recorded
    std::vector<std::string> headings;                      // as copied, left to right
};

// One search of each kind of answer: the rows as "result: name", top to
// bottom, the lines above the table, the main window's most likely cause
// and, where the status bar says more than the answer, its text. The
// window texts stand here once; each window's suite checks that it shows
// them.
struct AnswerCase {
    const char* label;
    const char* scenario;
    const char* infection;
    std::vector<std::pair<Feature, const char*>> choices;  // group, caption
    std::vector<std::string> rows;
    std::vector<std::string> summaryLines;
    std::string mostLikely;
    std::string status;
};

inline void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.label; }

inline const std::string MatchRow = "\u2713 Match: ";
inline std::string differsRow(int count)
{
    return "\u2717 " + std::to_string(count) + (count == 1 ? " differs: " : " differ: ");
}

inline const std::vector<AnswerCase> EachKindOfAnswer = {
    {"full_match", "Respiratory infections", "Pneumonia", {{Feature::Shape, "Sphere"}},
     {MatchRow + "Streptococcus pneumoniae", differsRow(1) + "Staphylococcus aureus",
      differsRow(2) + "Legionella pneumophila", differsRow(2) + "Escherichia coli",
      differsRow(2) + "Pseudomonas aeruginosa"},
     {"Pneumonia; condition: none chosen; Stain + shape: stain Gram-positive, shape Sphere",
      "1 of 5 candidates matches every compared feature: Streptococcus pneumoniae."},
     "Streptococcus pneumoniae", ""},
    {"several_matches", "Respiratory infections", "Pneumonia", {{Feature::Stain, "Gram-negative"}},
     {MatchRow + "Legionella pneumophila", MatchRow + "Escherichia coli", MatchRow + "Pseudomonas aeruginosa",
      differsRow(2) + "Streptococcus pneumoniae", differsRow(2) + "Staphylococcus aureus"},
     {"Pneumonia; condition: none chosen; Stain + shape: stain Gram-negative, shape Rod",
      "3 of 5 candidates match every compared feature: Legionella pneumophila, Escherichia coli, "
      "Pseudomonas aeruginosa.",
      "To tell them apart, look at growth: Aerobical: Legionella pneumophila, Pseudomonas "
      "aeruginosa; Facultative anaerobe: Escherichia coli."},
     "Legionella pneumophila, Escherichia coli, Pseudomonas aeruginosa", ""},
    {"none", "Gastrointestinal infections", "Acute diarrhoea", {},
     {differsRow(1) + "Escherichia coli", differsRow(1) + "Staphylococcus aureus",
      differsRow(1) + "Bacteroides fragilis", differsRow(2) + "Campylobacter jejuni"},
     {"Acute diarrhoea; condition: none offered for this infection; Stain + shape: stain Gram-positive, shape Rod",
      "No candidate matches every compared feature, hence \"???\".", "Nearest, with 1 differing feature:",
      "  Escherichia coli: stain: recorded Gram-negative, marked Gram-positive",
      "  Staphylococcus aureus: shape: recorded Clump, marked Rod",
      "  Bacteroides fragilis: stain: recorded Gram-negative, marked Gram-positive"},
     "???", ""},
    {"none_with_matches_elsewhere", "Urogenital infections", "Genital ulcer", {{Feature::Stain, "Gram-negative"}},
     {differsRow(2) + "Treponema pallidum"},
     {"Genital ulcer; condition: none offered for this infection; Stain + shape: stain Gram-negative, shape Rod",
      "Elsewhere: Escherichia coli matches; it is listed under Pneumonia and Acute diarrhoea.",
      "Elsewhere: Pseudomonas aeruginosa matches; it is listed under Pneumonia.",
      "Elsewhere: Legionella pneumophila matches; it is listed under Pneumonia.",
      "Elsewhere: Bacteroides fragilis matches; it is listed as uncommon under Acute diarrhoea.",
      "No candidate matches every compared feature, hence \"???\".", "Nearest, with 2 differing features:",
      "  Treponema pallidum: stain: not recorded, marked Gram-negative; shape: recorded Spindle, marked Rod",
      "Note on Treponema pallidum: No Gram stain is recorded, so no stain choice matches it: Options > "
      "Identification > Cell wall + shape compares its cell wall (None) instead."},
     "???", "Matches elsewhere: Escherichia coli, under Pneumonia and Acute diarrhoea; and 3 more; Ctrl+K for more"},
};

inline const std::vector<SameTableCase> SameTableCases = {
    {"stain_shape_full_match", StainShape, "Respiratory infections", "Pneumonia", {{Feature::Shape, "Sphere"}}, {},
     {"Result", "Bacterium", "Probability",
      "Stain (marked: Gram-positive)", "Shape (marked: Sphere)", "Cell wall (not compared)",
      "Growth (not compared)", "Frequency", "Note"}},
    {"stain_shape_growth_two_results", StainShapeGrowth, "Respiratory infections", "Pneumonia",
     {{Feature::Stain, "Gram-negative"}, {Feature::Growth, "Aerobical"}}, {{"Oxidase", true}, {"Growth on MacConkey agar", false}},
     {"Result", "Bacterium", "Probability",
      "Oxidase (recorded: positive)", "Growth on MacConkey agar (recorded: negative)",
      "Stain (marked: Gram-negative)", "Shape (marked: Rod)", "Growth (marked: Aerobical)",
      "Cell wall (not compared)", "Frequency", "Note"}},
    {"wall_shape_with_a_note", WallShape, "Urogenital infections", "Genital ulcer",
     {{Feature::Wall, "None"}, {Feature::Shape, "Spindle"}}, {},
     {"Result", "Bacterium", "Probability",
      "Cell wall (marked: None)", "Shape (marked: Spindle)", "Stain (not compared)",
      "Growth (not compared)", "Frequency", "Note"}},
    {"wall_shape_growth_none_matches", WallShapeGrowth, "Gastrointestinal infections", "Acute diarrhoea", {},
     {{"Indole", false}},
     {"Result", "Bacterium", "Probability",
      "Indole (recorded: negative)", "Cell wall (marked: Thick)", "Shape (marked: Rod)",
      "Growth (marked: Facultative anaerobe)", "Stain (not compared)", "Frequency", "Note"}},
};

}  // namespace velmoran::testing
