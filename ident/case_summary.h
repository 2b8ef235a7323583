// The case summary: one search written out as plain text, for the patient
// record or a student's notes: what was chosen and marked, what the window
// answered and why, the further tests recorded and where they leave the candidates, and
// which reference files the answer came from.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lab_tests.h"
#include "data/tables.h"
#include "ident/explain.h"
#include "ident/results.h"

namespace velmoran {

inline constexpr std::string_view CaseSummaryTitle = "Velmoran case summary";
inline constexpr std::string_view CaseSummaryDisclaimer =
    "Supports teaching and clinical decisions; does not replace a microbiology laboratory.";

// A reference file and when it was last modified, as the window formats
// dates; an empty date means the file was not found.
struct ReferenceFileStamp {
    std::string name;
    std::string modified;
    bool changedSinceRead = false;  // the answer came from an older version of it
};

// What the window supplies: the summary itself only reads the tables.
struct CaseSummaryInputs {
    std::string madeAt;     // date and time of the summary
    std::string scenario;   // the scenario list's text at the search
    SearchQuery query;      // what the search read
    std::string folder;     // where the reference files were read from
    std::vector<ReferenceFileStamp> files;
};

// The further tests recorded for the case, and the tests they refer to.
struct RecordedTests {
    const TLabTests* tests = nullptr;
    RecordedResults results;
};

// A line of the summary as the printers set it: the title larger, the
// section headings bold, the lines under them indented.
struct SummaryLine {
    enum class Style { Title, Heading, Body };
    Style style = Style::Body;
    int indent = 0;    // in steps of two blanks in the text
    std::string text;  // without its indent
    bool operator==(const SummaryLine&) const = default;
};

// How both printers set the summary on paper.
inline constexpr int SummaryTitleSize = 150;  // tenths of a point
inline constexpr int SummaryBodySize = 105;   // tenths of a point, headings too
inline constexpr int SummaryTitleGap = 8;     // points after the title
inline constexpr int SummaryLineGap = 2;      // points after any other line

// The scale of the summary's type and gaps (1, or down to 0.85 in steps of
// 0.05) at which it takes a page fewer than at full size, so that a last
// page would not hold a few lines alone; 1 where no such step does.
// `pagesAt` lays the summary out at a scale and counts its pages. Inline:
// the printing module that loads on demand uses it without the library.
inline double summaryScale(const std::function<int(double scale)>& pagesAt)
{
    const int full = pagesAt(1.0);
    if (full <= 1)
        return 1.0;
    for (const double scale : {0.95, 0.9, 0.85}) {
        if (pagesAt(scale) < full)
            return scale;
    }
    return 1.0;
}

// The case in one line, for the head of the candidates table: "Cystitis;
// condition: none chosen; Stain + shape: stain Gram-negative, shape Rod".
std::string caseLine(const SearchQuery& query);

// The summary line by line. With the infections table, an answer without
// a match names the bacteria that match elsewhere. With tests.txt, it says
// how sure the identification is: the verdict, each candidate's
// probability and the results against the best one; with
// no further test recorded, it leaves the further tests out.
std::vector<SummaryLine> caseSummary(const CaseSummaryInputs& inputs, const TBacterias& bacterias,
                                     const TSuppls& suppls, const TInfections* infections = nullptr,
                                     const RecordedTests& recorded = {});

// A line as plain text: its indent as blanks, then its text.
std::string plainText(const SummaryLine& line);
// The lines as plain text, each ended by LF.
std::string plainText(const std::vector<SummaryLine>& lines);

// The summary as lines of plain text, without line ends.
std::vector<std::string> caseSummaryLines(const CaseSummaryInputs& inputs, const TBacterias& bacterias,
                                          const TSuppls& suppls, const TInfections* infections = nullptr,
                                          const RecordedTests& recorded = {});

// The plain text, each line ended by LF.
std::string caseSummaryText(const CaseSummaryInputs& inputs, const TBacterias& bacterias, const TSuppls& suppls,
                            const TInfections* infections = nullptr, const RecordedTests& recorded = {});

}  // namespace velmoran
