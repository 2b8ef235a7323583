// velmoran-identify: the Candidates window's identification on the command
// line, for scripts, teaching and checking the reference files' matrix.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "data/captions.h"
#include "data/lab_tests.h"
#include "data/lines.h"
#include "data/read_data.h"
#include "ident/evaluate.h"
#include "ident/explain.h"
#include "ident/identify.h"
#include "ident/lists.h"
#include "tools/common/command_line.h"

namespace {

using namespace velmoran;
using namespace velmoran::tool;

constexpr std::string_view Program = "velmoran-identify";

constexpr std::string_view Usage = R"(Usage: velmoran-identify [FOLDER] --infection NAME [--condition LABEL]
                         [--stain C | --wall C] [--shape C] [--growth C]
                         [--result "TEST=+"]... [--json]
       velmoran-identify [FOLDER] --evaluate [--json]

Identifies an organism among the chosen infection's candidates from the
reference files in FOLDER (default: the working directory), as the
Candidates window does: each candidate's probability, highest first, the
verdict (identified, probable, not identified, or no candidate) and why it
goes no further, the results that count against the best candidate, a
warning when the results fit no candidate well, and the further tests that
best continue, each with what its two results would leave. A suspected
hazard group 3 organism heads the answer and gets no open-bench test.

Names and captions are written as the window and the files write them; case
does not matter, and a unique beginning is enough ("--infection cyst" for
Cystitis (lower UTI)). A name of several words needs quotes:
--infection "acute bacterial sinusitis". A feature left out is not compared.

The reference files are checked first, as the window checks them: an error
that changes answers (velmoran-check lists them all) stops the program
before it answers, and a warning is printed on the error output before the
answer.

Options:
  --infection NAME   the infection, as the infection list shows it
  --condition LABEL  a condition the infection's causes name
  --stain C          Gram-positive, Gram-negative or Acid-fast
  --wall C           Thick, Thin + membrane, Contains mycolic acid or None
  --shape C          Rod, Sphere, Clump, Chain, Spindle or Cord
  --growth C         Aerobical, Anaerobical, Facultative anaerobe or
                     Non culturable
  --result "TEST=R"  a test of tests.txt and its result: + or -
                     (positive or negative); may be repeated, one result
                     for each test
  --json             print one JSON object instead of text
  --evaluate         identify every candidate of every infection from its
                     most typical results: those that do not identify
                     themselves, and how often a profile is named as
                     another organism with its own cause left out
                     (leave-one-out) or one firm result flipped (one-flip)
  -h, --help         show this text and exit
  --version          show the version and exit

Exit status:
  0  an answer was printed
  1  a reference file cannot be read or holds an error that changes answers
  2  the command line is wrong: an unknown or ambiguous name or option, two
     results for one test, or a folder that does not exist
)";

// A word after an option's value, taken as the folder: often the second
// word of a name typed without quotes.
struct WordAfterValue {
    std::string option, value, word;
};

// What the command line said, before a name is matched against the files. An empty optional means
// the option was not given, which differs from an empty value. parsedOptions makes sure that
// infection is set unless evaluate is, and run relies on that.
struct Options {
    std::filesystem::path folder = ".";
    bool folderGiven = false;
    // The first stray word after a named option's value, kept for the advice on quotes in case the
    // folder turns out wrong.
    std::optional<WordAfterValue> wordAfterValue;
    bool json = false;
    bool evaluate = false;
    std::optional<std::string> infection, condition, stain, wall, shape, growth;
    std::vector<std::string> results;
};

// Where the value of an option that names one thing goes; nullptr for any
// other option.
std::optional<std::string>* namedValue(Options& options, std::string_view option)
{
    // Pairs each option with the member that holds its value, so that parsedOptions can treat the
    // six alike. The option must come without its "=value" part.
    const std::pair<std::string_view, std::optional<std::string> Options::*> named[] = {
        {"--infection", &Options::infection}, {"--condition", &Options::condition}, {"--stain", &Options::stain},
        {"--wall", &Options::wall},           {"--shape", &Options::shape},         {"--growth", &Options::growth},
    };
    for (const auto& [name, member] : named) {
        // The pointer leads into the caller's options and is good only as long as that object.
        if (option == name)
            return &(options.*member);
    }
    return nullptr;
}

// "'bac' follows --infection acute and was taken as the folder: a name of
// more than one word needs quotes, as in --infection "acute bac"".
std::string quotingAdvice(const WordAfterValue& loose, std::string_view takenAs)
{
    // Puts the value and the stray word together again inside quotes. The caller words takenAs, as
    // the word may have been taken for a missing folder or for a second one.
    return "'" + loose.word + "' follows " + loose.option + " " + loose.value + " and was taken as "
        + std::string(takenAs) + ": a name of more than one word needs quotes, as in " + loose.option + " \""
        + loose.value + " " + loose.word + "\"";
}

void requireFolder(const Options& options)
{
    // Receives the error that the other overload would throw; a path that cannot be looked up
    // counts as no folder.
    std::error_code unknown;
    if (std::filesystem::is_directory(options.folder, unknown))
        return;
    const std::string missing = noFolderText(options.folder);
    // "--infection acute bacterial" makes "bacterial" the folder. When there is no such folder,
    // missing quotes are the likelier slip, so this advice takes the place of the general one.
    if (options.wordAfterValue)
        throw UsageError{quotingAdvice(*options.wordAfterValue, "the folder, but " + missing)};
    throw UsageError{missing + ": " + std::string(NameTheFolder)};
}

// std::nullopt: --help or --version was answered.
std::optional<Options> parsedOptions(int argc, char* argv[])
{
    // The loop takes the arguments singly. The rules on combinations come after it, so they hold
    // in whatever order the options were given, and the folder is tested last, once the command
    // line has proved complete.
    Options options;
    // The option the previous argument gave a value, and the value, as in
    // "--infection acute".
    std::optional<std::pair<std::string, std::string>> named, namedBefore;
    for (int i = 1; i < argc; ++i) {
        // Keeps the pair for exactly one further round. In "--infection acute bacterial" the round
        // for "bacterial" finds it in namedBefore; an argument in between, such as --json, would
        // clear it.
        namedBefore = std::exchange(named, std::nullopt);
        const std::string_view argument = argv[i];
        // "--shape=rod" gives "--shape". Without "=", find returns npos and substr keeps the whole
        // argument. The plain flags are compared with argument instead, so "--json=1" is an
        // unknown option.
        const std::string_view option = argument.substr(0, argument.find('='));
        // Answered on the spot, so --help needs neither an infection nor an existing folder. An
        // error in an earlier argument is still thrown first.
        if (answeredHelpOrVersion(argument, Usage, Program, VELMORAN_VERSION))
            return std::nullopt;
        if (argument == "--json") {
            options.json = true;
        } else if (argument == "--evaluate") {
            options.evaluate = true;
        } else if (std::optional<std::string>* value = namedValue(options, option)) {
            *value = optionValue(i, argc, argv, option, argument);
            // Remembers the option with its value for a stray word that may follow. A --result is
            // not remembered, so a word after it gets no advice on quotes.
            named = {std::string(option), **value};
        } else if (option == "--result") {
            options.results.push_back(optionValue(i, argc, argv, option, argument));
        } else if (argument.size() > 1 && argument.front() == '-') {
            throw UsageError{"unknown option '" + std::string(argument) + "'"};
        } else {
            // Must come before the two tests below. In "ref --infection acute bacterial" the
            // folder is already given when "bacterial" arrives, and only this record lets the
            // error speak of quotes.
            if (namedBefore && !options.wordAfterValue)
                options.wordAfterValue = WordAfterValue{namedBefore->first, namedBefore->second, std::string(argument)};
            // In "--infection acute bacterial sinusitis" the word "bacterial" became the folder,
            // and "sinusitis" would be a second one. The message then explains the quotes, where
            // the plain one below would leave the user looking for a folder.
            if (options.folderGiven && options.wordAfterValue)
                throw UsageError{"more than one folder given: " + quotingAdvice(*options.wordAfterValue, "a folder")};
            if (options.folderGiven)
                throw UsageError{"more than one folder given"};
            options.folder = argument;
            options.folderGiven = true;
        }
    }
    if (options.stain && options.wall)
        throw UsageError{"give --stain or --wall, not both: the window compares one of them"};
    if (!options.evaluate && !options.infection)
        throw UsageError{"name the infection with --infection NAME, or give --evaluate"};
    // run hands none of these to evaluateMatrix, so they would be ignored without a word if they
    // were let through. --json is not among them, as it applies to both kinds of answer.
    if (options.evaluate && (options.infection || options.condition || options.stain || options.wall
                             || options.shape || options.growth || !options.results.empty()))
        throw UsageError{"--evaluate takes no infection, condition, feature or result"};
    requireFolder(options);
    return options;
}

// --- one identification ---

struct Case {
    // Points into the infections of the Reference, which must outlive the Case; run keeps both
    // until it returns.
    const TInfection* row = nullptr;
    std::optional<std::string> condition;
    FeatureSelection selected;
    // Tells a feature that was given from one left out. explained() needs this because the mode
    // can cover features that were not given.
    std::array<bool, 4> marked{};  // by Feature
    int mode = StainShape;
    RecordedResults recorded;
};

std::string chosenCondition(const std::string& typed, const TInfection& row, const TSuppls& suppls)
{
    // No list means the infection has no condition to offer; a --condition is then refused and not
    // silently dropped.
    const std::optional<std::vector<std::string>> shown = ShowConditions(&row, suppls);
    if (!shown)
        throw UsageError{"'" + std::string(trimmed(row.Name)) + "' offers no condition to choose"};
    // The first entry of the list is left out, so only the labels after it can be chosen. The list
    // must therefore hold at least one entry.
    const std::vector<std::string> labels(shown->begin() + 1, shown->end());
    return labels[chosenName("condition", typed, labels)];
}

RecordedResult chosenResult(const std::string& typed, const LabTestsFile& tests)
{
    // Split at the last "=", so that a test name may hold one itself: "A=B=+" gives the test "A=B"
    // and the result "+".
    const std::size_t equals = typed.rfind('=');
    if (equals == std::string::npos)
        throw UsageError{"write a result as \"TEST=+\" or \"TEST=-\", not '" + typed + "'"};
    std::vector<std::string> names;
    for (const TLabTest& test : tests.tests)
        names.push_back(test.Name);
    // Asked before the test for an empty list, so that a folder without the file is told apart
    // from a file that holds no test.
    if (!tests.found)
        throw UsageError{"the folder has no tests.txt, so no result can be recorded"};
    if (names.empty())
        throw UsageError{tests.path + " holds no test, so no result can be recorded"};
    const std::size_t test = chosenName("test", std::string_view(typed).substr(0, equals), names);
    const std::string value = lowered(std::string_view(typed).substr(equals + 1));
    // The value is lowered but not trimmed: "POS" counts, while " +" with a blank ends in the
    // error below.
    if (value == "+" || value == "positive" || value == "pos")
        return {test, true};
    if (value == "-" || value == "negative" || value == "neg")
        return {test, false};
    throw UsageError{"'" + typed.substr(equals + 1) + "' is no result for " + tests.tests[test].Name
                     + ": write + or -"};
}

std::string resultWord(bool positive)
{
    return positive ? "positive" : "negative";
}

// A test is done once: two different results for it are a slip, and which
// one meant would change the answer.
void requireNoOtherResult(const RecordedResults& recorded, const RecordedResult& result, const TLabTests& tests)
{
    // The same result given twice passes; only a contradiction is refused.
    const std::optional<bool> earlier = recordedResultOf(recorded, result.test);
    if (earlier && *earlier != result.positive) {
        throw UsageError{tests[result.test].Name + " is given twice, " + resultWord(*earlier) + " and "
                         + resultWord(result.positive) + ": give one result for each test"};
    }
}

Case chosenCase(const Options& options, const Reference& reference)
{
    Case chosen;
    // Comes first, because the conditions on offer depend on the row. The optional can be read
    // without a test here, since parsedOptions demands an infection whenever --evaluate is absent.
    chosen.row = &chosenInfection(*options.infection, reference.infections);
    if (options.condition)
        chosen.condition = chosenCondition(*options.condition, *chosen.row, reference.suppls);
    // Sets the caption and its flag together, so that selected and marked cannot disagree. The
    // value stored is the full caption from the table and not what was typed: "--shape ro" stores
    // "Rod".
    const auto mark = [&](Feature feature, std::string& into, std::string value) {
        into = std::move(value);
        chosen.marked[static_cast<std::size_t>(feature)] = true;
    };
    if (options.stain)
        mark(Feature::Stain, chosen.selected.stain, chosenCaption("stain", *options.stain, StainCaptions));
    if (options.wall)
        mark(Feature::Wall, chosen.selected.wall, chosenCaption("cell wall", *options.wall, WallCaptions));
    if (options.shape)
        mark(Feature::Shape, chosen.selected.shape, chosenCaption("shape", *options.shape, ShapeCaptions));
    if (options.growth)
        mark(Feature::Growth, chosen.selected.growth, chosenCaption("growth", *options.growth, GrowthCaptions));
    const bool withGrowth = options.growth.has_value();
    // --wall picks a wall mode and anything else a stain mode, even when no --stain was given;
    // --growth picks the variant with growth. "--growth aerobical" alone gives StainShapeGrowth,
    // and explained() then takes stain and shape out of the comparison by their missing flags.
    chosen.mode = options.wall ? (withGrowth ? WallShapeGrowth : WallShape)
                               : (withGrowth ? StainShapeGrowth : StainShape);
    // Each result is held against those recorded before it, so a contradiction is found at its
    // second mention.
    for (const std::string& result : options.results) {
        const RecordedResult r = chosenResult(result, reference.tests);
        requireNoOtherResult(chosen.recorded, r, reference.tests.tests);
        recordResult(chosen.recorded, r.test, r.positive);
    }
    return chosen;
}

// A feature the command line leaves out is not compared, whatever the mode.
Explanation explained(const Case& chosen, const Reference& reference)
{
    // Explain is given the mode but not the marked flags, so its marks can cover features that
    // were left empty. The loops below correct the marks first, then the counts and the list of
    // matches that rest on them.
    Explanation explanation = Explain(chosen.row, chosen.condition, chosen.selected, chosen.mode,
                                      reference.bacterias, reference.suppls);
    for (CandidateExplanation& candidate : explanation.candidates) {
        // Counted anew from zero, because a mark set to NotCompared must no longer count. With
        // only --shape given, a candidate whose shape agrees ends with differing 0 and matches,
        // whatever its stain; with no feature given at all, each candidate matches.
        candidate.differing = 0;
        for (const Feature feature : AllFeatures) {
            FeatureMark& mark = candidate.marks[static_cast<std::size_t>(feature)];
            if (!chosen.marked[static_cast<std::size_t>(feature)])
                mark = FeatureMark::NotCompared;
            candidate.differing += mark == FeatureMark::Differs ? 1 : 0;
        }
        candidate.matches = candidate.differing == 0;
    }
    // Rebuilt from the corrected flags, as indices into candidates. A candidate without a name is
    // left out even when it matches.
    explanation.matches.clear();
    for (std::size_t i = 0; i < explanation.candidates.size(); ++i) {
        if (explanation.candidates[i].matches && !explanation.candidates[i].name.empty())
            explanation.matches.push_back(i);
    }
    // Where no candidate fits the marks, the bacteria elsewhere that do, as
    // the window names them; only when every feature the mode compares is
    // marked, since an unmarked one would match nothing.
    const bool allMarked = std::all_of(AllFeatures.begin(), AllFeatures.end(), [&](Feature feature) {
        // A feature outside the mode need not be marked; one inside it must be.
        return !isCompared(feature, chosen.mode) || chosen.marked[static_cast<std::size_t>(feature)];
    });
    if (explanation.matches.empty() && allMarked && chosen.row != nullptr) {
        explanation.elsewhere = matchesElsewhere(*chosen.row, chosen.selected, chosen.mode, reference.bacterias,
                                                 reference.suppls, reference.infections);
    }
    return explanation;
}

// --- output ---

std::string jsonOutcome(const Explanation& explanation, const Outcome& outcome)
{
    // A candidate whose cell is not known is never named as the one leading.
    const std::string name = outcome.known ? jsonString(explanation.candidates[outcome.candidate].name) : "null";
    // The name of an unknown outcome is a bare null, without quotes, while the probability is
    // written in both cases.
    return "{\"name\": " + name + ", \"probability\": " + jsonNumber(outcome.probability) + "}";
}

// The suspected hazard group 3 organisms, as JSON strings.
std::string hazardNames(const Explanation& explanation, const Identification& identification)
{
    std::string names;
    // The separator depends on whether names is still empty, so the first name gets none. With no
    // hazard the text stays empty and the caller's brackets close as [].
    for (const std::size_t candidate : identification.hazards)
        names += (names.empty() ? "" : ", ") + jsonString(explanation.candidates[candidate].name);
    return names;
}

// Builds the whole object as one string and writes it once. The identification refers to
// candidates and tests by index, so explanation and tests have to be the very ones that identify
// was given; others would put wrong names beside the probabilities.
void printJson(const Case& chosen, const Explanation& explanation, const TLabTests& tests,
               const Identification& identification)
{
    // There may be no best candidate; the pointer is then null and the field is written as JSON
    // null.
    const ScoredCandidate* best = identification.best();
    std::string out = "{\n  \"infection\": " + jsonString(trimmed(chosen.row->Name)) + ",\n  \"condition\": "
        + (chosen.condition ? jsonString(*chosen.condition) : "null") + ",\n  \"verdict\": "
        + jsonString(verdictWord(identification.verdict)) + ",\n  \"verdict_text\": "
        + jsonString(verdictText(explanation, tests, chosen.recorded, identification)) + ",\n  \"hazard\": ["
        + hazardNames(explanation, identification) + "],\n  \"best\": "
        + (best ? jsonString(explanation.candidates[best->candidate].name) : "null") + ",\n  \"candidates\": [";
    // The output follows the order of identification.candidates, so names and the common flag are
    // looked up through scored.candidate and not through i.
    for (std::size_t i = 0; i < identification.candidates.size(); ++i) {
        const ScoredCandidate& scored = identification.candidates[i];
        const CandidateExplanation& candidate = explanation.candidates[scored.candidate];
        // The leading std::string makes each + a joining of strings; two bare literals cannot be
        // added.
        out += std::string(i ? "," : "") + "\n    {\"name\": " + jsonString(candidate.name) + ", \"probability\": "
            + jsonNumber(scored.probability) + ", \"common\": " + (candidate.common ? "true" : "false")
            + ", \"matches_features\": " + (scored.matchesFeatures ? "true" : "false") + ", \"against\": [";
        for (std::size_t a = 0; a < scored.againstTests.size(); ++a)
            out += (a ? ", " : "") + jsonString(tests[scored.againstTests[a]].Name);
        out += "], \"against_features\": [";
        for (std::size_t a = 0; a < scored.againstFeatures.size(); ++a)
            out += (a ? ", " : "") + jsonString(featureName(scored.againstFeatures[a]));
        out += "]}";
    }
    // The line break before the bracket is written only after entries, so an empty list closes as
    // [].
    out += std::string(identification.candidates.empty() ? "" : "\n  ") + "],\n  \"next_tests\": [";
    for (std::size_t i = 0; i < identification.next.size(); ++i) {
        const ProposedTest& proposed = identification.next[i];
        // A test without a tier gets null, so that a reader does not take the value of NoTier for
        // a real tier.
        out += std::string(i ? "," : "") + "\n    {\"name\": " + jsonString(tests[proposed.test].Name)
            + ", \"tier\": " + (proposed.tier == NoTier ? "null" : std::to_string(proposed.tier))
            + ", \"if_positive\": " + jsonOutcome(explanation, proposed.ifPositive)
            + ", \"if_negative\": " + jsonOutcome(explanation, proposed.ifNegative) + "}";
    }
    out += std::string(identification.next.empty() ? "" : "\n  ") + "],\n  \"fit\": "
        + (identification.poorFit ? "\"poor\"" : "\"good\"") + "\n}\n";
    std::cout << out;
}

std::string markedText(const Case& chosen)
{
    std::vector<std::string> parts;
    // Goes by the flags and in the order of AllFeatures, so the line reads the same in whatever
    // order the options were typed.
    for (const Feature feature : AllFeatures) {
        if (chosen.marked[static_cast<std::size_t>(feature)])
            parts.push_back(std::string(featureName(feature)) + " " + selectedValue(chosen.selected, feature));
    }
    return parts.empty() ? "nothing" : joinedWith(parts, ", ");
}

void printText(const Case& chosen, const Explanation& explanation, const TLabTests& tests,
               const Identification& identification)
{
    // The first line repeats the input as it was understood, with full names where only a
    // beginning was typed, so that a wrong match can be noticed before the answer is read.
    const std::string results = recordedResultsText(tests, chosen.recorded);
    std::cout << trimmed(chosen.row->Name) << "; condition: " << chosen.condition.value_or("none chosen")
              << "; marked: " << markedText(chosen) << "; results: " << (results.empty() ? "none" : results)
              << "\n";
    for (const std::string& line : identificationLines(explanation, tests, chosen.recorded, identification))
        std::cout << line << "\n";
}

// "Escherichia coli taken for Shigella (62 %)"; an organism that leads but
// short of the level is not "taken for" itself.
std::string missText(const EvaluationMiss& miss)
{
    const std::string percent = percentText(miss.probability);
    // An organism that leads its own profile can still be a miss, in two ways: its probability is
    // under IdentifiedLevel, or it reaches the level and gets another verdict all the same. The
    // second names the verdict, because the percentage alone would look like a success.
    if (miss.best == miss.organism) {
        if (miss.probability < IdentifiedLevel)
            return miss.organism + " identifies itself only at " + percent;
        return miss.organism + " identifies itself only as " + std::string(verdictWord(miss.verdict)) + " ("
            + percent + ")";
    }
    return miss.organism + " taken for " + miss.best + " (" + percent + ")";
}

// "Listeria monocytogenes identified as Escherichia coli (> 99.9 %)", and
// the flipped test for one-flip.
std::string crossMissText(const EvaluationMiss& miss)
{
    // An empty flipped means no result was flipped, and the ending is then left out.
    return miss.organism + " " + std::string(verdictWord(miss.verdict)) + " as " + miss.best + " ("
        + percentText(miss.probability) + ")" + (miss.flipped.empty() ? "" : ", " + miss.flipped + " flipped");
}

// Writes the misses as an array for crossCheckJson. The flipped key appears only where a result
// was flipped, so a reader of the JSON must treat it as optional. An empty list is written as [].
std::string missesJson(const std::vector<EvaluationMiss>& misses)
{
    std::string out = "[";
    for (std::size_t i = 0; i < misses.size(); ++i) {
        const EvaluationMiss& miss = misses[i];
        out += std::string(i ? "," : "") + "\n      {\"infection\": " + jsonString(miss.infection)
            + ", \"organism\": " + jsonString(miss.organism) + ", \"best\": " + jsonString(miss.best)
            + ", \"probability\": " + jsonNumber(miss.probability) + ", \"verdict\": "
            + jsonString(verdictWord(miss.verdict)) + (miss.flipped.empty() ? "" : ", \"flipped\": " + jsonString(miss.flipped))
            + "}";
    }
    return out + (misses.empty() ? "]" : "\n    ]");
}

// The text becomes the value of leave_one_out and of one_flip in the object that printEvaluation
// builds, and its line breaks are indented to fit there.
std::string crossCheckJson(const CrossCheck& check)
{
    return "{\"profiles\": " + std::to_string(check.profiles) + ", \"identified_as_another\": "
        + std::to_string(check.identifiedAsAnother) + ", \"probable_as_another\": "
        + std::to_string(check.probableAsAnother) + ", \"probable_as_another_unflagged\": "
        + std::to_string(check.probableAsAnotherUnflagged) + ", \"flagged\": " + std::to_string(check.flagged)
        + ",\n    \"confident\": " + missesJson(check.confident)
        + ",\n    \"indistinguishable\": " + missesJson(check.indistinguishable) + "}";
}

// Prints the counts first and the single misses after them. The bracketed number behind the first
// count is the size of indistinguishable, so it agrees with the number of "no firm difference"
// lines at the end.
void printCrossCheck(std::string_view title, const CrossCheck& check)
{
    std::cout << title << ": " << check.profiles << " profiles\n"
              << "  identified as another organism: " << check.identifiedAsAnother << " ("
              << check.indistinguishable.size() << " where the files hold no firm difference)\n"
              << "  probable as another organism: " << check.probableAsAnother << " ("
              << check.probableAsAnotherUnflagged << " with no warning)\n"
              << "  flagged (fit warning, a result against, or an unknown cell): " << check.flagged << "\n";
    for (const EvaluationMiss& miss : check.confident)
        std::cout << "  named confidently: " << miss.infection << ": " << crossMissText(miss) << "\n";
    for (const EvaluationMiss& miss : check.indistinguishable)
        std::cout << "  no firm difference: " << miss.infection << ": " << crossMissText(miss) << "\n";
}

// Writes one evaluation as JSON or as text. The JSON branch returns early, so that no text line
// follows the object and spoils it for a parser. The percentage is given in the text only; a
// reader of the JSON can work it out from pairs and identified.
void printEvaluation(const Evaluation& evaluation, bool json)
{
    if (json) {
        std::string out = "{\n  \"pairs\": " + std::to_string(evaluation.pairs) + ",\n  \"identified\": "
            + std::to_string(evaluation.identified) + ",\n  \"not_identified\": [";
        for (std::size_t i = 0; i < evaluation.notIdentified.size(); ++i) {
            const EvaluationMiss& miss = evaluation.notIdentified[i];
            // The same fields as in missesJson, without flipped and with less indentation. A
            // change to the shape of a miss has to be made in both places.
            out += std::string(i ? "," : "") + "\n    {\"infection\": " + jsonString(miss.infection)
                + ", \"organism\": " + jsonString(miss.organism) + ", \"best\": " + jsonString(miss.best)
                + ", \"probability\": " + jsonNumber(miss.probability) + ", \"verdict\": "
                + jsonString(verdictWord(miss.verdict)) + "}";
        }
        out += std::string(evaluation.notIdentified.empty() ? "" : "\n  ") + "],\n  \"leave_one_out\": "
            + crossCheckJson(evaluation.leaveOneOut) + ",\n  \"one_flip\": " + crossCheckJson(evaluation.oneFlip)
            + "\n}\n";
        std::cout << out;
        return;
    }
    // 100.0 stands first so that the division is done in doubles: 47 of 50 gives 94. With no pairs
    // the share is 0, which avoids a division by zero.
    const double share = evaluation.pairs ? 100.0 * evaluation.identified / evaluation.pairs : 0;
    char percent[16];
    // One decimal is set here and not on std::cout, whose number format stays as it was for the
    // lines that follow.
    std::snprintf(percent, sizeof percent, "%.1f", share);
    std::cout << "Pairs (infection, candidate): " << evaluation.pairs << "\n"
              << "Identified as themselves: " << evaluation.identified << " (" << percent << " %)\n";
    if (!evaluation.notIdentified.empty()) {
        std::cout << "Not identified:\n";
        for (const EvaluationMiss& miss : evaluation.notIdentified)
            std::cout << "  " << miss.infection << ": " << missText(miss) << "\n";
    }
    printCrossCheck("Leave-one-out (each cause removed from its infection)", evaluation.leaveOneOut);
    printCrossCheck("One-flip (one firm result of a typical profile flipped)", evaluation.oneFlip);
}

// Reads the files once, then either evaluates them as a whole or takes one case through
// chosenCase, explained and identify, each of which needs the result of the one before. The status
// is 0 whatever the verdict; wrong names and bad files leave as exceptions.
int run(const Options& options)
{
    const Reference reference = readReference(options.folder, Program);
    if (options.evaluate) {
        // Works from the files alone. No Case is built, since parsedOptions has refused the
        // options that would describe one.
        printEvaluation(evaluateMatrix(reference.bacterias, reference.infections, reference.suppls,
                                       reference.tests.tests),
                        options.json);
        return 0;
    }
    const Case chosen = chosenCase(options, reference);
    const Explanation explanation = explained(chosen, reference);
    const Identification identification = identify(explanation, reference.tests.tests, chosen.recorded);
    if (options.json)
        printJson(chosen, explanation, reference.tests.tests, identification);
    else
        printText(chosen, explanation, reference.tests.tests, identification);
    return 0;
}

}  // namespace

// parsedOptions runs inside the body, so that its UsageError is caught and ends as status 2. An
// empty result means the help or version text was printed, which counts as success.
int main(int argc, char* argv[])
{
    return runCommandLine(Program, [&] {
        const std::optional<Options> options = parsedOptions(argc, argv);
        return options ? run(*options) : 0;
    });
}
