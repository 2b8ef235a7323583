/*
 * Compares an infection's candidate bacteria with the features the user marked and turns the
 * result into lines of text. Explain first fills an Explanation: each candidate gets its recorded
 * values, marks and notes, and the lists of matches and nearest candidates then refer to
 * candidates by index. The text functions afterwards read only that structure, so its candidates
 * must stay in place while those indices are in use. A search without a match can also go through
 * the whole bacteria table for organisms that fit under other infections. Nameless candidates are
 * kept in the list but are left out of the matches, the nearest ones and the notes.
 */
#include "ident/explain.h"

#include <algorithm>
#include <iterator>
#include <span>

#include "data/lines.h"
#include "ident/lists.h"
#include "ident/reference_guide.h"

namespace velmoran {

namespace {

const std::string ReferenceGuide = "the reference guide, " + std::string(ReferenceGuidePlace);

// The enumerator's number is the slot in the recorded and marks arrays, so a Feature added beyond
// the fourth would need those arrays in CandidateExplanation to grow.
std::size_t indexOf(Feature feature)
{
    return static_cast<std::size_t>(feature);
}

// The position of `value` among the choices of its group, -1 when it is none of them.
std::ptrdiff_t choiceIndex(Feature feature, std::string_view value)
{
    const std::span<const std::string_view> captions = captionsOf(feature);
    const auto found = std::find(captions.begin(), captions.end(), value);
    // The comparison is exact: a recorded value that differs from a caption only in case or
    // spacing counts as no choice and leads to a note.
    return found == captions.end() ? -1 : std::distance(captions.begin(), found);
}

bool isChoice(Feature feature, std::string_view value)
{
    return choiceIndex(feature, value) >= 0;
}


// The wording for "No ... is recorded" only; every other sentence uses the shorter featureName.
// Without a default case, compilers that check switches can report a Feature that was forgotten
// here.
std::string_view recordedNoun(Feature feature)
{
    switch (feature) {
    case Feature::Stain: return "Gram stain";
    case Feature::Wall: return "cell wall";
    case Feature::Shape: return "shape";
    case Feature::Growth: return "growth requirement";
    }
    return {};
}

// The same mode with the cell wall in place of the stain, or the other way round.
int modeWithWallFor(int mode) { return mode == StainShapeGrowth ? WallShapeGrowth : WallShape; }
int modeWithStainFor(int mode) { return mode == WallShapeGrowth ? StainShapeGrowth : StainShape; }
// Only meaningful for a mode that compares growth, which holds for its caller: notes are written
// for compared features alone. WallShapeGrowth gives WallShape, anything else gives StainShape.
int modeWithoutGrowth(int mode) { return mode == WallShapeGrowth ? WallShape : StainShape; }

std::string commandFor(int mode)
{
    return "Options > Identification > " + std::string(modeCaption(mode));
}

// What the user can do instead when `feature` holds no choice of its group.
std::string remedy(Feature feature, const TBacteria& bacteria, int mode)
{
    // Stain and cell wall can stand in for each other, but the swap is offered only if the other
    // value is itself a choice; otherwise the user would be sent to a mode that cannot match
    // either. Those cases break out of the switch and end at the general pointer to the reference
    // guide.
    switch (feature) {
    case Feature::Stain:
        if (isChoice(Feature::Wall, bacteria.Wall))
            return commandFor(modeWithWallFor(mode)) + " compares its cell wall (" + bacteria.Wall + ") instead";
        break;
    case Feature::Wall:
        if (isChoice(Feature::Stain, bacteria.Stain))
            return commandFor(modeWithStainFor(mode)) + " compares its stain (" + bacteria.Stain + ") instead";
        break;
    case Feature::Growth:
        return commandFor(modeWithoutGrowth(mode)) + " leaves growth out";
    case Feature::Shape:
        return "the reference files must record one of the shape choices; see " + std::string(ReferenceGuide);
    }
    return "see " + std::string(ReferenceGuide) + " for how it is recorded";
}

// Tells an empty value apart from one that is recorded but not offered. With growth empty in mode
// StainShapeGrowth the result reads: No growth requirement is recorded, so no growth choice
// matches it: Options > Identification > Stain + shape leaves growth out.
std::string noteFor(Feature feature, const TBacteria& bacteria, int mode)
{
    const std::string& value = recordedValue(bacteria, feature);
    const std::string subject = value.empty()
        ? "No " + std::string(recordedNoun(feature)) + " is recorded"
        : "Its recorded " + std::string(featureName(feature)) + " \"" + value + "\" is no "
            + std::string(featureName(feature)) + " choice";
    return subject + ", so no " + std::string(featureName(feature)) + " choice matches it: "
        + remedy(feature, bacteria, mode) + ".";
}

CandidateExplanation explainCandidate(const PossibleCause& cause, const TBacteria& bacteria,
                                      const FeatureSelection& selected, int mode)
{
    CandidateExplanation candidate;
    candidate.bacterium = cause.bacterium;
    candidate.name = cause.shown;
    candidate.common = cause.common;
    candidate.hazardGroup3 = bacteria.HazardGroup3;
    candidate.reportAfter = bacteria.ReportAfter;
    // A cause without an entry has no condition to read, so its list of labels stays empty.
    if (cause.entry != nullptr)
        candidate.commonWhen = conditionLabels(cause.entry->Condition);
    // Labels that no text of the condition list can equal promote nothing.
    std::erase(candidate.commonWhen, std::string());
    for (const Feature feature : AllFeatures) {
        const std::string& value = recordedValue(bacteria, feature);
        // Stored before the check for compared features, because splitBy later groups the matches
        // by exactly those features the mode leaves out.
        candidate.recorded[indexOf(feature)] = value;
        FeatureMark& mark = candidate.marks[indexOf(feature)];
        if (!isCompared(feature, mode)) {
            mark = FeatureMark::NotCompared;
            continue;
        }
        mark = value == selectedValue(selected, feature) ? FeatureMark::Match : FeatureMark::Differs;
        if (mark == FeatureMark::Differs)
            ++candidate.differing;
        // Depends on the recorded value alone, not on the mark. Features the mode skips never get
        // here, so a note always concerns a group that the current mode uses.
        if (!isChoice(feature, value))
            candidate.notes.push_back(noteFor(feature, bacteria, mode));
    }
    // Taken from matchesFeatures rather than from the count of differences, so candidates and the
    // bacteria in matchesElsewhere are judged by the same rule.
    candidate.matches = matchesFeatures(bacteria, selected, mode);
    return candidate;
}

// Finds the minimum and everyone who shares it in a single pass. With differences of 2, 1, 1 and
// 3, index 0 is taken first, index 1 clears the list and sets the minimum to 1, index 2 joins it
// and index 3 is passed over, which gives 1 and 2.
std::vector<std::size_t> nearestOf(const std::vector<CandidateExplanation>& candidates)
{
    std::vector<std::size_t> nearest;
    int fewest = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (candidates[i].name.empty())
            continue;
        // The test for an empty list lets the first named candidate set the minimum; the starting
        // value of 0 would otherwise never be beaten.
        if (nearest.empty() || candidates[i].differing < fewest) {
            nearest.clear();
            fewest = candidates[i].differing;
        }
        if (candidates[i].differing == fewest)
            nearest.push_back(i);
    }
    return nearest;
}

// The order a feature's groups are listed in: its choices as the window
// lists them, then any other text, and nothing recorded last.
std::ptrdiff_t groupRank(Feature feature, const std::string& value)
{
    // Both ranks must stay above every choice index, so a group may have at most 100 choices
    // (indices 0 to 99) before the order breaks.
    constexpr std::ptrdiff_t OtherText = 100;
    constexpr std::ptrdiff_t Nothing = 101;
    if (value.empty())
        return Nothing;
    const std::ptrdiff_t choice = choiceIndex(feature, value);
    return choice >= 0 ? choice : OtherText;
}

// Matches with the same recorded text share a group, and an empty value forms a group of its own.
// Names keep the order of the matches.
Separation splitBy(Feature feature, const std::vector<CandidateExplanation>& candidates,
                   const std::vector<std::size_t>& matches)
{
    Separation separation{feature, {}};
    for (const std::size_t i : matches) {
        const std::string& value = candidates[i].value(feature);
        auto group = std::find_if(separation.groups.begin(), separation.groups.end(),
                                  [&](const FeatureGroup& g) { return g.value == value; });
        // The iterator returned by insert has to be used, since adding to the vector may move its
        // elements and make the old one invalid.
        if (group == separation.groups.end())
            group = separation.groups.insert(separation.groups.end(), FeatureGroup{value, {}});
        group->names.push_back(candidates[i].name);
    }
    // Texts that are no choice all have the same rank; the stable sort keeps them in the order in
    // which they were first met.
    std::stable_sort(separation.groups.begin(), separation.groups.end(), [&](const FeatureGroup& a, const FeatureGroup& b) {
        return groupRank(feature, a.value) < groupRank(feature, b.value);
    });
    return separation;
}

// Growth first among equals: the user reaches it by adding growth to the
// mode, without changing what was already marked.
std::optional<Separation> bestSeparation(const std::vector<CandidateExplanation>& candidates,
                                         const std::vector<std::size_t>& matches, int mode)
{
    std::optional<Separation> best;
    for (const Feature feature : {Feature::Growth, Feature::Stain, Feature::Wall, Feature::Shape}) {
        if (isCompared(feature, mode))
            continue;
        Separation separation = splitBy(feature, candidates, matches);
        // A single group means that all matches share the value, so the feature separates nothing.
        // The strict comparison keeps the earlier feature on a tie: growth with 2 groups stays
        // ahead of cell wall with 2, but gives way to cell wall with 3.
        if (separation.groups.size() > 1 && (!best || separation.groups.size() > best->groups.size()))
            best = std::move(separation);
    }
    return best;
}


std::string namesOf(const Explanation& explanation, const std::vector<std::size_t>& indices)
{
    std::vector<std::string> names;
    for (const std::size_t i : indices)
        names.push_back(explanation.candidates[i].name);
    return joinedWith(names, ", ");
}

// Groups are parted by semicolons because the names inside them already use commas, as in "growth:
// A: X, Y; not recorded: Z".
std::string separationText(const Separation& separation)
{
    std::vector<std::string> groups;
    for (const FeatureGroup& group : separation.groups)
        groups.push_back(recordedValueText(group.value) + ": " + joinedWith(group.names, ", "));
    return std::string(featureName(separation.feature)) + ": " + joinedWith(groups, "; ");
}

// Covers four cases: listed nowhere, listed as a cause, listed as uncommon, or both. The last
// reads "it is listed under A and B, and as uncommon under C."
std::string elsewhereLine(const ElsewhereMatch& match)
{
    std::string line = "Elsewhere: " + match.name + " matches; ";
    if (match.infections.empty() && match.uncommonIn.empty())
        return line + "no infection lists it.";
    if (!match.infections.empty())
        line += "it is listed under " + listedWithAnd(match.infections);
    if (!match.uncommonIn.empty())
        line += std::string(match.infections.empty() ? "it is listed" : ", and") + " as uncommon under "
            + listedWithAnd(match.uncommonIn);
    return line + ".";
}

// Adds nothing when the list is empty, so callers need no check of their own. With 7 matches, the
// first 5 get a line each and the last 2 share one.
void appendElsewhereLines(std::vector<std::string>& lines, const Explanation& explanation)
{
    const std::vector<ElsewhereMatch>& elsewhere = explanation.elsewhere;
    for (std::size_t i = 0; i < elsewhere.size() && i < ElsewhereLines; ++i)
        lines.push_back(elsewhereLine(elsewhere[i]));
    if (elsewhere.size() <= ElsewhereLines)
        return;
    std::vector<std::string> rest;
    for (std::size_t i = ElsewhereLines; i < elsewhere.size(); ++i)
        rest.push_back(elsewhere[i].name);
    lines.push_back("Elsewhere, " + std::to_string(rest.size()) + " more match: " + listedWithAnd(rest) + ".");
}

std::string countOf(std::size_t count, std::string_view one, std::string_view many)
{
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Expects at least one match; explanationLines sends the empty case to appendNearestLines. The
// total includes nameless candidates, although they can never be among the matches.
void appendMatchLines(std::vector<std::string>& lines, const Explanation& explanation)
{
    const std::size_t total = explanation.candidates.size();
    const std::size_t count = explanation.matches.size();
    lines.push_back(std::to_string(count) + " of " + countOf(total, "candidate", "candidates")
                    + (count == 1 ? " matches" : " match") + " every compared feature: "
                    + namesOf(explanation, explanation.matches) + ".");
    // A single match has nothing to be told apart from, so the lines about separation are left
    // out.
    if (count < 2)
        return;
    if (explanation.separation)
        lines.push_back("To tell them apart, look at " + separationText(*explanation.separation) + ".");
    else
        lines.push_back("No recorded feature that this mode leaves out tells them apart.");
}

void appendNearestLines(std::vector<std::string>& lines, const Explanation& explanation)
{
    lines.push_back("No candidate matches every compared feature, hence \"" + std::string(NoMostLikelyCause) + "\".");
    // The list is empty here when every candidate is nameless, and front() below would then have
    // no element to return.
    if (explanation.nearest.empty())
        return;
    // All nearest candidates have the same number of differences, so the first one speaks for the
    // whole heading.
    const int fewest = explanation.candidates[explanation.nearest.front()].differing;
    lines.push_back("Nearest, with " + countOf(static_cast<std::size_t>(fewest), "differing feature", "differing features")
                    + ":");
    for (const std::size_t i : explanation.nearest) {
        const CandidateExplanation& candidate = explanation.candidates[i];
        lines.push_back("  " + candidate.name + ": " + joinedWith(differences(candidate, explanation.selected), "; "));
    }
}

}  // namespace

std::string_view featureName(Feature feature)
{
    switch (feature) {
    case Feature::Stain: return "stain";
    case Feature::Wall: return "cell wall";
    case Feature::Shape: return "shape";
    case Feature::Growth: return "growth";
    }
    return {};
}

// The caption is also built into the commands that the notes recommend, so it has to read the same
// as the menu entry.
std::string_view modeCaption(int mode)
{
    switch (mode) {
    case StainShape: return "Stain + shape";
    case StainShapeGrowth: return "Stain + shape + growth";
    case WallShape: return "Cell wall + shape";
    case WallShapeGrowth: return "Cell wall + shape + growth";
    default: return {};
    }
}

// Without a row only the mode and the marked features are filled in, and infectionChosen stays
// false; explanationLines tests that flag before anything else.
Explanation Explain(const TInfection* row, std::optional<std::string_view> condition,
                    const FeatureSelection& selected, int mode,
                    const TBacterias& bacterias, const TSuppls& suppls)
{
    Explanation explanation;
    explanation.mode = mode;
    explanation.selected = selected;
    if (row == nullptr)
        return explanation;

    explanation.infectionChosen = true;
    for (const PossibleCause& cause : possibleCausesOf(*row, condition, bacterias, suppls))
        explanation.candidates.push_back(explainCandidate(cause, bacterias[cause.bacterium], selected, mode));
    // Runs once the candidates are complete, since the indices stored here are positions in the
    // finished list.
    for (std::size_t i = 0; i < explanation.candidates.size(); ++i) {
        const CandidateExplanation& candidate = explanation.candidates[i];
        if (candidate.matches && !candidate.name.empty())
            explanation.matches.push_back(i);
    }
    // No match fills nearest, two or more look for a separation, and exactly one match needs
    // neither.
    if (explanation.matches.empty())
        explanation.nearest = nearestOf(explanation.candidates);
    else if (explanation.matches.size() > 1)
        explanation.separation = bestSeparation(explanation.candidates, explanation.matches, mode);
    return explanation;
}

Explanation Explain(const SearchQuery& query, const TBacterias& bacterias, const TSuppls& suppls,
                    const TInfections* infections)
{
    Explanation explanation = Explain(query.row, query.chosenCondition(), query.selected, query.mode, bacterias, suppls);
    // infectionChosen is set only for a row that is not null, which makes it valid to dereference
    // query.row in the call below. The whole table is searched only if the infection itself gave
    // no match.
    if (explanation.infectionChosen && explanation.matches.empty() && infections != nullptr)
        explanation.elsewhere = matchesElsewhere(*query.row, query.selected, query.mode, bacterias, suppls, *infections);
    return explanation;
}

std::vector<ElsewhereMatch> matchesElsewhere(const TInfection& row, const FeatureSelection& selected, int mode,
                                             const TBacterias& bacterias, const TSuppls& suppls,
                                             const TInfections& infections)
{
    std::vector<ElsewhereMatch> found;
    // The bacteria table is numbered from 1, and the same number k is used to look up the code in
    // every infection.
    for (int k = 1; k <= bacterias.size(); ++k) {
        const TBacteria& bacteria = bacterias[k];
        const std::string_view name = trimmed(bacteria.Name);
        // A cause of the chosen infection is left out whatever its code says, so one that depends
        // on a condition is not presented as a find from elsewhere.
        if (name.empty() || row.codeOf(k) != NotACause || !matchesFeatures(bacteria, selected, mode))
            continue;
        ElsewhereMatch match{k, std::string(name), {}, {}};
        for (const TInfection& other : infections) {
            const char code = other.codeOf(k);
            const std::string infection(trimmed(other.Name));
            if (code == NotACause || infection.empty())
                continue;
            // Index 0 means that the code has no supplement entry; it is tested first so that
            // suppls is not read for it, and the cause counts as a plain one.
            const int n = supplIndexOf(code);
            const bool uncommon = n != 0 && suppls[n].Condition == UncommonCondition;
            // Duplicates are checked within each list separately, so an infection that appears
            // twice with different codes can stand in both.
            std::vector<std::string>& list = uncommon ? match.uncommonIn : match.infections;
            // One infection may stand in two scenarios; the name says enough.
            if (std::find(list.begin(), list.end(), infection) == list.end())
                list.push_back(infection);
        }
        // Kept even when both lists are empty: the organism fits the marked features, and
        // elsewhereLine then says that no infection lists it.
        found.push_back(std::move(match));
    }
    return found;
}

std::vector<std::size_t> namedCandidates(const Explanation& explanation)
{
    std::vector<std::size_t> named;
    for (std::size_t i = 0; i < explanation.candidates.size(); ++i) {
        if (!explanation.candidates[i].name.empty())
            named.push_back(i);
    }
    return named;
}

std::string mostLikelyCauseText(const Explanation& explanation)
{
    return explanation.matches.empty() ? std::string(NoMostLikelyCause) : namesOf(explanation, explanation.matches);
}

// Features that are not compared are skipped along with those that match, so the number of texts
// equals the candidate's count of differing features.
std::vector<std::string> differences(const CandidateExplanation& candidate, const FeatureSelection& selected)
{
    std::vector<std::string> texts;
    for (const Feature feature : AllFeatures) {
        if (candidate.mark(feature) != FeatureMark::Differs)
            continue;
        const std::string& value = candidate.value(feature);
        texts.push_back(std::string(featureName(feature)) + ": " + (value.empty() ? std::string(NotRecorded) : "recorded " + value)
                        + ", marked " + selectedValue(selected, feature));
    }
    return texts;
}

std::string markedFeaturesText(int mode, const FeatureSelection& selected)
{
    std::vector<std::string> marked;
    for (const Feature feature : AllFeatures) {
        if (isCompared(feature, mode))
            marked.push_back(std::string(featureName(feature)) + " " + selectedValue(selected, feature));
    }
    return marked.empty() ? "none compared" : joinedWith(marked, ", ");
}

// The labels are shown in either case, because an uncommon cause may be common under a condition
// other than the chosen one. Only a cause without labels gets the bare word.
std::string frequencyText(const CandidateExplanation& candidate)
{
    const std::string labels = joinedWith(candidate.commonWhen, " or ");
    if (candidate.common)
        return labels.empty() ? "Common" : "Common (" + labels + ")";
    return labels.empty() ? "Uncommon" : "Uncommon; common with " + labels;
}

// The order of the lines is fixed: the answer, then the notes, with the matches from elsewhere
// either ahead of the answer or between the two.
std::vector<std::string> explanationLines(const Explanation& explanation, ElsewhereLinesPlace elsewhere)
{
    std::vector<std::string> lines;
    if (!explanation.infectionChosen) {
        lines.push_back("No infection is chosen.");
        return lines;
    }
    if (elsewhere == ElsewhereLinesPlace::First)
        appendElsewhereLines(lines, explanation);
    if (explanation.candidates.empty()) {
        lines.push_back("There is no candidate to compare: the infection lists no cause.");
        // This branch returns early, so it has to add these lines itself; an infection without
        // causes can still have matches elsewhere.
        if (elsewhere == ElsewhereLinesPlace::AfterTheAnswer)
            appendElsewhereLines(lines, explanation);
        return lines;
    }
    if (explanation.matches.empty())
        appendNearestLines(lines, explanation);
    else
        appendMatchLines(lines, explanation);
    if (elsewhere == ElsewhereLinesPlace::AfterTheAnswer)
        appendElsewhereLines(lines, explanation);
    // Notes are given for every named candidate, even when others matched, because a candidate
    // that no choice can reach would otherwise drop out unnoticed. The name is put in front here
    // since the note itself does not contain it.
    for (const CandidateExplanation& candidate : explanation.candidates) {
        if (candidate.name.empty())
            continue;
        for (const std::string& note : candidate.notes)
            lines.push_back("Note on " + candidate.name + ": " + note);
    }
    return lines;
}

std::string joinedWith(const std::vector<std::string>& items, std::string_view separator)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += separator;
        text += items[i];
    }
    return text;
}

std::string recordedValueText(const std::string& value)
{
    return value.empty() ? std::string(NotRecorded) : value;
}

std::string listedWithAnd(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only the last gap gets "and": with three items, the second is preceded by a comma and
        // the third by "and". A single item is returned as it is, and an empty list gives empty
        // text.
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

}  // namespace velmoran
