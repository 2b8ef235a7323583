/*
 * Narrows a list of candidate bacteria with the recorded laboratory results, ranks the tests still
 * worth doing and words the outcome for display. furtherTests drops results whose test index is
 * out of range, assigns each starting candidate either to the first result that excludes it or to
 * the remaining ones, then weighs the unrecorded tests against those that remain. The text
 * functions turn its lists into sentences and index the tests and candidates unchecked, so they
 * need the same explanation and tests that furtherTests was given. Nothing is kept between calls;
 * the caller owns the recorded results, and their order decides which result an exclusion is
 * credited to.
 */
#include "ident/further_tests.h"

#include <algorithm>

#include "ident/reference_guide.h"

namespace velmoran {

namespace {

// Spelled as UTF-8 bytes, so the text does not depend on the encoding the source is read in.
constexpr std::string_view Arrow = "\xE2\x86\x92";  // U+2192, rightwards arrow


// When both lists are empty the result is empty too, and furtherTests then returns without ranking
// anything.
std::vector<std::size_t> startingCandidates(const Explanation& explanation)
{
    return explanation.matches.empty() ? explanation.nearest : explanation.matches;
}

// Goes from a candidate's index to its bacterium and from there to the test's code for it; the
// index is not checked.
char resultOf(const Explanation& explanation, const TLabTest& test, std::size_t candidate)
{
    return test.resultFor(explanation.candidates[candidate].bacterium);
}

// The first recorded result that rules the candidate out, if any.
std::optional<std::size_t> excludingResult(const Explanation& explanation, const TLabTests& tests,
                                           const RecordedResults& recorded, std::size_t candidate)
{
    // Recording order matters here: a candidate that two results exclude is credited to the
    // earlier one alone. The returned value is a position in `recorded`, not a test index.
    for (std::size_t r = 0; r < recorded.size(); ++r) {
        if (excludes(recorded[r].positive, resultOf(explanation, tests[recorded[r].test], candidate)))
            return r;
    }
    return std::nullopt;
}

// A candidate whose code is not firm stays under both results, so the two lists may overlap: codes
// "+", "-" and "v" leave two candidates after a positive result and two after a negative one.
std::vector<std::size_t> leftAfter(const Explanation& explanation, const TLabTest& test,
                                   const std::vector<std::size_t>& candidates, bool positive)
{
    std::vector<std::size_t> left;
    for (const std::size_t candidate : candidates) {
        if (!excludes(positive, resultOf(explanation, test, candidate)))
            left.push_back(candidate);
    }
    return left;
}

// Each remaining candidate equally likely; one coded "+" or "-" gives that
// result, one coded "v" or "?" either, half the time each.
double expectedLeft(const Explanation& explanation, const TLabTest& test, const std::vector<std::size_t>& candidates,
                    std::size_t leftIfPositive, std::size_t leftIfNegative)
{
    // With codes "+", "+", "-" and "v", a positive result leaves 3 and a negative one 2, so the
    // sum is 3 + 3 + 2 + 2.5 = 10.5 and the mean 10.5 / 4 = 2.625.
    double sum = 0;
    for (const std::size_t candidate : candidates) {
        switch (resultOf(explanation, test, candidate)) {
        case PositiveResult: sum += static_cast<double>(leftIfPositive); break;
        case NegativeResult: sum += static_cast<double>(leftIfNegative); break;
        // Every code that is not firm lands here, not just "v" and "?", in step with excludes,
        // which lets such codes pass under either result.
        default: sum += static_cast<double>(leftIfPositive + leftIfNegative) / 2; break;
        }
    }
    // The list must not be empty, or this divides by zero; furtherTests calls it only with two or
    // more candidates.
    return sum / static_cast<double>(candidates.size());
}

// A test splits the candidates when one of them is firm for it and another
// gives a different known result: the opposite result then rules out the
// first and leaves the second. A "?" never makes a split: it would stand
// alone as a result's answer only because nothing is known about it.
bool splits(const Explanation& explanation, const TLabTest& test, const std::vector<std::size_t>& candidates)
{
    for (const std::size_t firm : candidates) {
        const char code = resultOf(explanation, test, firm);
        // Only a firm code can be ruled out by a result, so candidates that are all "v" never
        // split.
        if (code != PositiveResult && code != NegativeResult)
            continue;
        for (const std::size_t other : candidates) {
            const char otherCode = resultOf(explanation, test, other);
            // The inner loop also meets the firm candidate itself, whose equal code never counts.
            // "+" beside "v" splits, since a negative result removes the first; "+" beside "?"
            // does not.
            if (otherCode != UnknownResult && otherCode != code)
                return true;
        }
    }
    return false;
}

std::string resultPhrase(const TLabTests& tests, const RecordedResult& result)
{
    return testInSentence(tests[result.test].Name) + " " + resultWord(result.positive);
}

// Plain ASCII ranges, independent of the locale; the bytes of a multi-byte UTF-8 character fall
// outside both.
bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

// Keeps the recording order. Code that indexes `tests` by a recorded result relies on this filter
// having run first.
RecordedResults usableResults(const TLabTests& tests, const RecordedResults& recorded)
{
    RecordedResults usable;
    for (const RecordedResult& result : recorded) {
        if (result.test < tests.size())
            usable.push_back(result);
    }
    return usable;
}

}  // namespace

// Keeps at most one result per test. A changed result stays in its old place rather than moving to
// the end, so it keeps its precedence when exclusions are credited.
void recordResult(RecordedResults& recorded, std::size_t test, std::optional<bool> positive)
{
    const auto found = std::find_if(recorded.begin(), recorded.end(),
                                    [test](const RecordedResult& result) { return result.test == test; });
    if (!positive) {
        if (found != recorded.end())
            recorded.erase(found);
        return;
    }
    if (found != recorded.end())
        found->positive = *positive;
    else
        recorded.push_back({test, *positive});
}

// An empty optional means not recorded, which differs from a recorded negative; callers that only
// ask whether a test was done must check for presence, not for the value.
std::optional<bool> recordedResultOf(const RecordedResults& recorded, std::size_t test)
{
    for (const RecordedResult& result : recorded) {
        if (result.test == test)
            return result.positive;
    }
    return std::nullopt;
}

bool excludes(bool positive, char code)
{
    // For a code that is neither "+" nor "-" both comparisons fail, so neither result excludes it.
    return positive ? code == NegativeResult : code == PositiveResult;
}

FurtherTests furtherTests(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded)
{
    const RecordedResults usable = usableResults(tests, recorded);
    FurtherTests further;
    further.start = startingCandidates(explanation);
    // One entry per usable result, in the same order, so that the position excludingResult returns
    // also indexes `exclusions`.
    for (const RecordedResult& result : usable)
        further.exclusions.push_back({result, {}});
    for (const std::size_t candidate : further.start) {
        if (const std::optional<std::size_t> r = excludingResult(explanation, tests, usable, candidate))
            further.exclusions[*r].candidates.push_back(candidate);
        else
            further.remaining.push_back(candidate);
    }
    // Empty entries may go only after the loop above, because erasing earlier would shift the
    // positions it uses.
    std::erase_if(further.exclusions, [](const Exclusion& exclusion) { return exclusion.candidates.empty(); });

    const std::size_t count = further.remaining.size();
    // With one candidate or none left there is nothing to tell apart, so `ranked` stays empty.
    if (count < 2)
        return further;
    for (std::size_t t = 0; t < tests.size(); ++t) {
        // Tests whether the optional holds a result, so a recorded negative skips the test just as
        // a positive does.
        if (recordedResultOf(usable, t))
            continue;
        if (!splits(explanation, tests[t], further.remaining))
            continue;
        // The 0 is a placeholder: the expected number needs the sizes of both lists, which exist
        // only once this object is built.
        RankedTest ranked{t, 0, leftAfter(explanation, tests[t], further.remaining, true),
                          leftAfter(explanation, tests[t], further.remaining, false)};
        ranked.expectedLeft = expectedLeft(explanation, tests[t], further.remaining, ranked.ifPositive.size(),
                                           ranked.ifNegative.size());
        further.ranked.push_back(std::move(ranked));
    }
    // Fewer expected candidates is better, so the order is ascending; the stable sort leaves equal
    // tests in the order of `tests`.
    std::stable_sort(further.ranked.begin(), further.ranked.end(),
                     [](const RankedTest& a, const RankedTest& b) { return a.expectedLeft < b.expectedLeft; });
    return further;
}

std::string resultWord(bool positive)
{
    return positive ? "positive" : "negative";
}

namespace {

// Tests named after a person, a place or a genus keep their capital in a
// sentence: "Salmonella antisera", not "salmonella antisera".
bool startsWithEponym(std::string_view name)
{
    // Entries are matched as prefixes, so a shortened one such as "Clostridi" covers several
    // endings.
    constexpr std::string_view eponyms[] = {
        "Lancefield",    "Lyme",          "Gram",           "Voges",          "Simmons",        "Ziehl",
        "Kinyoun",       "Actinomyces",   "Aeromonas",      "Bacillus",       "Bacteroides",    "Bordetella",
        "Borrelia",      "Brucella",      "Burkholderia",   "Campylobacter",  "Chlamydia",      "Citrobacter",
        "Clostridi",     "Enterobacter",  "Enterococc",     "Escherichia",    "Francisella",    "Haemophilus",
        "Helicobacter",  "Klebsiella",    "Legionella",     "Leptospira",     "Listeria",       "Morganella",
        "Mycobacteri",   "Mycoplasma",    "Neisseria",      "Nocardia",       "Proteus",        "Pseudomonas",
        "Salmonella",    "Serratia",      "Shigella",       "Staphylococc",   "Streptococc",
        "Vibrio",        "Yersinia"};
    // For a name without a space, find gives npos and substr returns the whole name.
    const std::string_view firstWord = name.substr(0, name.find(' '));
    return std::any_of(std::begin(eponyms), std::end(eponyms),
                       [&](std::string_view eponym) { return firstWord.starts_with(eponym); });
}

// "Voges–Proskauer" and "MacConkey agar": a capital further on marks a name.
bool firstWordHasAnotherCapital(std::string_view name)
{
    const std::string_view firstWord = name.substr(0, name.find(' '));
    // Skipping the first letter requires a first word that is not empty; testInSentence makes sure
    // of it by checking the leading capital before calling.
    return std::any_of(firstWord.begin() + 1, firstWord.end(), isAsciiUpper);
}

}  // namespace

std::string testInSentence(std::string_view name)
{
    std::string text(name);
    // The second letter must be lower case, which keeps abbreviations and single-letter names as
    // written. The checks run left to right, so the size test guards both index accesses.
    if (text.size() >= 2 && isAsciiUpper(text[0]) && isAsciiLower(text[1]) && !startsWithEponym(name)
        && !firstWordHasAnotherCapital(name))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string recordedResultsText(const TLabTests& tests, const RecordedResults& recorded)
{
    std::vector<std::string> phrases;
    for (const RecordedResult& result : usableResults(tests, recorded))
        phrases.push_back(resultPhrase(tests, result));
    return joinedWith(phrases, ", ");
}

std::string candidateNames(const Explanation& explanation, const std::vector<std::size_t>& candidates)
{
    // An explicit word, so that a phrase ending in this list never breaks off after its arrow or
    // colon.
    if (candidates.empty())
        return "none";
    std::vector<std::string> names;
    for (const std::size_t i : candidates) {
        const CandidateExplanation& candidate = explanation.candidates[i];
        names.push_back(candidate.common ? candidate.name : candidate.name + " (uncommon)");
    }
    return joinedWith(names, ", ");
}

std::string rankedTestText(const Explanation& explanation, const TLabTests& tests, const RankedTest& ranked)
{
    // Built with append because std::string's operator+ does not accept a string_view in C++20.
    const std::string arrow = std::string(" ").append(Arrow).append(" ");
    return tests[ranked.test].Name + ": positive" + arrow + candidateNames(explanation, ranked.ifPositive)
        + "; negative" + arrow + candidateNames(explanation, ranked.ifNegative);
}

std::string exclusionText(const Explanation& explanation, const TLabTests& tests, const Exclusion& exclusion)
{
    // The sentence starts with the name as written.
    const std::string phrase = tests[exclusion.result.test].Name + " " + resultWord(exclusion.result.positive);
    return phrase + " excluded " + std::to_string(exclusion.candidates.size()) + ": "
        + candidateNames(explanation, exclusion.candidates);
}

// `further` must come from the same recorded results, since the sentence names the results from
// one and the candidates from the other.
std::string answerAfterText(const Explanation& explanation, const TLabTests& tests, const RecordedResults& recorded,
                            const FurtherTests& further)
{
    const std::string results = recordedResultsText(tests, recorded);
    if (results.empty())
        return {};
    // An empty list gets advice here instead of the "none" that candidateNames would give.
    const std::string left = further.remaining.empty()
        ? "no candidate fits these results; check them, and think of a cause outside the list"
        : candidateNames(explanation, further.remaining);
    return "After " + results + ": " + left;
}

std::vector<std::string> furtherTestsLines(const Explanation& explanation, const TLabTests& tests,
                                           const RecordedResults& recorded)
{
    // Checked before furtherTests is called, so no tests are ranked when there is nothing to
    // report.
    const std::string results = recordedResultsText(tests, recorded);
    if (results.empty())
        return {};
    const FurtherTests further = furtherTests(explanation, tests, recorded);
    std::vector<std::string> lines;
    lines.push_back("Recorded results: " + results);
    for (const Exclusion& exclusion : further.exclusions)
        lines.push_back(exclusionText(explanation, tests, exclusion));
    lines.push_back(answerAfterText(explanation, tests, recorded, further));
    return lines;
}

std::string labTestsNotice(const LabTestsFile& file, std::string_view folder)
{
    if (!file.found) {
        return "Further tests are offered when tests.txt is in the folder of the other reference files, "
            + std::string(folder) + ". The reference guide, " + std::string(ReferenceGuidePlace) + ", describes it.";
    }
    // This return also guards the front() call below, which needs at least one problem.
    if (file.problems.empty())
        return {};
    if (file.problems.front().line == 0)
        return std::string("tests.txt could not be read, so no further tests are offered.\n")
            .append(problemText(file, file.problems.front()));
    std::string notice = file.problems.size() == 1
        ? "A line of tests.txt is wrong and was left out; the other tests are offered."
        : std::to_string(file.problems.size()) + " lines of tests.txt are wrong and were left out; the other tests "
                                                 "are offered.";
    // The line break goes before each problem, so the notice ends without one; three problems give
    // the summary and three lines under it.
    for (const LabTestProblem& problem : file.problems)
        notice.append("\n").append(problemText(file, problem));
    return notice;
}

}  // namespace velmoran
