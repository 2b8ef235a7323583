// The short guide that F1 and Help > Using Velmoran show.
#pragma once

#include <string_view>

namespace velmoran::win32 {

// Holds the title and the body of a short user guide as compile-time text; being inline, they can
// be included in several source files and stay one object each.
inline constexpr std::string_view HelpTitle = "Using Velmoran";

// The literals join into one string, so a sentence carried over to the next literal needs its
// space before the closing quote. A literal with just \n adds the empty line between blocks. The
// breaks are bare line feeds, and a Windows edit control by default wants a carriage return before
// each.
inline constexpr std::string_view HelpText =
    "1. Choose a scenario (Alt+C) and the infection (Alt+A). Where the infection's causes depend on the "
    "patient, choose a patient condition (Alt+P); its blank entry means no particular condition.\n"
    "2. Mark what the microscope and the culture showed. Options > Identification sets what is compared: "
    "stain + shape, stain + shape + growth, cell wall + shape, or cell wall + shape + growth.\n"
    "3. Press Search (or Enter).\n"
    "\n"
    "Possible causes lists the common causes of the infection and, on a second line, the uncommon ones: "
    "causes that depend on a condition count as common only when that condition is chosen. Most likely "
    "cause lists the possible causes whose recorded features equal the marked ones; \"???\" means none "
    "does: check the marks, try another mode, or think of a cause outside the list.\n"
    "\n"
    "After a change the answer is dimmed until the next Search.\n"
    "\n"
    "The reference files bacteria.txt, infections.txt and suppl.txt are read from the folder Velmoran is "
    "started in; the bundled ones lie beside velmoran.exe. To use your own, start Velmoran in their folder, "
    "and check them with velmoran-check.exe first.\n"
    "\n"
    "Velmoran supports teaching and clinical decisions; it does not replace a microbiology laboratory.";

}  // namespace velmoran::win32
