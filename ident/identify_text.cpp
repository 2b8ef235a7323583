// The words of the identification, for both windows and the command line.
#include <cmath>
#include <cstdio>

#include "ident/identify.h"

namespace velmoran {

namespace {

constexpr std::string_view Arrow = "\xE2\x86\x92";  // U+2192, rightwards arrow

// Rounded down, so that no text says more than the probability.
std::string truncated(double percent, int decimals)
{
    const double scale = decimals == 0 ? 1 : 10;
    const double value = std::floor(percent * scale + 1e-9) / scale;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string shareText(char code)
{
    switch (code) {
    case PositiveResult: return "positive in 90 % or more of strains";
    case NegativeResult: return "positive in 10 % or fewer of strains";
    case VariableResult: return "variable";
    default: break;
    }
    return "positive in about " + std::string(1, code) + "0 % of strains";
}

}  // namespace

const ProposedTest* verdictTest(const Identification& identification)
{
    if (identification.verdict == Verdict::Probable) {
        for (const ProposedTest& proposed : identification.next) {
            if (proposed.confirming)
                return &proposed;
        }
    }
    return identification.next.empty() ? nullptr : &identification.next.front();
}

std::string outcomeText(const Explanation& explanation, const Outcome& outcome)
{
    return candidateLabel(explanation, outcome.candidate) + " " + percentText(outcome.probability);
}

std::string cellText(char code)
{
    switch (code) {
    case PositiveResult: return "positive";
    case NegativeResult: return "negative";
    case VariableResult: return "variable";
    default: break;
    }
    return isShareResult(code) ? std::string(1, code) + "0 % positive" : "not known";
}

std::string_view verdictWord(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Identified: return "identified";
    case Verdict::Probable: return "probable";
    case Verdict::NotIdentified: return "not identified";
    case Verdict::NoCandidate: return "no candidate";
    }
    return {};
}

std::string percentText(double probability)
{
    const double percent = probability * 100;
    if (percent >= 99.95)
        return "> 99.9 %";
    if (percent < 0.1)
        return "< 0.1 %";
    return truncated(percent, percent >= 99 || percent < 10 ? 1 : 0) + " %";
}

std::string candidateLabel(const Explanation& explanation, std::size_t candidate)
{
    const CandidateExplanation& c = explanation.candidates[candidate];
    return c.common ? c.name : c.name + " (uncommon)";
}

std::string verdictText(const Explanation& explanation, const TLabTests& tests, const Identification& identification)
{
    const ScoredCandidate* best = identification.best();
    if (best == nullptr) {
        return explanation.infectionChosen ? "No candidate: the chosen infection lists no named cause"
                                           : "No candidate: no infection is chosen";
    }
    const std::string named = candidateLabel(explanation, best->candidate);
    const std::string share = percentText(best->probability);
    const ProposedTest* test = verdictTest(identification);
    const std::string testName = test ? testInSentence(tests[test->test].Name) : std::string();
    switch (identification.verdict) {
    case Verdict::Identified: return "Identified (" + share + "): " + named;
    case Verdict::Probable:
        return "Probable (" + share + "): " + named
            + (test ? "; confirm with " + testName : "; no test in tests.txt tells it from the others");
    default: break;
    }
    return "Not identified: " + named + " leads with " + share
        + (test ? "; next: " + testName : "; no further test tells the candidates apart");
}

std::string againstTestText(const TLabTests& tests, const RecordedResults& recorded, std::size_t test,
                            const CandidateExplanation& candidate)
{
    const bool positive = recordedResultOf(recorded, test).value_or(true);
    return testInSentence(tests[test].Name) + " " + resultWord(positive) + ": "
        + shareText(tests[test].resultFor(candidate.bacterium));
}

std::vector<std::string> againstTexts(const Explanation& explanation, const TLabTests& tests,
                                      const RecordedResults& recorded, const ScoredCandidate& scored)
{
    const CandidateExplanation& candidate = explanation.candidates[scored.candidate];
    std::vector<std::string> texts = differences(candidate, explanation.selected);
    for (const std::size_t test : scored.againstTests)
        texts.push_back(againstTestText(tests, recorded, test, candidate));
    return texts;
}

std::vector<std::string> againstLines(const Explanation& explanation, const TLabTests& tests,
                                      const RecordedResults& recorded, const ScoredCandidate& scored)
{
    const std::vector<std::string> against = againstTexts(explanation, tests, recorded, scored);
    if (against.empty())
        return {};
    std::vector<std::string> lines{"Against " + explanation.candidates[scored.candidate].name + ":"};
    for (const std::string& text : against)
        lines.push_back("  " + text);
    return lines;
}

std::string proposedTestText(const Explanation& explanation, const TLabTests& tests, const ProposedTest& proposed)
{
    const std::string arrow = std::string(" ").append(Arrow).append(" ");
    return tests[proposed.test].Name + ": positive" + arrow + outcomeText(explanation, proposed.ifPositive)
        + "; negative" + arrow + outcomeText(explanation, proposed.ifNegative)
        + (proposed.confirming ? " (confirming)" : "");
}

std::string tierText(int tier)
{
    switch (tier) {
    case 1: return "tier 1: read off a plate already grown";
    case 2: return "tier 2: a spot test in minutes";
    case 3: return "tier 3: a disc or an overnight test";
    case 4: return "tier 4: a special medium, days, or a reference laboratory";
    default: break;
    }
    return {};
}

std::vector<std::string> identificationSummaryLines(const Explanation& explanation, const TLabTests& tests,
                                                    const RecordedResults& recorded,
                                                    const Identification& identification)
{
    std::vector<std::string> lines{verdictText(explanation, tests, identification)};
    const ScoredCandidate* best = identification.best();
    if (best == nullptr)
        return lines;
    lines.push_back("Probabilities:");
    for (const ScoredCandidate& scored : identification.candidates)
        lines.push_back("  " + candidateLabel(explanation, scored.candidate) + " " + percentText(scored.probability));
    const std::vector<std::string> against = againstLines(explanation, tests, recorded, *best);
    lines.insert(lines.end(), against.begin(), against.end());
    if (identification.poorFit)
        lines.emplace_back(PoorFitWarning);
    return lines;
}

std::vector<std::string> identificationLines(const Explanation& explanation, const TLabTests& tests,
                                             const RecordedResults& recorded, const Identification& identification)
{
    std::vector<std::string> lines = identificationSummaryLines(explanation, tests, recorded, identification);
    if (!identification.next.empty()) {
        lines.push_back("Next tests:");
        for (const ProposedTest& proposed : identification.next)
            lines.push_back("  " + proposedTestText(explanation, tests, proposed));
    }
    return lines;
}

}  // namespace velmoran
