/*
 * Marks a worked practice case and puts the marks into lines of text. feedbackOn rebuilds the
 * start from the drawn case, replays the student's tests in order, runs the identification's own
 * path from that same start, and gathers both in a Feedback. feedbackLines then words it, while
 * keyLines writes the answer key without a student. Both paths keep a growing RecordedResults, and
 * what a test is expected to tell is measured before its own result joins it. A test that was not
 * done never enters the recorded results and adds no hours.
 */
#include "practice/feedback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ident/results.h"
#include "ident/test_words.h"

namespace velmoran::practice {

namespace {

OrderedTest ordered(const PracticeCase& drawn, const ReferenceTables& files, std::size_t test, double information)
{
    OrderedTest result;
    result.test = test;
    result.result = drawn.results.at(test);
    result.tier = files.tests.at(test).Tier;
    result.information = information;
    // A test not done is flagged whatever its expected information; orderedTestText leaves the
    // remark out for it, since the result already says so.
    result.toldNothing = result.result == DrawnResult::NotDone || information < ToldNothingBits;
    return result;
}

void record(RecordedResults& recorded, const PracticeCase& drawn, std::size_t test)
{
    if (const std::optional<bool> result = resultOf(drawn, test))
        recordResult(recorded, test, *result);
}

// The first proposed test not yet ordered: one the laboratory said it
// cannot do would otherwise be proposed again and again.
const ProposedTest* firstNotOrdered(const Identification& identification, const std::vector<OrderedTest>& steps)
{
    // The pointer returned leads into identification.next, so it holds only until that
    // identification is replaced. Null means that every proposal has been ordered already, or that
    // there was none.
    for (const ProposedTest& proposed : identification.next) {
        const bool done = std::any_of(steps.begin(), steps.end(),
                                      [&](const OrderedTest& step) { return step.test == proposed.test; });
        if (!done)
            return &proposed;
    }
    return nullptr;
}

std::string bitsText(double bits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f bits", bits);
    return text;
}

std::string numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    std::string shown = text;
    // 18.0 becomes 18 while 3.8 stays; the size test keeps the subtraction from wrapping on a
    // shorter text.
    if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ".0") == 0)
        shown.resize(shown.size() - 2);
    return shown;
}

std::string tierWord(int tier)
{
    return tier == NoTier ? "no tier" : "tier " + std::to_string(tier);
}

std::string testCountText(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " test" : " tests");
}

std::string smearLine(const PracticeCase& drawn, const ReferenceTables& files, Feature feature)
{
    const std::string& recorded = recordedValue(files.bacterias[drawn.bacterium], feature);
    const std::string& shown = selectedValue(drawn.smear, feature);
    const std::string name(featureName(feature));
    // Tested first: drawnFeature never misreads a feature with no record, so an empty record means
    // an empty report.
    if (recorded.empty())
        return "  " + name + ": not seen (nothing recorded)";
    if (shown == recorded)
        return "  " + name + ": " + shown + " (as recorded)";
    return "  " + name + ": " + shown + " (misread; recorded " + recorded + ")";
}

std::vector<Feature> reportedFeatures(const PracticeCase& drawn)
{
    std::vector<Feature> features = {Feature::Stain, Feature::Shape};
    if (drawn.mode == StainShapeGrowth)
        features.push_back(Feature::Growth);
    return features;
}

// Every drawn result, as if recorded: what the atypical ones are said against.
RecordedResults allDrawnResults(const PracticeCase& drawn)
{
    RecordedResults recorded;
    for (std::size_t test = 0; test < drawn.results.size(); ++test)
        record(recorded, drawn, test);
    return recorded;
}

std::string organismLabel(const PracticeCase& drawn)
{
    return drawn.organism + (drawn.common ? "" : " (uncommon)");
}

void appendPath(std::vector<std::string>& lines, const TLabTests& tests, const std::vector<OrderedTest>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i)
        lines.push_back("  " + orderedTestText(tests, i + 1, steps[i]));
}

void appendEnginePath(std::vector<std::string>& lines, const Explanation& start, const ReferenceTables& files,
                      const EnginePath& path)
{
    lines.push_back("Engine's path (" + testCountText(path.steps.size()) + ", " + durationText(path.hours)
                    + "; ended: " + pathEndText(path.end) + "):");
    appendPath(lines, files.tests, path.steps);
    // path.last was identified from these same results, which recordedFrom rebuilds from the
    // steps, so the verdict and the results belong together.
    lines.push_back("  " + verdictText(start, files.tests, recordedFrom(path.steps), path.last));
}

}  // namespace

double hoursOf(int tier)
{
    // A tier outside CheapestTier to DearestTier takes entry 0, a full day, and is never used as
    // an index itself.
    return tier >= CheapestTier && tier <= DearestTier ? HoursByTier[static_cast<std::size_t>(tier)]
                                                       : HoursByTier[0];
}

double hoursOf(const std::vector<OrderedTest>& tests)
{
    double hours = 0;
    for (const OrderedTest& test : tests) {
        // A tier 2 and a tier 3 test, with a tier 4 test that was not done, make 0.25 + 18 = 18.25
        // hours.
        if (test.result != DrawnResult::NotDone)
            hours += hoursOf(test.tier);
    }
    return hours;
}

RecordedResults recordedFrom(const std::vector<OrderedTest>& tests)
{
    RecordedResults recorded;
    for (const OrderedTest& test : tests) {
        // Without this check a test not done would be compared with Positive below and recorded as
        // negative.
        if (test.result != DrawnResult::NotDone)
            recordResult(recorded, test.test, test.result == DrawnResult::Positive);
    }
    return recorded;
}

std::vector<OrderedTest> orderedTests(const PracticeCase& drawn, const ReferenceTables& files,
                                      const Explanation& start, const std::vector<std::size_t>& tests)
{
    std::vector<OrderedTest> result;
    RecordedResults recorded;
    for (const std::size_t test : tests) {
        // The expectation has to be worked out before record adds this test's result; afterwards
        // the test would be judged with its own answer known. Tests are taken as given, repeats
        // included.
        result.push_back(ordered(drawn, files, test, expectedInformationOf(start, files.tests, recorded, test)));
        record(recorded, drawn, test);
    }
    return result;
}

EnginePath enginePath(const PracticeCase& drawn, const ReferenceTables& files, const Explanation& start)
{
    EnginePath path;
    RecordedResults recorded;
    for (;;) {
        // Identifying at the top of each pass means that path.last takes in the result of the last
        // step however the loop ends. It also replaces the list that proposed pointed into, which
        // is why each pass finishes with the proposal before coming back here.
        path.last = identify(start, files.tests, recorded);
        if (path.last.verdict == Verdict::Identified) {
            path.end = PathEnd::Identified;
            break;
        }
        // Asked after the verdict, so a twelfth test that settles the matter ends the path as
        // Identified and not as Cap. Each pass that goes on adds one step, so the loop is bound to
        // end.
        if (path.steps.size() >= EnginePathCap) {
            path.end = PathEnd::Cap;
            break;
        }
        const ProposedTest* proposed = firstNotOrdered(path.last, path.steps);
        // Nothing is left to order; whether the last identification lists hazards decides which of
        // the two reasons is given.
        if (!proposed) {
            path.end = path.last.hazards.empty() ? PathEnd::NoTestProposed : PathEnd::Hazard;
            break;
        }
        path.steps.push_back(ordered(drawn, files, proposed->test, proposed->information));
        record(recorded, drawn, proposed->test);
    }
    path.hours = hoursOf(path.steps);
    return path;
}

Feedback feedbackOn(const PracticeCase& drawn, const ReferenceTables& files, const std::vector<std::size_t>& tests,
                    std::optional<std::size_t> answer)
{
    const Explanation start = startOf(drawn, files);
    Feedback feedback;
    // The answer must be an index into the candidates of startOf for this same case; an empty
    // answer counts as wrong.
    feedback.right = answer && *answer == organismCandidate(drawn, start);
    for (std::size_t test = 0; test < drawn.results.size(); ++test) {
        if (isAtypical(drawn, files.tests, test))
            feedback.atypical.push_back(test);
    }
    feedback.ordered = orderedTests(drawn, files, start, tests);
    feedback.hours = hoursOf(feedback.ordered);
    feedback.engine = enginePath(drawn, files, start);
    feedback.atEnd = identify(start, files.tests, recordedFrom(feedback.ordered));
    if (answer) {
        // Starts at zero so that a chosen candidate missing from the scored ones shows as 0; an
        // empty value is kept for an answer that was not in the list.
        feedback.answerProbability = 0.0;
        for (const ScoredCandidate& scored : feedback.atEnd.candidates) {
            if (scored.candidate == *answer)
                feedback.answerProbability = scored.probability;
        }
    }
    return feedback;
}

// --- texts ---

std::string durationText(double hours)
{
    if (hours <= 0)
        return "no extra time";
    // Three tier 2 tests, 0.75 hours, read 45 min; two tier 3 tests read 36 h; 90 hours are 3.75
    // days and read 3.8 days.
    if (hours < 1)
        return std::to_string(static_cast<int>(std::lround(hours * 60))) + " min";
    if (hours < 48)
        return numberText(hours) + " h";
    return numberText(hours / 24) + " days";
}

std::string orderedTestText(const TLabTests& tests, std::size_t number, const OrderedTest& ordered)
{
    std::string text = std::to_string(number) + ". " + tests.at(ordered.test).Name + " (" + tierWord(ordered.tier)
        + "): " + drawnResultWord(ordered.result) + ", expected " + bitsText(ordered.information);
    if (ordered.toldNothing && ordered.result != DrawnResult::NotDone)
        text += " (told nothing)";
    return text;
}

std::string pathEndText(PathEnd end)
{
    switch (end) {
    case PathEnd::Identified: return "identified";
    case PathEnd::NoTestProposed: return "no further test is proposed";
    case PathEnd::Hazard: return "a hazard group 3 organism is suspected";
    case PathEnd::Cap: break;
    }
    return "the step limit of " + std::to_string(EnginePathCap) + " tests";
}

std::vector<std::string> keyLines(const PracticeCase& drawn, const ReferenceTables& files)
{
    std::vector<std::string> lines = {"Case " + codeText(drawn.code), caseText(drawn),
                                      "Organism: " + organismLabel(drawn), "Smear:"};
    for (const Feature feature : reportedFeatures(drawn))
        lines.push_back(smearLine(drawn, files, feature));
    lines.push_back("Results:");
    for (std::size_t test = 0; test < drawn.results.size(); ++test) {
        // drawn.results holds one entry per test in the order of files.tests, as drawResults fills
        // it, so one index serves both.
        std::string line = "  " + files.tests[test].Name + ": " + drawnResultWord(drawn.results[test]);
        if (isAtypical(drawn, files.tests, test))
            line += " (atypical; tests.txt: " + cellText(files.tests[test].resultFor(drawn.bacterium)) + ")";
        lines.push_back(line);
    }
    const Explanation start = startOf(drawn, files);
    appendEnginePath(lines, start, files, enginePath(drawn, files, start));
    return lines;
}

// The feedback has to come from feedbackOn with the same case, files and answer: its test indices
// and probability are combined here with names looked up afresh, and nothing checks that they
// match.
std::vector<std::string> feedbackLines(const PracticeCase& drawn, const ReferenceTables& files,
                                       const Feedback& feedback, std::optional<std::size_t> answer)
{
    const Explanation start = startOf(drawn, files);
    const std::string given = answer ? start.candidates.at(*answer).name : std::string("not in the list");
    std::vector<std::string> lines;
    if (feedback.right)
        lines.push_back("Right: " + organismLabel(drawn));
    else
        lines.push_back("Wrong: the organism is " + organismLabel(drawn) + "; the answer was " + given);

    // at throws if organismCandidate finds no match and returns the number of candidates.
    const CandidateExplanation& organism = start.candidates.at(organismCandidate(drawn, start));
    // Atypical results are set against everything drawn, so their text does not depend on which
    // tests the student ordered.
    const RecordedResults drawnResults = allDrawnResults(drawn);
    for (const std::size_t test : feedback.atypical)
        lines.push_back("Atypical for it: " + againstTestText(files.tests, drawnResults, test, organism));
    for (const Feature feature : drawn.misread) {
        lines.push_back("Misread on the smear: " + std::string(featureName(feature)) + " reported "
                        + selectedValue(drawn.smear, feature) + ", recorded "
                        + recordedValue(files.bacterias[drawn.bacterium], feature));
    }

    lines.push_back("Your tests (" + testCountText(feedback.ordered.size()) + ", " + durationText(feedback.hours)
                    + "):");
    appendPath(lines, files.tests, feedback.ordered);
    appendEnginePath(lines, start, files, feedback.engine);

    const RecordedResults yours = recordedFrom(feedback.ordered);
    lines.push_back("After your tests: " + verdictText(start, files.tests, yours, feedback.atEnd));
    // Empty exactly when the answer was not in the list, as feedbackOn fills it for any chosen
    // candidate.
    if (feedback.answerProbability)
        lines.push_back("Your answer, " + given + ": " + percentText(*feedback.answerProbability));
    else
        lines.push_back(std::string("Your answer, not in the list: the identification weighs only the listed causes")
                        + (feedback.atEnd.poorFit ? "; the results fit the best of them poorly" : ""));
    return lines;
}

}  // namespace velmoran::practice
