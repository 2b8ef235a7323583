// The cases both Candidates windows are checked against, so that neither can
// show or copy a heading, a column order, a cell or a further test the other
// does not: each window's test runs every case on the candidates fixture
// (tests/app/candidates_fixture) and compares what it shows and copies with
// these headings, with the table of window/candidates_table.h and with the
// further tests' view of window/further_tests_view.h.
#pragma once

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
