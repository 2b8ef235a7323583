// tests.txt from arbitrary bytes, and the further tests on what it gives.
// The first byte sets how many bacteria the results are read for; the rest
// is the file. Every non-empty line is either a test or a problem that
// names it, narrowing and ranking keep their promises on any results, and
// so does the identification by probability.
#include <algorithm>
#include <cmath>

#include "data/lab_tests.h"
#include "fuzz/fuzz_checks.h"
#include "ident/identify.h"

using namespace velmoran;
using velmoran::fuzz::require;

namespace {

void checkFile(const LabTestsFile& file, const std::vector<SourceLine>& lines, int bacteria)
{
    require(file.tests.size() + file.problems.size() == lines.size(), "each line is a test or a problem");
    for (const TLabTest& test : file.tests) {
        require(!test.Name.empty() && fuzz::isTrimmed(test.Name), "a test's name is trimmed and not empty");
        require(test.Name.size() <= columns::tests::NameWidth, "a name is at most 42 bytes");
        require(test.Results.size() == static_cast<std::size_t>(bacteria), "one result per bacterium");
        for (const char result : test.Results)
            require(ResultCodes.find(result) != std::string_view::npos, "every result is a result code");
    }
    for (const LabTestProblem& problem : file.problems) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const SourceLine& l) { return l.number == problem.line; });
        require(line != lines.end(), "a problem names a line of the file");
        // A line cut short is reported just after its end, where the missing
        // result would go.
        require(problem.column >= 1 && problem.column <= line->raw.size() + 1,
                "a problem's column is on its line or just after it");
        require(!problem.message.empty(), "a problem says what is wrong");
    }
}

// Bacteria 1 to n as the candidates, all matching, every other one common.
Explanation allCandidates(int bacteria)
{
    Explanation explanation;
    explanation.infectionChosen = true;
    for (int k = 1; k <= bacteria; ++k) {
        CandidateExplanation candidate;
        candidate.bacterium = k;
        candidate.name = "B" + std::to_string(k);
        candidate.common = k % 2 == 1;
        // Every third one differs in its stain, as after a misread slide.
        candidate.marks[0] = k % 3 == 0 ? FeatureMark::Differs : FeatureMark::Match;
        candidate.differing = k % 3 == 0 ? 1 : 0;
        candidate.matches = candidate.differing == 0;
        explanation.matches.push_back(explanation.candidates.size());
        explanation.candidates.push_back(candidate);
    }
    return explanation;
}

RecordedResults recordedFrom(const TLabTests& tests, std::string_view choices)
{
    RecordedResults recorded;
    for (std::size_t i = 0; i < choices.size() && !tests.empty(); ++i) {
        const auto choice = static_cast<unsigned char>(choices[i]);
        recordResult(recorded, choice % tests.size(), choice & 0x80 ? std::optional<bool>(choice & 1) : std::nullopt);
    }
    return recorded;
}

// Where each result of a next test would leave the candidates, and where
// the recorded ones leave them: the leader in play, everyone in play at
// InPlay or more, and the texts built for whatever the tests hold.
void checkInPlay(const TLabTests& tests, int bacteria, std::string_view choices)
{
    const Explanation explanation = allCandidates(bacteria);
    const RecordedResults recorded = recordedFrom(tests, choices);
    const Identification identification = identify(explanation, tests, recorded);
    const std::vector<std::size_t> inPlay = identification.inPlay();
    require(identification.candidates.empty() == inPlay.empty(), "someone is in play while anyone is named");
    require(inPlay.empty() || inPlay.front() == identification.best()->candidate, "the best candidate is in play");
    for (const ProposedTest& proposed : identification.next) {
        require(!recordedResultOf(recorded, proposed.test), "a recorded test is not proposed again");
        for (const Outcome* outcome : {&proposed.ifPositive, &proposed.ifNegative}) {
            require(!outcome->inPlay.empty(), "a result leaves someone in play");
            require(!outcome->known || std::find(outcome->inPlay.begin(), outcome->inPlay.end(), outcome->candidate)
                                           != outcome->inPlay.end(),
                    "the leader after a result is in play");
        }
        require(!proposedTestText(explanation, tests, proposed).empty(), "a next test has its text");
    }
    require(answerAfterText(explanation, tests, recorded, identification).empty()
                == (recordedResultsText(tests, recorded).empty() || identification.candidates.empty()),
            "an answer exactly when results are recorded");
}

std::vector<double> probabilitiesByCandidate(const Identification& identification, std::size_t count)
{
    std::vector<double> probabilities(count, -1);
    for (const ScoredCandidate& scored : identification.candidates)
        probabilities.at(scored.candidate) = scored.probability;
    return probabilities;
}

void checkProbabilities(const Identification& identification)
{
    double sum = 0;
    for (std::size_t i = 0; i < identification.candidates.size(); ++i) {
        const double p = identification.candidates[i].probability;
        require(std::isfinite(p) && p >= 0 && p <= 1, "a probability is finite, from 0 to 1");
        require(i == 0 || identification.candidates[i - 1].probability >= p, "highest first");
        sum += p;
    }
    require(identification.candidates.empty() || std::abs(sum - 1) < 1e-9, "the probabilities sum to 1");
    require(std::isfinite(identification.fit) && identification.fit > 0 && identification.fit <= 1 + 1e-12,
            "the fit is a ratio of likelihoods, at most 1");
    for (const ProposedTest& proposed : identification.next) {
        require(std::isfinite(proposed.information) && proposed.information >= 0, "information is finite");
        require(std::isfinite(proposed.ifPositive.probability) && std::isfinite(proposed.ifNegative.probability),
                "what a result would leave is finite");
    }
}

// A result agreeing with candidate a (its likelier result) and contradicting
// b never lowers a's probability relative to b's; the order of recording
// changes nothing.
void checkIdentification(const TLabTests& tests, int bacteria, std::string_view choices)
{
    const Explanation explanation = allCandidates(bacteria);
    RecordedResults recorded = recordedFrom(tests, choices);
    const Identification before = identify(explanation, tests, recorded);
    checkProbabilities(before);
    require(!verdictText(explanation, tests, recorded, before).empty(), "every answer has a verdict");
    for (const ProposedTest& proposed : before.next)
        require(!recordedResultOf(recorded, proposed.test), "a recorded test is not offered again");

    RecordedResults reversed(recorded.rbegin(), recorded.rend());
    require(probabilitiesByCandidate(identify(explanation, tests, reversed), explanation.candidates.size())
                == probabilitiesByCandidate(before, explanation.candidates.size()),
            "the order of recording changes nothing");

    if (tests.empty() || choices.empty())
        return;
    const std::size_t test = static_cast<unsigned char>(choices.back()) % tests.size();
    if (recordedResultOf(recorded, test))
        return;
    const bool positive = (static_cast<unsigned char>(choices.front()) & 2) != 0;
    recordResult(recorded, test, positive);
    const Identification after = identify(explanation, tests, recorded);
    checkProbabilities(after);
    const std::vector<double> was = probabilitiesByCandidate(before, explanation.candidates.size());
    const std::vector<double> is = probabilitiesByCandidate(after, explanation.candidates.size());
    const auto agreement = [&](std::size_t i) {
        const std::optional<double> share = positiveShare(tests[test].resultFor(explanation.candidates[i].bacterium));
        return share ? (positive ? *share : 1 - *share) : 0.5;
    };
    for (std::size_t a = 0; a < was.size(); ++a) {
        for (std::size_t b = 0; b < was.size(); ++b) {
            const bool bKnown = positiveShare(tests[test].resultFor(explanation.candidates[b].bacterium)).has_value();
            if (agreement(a) <= 0.5 || agreement(b) >= 0.5 || !bKnown)
                continue;
            // Compared as products, so that tiny probabilities do not divide by zero.
            require(is[a] * was[b] >= was[a] * is[b] * (1 - 1e-9), "an agreeing result never lowers a candidate "
                                                                   "against one it contradicts");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int bacteria = data[0] % 64;
    const std::size_t choices = std::min<std::size_t>(data[1] % 8, size - 2);
    const std::string_view bytes = fuzz::asBytes(data + 2 + choices, size - 2 - choices);
    fuzz::checkLineHandling(bytes);

    LabTestsFile file;
    file.path = "tests.txt";
    parseLabTests(bytes, bacteria, file);
    checkFile(file, splitLines(bytes), bacteria);
    checkInPlay(file.tests, bacteria, fuzz::asBytes(data + 2, choices));
    checkIdentification(file.tests, bacteria, fuzz::asBytes(data + 2, choices));
    return 0;
}
