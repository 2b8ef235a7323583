#include "ident/case_summary.h"

#include "data/lines.h"
#include "ident/lists.h"
#include "ident/search.h"

namespace velmoran {

namespace {

constexpr std::string_view Indent = "  ";

std::string conditionText(const std::optional<std::string>& condition)
{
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

// The possible causes keep their two lines, whatever line end they carry.
void appendIndentedLines(std::vector<std::string>& lines, std::string_view text)
{
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(std::string(Indent) + std::string(text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        const std::size_t next = text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1;
        text.remove_prefix(next);
    }
}

void appendReferenceFiles(std::vector<std::string>& lines, const CaseSummaryInputs& inputs)
{
    lines.push_back("Reference files read from " + inputs.folder + ":");
    for (const ReferenceFileStamp& file : inputs.files) {
        std::string line = std::string(Indent) + file.name + ", ";
        if (file.modified.empty())
            line += "not found";
        else
            line += "modified " + file.modified + (file.changedSinceRead ? ", after Velmoran read it" : "");
        lines.push_back(line);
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

std::vector<std::string> caseSummaryLines(const CaseSummaryInputs& inputs, const TBacterias& bacterias,
                                          const TSuppls& suppls, const TInfections* infections,
                                          const RecordedTests& recorded)
{
    const SearchQuery& query = inputs.query;
    const SearchResult result = Search(query.row, query.chosenCondition(), query.selected, query.mode, bacterias, suppls);
    const Explanation explanation = Explain(query, bacterias, suppls, infections);

    std::vector<std::string> lines;
    lines.emplace_back(CaseSummaryTitle);
    lines.push_back("Date and time: " + inputs.madeAt);
    lines.push_back("Scenario: " + inputs.scenario);
    lines.push_back("Infection: " + infectionText(query.row));
    lines.push_back("Condition: " + conditionText(query.condition));
    lines.push_back("Mode: " + modeText(query.mode));
    lines.push_back("Marked features: " + markedFeaturesText(query.mode, query.selected));
    lines.emplace_back("Possible causes:");
    appendIndentedLines(lines, result.causes);
    lines.push_back("Most likely cause: " + result.cause);
    lines.emplace_back("Explanation:");
    for (const std::string& line : explanationLines(explanation))
        lines.push_back(std::string(Indent) + line);
    if (recorded.tests != nullptr && !recorded.results.empty()) {
        lines.emplace_back("Further tests:");
        for (const std::string& line : furtherTestsLines(explanation, *recorded.tests, recorded.results))
            lines.push_back(std::string(Indent) + line);
    }
    appendReferenceFiles(lines, inputs);
    lines.emplace_back();
    lines.emplace_back(CaseSummaryDisclaimer);
    return lines;
}

std::string caseSummaryText(const CaseSummaryInputs& inputs, const TBacterias& bacterias, const TSuppls& suppls,
                            const TInfections* infections, const RecordedTests& recorded)
{
    std::string text;
    for (const std::string& line : caseSummaryLines(inputs, bacterias, suppls, infections, recorded))
        text += line + "\n";
    return text;
}

}  // namespace velmoran
