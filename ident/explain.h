// Why the search answered as it did. For the same inputs as Search it lists
// every candidate with the features that matched, differed or were not
// compared; when nothing matches, the nearest candidates and what differs;
// when several match, the feature the mode leaves out that tells them apart
// best; and, for a candidate no choice of the shown groups can ever match,
// what the user can do instead.
//
// Two texts answer a search, but a student or a clinician needs the why:
// "???" alone does not say which candidate came closest.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables.h"
#include "ident/search.h"

namespace velmoran {

// What a search reads from the window, kept so that its answer can be
// explained and summarised after the window has moved on.
struct SearchQuery {
    const TInfection* row = nullptr;        // the chosen infection, nullptr when none is
    std::optional<std::string> condition;   // std::nullopt while the condition list is hidden
    FeatureSelection selected;
    int mode = 0;

    std::optional<std::string_view> chosenCondition() const
    {
        return condition ? std::optional<std::string_view>(*condition) : std::nullopt;
    }
    // The tables do not change after loading, so equal rows are one row.
    bool operator==(const SearchQuery&) const = default;
};

// "stain", "cell wall", "shape", "growth".
std::string_view featureName(Feature feature);
// The caption of the Options > Identification command that sets `mode`;
// empty for any other value.
std::string_view modeCaption(int mode);

enum class FeatureMark { Match, Differs, NotCompared };

struct CandidateExplanation {
    int bacterium = 0;                    // its number in the bacteria table
    std::string name;                     // as the possible causes show it
    bool common = true;
    // The condition labels that make this cause common; empty for a plain
    // cause (always common) and for an "Uncommon" one (never common).
    std::vector<std::string> commonWhen;
    std::array<std::string, 4> recorded;  // by Feature
    std::array<FeatureMark, 4> marks{};   // by Feature
    bool matches = false;                 // every compared feature equals the marked one
    int differing = 0;                    // how many compared features differ
    // Why no choice of the groups this mode shows can match it, and what to
    // do instead; one sentence each, without the name.
    std::vector<std::string> notes;
    // What a bench must know: its cultures belong at containment level 3;
    // a laboratory reports it only after this test (empty: no such test).
    bool hazardGroup3 = false;
    std::string reportAfter;

    const std::string& value(Feature feature) const { return recorded[static_cast<std::size_t>(feature)]; }
    FeatureMark mark(Feature feature) const { return marks[static_cast<std::size_t>(feature)]; }
};

// A group of candidates that share one recorded value of a feature.
struct FeatureGroup {
    std::string value;               // empty: nothing recorded
    std::vector<std::string> names;  // in the order of the possible causes
};

// How a feature the mode does not compare splits the most likely causes.
struct Separation {
    Feature feature = Feature::Growth;
    std::vector<FeatureGroup> groups;  // in the order of that feature's choices; others, then nothing recorded, last
};

// A bacterium of the whole table that is no candidate of the chosen
// infection but whose recorded features equal the marked ones, and the
// infections that list it: the answer the user may have been looking for
// under another infection.
struct ElsewhereMatch {
    int bacterium = 0;                          // its number in the bacteria table
    std::string name;                           // as bacteria.txt records it
    std::vector<std::string> infections;        // where it is a cause (plain or with a label), in file order
    std::vector<std::string> uncommonIn;        // where it is an "Uncommon" cause
};

struct Explanation {
    bool infectionChosen = false;
    int mode = 0;
    FeatureSelection selected;
    std::vector<CandidateExplanation> candidates;  // in the order of the possible causes
    // The most likely causes, as indices into candidates. A candidate whose
    // displayed name is empty is named nowhere, so it is never one of them.
    std::vector<std::size_t> matches;
    // When none matches: the named candidates with the fewest differing features.
    std::vector<std::size_t> nearest;
    // When two or more match: the feature not compared in this mode that
    // splits them into the most groups; std::nullopt when none splits them.
    std::optional<Separation> separation;
    // When none matches and the infections table was given: the bacteria
    // that match elsewhere, in the bacteria table's order.
    std::vector<ElsewhereMatch> elsewhere;
};

// Takes exactly the inputs of Search; its matches are Search's most likely cause.
Explanation Explain(const TInfection* row, std::optional<std::string_view> condition,
                    const FeatureSelection& selected, int mode,
                    const TBacterias& bacterias, const TSuppls& suppls);
// With the infections table, an explanation without a match also names the
// bacteria that match elsewhere.
Explanation Explain(const SearchQuery& query, const TBacterias& bacterias, const TSuppls& suppls,
                    const TInfections* infections = nullptr);

// The bacteria of the whole table, other than the causes of `row`, whose
// recorded features equal `selected` in every feature `mode` compares, each
// with the infections that list it.
std::vector<ElsewhereMatch> matchesElsewhere(const TInfection& row, const FeatureSelection& selected, int mode,
                                             const TBacterias& bacterias, const TSuppls& suppls,
                                             const TInfections& infections);

// At most this many bacteria that match elsewhere get a line of their own;
// the rest are named together.
inline constexpr std::size_t ElsewhereLines = 5;

// The places of the candidates with a displayed name, in order: those the
// identification weighs.
std::vector<std::size_t> namedCandidates(const Explanation& explanation);

// The names of the most likely causes joined by ", ", or "???": the text
// the most-likely-cause field shows.
std::string mostLikelyCauseText(const Explanation& explanation);

// "shape: recorded Spindle, marked Rod" for every compared feature that differs.
std::vector<std::string> differences(const CandidateExplanation& candidate, const FeatureSelection& selected);

// "stain Gram-positive, shape Chain": the features the mode compares, as marked.
std::string markedFeaturesText(int mode, const FeatureSelection& selected);

// "Common", "Common (Hospital-acquired)": common under a chosen label,
// "Uncommon; common with Newborn or Sexually active", or "Uncommon".
std::string frequencyText(const CandidateExplanation& candidate);

// Where the bacteria that match elsewhere stand: after the answer, as a
// record reads; or first, where a window too small to show every line
// shows them, since after "???" they are what the user was looking for.
enum class ElsewhereLinesPlace { AfterTheAnswer, First };

// The explanation as plain lines of text, without line ends: how many
// candidates match, the separating feature or the nearest candidates, the
// bacteria that match elsewhere, and the notes.
std::vector<std::string> explanationLines(const Explanation& explanation,
                                          ElsewhereLinesPlace elsewhere = ElsewhereLinesPlace::AfterTheAnswer);

// The items with `separator` between each two.
std::string joinedWith(const std::vector<std::string>& items, std::string_view separator);
// "A", "A and B", "A, B and C".
std::string listedWithAnd(const std::vector<std::string>& items);

// A feature's value as a bacterium's line records it, or "not recorded"
// where the line leaves it empty.
inline constexpr std::string_view NotRecorded = "not recorded";
std::string recordedValueText(const std::string& value);

}  // namespace velmoran
