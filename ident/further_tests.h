// Further tests: when stain, shape and growth leave several candidates (or,
// after "???", several nearest ones), the laboratory tests of tests.txt
// tell them apart. Results the user recorded narrow the candidates; the
// tests not yet done are ranked by how well they split those that remain,
// each with what its two results would leave.
//
// A candidate coded "v" (variable) or "?" (not known) for a test is never
// excluded by it: a result can only rule out what the sources agree on. A
// test is offered only when it splits on what is known: a "?" alone never
// makes it look discriminating.
// Candidates keep the order of the possible causes, common causes first,
// so what a result leaves always names the common causes of the syndrome
// before the uncommon ones.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "data/lab_tests.h"
#include "data/tables.h"
#include "ident/explain.h"

namespace velmoran {

struct RecordedResult {
    std::size_t test = 0;  // index into the tests
    bool positive = true;
    bool operator==(const RecordedResult&) const = default;
};
// In the order the user recorded them; at most one per test.
using RecordedResults = std::vector<RecordedResult>;

// Records a result for `test`, in place of an earlier one; std::nullopt
// ("not done") removes it.
void recordResult(RecordedResults& recorded, std::size_t test, std::optional<bool> positive);
std::optional<bool> recordedResultOf(const RecordedResults& recorded, std::size_t test);

// Whether a recorded result rules out a bacterium with `code`: only a
// positive result against "-" and a negative one against "+".
bool excludes(bool positive, char code);

// The candidates one recorded result ruled out: those it was the first
// recorded result to exclude.
struct Exclusion {
    RecordedResult result;
    std::vector<std::size_t> candidates;  // indices into the explanation's candidates
};

struct RankedTest {
    std::size_t test = 0;
    // How many candidates are expected to remain after the test, each
    // remaining one taken as equally likely and a "v" or "?" as either result.
    double expectedLeft = 0;
    std::vector<std::size_t> ifPositive;  // what each result leaves
    std::vector<std::size_t> ifNegative;
};

struct FurtherTests {
    // The candidates the tests start from: the full matches when there are
    // several (or the one), else the nearest.
    std::vector<std::size_t> start;
    std::vector<std::size_t> remaining;  // after the recorded results
    std::vector<Exclusion> exclusions;   // in the order the results were recorded
    // The tests not yet recorded that split the remaining candidates, best
    // first; equal ones in the file's order.
    std::vector<RankedTest> ranked;
};

// Indices are into `explanation.candidates`. Recorded results for tests
// outside `tests` are ignored.
FurtherTests furtherTests(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded);

// --- texts ---

// "positive" or "negative".
std::string resultWord(bool positive);
// A test's name inside a sentence: "Catalase" becomes "catalase", while
// "CAMP", "H2S production", "X factor requirement" and names after a person
// ("Voges–Proskauer", "Lancefield group A antigen") stay as written.
std::string testInSentence(std::string_view name);
// "catalase negative, bacitracin positive"
std::string recordedResultsText(const TLabTests& tests, const RecordedResults& recorded);
// "Klebsiella pneumoniae (uncommon), Haemophilus influenzae", or "none".
std::string candidateNames(const Explanation& explanation, const std::vector<std::size_t>& candidates);
// "Coagulase: positive → Staphylococcus aureus; negative → Staphylococcus epidermidis"
std::string rankedTestText(const Explanation& explanation, const TLabTests& tests, const RankedTest& ranked);
// "Catalase positive excluded 2: Streptococcus pyogenes, Enterococcus faecalis"
std::string exclusionText(const Explanation& explanation, const TLabTests& tests, const Exclusion& exclusion);
// "After catalase negative, bacitracin positive: Streptococcus pyogenes";
// empty while no result is recorded.
std::string answerAfterText(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded,
                            const FurtherTests& further);

// For the case summary: the recorded results, what each excluded and the
// answer after them, without line ends; none while no result is recorded.
std::vector<std::string> furtherTestsLines(const Explanation& explanation, const TLabTests& tests,
                                           const RecordedResults& recorded);

// What the Candidates window says about tests.txt: where to put it when it
// is missing, or which lines were left out; empty when all is well.
std::string labTestsNotice(const LabTestsFile& file, std::string_view folder);

}  // namespace velmoran
