/*
 * Keeps the user guide as one constant table of typed text blocks and turns it into either HTML or
 * plain text. Both public functions walk the table from top to bottom and pass each block's text
 * through the same renderer, which handles the bold marks; they differ in how they wrap and
 * separate the blocks. Lists are not stored as such: a run of neighbouring blocks of one list kind
 * forms a list, so the order of the table decides where lists begin, end and restart their
 * numbers. Nothing is kept between calls; each call builds a new string.
 */
#include "window/guide.h"

#include <array>

#include "ident/reference_guide.h"

namespace velmoran {

namespace {

// The kind fixes the wrapping of a block in both outputs. guideHtml() has a case for each kind and
// adds nothing for one it doesn't know, while guidePlainText() would print such a block as a
// paragraph, so a new kind needs a look at both functions.
enum class Block { Heading, Paragraph, Numbered, Bullet };

// One entry of the table. The table's array type is deduced from its entries, which is why each
// one spells out GuideBlock and why adding or removing an entry needs no count to be changed.
struct GuideBlock {
    Block kind;
    // A view of a string literal, which lives as long as the program, so nothing is copied or
    // owned here. Characters such as > and & are written plainly, since escaping happens on the
    // way to HTML. Non-ASCII characters are spelled as UTF-8 bytes, as in the arrow \xE2\x86\x92;
    // the blank after it also ends the last escape, which would otherwise take in a following hex
    // digit.
    std::string_view text;  // **bold** marks the names of controls and menus
};

// Written for a doctor or student who opens the program for the first time.
constexpr std::array Guide = {
    GuideBlock{Block::Paragraph,
               "Velmoran lists the bacteria that may cause an infection and, among them, those whose features match "
               "what you saw of the microorganism."},
    GuideBlock{Block::Heading, "Steps"},
    GuideBlock{Block::Numbered,
               "Choose the clinical scenario in **Scenario selection** (Alt+S), then the infection in **Actual "
               "scenario** (Alt+A)."},
    GuideBlock{Block::Numbered,
               "Where the causes of that infection depend on the patient, **Patient condition** (Alt+P) lists the "
               "conditions. Leave it blank for no particular condition."},
    GuideBlock{Block::Numbered,
               "Mark what you saw: the stain (Alt+T) or the cell wall (Alt+W), the shape (Alt+E) and, in the modes "
               "with growth, the growth requirements (Alt+G). The arrow keys move between the items of a group."},
    GuideBlock{Block::Numbered,
               "Press **Search** or Enter. **Possible causes** (Alt+C) and **Most likely cause** (Alt+M) show the "
               "answer."},
    GuideBlock{Block::Paragraph,
               "In a list, the arrow keys change the entry; Alt+Down opens it. When you change a choice after a "
               "search, the answer is dimmed until you search again: it belongs to the earlier choices."},
    GuideBlock{Block::Heading, "The four modes"},
    GuideBlock{Block::Paragraph, "**Options > Identification** decides which features the search compares:"},
    GuideBlock{Block::Bullet, "**Stain + shape** (the mode at start): Gram stain or acid-fast, and shape."},
    GuideBlock{Block::Bullet, "**Stain + shape + growth**: also aerobic, anaerobic, facultative or non-culturable."},
    GuideBlock{Block::Bullet, "**Cell wall + shape**: the cell wall in place of the stain."},
    GuideBlock{Block::Bullet, "**Cell wall + shape + growth**: cell wall, shape and growth."},
    GuideBlock{Block::Paragraph, "The window shows only the groups the mode compares; a hidden group keeps its choice."},
    GuideBlock{Block::Heading, "Common, uncommon and the patient condition"},
    GuideBlock{Block::Paragraph,
               "**Possible causes** lists the common causes of the infection on its first line and the uncommon "
               "ones on the second. Some causes are common only in patients with a certain condition, for example "
               "\"Hospital-acquired\" or \"Elderly\": with the blank entry they are listed as uncommon; choose the "
               "patient's condition and the causes that go with it are listed as common. Causes marked as uncommon "
               "stay uncommon."},
    GuideBlock{Block::Heading, "When the most likely cause is \"???\""},
    GuideBlock{Block::Paragraph,
               "No possible cause of this infection has exactly the features you marked. Open the **Candidates** "
               "window next (**View > Candidates**, Ctrl+K): it names the nearest candidates and the features in "
               "which they differ from your marks, and the bacteria that match your marks under other infections. "
               "Then check the marks and the mode, and think of a cause outside the list: a rarer organism, a mixed "
               "infection or a contaminated sample. Send the sample to the laboratory for culture and "
               "identification."},
    GuideBlock{Block::Heading, "Further tests"},
    GuideBlock{Block::Paragraph,
               "**View > Candidates** (Ctrl+K) weighs every candidate of the infection and gives each a "
               "probability: a common cause weighs twice an uncommon one before any result, a marked feature that "
               "differs from a candidate's records counts as a misreading seen in 1 % of slides, and each recorded "
               "test counts by the share of that candidate's strains that tests.txt says are positive. No single "
               "result rules a candidate out: it lowers it, and later results can bring it back. Percentages are "
               "rounded to the nearest step, but never over a verdict's level (94.96 % beside Not identified shows "
               "as 94 %); the ends are 99.9 % and 0.1 %, written with a greater-than or a less-than sign."},
    GuideBlock{Block::Paragraph,
               "Above the tests stands the verdict: **Identified** at 99.9 % or more with a recorded result that "
               "confirms it and nothing firm against it, **Probable** from 95 %, with the test to confirm it "
               "(\"(confirming)\" marks the tests that tell the leader from a look-alike), or **Not identified**, "
               "with the leader and the next test. **Against** lists the marks and results that the best "
               "candidate seldom gives; a warning says when the results fit no candidate well, and a hazard group "
               "3 organism stops open bench work."},
    GuideBlock{Block::Paragraph,
               "The tests list offers the next tests first, best first, each with where a positive and a negative "
               "result would leave the candidates, for example \"Coagulase (tube): positive \xE2\x86\x92 "
               "Staphylococcus aureus 99.0 %; negative \xE2\x86\x92 Staphylococcus epidermidis 98 %; also "
               "Staphylococcus aureus\": the leader then, and the others still in play (0.1 % or more). Under them "
               "stand the tests already recorded and then every other test of tests.txt, for a result already in "
               "hand; type a test's first letters to reach it. Choose a test (Alt+F) and record its result: + or "
               "**Positive**, - or **Negative**, 0 or **Not done**. Each result becomes a column of the candidates "
               "table. The results belong to the case: a search with other choices keeps them with the earlier "
               "case, and searching its choices again brings them back. The case summary holds them."},
    GuideBlock{Block::Paragraph,
               "The tests come from the optional file tests.txt beside the other reference files. The bundled one "
               "follows Murray's and Sherris's Medical Microbiology, Koneman's Diagnostic Microbiology and Cowan "
               "and Steel's Manual for the Identification of Medical Bacteria; \"v\" marks results that vary or "
               "where they disagree. Without the file, the window says where to put it."},
    GuideBlock{Block::Heading, "The reference files"},
    GuideBlock{Block::Paragraph,
               "All that Velmoran knows comes from four text files, bacteria.txt, infections.txt, suppl.txt and the "
               "optional tests.txt, read from the folder the program is started in. The bundled files follow "
               "standard microbiology textbooks and guidelines, with common and uncommon causes as taught for "
               "high-income countries. To use your own, copy the files into a folder, edit them there (the columns are fixed; check "
               "them with velmoran-check) and start Velmoran in that folder. If a file cannot be read, or holds "
               "errors that change answers, a notice at the bottom of the window says what is missing or wrong, "
               "and where; velmoran-check lists every problem."},
    GuideBlock{Block::Paragraph,
               "The bundled files hold 66 bacteria and 71 infections. Chlamydia, Mycoplasma, Ureaplasma, "
               "Treponema, Borrelia and Leptospira are not seen on a routine Gram stain: the program records their "
               "wall as None (a simplification for Chlamydia and the spirochaetes, whose thin envelope is of the "
               "Gram-negative kind), so find them in a cell-wall mode, with the wall None. Nocardia is recorded "
               "Gram-positive, as a routine smear shows it, though it is weakly acid-fast. Some bacteria are recorded with the same stain, shape and growth, such as the "
               "staphylococci, or Escherichia coli, Proteus and the other enteric rods: the search names them "
               "together, and bench tests such as coagulase, oxidase or urease tell them apart."},
    GuideBlock{Block::Heading, "Adding a bacterium"},
    GuideBlock{Block::Numbered,
               "Add a line at the end of bacteria.txt: the name, padded with blanks to 45 characters; the stain "
               "(G+, G-, AF, or two blanks for none) in columns 46-47; three blanks; the shape (Rod, Sphere, "
               "Clump, Chain, Spindle or Cord) padded to 10 characters; the growth (AER, ANA, FAN or NCU) in "
               "columns 61-63. Never insert it between two others: every later bacterium would move."},
    GuideBlock{Block::Numbered,
               "Add one blank and the new bacterium's code to the end of every line of infections.txt: - for "
               "no cause, x for a common cause, or a digit 1 to 9 for that entry of suppl.txt (a condition "
               "such as Uncommon or Hospital-acquired). The code of the k-th bacterium stands in column "
               "42 + 2k: 44 for the first bacterium, 46 for the second, and so on."},
    GuideBlock{Block::Numbered,
               "Add one blank and the new bacterium's result to the end of every line of tests.txt: + or - where "
               "the sources agree, v where strains vary, a digit 1 to 9 for the share of positive strains, or ? "
               "where the laboratory does not use that test for it. The result stands in the column of its code "
               "in infections.txt. Without results the Candidates window cannot tell it from its look-alikes."},
    GuideBlock{Block::Numbered, "Check the files with velmoran-check and start Velmoran in their folder."},
    GuideBlock{Block::Paragraph,
               "For example, to add group C and G streptococci as the 59th bacterium, add the line "
               "\"Streptococcus dysgalactiae\" padded to 45 characters, then \"G+\", three blanks, \"Chain\" "
               "padded to 10 characters and \"FAN\". Then add \" 1\" (uncommon) to the end of the lines "
               "\"Pharyngitis / tonsillitis\" and \"Cellulitis / erysipelas\", and \" -\" to the end of every "
               "other infection line; the new code stands in column 160. Add \" ?\" to the end of every line of "
               "tests.txt, then change that ? to + for beta-haemolysis and to - for the tests a laboratory reads "
               "on streptococci, such as catalase, bacitracin, the Lancefield group A and B antigens, PYR and "
               "CAMP: a negative group A antigen then tells it from Streptococcus pyogenes. The guide to the "
               "reference files, "
               "installed as " VELMORAN_REFERENCE_GUIDE_PLACE " (docs/reference-files.md in Velmoran's source), explains "
               "every column."},
    GuideBlock{Block::Heading, "Keys"},
    GuideBlock{Block::Bullet, "Enter or Alt+R: **Search**."},
    GuideBlock{Block::Bullet,
               "Alt+S, Alt+A, Alt+P: the scenario, infection and patient condition lists. The arrow keys change "
               "the entry; Alt+Down opens the list."},
    GuideBlock{Block::Bullet,
               "Alt+T or Alt+W, Alt+E, Alt+G: the stain or cell wall, shape and growth groups. The arrow keys move "
               "between the items."},
    GuideBlock{Block::Bullet, "Alt+C, Alt+M: **Possible causes** and **Most likely cause**."},
    GuideBlock{Block::Bullet, "Ctrl+K: the **Candidates** window, which explains the answer."},
    GuideBlock{Block::Bullet, "Ctrl+C in the Candidates window: copy the selected cells."},
    GuideBlock{Block::Bullet, "Ctrl+Shift+C: copy the case summary. Ctrl+P: print it."},
    GuideBlock{Block::Bullet, "F1: this guide; Esc closes it."},
    GuideBlock{Block::Bullet, "Ctrl+Q: **Exit**."},
    GuideBlock{Block::Bullet,
               "Alt+F, Alt+O, Alt+V, Alt+H: the **File**, **Options**, **View** and **Help** menus; in a menu, "
               "the underlined letter chooses the command."},
    GuideBlock{Block::Paragraph,
               "**Velmoran supports teaching and clinical decisions. It does not replace a microbiology "
               "laboratory.**"},
};

// There is no way to write this pair literally in a guide text: each occurrence switches bold on
// or off. A single asterisk passes through unchanged.
constexpr std::string_view BoldMark = "**";

// Replaces the three characters that HTML would read as markup in running text. Quotation marks
// stay as they are, which is enough between tags but not inside an attribute value.
std::string escapedHtml(std::string_view text)
{
    std::string out;
    // Going byte by byte does not harm UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above, so none of them equals one of the ASCII characters tested here, and they are copied
    // in order.
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
    return out;
}

// The text with its bold marks turned into <b> and </b>, or dropped.
std::string rendered(std::string_view text, bool html)
{
    // For example, "**Search** or Enter" gives an empty piece and <b>, then "Search" and </b>,
    // then " or Enter", after which no mark is left: "<b>Search</b> or Enter". Without html the
    // same pieces give "Search or Enter".
    std::string out;
    // Starts false for each block, so bold cannot carry over from one block to the next. The marks
    // must therefore come in pairs within a block: after an odd number of them the HTML would keep
    // an open <b>, as nothing after the loop closes it.
    bool bold = false;
    // The position moves on in the body, not here. A text that ends with a mark leaves it equal to
    // the size, which ends the loop with the closing tag already written; an empty text gives an
    // empty string.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t mark = text.find(BoldMark, at);
        const std::string_view piece = text.substr(at, mark == std::string_view::npos ? std::string_view::npos : mark - at);
        // Only the piece between marks is escaped, before the tags are added around it. Escaping
        // the finished string instead would turn the <b> tags themselves into visible text.
        out += html ? escapedHtml(piece) : std::string(piece);
        // The piece just added was the rest of the text. Leaving here also keeps the step below
        // from adding the mark's length to npos, which would wrap round to a small position.
        if (mark == std::string_view::npos)
            break;
        if (html)
            out += bold ? "</b>" : "<b>";
        bold = !bold;
        at = mark + BoldMark.size();
    }
    return out;
}

// Meant for the two list kinds: any kind other than Numbered yields "ul". guideHtml() calls it
// just for blocks that open a list and for the block that opened the current one.
const char* listTag(Block kind)
{
    return kind == Block::Numbered ? "ol" : "ul";
}

bool isListItem(Block kind)
{
    return kind == Block::Numbered || kind == Block::Bullet;
}

}  // namespace

// Adds the list tags around runs of items, since the table itself marks no start or end of a list.
// The title is the h2, above the h3 of the sections.
std::string guideHtml()
{
    // The title goes in without escaping, so GuideTitle must hold no <, > or &.
    std::string html = "<h2>" + std::string(GuideTitle) + "</h2>\n";
    // The first item of the list now open, or null between lists. It points into the constant
    // table, not to a loop copy, so it stays valid in later rounds; only its kind is read.
    const GuideBlock* openList = nullptr;
    for (const GuideBlock& block : Guide) {
        // Runs before the block itself is written, so the closing tag lands ahead of the next
        // heading, paragraph or list of the other kind. A numbered list followed directly by
        // bullets gives </ol> and then <ul>.
        if (openList != nullptr && openList->kind != block.kind) {
            html += "</" + std::string(listTag(openList->kind)) + ">\n";
            openList = nullptr;
        }
        const std::string text = rendered(block.text, true);
        switch (block.kind) {
        case Block::Heading: html += "<h3>" + text + "</h3>\n"; break;
        case Block::Paragraph: html += "<p>" + text + "</p>\n"; break;
        case Block::Numbered:
        case Block::Bullet:
            // A list still open at this point has the block's own kind, as the check above closed
            // any other, so testing for null is enough.
            if (openList == nullptr) {
                html.append("<").append(listTag(block.kind)).append(">\n");
                openList = &block;
            }
            html += "<li>" + text + "</li>\n";
            break;
        }
    }
    // Closes a list that runs to the end of the table, where no further block follows to close it
    // in the loop.
    if (openList != nullptr)
        html += "</" + std::string(listTag(openList->kind)) + ">\n";
    return html;
}

// Leaves out GuideTitle, unlike the HTML: the text begins with the first block. No line break
// follows the last block, because separators are put before blocks and not after them.
std::string guidePlainText()
{
    std::string text;
    int number = 0;
    // The starting value decides nothing: for the first block the text is still empty, so no
    // separator is chosen, and the real kind is stored before the next round.
    Block previous = Block::Paragraph;
    for (const GuideBlock& block : Guide) {
        // Any block that is not numbered sets the count back to 0, so the four items under "Steps"
        // get 1 to 4 and those under "Adding a bacterium" begin at 1 again. This matches the HTML,
        // where such a block closes the <ol>. A paragraph placed between two steps would restart
        // the numbers in both outputs.
        number = block.kind == Block::Numbered ? number + 1 : 0;
        // Items of one list stand on consecutive lines; everything else is a
        // paragraph of its own.
        if (!text.empty())
            text += isListItem(block.kind) && block.kind == previous ? "\n" : "\n\n";
        // The separator is already in place, so the number or dash stands at the start of the
        // line: "Steps", a blank line, "1. Choose ...", and the second step on the very next line.
        if (block.kind == Block::Numbered)
            text += std::to_string(number) + ". ";
        else if (block.kind == Block::Bullet)
            text += "- ";
        // With html false the marks are dropped and nothing is escaped, so "**View > Candidates**"
        // becomes "View > Candidates".
        text += rendered(block.text, false);
        previous = block.kind;
    }
    return text;
}

}  // namespace velmoran
