// How sure: the chosen infection's candidates weighed by Bayes' rule. The
// prior comes from the infection's codes (a common cause weighs more than an
// uncommon one), the marked features count as results that are misread now
// and then, and every recorded test counts by the share of strains positive
// that tests.txt gives. No single result excludes a candidate: an atypical
// strain or a misread plate lowers the right organism's probability and is
// listed against it, but further results can bring it back.
//
// The main window's most likely cause does not come from here: it stays the
// features' equality rule.
//
// A worked example (tests/core/identify_test.cpp checks its numbers). Two
// candidates of one infection, stain and shape marked: A, a common cause,
// matches both; B, an uncommon one, differs in its shape. tests.txt has
// oxidase "-" for A and "+" for B, and oxidase is recorded positive.
//
//                                        A                 B
//   prior (CommonCauseWeight)            2                 1
//   features (FeatureMisreadRate)        0.99 x 0.99       0.99 x 0.01
//   weight before any test               1.9602            0.0099    -> 99.5 % : 0.5 %
//   oxidase positive (FirmShare)         x 0.01            x 0.99
//   weight after it                      0.019602          0.009801
//   normalised (divided by their sum)    2/3               1/3       -> shown "67 %", "33 %"
//
// One firm result against A undoes what one differing feature did to B.
// Both stay in play (InPlay), and with 67 % the verdict is "not identified".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/lab_tests.h"
#include "ident/explain.h"
#include "ident/results.h"
#include "ident/test_words.h"

namespace velmoran {

// --- the stated numbers (the reference guide explains each) ---

// How much a common cause weighs against an uncommon one before any result.
inline constexpr double CommonCauseWeight = 2.0;
// A marked feature that differs from the recorded one: read wrongly, or an
// atypical strain, this often.
inline constexpr double FeatureMisreadRate = 0.01;
// "+": the share of strains positive taken for a cell coded "+" ("-" the
// rest). Every share is clamped to [1 - FirmShare, FirmShare], so that no
// single result is ever certain.
inline constexpr double FirmShare = 0.99;
// What tests.txt's legend writes for "+": positive in this many per cent of
// strains or more ("-": this many or fewer negative); 90-96 % is a "9".
inline constexpr int FirmCodePercent = 97;
// Verdicts: identified at or above, probable at or above.
inline constexpr double IdentifiedLevel = 0.999;
inline constexpr double ProbableLevel = 0.95;
// The results fit the best candidate poorly when they are this much less
// likely for it than its most typical results. One firm result against it
// (0.01 / 0.99) falls below, so it is flagged; one against a 90 % cell
// (0.1 / 0.9) does not.
inline constexpr double PoorFitRatio = 0.05;
// Tests whose expected information reaches this share of the best one's
// count as equally good, and the cheaper tier goes first.
inline constexpr double NearEqualShare = 0.9;
// Candidates still in play: a test that only tells apart candidates below
// this probability is no use.
inline constexpr double InPlay = 0.001;
// A hazard group 3 organism at this probability or more stops open bench work.
inline constexpr double HazardShare = 0.10;

// The share of strains positive a cell stands for; std::nullopt for "?",
// which says nothing.
std::optional<double> positiveShare(char code);

// Only its NAAT, its serology or another reference-laboratory (tier 4) test
// whose cell `code` is known is a result an organism not grown in culture
// can give; any other result was read off a grown isolate.
bool resultNeedsGrowth(const TLabTest& test, char code);

enum class Verdict { Identified, Probable, NotIdentified, NoCandidate };

// Why the verdict is what it is, where more than the best probability
// decided it: the first rule, in this order, that holds the verdict below
// the level its probability reaches.
enum class VerdictReason {
    Level,               // the probability alone
    FirmAgainst,         // two or more firm results against the best candidate
    PoorFit,             // results against it that add up to a poor fit
    UnknownResults,      // recorded results its cells do not know
    OneFirmAgainst,      // one firm result against it
    AwaitsReportingTest, // a laboratory reports it only after a test not yet recorded
    OneCause,            // the infection names one cause and no result confirms it
    NothingConfirms,     // no recorded result that is firm for it agrees with it
};

struct ScoredCandidate {
    std::size_t candidate = 0;  // index into the explanation's candidates
    double probability = 0;
    // The recorded results that are the rarer result for it, in the tests'
    // order, and the marked features that differ from its records.
    std::vector<std::size_t> againstTests;
    std::vector<Feature> againstFeatures;
    bool matchesFeatures = false;  // no compared feature differs
};

// Where one result of a test would leave the candidates: the one leading
// then, its probability, and every candidate still in play (InPlay or
// more), the leader first. A candidate whose cell is "?" is never named as
// the leader: not known, where one of those would lead.
struct Outcome {
    std::size_t candidate = 0;
    double probability = 0;
    bool known = true;
    std::vector<std::size_t> inPlay;  // indices into the explanation's candidates, highest first
};

struct ProposedTest {
    std::size_t test = 0;  // index into the tests
    int tier = NoTier;
    double information = 0;  // expected, in bits
    // It tells the leading candidate from a rival while one leads: it would
    // confirm the lead or count against it.
    bool confirming = false;
    Outcome ifPositive, ifNegative;
    // While one candidate leads: its probability after each result, and
    // which result it gives most often; whether that result is firm for it.
    double leaderIfPositive = 0, leaderIfNegative = 0;
    bool leaderExpectsPositive = true;
    bool firmForLeader = false;
};

// What the best candidate's verdict rests on besides its probability.
struct VerdictEvidence {
    bool oneCause = false;  // the only named candidate
    // Recorded results seen in 1 % of its strains or fewer (a firm cell, or
    // any bench result for an organism not grown in culture), and marked
    // features that differ from its records.
    std::vector<std::size_t> firmAgainstTests;
    std::vector<Feature> firmAgainstFeatures;
    // The recorded results its cells do not know.
    std::size_t unknownResults = 0;
    // The recorded results firm for it that agree with it.
    std::vector<std::size_t> firmFor;
    // The test a laboratory reports it only after (bacteria.txt), and whether
    // that test is recorded with the result it gives.
    std::string reportAfter;
    bool reportAfterDone = false;

    std::size_t firmAgainst() const { return firmAgainstTests.size() + firmAgainstFeatures.size(); }
};

struct Identification {
    Verdict verdict = Verdict::NoCandidate;
    VerdictReason reason = VerdictReason::Level;
    VerdictEvidence evidence;  // of the best candidate
    std::vector<ScoredCandidate> candidates;  // highest first; equal ones in the possible causes' order
    // The likelihood of the results for the best candidate against that of
    // its most typical results, 1 when they are exactly those.
    double fit = 1;
    bool poorFit = false;
    // The hazard group 3 candidates at HazardShare or more, highest first:
    // while there are any, no open-bench test is proposed.
    std::vector<std::size_t> hazards;
    // The tests not yet recorded that tell the candidates apart: the test
    // the verdict names first, then best first.
    std::vector<ProposedTest> next;
    // Where in `next` the test the verdict names stands (verdictTest): the
    // first, when there is one.
    std::optional<std::size_t> named;

    const ScoredCandidate* best() const { return candidates.empty() ? nullptr : &candidates.front(); }
    // The candidates at InPlay or more, highest first: never empty while
    // there is a candidate, since the best one holds at least its share.
    std::vector<std::size_t> inPlay() const;
};

// Every named candidate of the explanation, by its marks, and the recorded
// results of `tests` (results for tests outside `tests` are left out). The
// answer does not depend on the order in which results were recorded.
Identification identify(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded);
// The bits a result of `test` is expected to tell about which candidate it
// is, after the recorded results: what the next tests are ranked by, for
// any test, offered or not. 0 for a test already recorded.
double expectedInformationOf(const Explanation& explanation, const TLabTests& tests,
                             const RecordedResults& recorded, std::size_t test);

// --- texts, the same for both windows and the command line ---

// "identified", "probable", "not identified", "no candidate".
std::string_view verdictWord(Verdict verdict);
// "97 %", "99.9 %", "> 99.9 %", "< 0.1 %"; never more than the probability.
std::string percentText(double probability);
// "Identified (> 99.9 %): Streptococcus pyogenes", "Probable (97 %): ...;
// confirm with bacitracin", "Not identified: ... leads with 60 %; next:
// oxidase", "No candidate: the chosen infection lists no named cause".
// A capped verdict says why: "Probable (> 99.9 %): Salmonella enterica; a
// laboratory reports it only after Salmonella antisera: confirm with ...",
// "Not identified: the results fit X poorly (2 results against); check
// purity, ...".
std::string verdictText(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded,
                        const Identification& identification);
// The test the verdict names, the first of the next tests: while the verdict
// is probable, the confirming
// test that can move it furthest (to identified on the result the leader
// gives most often, or out of probable on the other), the cheaper tier
// among near-equals; otherwise the best test. Null where no test is proposed.
const ProposedTest* verdictTest(const Identification& identification);
// A cell of tests.txt in a table: "positive", "negative", "variable",
// "70 % positive" for a digit, "not known".
std::string cellText(char code);
// "lactose fermentation negative: positive in 90 % or more of strains".
std::string againstTestText(const TLabTests& tests, const RecordedResults& recorded, std::size_t test,
                            const CandidateExplanation& candidate);
// Every result against the candidate, features first.
std::vector<std::string> againstTexts(const Explanation& explanation, const TLabTests& tests,
                                      const RecordedResults& recorded, const ScoredCandidate& scored);
// "Against Escherichia coli:" and each result against the candidate,
// indented; nothing when none is against it.
std::vector<std::string> againstLines(const Explanation& explanation, const TLabTests& tests,
                                      const RecordedResults& recorded, const ScoredCandidate& scored);
// "Klebsiella pneumoniae (uncommon) 97 %; also Escherichia coli": where a
// result would leave the candidates, the leader and the others in play.
std::string outcomeText(const Explanation& explanation, const Outcome& outcome);
// "After catalase negative, bacitracin positive: Streptococcus pyogenes 99.0
// %; also Enterococcus faecalis (uncommon)"; empty while no result is
// recorded.
std::string answerAfterText(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded,
                            const Identification& identification);
// For the case summary: the recorded results and where they leave the
// candidates; none while no result is recorded.
std::vector<std::string> recordedResultsLines(const Explanation& explanation, const TLabTests& tests,
                                              const RecordedResults& recorded,
                                              const Identification& identification);
// Above everything else while a hazard group 3 candidate holds HazardShare or more.
inline constexpr std::string_view HazardWarning =
    "Suspected hazard group 3 organism: stop open bench work, use containment level 3, refer to the reference "
    "laboratory";
// What to do about results against the best candidate.
inline constexpr std::string_view DiscordanceAdvice =
    "check purity, repeat, or consider an organism not in the list";
inline constexpr std::string_view PoorFitWarning =
    "These results fit no candidate well: the organism may not be in the reference files. Look under "
    "Elsewhere for bacteria that match under another infection, and ask the laboratory.";
// "Oxidase: positive → Pseudomonas aeruginosa (uncommon) 97 %; negative →
// Haemophilus influenzae 88 %", and " (confirming)" for a confirming test.
std::string proposedTestText(const Explanation& explanation, const TLabTests& tests, const ProposedTest& proposed);
// "tier 2: a spot test in minutes"; empty for no tier.
std::string tierText(int tier);

// "Suspected hazard group 3 organism: ... (Brucella species 40 %)"; empty
// when no hazard candidate holds HazardShare.
std::string hazardText(const Explanation& explanation, const Identification& identification);
// Where the marked Gram reaction or shape differs from the best candidate's
// record, or the fit is poor: "Elsewhere in the files, matching the marks:
// Listeria monocytogenes, Bacillus cereus"; empty otherwise.
std::string elsewhereText(const Explanation& explanation, const Identification& identification);
// The hazard, the verdict, the bacteria elsewhere that match the marks,
// the results against the best candidate and the fit warning.
std::vector<std::string> verdictLines(const Explanation& explanation, const TLabTests& tests,
                                      const RecordedResults& recorded, const Identification& identification);

// The identification as lines, as the Candidates window and the command
// line say it: the verdict, the candidates with their probabilities, the
// results against the best one, the fit warning and the next tests.
std::vector<std::string> identificationLines(const Explanation& explanation, const TLabTests& tests,
                                             const RecordedResults& recorded, const Identification& identification);
// The same without the next tests, as the case summary keeps it.
std::vector<std::string> identificationSummaryLines(const Explanation& explanation, const TLabTests& tests,
                                                    const RecordedResults& recorded,
                                                    const Identification& identification);

}  // namespace velmoran
