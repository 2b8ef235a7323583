/*
 * Measures how well the identification names organisms from results typical of them.
 * evaluateMatrix makes a profile of each named possible cause of each distinct infection and puts
 * it through three checks: selfCheck with all candidates present, leaveOneOut with the organism
 * struck from the infection, and oneFlip with one firm result reversed at a time. The last two
 * share countAnswer, which sorts the wrong answers by how sure they were. All counts and misses
 * gather in the one Evaluation that is returned.
 */
#include "ident/evaluate.h"

#include <array>
#include <optional>
#include <set>
#include <utility>

#include "data/captions.h"
#include "data/lines.h"
#include "ident/explain.h"
#include "ident/search.h"

namespace velmoran {

namespace {

// Each test at the organism's likelier result; for one not grown in
// culture, only the tests it can give a result in.
RecordedResults typicalResults(const TLabTests& tests, const TBacteria& bacteria, int bacterium)
{
    // The last growth caption is the one for organisms not grown in culture, so the order of
    // GrowthCaptions matters here.
    const bool grows = bacteria.Growth != GrowthCaptions.back();
    RecordedResults results;
    for (std::size_t t = 0; t < tests.size(); ++t) {
        const char code = tests[t].resultFor(bacterium);
        const std::optional<double> share = positiveShare(code);
        if (!grows && resultNeedsGrowth(tests[t], code))
            continue;
        // A share above 0.5 is recorded as positive and one below as negative: 0.9 gives positive,
        // 0.2 negative. At exactly 0.5, or with no share known, neither result is likelier and the
        // test is left unrecorded.
        if (share && *share != 0.5)
            results.push_back({t, *share > 0.5});
    }
    return results;
}

FeatureSelection recordedFeatures(const TBacteria& bacteria)
{
    // The values go in by position, so their order must stay that of FeatureSelection.
    return {bacteria.Stain, bacteria.Wall, bacteria.Shape, bacteria.Growth};
}

bool isFirmCode(char code)
{
    return code == PositiveResult || code == NegativeResult;
}

// The files tell a from b for certain where a test is "+" for one and "-"
// for the other, or where a recorded feature differs.
bool haveFirmDifference(const TBacteria& a, const TBacteria& b, int ka, int kb, const TLabTests& tests)
{
    // An empty feature is unknown and does not count as a difference.
    for (const auto& [x, y] : {std::pair{&a.Stain, &b.Stain}, std::pair{&a.Shape, &b.Shape},
                               std::pair{&a.Growth, &b.Growth}}) {
        if (!x->empty() && !y->empty() && *x != *y)
            return true;
    }
    for (const TLabTest& test : tests) {
        const char ca = test.resultFor(ka), cb = test.resultFor(kb);
        if (isFirmCode(ca) && isFirmCode(cb) && ca != cb)
            return true;
    }
    return false;
}

// The answer says what is wrong with naming the best candidate.
bool flagged(const Identification& identification)
{
    // Any one of the three signs is enough.
    return identification.poorFit || identification.evidence.firmAgainst() > 0
        || identification.evidence.unknownResults > 0;
}

// The row is borrowed from the infections table, which must outlive the profile. The bacterium is
// the number that indexes the bacteria, an infection's codes and the results of a test.
struct Profile {
    const TInfection* row = nullptr;
    std::string infection;
    int bacterium = 0;
    std::string organism;
};

// One answer for a profile that is not among the candidates weighed, or
// whose results were made atypical: any organism it is named is another.
void countAnswer(CrossCheck& check, const Profile& profile, const Explanation& explanation,
                 const Identification& identification, const TBacterias& bacterias, const TLabTests& tests,
                 std::string flipped = {})
{
    // Counted before the returns below, so the totals include answers that name nobody and answers
    // that name the right organism.
    ++check.profiles;
    const bool warned = flagged(identification);
    if (warned)
        ++check.flagged;
    const ScoredCandidate* best = identification.best();
    if (best == nullptr)
        return;
    const CandidateExplanation& named = explanation.candidates[best->candidate];
    if (named.bacterium == profile.bacterium)
        return;
    EvaluationMiss miss{profile.infection, profile.organism, named.name, best->probability, identification.verdict,
                        std::move(flipped)};
    // An identification as another organism is kept whether or not it was flagged. It counts as
    // confident if the files hold a firm difference between the two, and otherwise as
    // indistinguishable. A probable answer joins the confident misses only when unflagged; other
    // verdicts add no miss.
    if (identification.verdict == Verdict::Identified) {
        ++check.identifiedAsAnother;
        const bool apart = haveFirmDifference(bacterias[profile.bacterium], bacterias[named.bacterium],
                                              profile.bacterium, named.bacterium, tests);
        (apart ? check.confident : check.indistinguishable).push_back(miss);
    } else if (identification.verdict == Verdict::Probable) {
        ++check.probableAsAnother;
        if (!warned) {
            ++check.probableAsAnotherUnflagged;
            check.confident.push_back(miss);
        }
    }
}

// Every infection once, however many scenarios list it.
std::vector<const TInfection*> distinctInfections(const TInfections& infections)
{
    // The key is the name together with all codes, so two rows with the same name but different
    // causes are both kept. The first of equal rows is the one returned, as a pointer into the
    // table.
    std::set<std::pair<std::string, std::string>> seen;
    std::vector<const TInfection*> rows;
    for (const TInfection& row : infections) {
        const std::string name(trimmed(row.Name));
        std::string codes;
        for (int k = 1; k <= row.Codes.size(); ++k)
            codes += row.Codes[k];
        if (!name.empty() && seen.emplace(name, codes).second)
            rows.push_back(&row);
    }
    return rows;
}

void selfCheck(Evaluation& evaluation, const Profile& profile, std::size_t candidate,
               const Identification& identification, const Explanation& explanation)
{
    ++evaluation.pairs;
    // Needs an identification with at least one candidate, since best() is dereferenced at once.
    const ScoredCandidate& best = *identification.best();
    if (best.candidate == candidate && identification.verdict == Verdict::Identified) {
        ++evaluation.identified;
        return;
    }
    // The right organism with a weaker verdict also lands here, so the name given may be the
    // profile's own.
    evaluation.notIdentified.push_back({profile.infection, profile.organism,
                                        explanation.candidates[best.candidate].name, best.probability,
                                        identification.verdict, {}});
}

void leaveOneOut(CrossCheck& check, const Profile& profile, const FeatureSelection& typical,
                 const RecordedResults& results, const TBacterias& bacterias, const TSuppls& suppls,
                 const TLabTests& tests)
{
    // The change is made on a copy, because the row is shared by the profiles of its other causes.
    TInfection without = *profile.row;
    without.Codes[profile.bacterium] = NotACause;
    const Explanation rest = Explain(&without, std::nullopt, typical, StainShapeGrowth, bacterias, suppls);
    // Where the organism was the sole cause nobody is left to be named by mistake, and the profile
    // is not counted.
    if (rest.candidates.empty())
        return;
    countAnswer(check, profile, rest, identify(rest, tests, results), bacterias, tests);
}

void oneFlip(CrossCheck& check, const Profile& profile, const Explanation& explanation,
             const RecordedResults& results, const TBacterias& bacterias, const TLabTests& tests)
{
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Only "+" and "-" results are reversed, as the other codes already allow for either
        // result. With 12 results of which 9 are firm, the profile is counted 9 times.
        if (!isFirmCode(tests[results[i].test].resultFor(profile.bacterium)))
            continue;
        // Starts from the typical results each time, so that exactly one result is reversed per
        // run.
        RecordedResults flipped = results;
        flipped[i].positive = !flipped[i].positive;
        countAnswer(check, profile, explanation, identify(explanation, tests, flipped), bacterias, tests,
                    tests[results[i].test].Name);
    }
}

}  // namespace

Evaluation evaluateMatrix(const TBacterias& bacterias, const TInfections& infections, const TSuppls& suppls,
                          const TLabTests& tests)
{
    Evaluation evaluation;
    for (const TInfection* row : distinctInfections(infections)) {
        const std::vector<PossibleCause> causes = possibleCausesOf(*row, std::nullopt, bacterias, suppls);
        for (std::size_t i = 0; i < causes.size(); ++i) {
            // Skipping a cause does not renumber the rest: i is compared in selfCheck with an
            // index into the explanation's candidates, so both lists must have the same order.
            if (causes[i].shown.empty())
                continue;
            const Profile profile{row, std::string(trimmed(row->Name)), causes[i].bacterium, causes[i].shown};
            const FeatureSelection typical = recordedFeatures(bacterias[profile.bacterium]);
            const RecordedResults results = typicalResults(tests, bacterias[profile.bacterium], profile.bacterium);
            const Explanation explanation = Explain(row, std::nullopt, typical, StainShapeGrowth, bacterias, suppls);
            selfCheck(evaluation, profile, i, identify(explanation, tests, results), explanation);
            leaveOneOut(evaluation.leaveOneOut, profile, typical, results, bacterias, suppls, tests);
            oneFlip(evaluation.oneFlip, profile, explanation, results, bacterias, tests);
        }
    }
    return evaluation;
}

}  // namespace velmoran
