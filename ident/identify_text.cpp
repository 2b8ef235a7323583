// The words of the identification, for both windows and the command line.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "ident/identify.h"

namespace velmoran {

namespace {

// Rounded down, where rounding to the nearest would cross a level.
std::string truncated(double percent, int decimals)
{
    // One decimal is the finest step here: a value of 0 for decimals keeps whole per cents,
    // anything else keeps tenths.
    const double scale = decimals == 0 ? 1 : 10;
    // The small addend protects a value that binary arithmetic left a hair under its step, so 99.9
    // held as 99.89999... still gives 99.9. A real shortfall is untouched: 94.96 with no decimals
    // becomes 94.
    const double value = std::floor(percent * scale + 1e-9) / scale;
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Words a cell as a share of strains, so that the reader sees how unusual the recorded result is.
// Expects a cell whose share is known.
std::string shareText(char code)
{
    switch (code) {
    case PositiveResult: return "positive in " + std::to_string(FirmCodePercent) + " % or more of strains";
    // The share is the complement of the firm one: 100 - 97 makes a "-" cell read "positive in 3 %
    // or fewer of strains".
    case NegativeResult: return "positive in " + std::to_string(100 - FirmCodePercent) + " % or fewer of strains";
    case VariableResult: return "variable";
    default: break;
    }
    // What is left is taken as a digit standing for tens of per cent, without a check: "7" reads
    // "positive in about 70 % of strains". A "?" must not get this far.
    return "positive in about " + std::string(1, code) + "0 % of strains";
}

}  // namespace

const ProposedTest* verdictTest(const Identification& identification)
{
    // The pointer leads into the identification's own list, so it lasts only as long as that
    // object and its next tests stay unchanged.
    return identification.named ? &identification.next[*identification.named] : nullptr;
}

namespace {

// A cell of the tests list has room for the leader and a few more.
constexpr std::size_t OthersNamed = 3;

// "Alpha 60 %; also Beta, Gamma (uncommon)": the leader and the others in
// play, the likeliest first; "and 2 more" for those past OthersNamed.
std::string leadText(const Explanation& explanation, std::size_t leader, double probability,
                     const std::vector<std::size_t>& inPlay)
{
    std::string text = candidateLabel(explanation, leader) + " " + percentText(probability);
    std::vector<std::size_t> others;
    // The list in play can hold the leader as well, which has already been named with its
    // probability. Dropping it by index keeps the rest in their order, likeliest first.
    std::copy_if(inPlay.begin(), inPlay.end(), std::back_inserter(others),
                 [leader](std::size_t c) { return c != leader; });
    if (others.empty())
        return text;
    // The comparison comes before the subtraction because the sizes are unsigned and would wrap
    // round for a short list. With five others, more is 2, three names stay and the text ends in
    // "and 2 more".
    const std::size_t more = others.size() > OthersNamed ? others.size() - OthersNamed : 0;
    others.resize(others.size() - more);
    text += "; also " + candidateNames(explanation, others);
    if (more > 0)
        text += " and " + std::to_string(more) + " more";
    return text;
}

}  // namespace

std::string outcomeText(const Explanation& explanation, const Outcome& outcome)
{
    // An unknown outcome must be caught before its candidate is read: the index defaults to 0,
    // which would name the first candidate as the leader.
    if (!outcome.known)
        return "no candidate is known to give this result";
    return leadText(explanation, outcome.candidate, outcome.probability, outcome.inPlay);
}

std::string answerAfterText(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded,
                            const Identification& identification)
{
    const std::string results = recordedResultsText(tests, recorded);
    const ScoredCandidate* best = identification.best();
    // Needs both a recorded result and a candidate. The empty results text doubles as the sign
    // that nothing is recorded.
    if (results.empty() || best == nullptr)
        return {};
    // Uses the same wording as a proposed test's outcome, so a forecast and the answer that
    // follows it can be compared directly.
    return "After " + results + ": "
        + leadText(explanation, best->candidate, best->probability, identification.inPlay());
}

std::vector<std::string> recordedResultsLines(const Explanation& explanation, const TLabTests& tests,
                                              const RecordedResults& recorded,
                                              const Identification& identification)
{
    const std::string results = recordedResultsText(tests, recorded);
    if (results.empty())
        return {};
    return {"Recorded results: " + results, answerAfterText(explanation, tests, recorded, identification)};
}

std::string cellText(char code)
{
    switch (code) {
    case PositiveResult: return "positive";
    case NegativeResult: return "negative";
    case VariableResult: return "variable";
    default: break;
    }
    // Unlike shareText, this checks that the code is a digit, so it can be given any cell: "7"
    // becomes "70 % positive" and "?" becomes "not known".
    return isShareResult(code) ? std::string(1, code) + "0 % positive" : "not known";
}

std::string_view verdictWord(Verdict verdict)
{
    // There is no default case, so a compiler that checks switches over enums can point out a
    // verdict added without its word.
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
    // From 99.95 up, one decimal would round to 100.0, and below 0.05 it would round to 0.0. Both
    // ends are worded as bounds, so that no candidate is shown as certain or impossible.
    if (percent >= 99.95)
        return "> 99.9 %";
    if (percent < 0.05)
        return "< 0.1 %";
    // The number of decimals is chosen from the value already rounded to a tenth, so that the two
    // steps agree at the edges: 98.96 becomes 99.0 and is shown as "99.0 %", while 9.96 becomes
    // 10.0 and is shown as "10 %", not "10.0 %".
    const double toTenth = std::round(percent * 10) / 10;
    const int decimals = toTenth >= 99 || toTenth < 10 ? 1 : 0;
    const double scale = decimals == 0 ? 1 : 10;
    const double rounded = std::round(percent * scale) / scale;
    // Rounding up must not carry a probability over a verdict's level: 94.96 %
    // beside "not identified" is shown as 94 %, not 95 %.
    for (const double level : {ProbableLevel * 100, IdentifiedLevel * 100}) {
        // Applies only when the probability is under the level and its rounded form is not: 99.87
        // would round to 99.9, so it is cut to 99.8. A probability exactly at a level is not below
        // it and keeps its rounding.
        if (percent < level && rounded >= level - 1e-9)
            return truncated(percent, decimals) + " %";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return std::string(text) + " %";
}

namespace {

// "1 recorded result is", "3 recorded results are".
std::string recordedResultsAre(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " recorded result is" : " recorded results are");
}

// The one firm result against the best candidate, as the against lines say it.
std::string firmAgainstText(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded,
                            const Identification& identification)
{
    // Meant for the case of exactly one firm result against, where one of the two lists has an
    // entry and the other is empty. With both empty, front() would have nothing to return.
    const VerdictEvidence& evidence = identification.evidence;
    const CandidateExplanation& candidate = explanation.candidates[identification.best()->candidate];
    if (!evidence.firmAgainstFeatures.empty())
        return differences(candidate, explanation.selected).front();
    return againstTestText(tests, recorded, evidence.firmAgainstTests.front(), candidate);
}

// What the verdict asks for next: the reporting test while it waits for
// one, the reference laboratory while a hazard organism is suspected, or
// the test the identification names.
std::string confirmTail(const TLabTests& tests, const Identification& identification, std::string_view none)
{
    // The order of these checks decides the advice. The reporting test comes first and is taken
    // from the evidence, so it is named even when it is not among the next tests. A suspected
    // hazard comes before any proposed test. The text in none is used only when nothing else
    // applies.
    if (identification.reason == VerdictReason::AwaitsReportingTest)
        return "; confirm with " + testInSentence(identification.evidence.reportAfter);
    if (!identification.hazards.empty())
        return "; confirm at the reference laboratory";
    const ProposedTest* test = verdictTest(identification);
    return test ? "; confirm with " + testInSentence(tests[test->test].Name) : std::string(none);
}

std::string nextTail(const TLabTests& tests, const Identification& identification)
{
    // A suspected hazard takes precedence over any proposed test, as in confirmTail, but the
    // wording is to refer rather than to confirm, since no candidate is established yet.
    if (!identification.hazards.empty())
        return "; refer to the reference laboratory";
    const ProposedTest* test = verdictTest(identification);
    return test ? "; next: " + testInSentence(tests[test->test].Name) : "; no further test tells the candidates apart";
}

std::string probableText(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded,
                         const Identification& identification)
{
    const ScoredCandidate& best = *identification.best();
    const std::string named = candidateLabel(explanation, best.candidate);
    const std::string head = "Probable (" + percentText(best.probability) + "): " + named;
    // Each reason that holds the verdict at probable has its own ending; a verdict resting on the
    // probability alone takes the general one at the end.
    switch (identification.reason) {
    case VerdictReason::OneCause:
        // The percentage is left out on purpose: probabilities are normalised over the candidates,
        // so a single one holds the whole share whatever the results say, and "> 99.9 %" would
        // look like evidence.
        return "Probable: the infection names one cause, " + named
            + confirmTail(tests, identification, "; no test in tests.txt confirms it");
    case VerdictReason::OneFirmAgainst:
        // One firm result against the leader calls for checking that result, so the advice takes
        // the place of a confirming test.
        return head + "; against it: " + firmAgainstText(explanation, tests, recorded, identification) + "; "
            + std::string(DiscordanceAdvice);
    case VerdictReason::AwaitsReportingTest:
        // The fallback can be empty because confirmTail returns the reporting test at its first
        // check for this reason.
        return head + confirmTail(tests, identification, {}) + " (a laboratory reports it only after that test)";
    case VerdictReason::NothingConfirms:
        return head + "; no recorded result confirms it yet"
            + confirmTail(tests, identification, "; no test in tests.txt confirms it");
    default: break;
    }
    return head + confirmTail(tests, identification, "; no test in tests.txt tells it from the others");
}

std::string notIdentifiedText(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded,
                              const Identification& identification)
{
    const ScoredCandidate& best = *identification.best();
    const std::string named = candidateLabel(explanation, best.candidate);
    // A poor fit ends in advice to check the culture, with no next test; the other reasons end in
    // nextTail.
    switch (identification.reason) {
    case VerdictReason::FirmAgainst:
    case VerdictReason::PoorFit: {
        // Counts every result against the candidate, features and less firm ones included, so it
        // can exceed the firm count that decided the verdict. It matches the number of lines that
        // againstLines prints.
        const std::size_t against = againstTexts(explanation, tests, recorded, best).size();
        return "Not identified: the results fit " + named + " poorly (" + std::to_string(against)
            + (against == 1 ? " result" : " results") + " against); " + std::string(DiscordanceAdvice);
    }
    case VerdictReason::UnknownResults:
        return "Not identified: " + named + " leads with " + percentText(best.probability) + ", but "
            + recordedResultsAre(identification.evidence.unknownResults) + " not known for it"
            + nextTail(tests, identification);
    default: break;
    }
    return "Not identified: " + named + " leads with " + percentText(best.probability)
        + nextTail(tests, identification);
}

}  // namespace

std::string verdictText(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded,
                        const Identification& identification)
{
    const ScoredCandidate* best = identification.best();
    // This check has to come first: the texts for probable and not identified dereference the best
    // candidate without testing it.
    if (best == nullptr) {
        return explanation.infectionChosen ? "No candidate: the chosen infection lists no named cause"
                                           : "No candidate: no infection is chosen";
    }
    switch (identification.verdict) {
    case Verdict::Identified:
        return "Identified (" + percentText(best->probability) + "): " + candidateLabel(explanation, best->candidate);
    case Verdict::Probable: return probableText(explanation, tests, recorded, identification);
    // With a best candidate present, what remains here is the verdict "not identified".
    default: break;
    }
    return notIdentifiedText(explanation, tests, recorded, identification);
}

std::string hazardText(const Explanation& explanation, const Identification& identification)
{
    if (identification.hazards.empty())
        return {};
    std::vector<std::string> named;
    // The hazards are indices into the explanation's candidates, not positions in this list, hence
    // the comparison with scored.candidate. Walking the scored list supplies each probability and
    // keeps the highest first.
    for (const ScoredCandidate& scored : identification.candidates) {
        if (std::find(identification.hazards.begin(), identification.hazards.end(), scored.candidate)
            != identification.hazards.end())
            named.push_back(explanation.candidates[scored.candidate].name + " " + percentText(scored.probability));
    }
    return std::string(HazardWarning) + " (" + joinedWith(named, ", ") + ")";
}

std::string elsewhereText(const Explanation& explanation, const Identification& identification)
{
    const ScoredCandidate* best = identification.best();
    if (best == nullptr || explanation.elsewhere.empty())
        return {};
    const CandidateExplanation& leader = explanation.candidates[best->candidate];
    // Only stain, wall and shape count here; a difference in another marked feature does not bring
    // up the line by itself.
    const bool smearDiffers = leader.mark(Feature::Stain) == FeatureMark::Differs
        || leader.mark(Feature::Wall) == FeatureMark::Differs || leader.mark(Feature::Shape) == FeatureMark::Differs;
    // While the leader agrees with the smear and fits the results, bacteria from other infections
    // would only distract, so the line is left out.
    if (!smearDiffers && !identification.poorFit)
        return {};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < explanation.elsewhere.size() && i < ElsewhereLines; ++i)
        names.push_back(explanation.elsewhere[i].name);
    // The remainder is added as a last item of the list, so it is joined with a comma like the
    // names.
    if (explanation.elsewhere.size() > ElsewhereLines)
        names.push_back("and " + std::to_string(explanation.elsewhere.size() - ElsewhereLines) + " more");
    return "Elsewhere in the files, matching the marks: " + joinedWith(names, ", ");
}

namespace {

// The hazard, the verdict and the bacteria elsewhere that match the marks.
std::vector<std::string> verdictHeadLines(const Explanation& explanation, const TLabTests& tests,
                                          const RecordedResults& recorded, const Identification& identification)
{
    std::vector<std::string> lines;
    // The order of this list is the order on screen, with the hazard above the verdict. The
    // elements of an initializer list are const, so each is copied into line, and that copy can
    // then be moved.
    for (std::string line : {hazardText(explanation, identification),
                             verdictText(explanation, tests, recorded, identification),
                             elsewhereText(explanation, identification)}) {
        if (!line.empty())
            lines.push_back(std::move(line));
    }
    return lines;
}

// The results against the best candidate and the fit warning.
void addAgainstAndFit(std::vector<std::string>& lines, const Explanation& explanation, const TLabTests& tests,
                      const RecordedResults& recorded, const Identification& identification)
{
    // Dereferences the best candidate, so callers must make sure there is one first.
    const std::vector<std::string> against = againstLines(explanation, tests, recorded, *identification.best());
    lines.insert(lines.end(), against.begin(), against.end());
    if (identification.poorFit)
        lines.emplace_back(PoorFitWarning);
}

}  // namespace

std::vector<std::string> verdictLines(const Explanation& explanation, const TLabTests& tests,
                                      const RecordedResults& recorded, const Identification& identification)
{
    std::vector<std::string> lines = verdictHeadLines(explanation, tests, recorded, identification);
    // Without a candidate there is nothing for results to count against, and the lines end with
    // the verdict.
    if (identification.best() != nullptr)
        addAgainstAndFit(lines, explanation, tests, recorded, identification);
    return lines;
}

std::string againstTestText(const TLabTests& tests, const RecordedResults& recorded, std::size_t test,
                            const CandidateExplanation& candidate)
{
    // A test listed against a candidate is one with a recorded result, so the fallback to positive
    // matters only if a caller passes a test that is not recorded.
    const bool positive = recordedResultOf(recorded, test).value_or(true);
    return testInSentence(tests[test].Name) + " " + resultWord(positive) + ": "
        + shareText(tests[test].resultFor(candidate.bacterium));
}

std::vector<std::string> againstTexts(const Explanation& explanation, const TLabTests& tests,
                                      const RecordedResults& recorded, const ScoredCandidate& scored)
{
    const CandidateExplanation& candidate = explanation.candidates[scored.candidate];
    // The marked features that differ start the list, and the tests follow in the order the
    // scoring stored them.
    std::vector<std::string> texts = differences(candidate, explanation.selected);
    for (const std::size_t test : scored.againstTests)
        texts.push_back(againstTestText(tests, recorded, test, candidate));
    return texts;
}

std::vector<std::string> againstLines(const Explanation& explanation, const TLabTests& tests,
                                      const RecordedResults& recorded, const ScoredCandidate& scored)
{
    const std::vector<std::string> against = againstTexts(explanation, tests, recorded, scored);
    // Returning early keeps the heading from standing alone above an empty list.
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
    // Both outcomes are spelled out, so the reader sees before doing the test whether either
    // result would change the leader.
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
    // The same head lines as verdictLines, but the probabilities go between them and the results
    // against the best candidate.
    std::vector<std::string> lines = verdictHeadLines(explanation, tests, recorded, identification);
    // Leaves before the heading and before addAgainstAndFit, which needs a best candidate.
    if (identification.best() == nullptr)
        return lines;
    lines.push_back("Probabilities:");
    for (const ScoredCandidate& scored : identification.candidates)
        lines.push_back("  " + candidateLabel(explanation, scored.candidate) + " " + percentText(scored.probability));
    addAgainstAndFit(lines, explanation, tests, recorded, identification);
    return lines;
}

std::vector<std::string> identificationLines(const Explanation& explanation, const TLabTests& tests,
                                             const RecordedResults& recorded, const Identification& identification)
{
    // Extends the summary rather than building its own text, so a change to the summary shows in
    // the windows, the command line and the case summary alike.
    std::vector<std::string> lines = identificationSummaryLines(explanation, tests, recorded, identification);
    if (!identification.next.empty()) {
        lines.push_back("Next tests:");
        for (const ProposedTest& proposed : identification.next)
            lines.push_back("  " + proposedTestText(explanation, tests, proposed));
    }
    return lines;
}

}  // namespace velmoran
