/*
 * Looks up the descriptive text of a feature choice in a constant table, first by group and then
 * by the caption's place in it. The rows run stain, wall, shape, growth and have to keep the order
 * of the Feature values, because choiceDescription() uses the enum value itself as the row number.
 * The returned views refer to string literals, so they stay valid for the whole run and nobody has
 * to free or copy them.
 */
#include "window/choice_texts.h"

#include <array>
#include <cstddef>

namespace velmoran {

namespace {

// By Feature, then by caption; an empty text past a group's last caption.
constexpr std::array<std::array<std::string_view, 6>, 4> Descriptions = {{
    {"Purple (crystal violet) on a Gram stain: the thick wall keeps the dye, as staphylococci, streptococci "
     "and Listeria.",
     "Pink-red (safranin) on a Gram stain: the thin wall lets the violet go, as Escherichia coli, Neisseria "
     "and Pseudomonas.",
     "Red rods on a blue background on Ziehl\u2013Neelsen: the waxy wall holds the carbol fuchsin against acid, "
     "as Mycobacterium tuberculosis. Faint or unseen on a Gram stain. Nocardia is only weakly acid-fast, on the "
     "modified stain, and is recorded Gram-positive."},
    {"A thick peptidoglycan wall, purple on a Gram stain: the Gram-positive bacteria, as staphylococci and "
     "streptococci.",
     "A thin peptidoglycan layer under an outer membrane, pink-red on a Gram stain: the Gram-negative bacteria, "
     "as Escherichia coli.",
     "A waxy wall rich in mycolic acid, red on Ziehl\u2013Neelsen: the acid-fast bacteria, as Mycobacterium "
     "tuberculosis. Nocardia, whose wall holds shorter mycolic acids, is recorded Gram-positive, with the wall "
     "Thick.",
     "No cell wall to stain, as Mycoplasma and Ureaplasma. Chlamydia and the spirochaetes Treponema, Borrelia "
     "and Leptospira are recorded so too: routine Gram stains do not show them (their thin envelope is of the "
     "Gram-negative kind)."},
    {"Rods (bacilli), long or short, and coccobacilli, as Escherichia coli, Pseudomonas and Listeria.",
     "Round cells (cocci), single or in pairs (diplococci), as pneumococci and Neisseria.",
     "Cocci in grape-like clusters, as staphylococci.",
     "Cocci in chains, as streptococci and enterococci.",
     "Curved, spiral or fusiform rods, as Campylobacter and Treponema.",
     "Rods lying side by side in serpentine cords, as Mycobacterium tuberculosis grows in liquid culture. "
     "Sputum and tissue smears show it as slender, beaded rods, and the bundled files record it so: mark Rod "
     "for a smear; Cord finds no bundled bacterium."},
    {"Grows only with oxygen, at the top of a thioglycollate tube, as Pseudomonas and Neisseria. Recorded here "
     "too: organisms that need special media (Legionella on BCYE, Mycobacterium tuberculosis, Bordetella "
     "pertussis) and the microaerophiles Campylobacter and Helicobacter.",
     "Grows only without oxygen, at the bottom of the tube, as Bacteroides and Clostridioides difficile.",
     // Streptococci and enterococci only ferment: in thioglycollate they grow
     // evenly, not best at the top, though the tables record them here.
     "Grows with or without oxygen, all through the tube and best at the top, as Escherichia coli and "
     "staphylococci. Streptococci and enterococci, aerotolerant fermenters that grow evenly through the tube, "
     "are recorded here too.",
     "Not cultured in routine diagnostic practice, even on special media; found by NAAT, serology or "
     "dark-field, as Chlamydia, Mycoplasma and Treponema."},
}};

}  // namespace

std::string_view choiceDescription(Feature group, int index)
{
    // Only `index` is range-checked below, so `group` must be one of the values that have a row
    // here; a new Feature value needs its own row and a larger outer array size.
    const auto& texts = Descriptions[static_cast<std::size_t>(group)];
    // The limit is the row's fixed size of six, not its number of texts. For the stain row, index
    // 2 gives the Ziehl–Neelsen text, 3 to 5 pass this check and return the empty views that pad
    // the row, and -1 or 6 return from here, so a caller sees the same empty result either way.
    if (index < 0 || static_cast<std::size_t>(index) >= texts.size())
        return {};
    return texts[static_cast<std::size_t>(index)];
}

}  // namespace velmoran
