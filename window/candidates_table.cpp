#include "window/candidates_table.h"

#include <tuple>

namespace velmoran {

namespace {

std::string valueText(const std::string& value)
{
    return value.empty() ? std::string("not recorded") : value;
}

std::string capitalised(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out.front() >= 'a' && out.front() <= 'z')
        out.front() = static_cast<char>(out.front() - 'a' + 'A');
    return out;
}

std::string joined(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string out;
    for (const std::string& part : parts) {
        if (!out.empty())
            out += separator;
        out += part;
    }
    return out;
}

// Matching rows first, then the fewest differences.
int resultRank(const CandidateExplanation& candidate)
{
    return candidate.matches ? 0 : 1 + candidate.differing;
}

}  // namespace

std::optional<Feature> featureOf(CandidateColumn column)
{
    switch (column) {
    case CandidateColumn::Stain: return Feature::Stain;
    case CandidateColumn::Wall: return Feature::Wall;
    case CandidateColumn::Shape: return Feature::Shape;
    case CandidateColumn::Growth: return Feature::Growth;
    default: return std::nullopt;
    }
}

std::string columnTitle(CandidateColumn column)
{
    switch (column) {
    case CandidateColumn::Result: return "Result";
    case CandidateColumn::Name: return "Bacterium";
    case CandidateColumn::Likelihood: return "Frequency";
    case CandidateColumn::Note: return "Note";
    default: break;
    }
    return capitalised(featureName(*featureOf(column)));
}

std::string columnDetail(const Explanation& explanation, CandidateColumn column)
{
    const std::optional<Feature> feature = featureOf(column);
    if (!feature)
        return {};
    if (!isCompared(*feature, explanation.mode))
        return "not compared";
    return "marked: " + selectedValue(explanation.selected, *feature);
}

std::string_view symbolOf(FeatureMark mark)
{
    switch (mark) {
    case FeatureMark::Match: return MatchSymbol;
    case FeatureMark::Differs: return DiffersSymbol;
    case FeatureMark::NotCompared: break;
    }
    return NotComparedSymbol;
}

std::optional<FeatureMark> cellMark(const CandidateExplanation& candidate, CandidateColumn column)
{
    if (column == CandidateColumn::Result)
        return candidate.matches ? FeatureMark::Match : FeatureMark::Differs;
    if (const std::optional<Feature> feature = featureOf(column))
        return candidate.mark(*feature);
    return std::nullopt;
}

std::string cellText(const CandidateExplanation& candidate, CandidateColumn column)
{
    switch (column) {
    case CandidateColumn::Result:
        if (candidate.matches)
            return std::string(MatchSymbol) + " Match";
        return std::string(DiffersSymbol) + " " + std::to_string(candidate.differing)
            + (candidate.differing == 1 ? " differs" : " differ");
    case CandidateColumn::Name: return candidate.name;
    case CandidateColumn::Likelihood: return likelihoodText(candidate);
    case CandidateColumn::Note: return joined(candidate.notes, " ");
    default: break;
    }
    const Feature feature = *featureOf(column);
    return std::string(symbolOf(candidate.mark(feature))) + " " + valueText(candidate.value(feature));
}

std::string cellTip(const Explanation& explanation, const CandidateExplanation& candidate, CandidateColumn column)
{
    if (column == CandidateColumn::Result)
        return candidate.matches ? std::string("Matches every compared feature")
                                 : joined(differences(candidate, explanation.selected), "\n");
    const std::optional<Feature> feature = featureOf(column);
    if (!feature)
        return column == CandidateColumn::Note ? cellText(candidate, column) : std::string();
    const std::string& marked = selectedValue(explanation.selected, *feature);
    switch (candidate.mark(*feature)) {
    case FeatureMark::Match: return "Matches the marked " + marked;
    case FeatureMark::Differs: return "Differs: recorded " + valueText(candidate.value(*feature)) + ", marked " + marked;
    case FeatureMark::NotCompared: break;
    }
    return "Not compared in this mode";
}

bool sortsBefore(const CandidateExplanation& a, std::size_t aRow, const CandidateExplanation& b, std::size_t bRow,
                 CandidateColumn column)
{
    switch (column) {
    case CandidateColumn::Result: return std::tuple(resultRank(a), aRow) < std::tuple(resultRank(b), bRow);
    case CandidateColumn::Likelihood: return std::tuple(!a.common, aRow) < std::tuple(!b.common, bRow);
    case CandidateColumn::Name:
    case CandidateColumn::Note: return std::tuple(cellText(a, column), aRow) < std::tuple(cellText(b, column), bRow);
    default: break;
    }
    // A feature sorts by its recorded value, whatever its mark.
    const Feature feature = *featureOf(column);
    return std::tuple(valueText(a.value(feature)), aRow) < std::tuple(valueText(b.value(feature)), bRow);
}

std::string resultCodeText(char code)
{
    switch (code) {
    case PositiveResult: return "positive";
    case NegativeResult: return "negative";
    case VariableResult: return "variable";
    default: return "not known";
    }
}

FeatureMark testMark(const RecordedResult& result, char code)
{
    if (excludes(result.positive, code))
        return FeatureMark::Differs;
    return code == PositiveResult || code == NegativeResult ? FeatureMark::Match : FeatureMark::NotCompared;
}

std::string testColumnDetail(const RecordedResult& result)
{
    return "recorded: " + resultWord(result.positive);
}

std::string testCellText(const RecordedResult& result, char code)
{
    return std::string(symbolOf(testMark(result, code))) + " " + resultCodeText(code);
}

std::string testCellTip(const RecordedResult& result, char code)
{
    const std::string recorded = resultWord(result.positive);
    switch (testMark(result, code)) {
    case FeatureMark::Match: return "Agrees with the recorded " + recorded;
    case FeatureMark::Differs: return "Excluded: recorded " + recorded + ", while it is " + resultCodeText(code);
    case FeatureMark::NotCompared: break;
    }
    return "Its result is " + resultCodeText(code) + ", so no result excludes it";
}

std::vector<std::string> furtherTestsAnswerLines(const Explanation& explanation, const TLabTests& tests,
                                                 const RecordedResults& recorded, const FurtherTests& further)
{
    std::vector<std::string> lines;
    if (const std::string after = answerAfterText(explanation, tests, recorded, further); !after.empty()) {
        lines.push_back(after);
        for (const Exclusion& exclusion : further.exclusions)
            lines.push_back(exclusionText(explanation, tests, exclusion));
    } else if (further.start.size() == 1) {
        lines.emplace_back("One candidate: no test is needed to tell candidates apart.");
    } else if (!further.ranked.empty()) {
        lines.push_back(std::to_string(further.start.size())
                        + " candidates to tell apart: choose a test and record its result, + positive, \u2212 "
                          "negative, 0 not done.");
    }
    return lines;
}

}  // namespace velmoran
