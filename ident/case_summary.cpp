/*
 * Turns one search into a list of styled lines and, from that list, into plain text. caseSummary
 * runs the search and the explanation again from the query, adds the identification when tests are
 * given, and pushes the sections in reading order. caseSummaryLines and caseSummaryText both go
 * through caseSummary and plainText, so their wording comes from one place. caseLine does no
 * search and words the choices with the same helpers. Nothing is kept between calls.
 */
#include "ident/case_summary.h"

#include "data/lines.h"
#include "ident/identify.h"
#include "ident/lists.h"
#include "ident/search.h"

namespace velmoran {

namespace {

constexpr std::string_view Indent = "  ";

std::string conditionText(const std::optional<std::string>& condition)
{
    // No value and an empty value mean different things: without a value there was no condition to
    // choose from, while an empty or blank entry means that the choice was left open.
    if (!condition)
        return "none offered for this infection";
    if (condition->empty() || *condition == BlankCondition)
        return "none chosen";
    return *condition;
}

std::string modeText(int mode)
{
    const std::string_view caption = modeCaption(mode);
    return caption.empty() ? "none (every candidate passes)" : std::string(caption);
}

// A text's own leading blanks, as the explanation indents its lists, are
// more indent.
SummaryLine body(std::string text, int indent = 0)
{
    // Whole steps of two blanks are counted and an odd one stays in the text: five blanks before
    // "x" with indent 1 give indent 3 and the text " x". The count cannot pass the end of the
    // text, since each step has matched two of its characters.
    std::size_t blanks = 0;
    while (text.compare(blanks, Indent.size(), Indent) == 0)
        blanks += Indent.size();
    text.erase(0, blanks);
    return SummaryLine{SummaryLine::Style::Body, indent + static_cast<int>(blanks / Indent.size()), std::move(text)};
}

SummaryLine heading(std::string text)
{
    return SummaryLine{SummaryLine::Style::Heading, 0, std::move(text)};
}

// The possible causes keep their two lines, whatever line end they carry.
void appendIndentedLines(std::vector<SummaryLine>& lines, std::string_view text)
{
    // "a\r\nb" gives the two lines "a" and "b", because CR LF is skipped as one end; taken singly,
    // it would add an empty line between them. A line end at the very end of the text adds no
    // further line, and an empty text adds none.
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(body(std::string(text.substr(0, end)), 1));
        if (end == std::string_view::npos)
            break;
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
}

void appendReferenceFiles(std::vector<SummaryLine>& lines, const CaseSummaryInputs& inputs)
{
    lines.push_back(heading("Reference files read from " + inputs.folder + ":"));
    for (const ReferenceFileStamp& file : inputs.files) {
        std::string line = file.name + ", ";
        // An empty date decides first, so changedSinceRead has no effect for a file that was not
        // found.
        if (file.modified.empty())
            line += "not found";
        else
            line += "modified " + file.modified + (file.changedSinceRead ? ", after Velmoran read it" : "");
        lines.push_back(body(std::move(line), 1));
    }
}

std::string infectionText(const TInfection* row)
{
    return row ? std::string(trimmed(row->Name)) : "none chosen";
}

}  // namespace

std::string caseLine(const SearchQuery& query)
{
    return infectionText(query.row) + "; condition: " + conditionText(query.condition) + "; " + modeText(query.mode)
        + ": " + markedFeaturesText(query.mode, query.selected);
}

std::vector<SummaryLine> caseSummary(const CaseSummaryInputs& inputs, const TBacterias& bacterias,
                                     const TSuppls& suppls, const TInfections* infections,
                                     const RecordedTests& recorded)
{
    const SearchQuery& query = inputs.query;
    // Search supplies the causes as worded text, Explain the candidates that the identification
    // below weighs. Both get the same query and tables, so the two sections describe the same
    // case.
    const SearchResult result = Search(query.row, query.chosenCondition(), query.selected, query.mode, bacterias, suppls);
    const Explanation explanation = Explain(query, bacterias, suppls, infections);

    std::vector<SummaryLine> lines;
    lines.push_back(SummaryLine{SummaryLine::Style::Title, 0, std::string(CaseSummaryTitle)});
    lines.push_back(body("Date and time: " + inputs.madeAt));
    lines.push_back(body("Scenario: " + inputs.scenario));
    lines.push_back(body("Infection: " + infectionText(query.row)));
    lines.push_back(body("Condition: " + conditionText(query.condition)));
    lines.push_back(body("Mode: " + modeText(query.mode)));
    lines.push_back(body("Marked features: " + markedFeaturesText(query.mode, query.selected)));
    lines.push_back(heading("Possible causes:"));
    appendIndentedLines(lines, result.causes);
    lines.push_back(body("Most likely cause: " + result.cause));
    lines.push_back(heading("Explanation:"));
    for (const std::string& line : explanationLines(explanation))
        lines.push_back(body(line, 1));
    // The default RecordedTests has no tests, which leaves out both sections below. The results
    // refer to tests by index, so they must have been recorded against this same table.
    if (recorded.tests != nullptr && !explanation.candidates.empty()) {
        const Identification identification = identify(explanation, *recorded.tests, recorded.results);
        lines.push_back(heading("Identification:"));
        for (const std::string& line :
             identificationSummaryLines(explanation, *recorded.tests, recorded.results, identification))
            lines.push_back(body(line, 1));
        // The identification above is written even with no result recorded; this section needs at
        // least one.
        if (!recorded.results.empty()) {
            lines.push_back(heading("Further tests:"));
            for (const std::string& line :
                 recordedResultsLines(explanation, *recorded.tests, recorded.results, identification))
                lines.push_back(body(line, 1));
        }
    }
    appendReferenceFiles(lines, inputs);
    lines.push_back(body({}));
    lines.push_back(body(std::string(CaseSummaryDisclaimer)));
    return lines;
}

std::string plainText(const SummaryLine& line)
{
    // Puts back the blanks that body() took off, plus the indent it was given: indent 3 with the
    // text " x" gives seven blanks before "x".
    return std::string(static_cast<std::size_t>(line.indent) * Indent.size(), ' ') + line.text;
}

std::string plainText(const std::vector<SummaryLine>& lines)
{
    std::string text;
    for (const SummaryLine& line : lines)
        text += plainText(line) + "\n";
    return text;
}

std::vector<std::string> caseSummaryLines(const CaseSummaryInputs& inputs, const TBacterias& bacterias,
                                          const TSuppls& suppls, const TInfections* infections,
                                          const RecordedTests& recorded)
{
    std::vector<std::string> lines;
    for (const SummaryLine& line : caseSummary(inputs, bacterias, suppls, infections, recorded))
        lines.push_back(plainText(line));
    return lines;
}

std::string caseSummaryText(const CaseSummaryInputs& inputs, const TBacterias& bacterias, const TSuppls& suppls,
                            const TInfections* infections, const RecordedTests& recorded)
{
    return plainText(caseSummary(inputs, bacterias, suppls, infections, recorded));
}

}  // namespace velmoran
