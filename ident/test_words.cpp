/*
 * Words the phrases and notices about laboratory tests, their recorded results and the candidate
 * causes. Results pass through usableResults before resultPhrase uses their index, and
 * testInSentence fits each test's name to the middle of a sentence. The notice about tests.txt is
 * built separately, from what reading that file reported.
 */
#include "ident/test_words.h"

#include <algorithm>

#include "ident/reference_guide.h"

namespace velmoran {

namespace {

// Needs an index within `tests`, which it does not check; usableResults sees to that. A positive
// "Oxidase" becomes "oxidase positive".
std::string resultPhrase(const TLabTests& tests, const RecordedResult& result)
{
    return testInSentence(tests[result.test].Name) + " " + resultWord(result.positive);
}

bool isAsciiUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

RecordedResults usableResults(const TLabTests& tests, const RecordedResults& recorded)
{
    RecordedResults usable;
    // Results whose index lies past the end of the tests are dropped, and the rest keep their
    // order.
    for (const RecordedResult& result : recorded) {
        if (result.test < tests.size())
            usable.push_back(result);
    }
    return usable;
}

}  // namespace

std::string resultWord(bool positive)
{
    return positive ? "positive" : "negative";
}

namespace {

// Tests named after a person, a place or a genus keep their capital in a
// sentence: "Salmonella antisera", not "salmonella antisera".
bool startsWithEponym(std::string_view name)
{
    constexpr std::string_view eponyms[] = {
        "Lancefield",    "Lyme",          "Gram",           "Voges",          "Simmons",        "Ziehl",
        "Kinyoun",       "Actinomyces",   "Aeromonas",      "Bacillus",       "Bacteroides",    "Bordetella",
        "Borrelia",      "Brucella",      "Burkholderia",   "Campylobacter",  "Chlamydia",      "Citrobacter",
        "Clostridi",     "Enterobacter",  "Enterococc",     "Escherichia",    "Francisella",    "Haemophilus",
        "Helicobacter",  "Klebsiella",    "Legionella",     "Leptospira",     "Listeria",       "Morganella",
        "Mycobacteri",   "Mycoplasma",    "Neisseria",      "Nocardia",       "Proteus",        "Pseudomonas",
        "Salmonella",    "Serratia",      "Shigella",       "Staphylococc",   "Streptococc",
        "Vibrio",        "Yersinia"};
    // A name without a blank is taken whole, because find then gives npos. The entries are matched
    // as beginnings of the word, so "Streptococc" covers both "Streptococcus" and "Streptococcal".
    const std::string_view firstWord = name.substr(0, name.find(' '));
    return std::any_of(std::begin(eponyms), std::end(eponyms),
                       [&](std::string_view eponym) { return firstWord.starts_with(eponym); });
}

// "Voges–Proskauer" and "MacConkey agar": a capital further on marks a name.
bool firstWordHasAnotherCapital(std::string_view name)
{
    const std::string_view firstWord = name.substr(0, name.find(' '));
    // Starting at the second character needs a first word that is not empty. testInSentence makes
    // sure of it by testing for a leading capital before it calls this.
    return std::any_of(firstWord.begin() + 1, firstWord.end(), isAsciiUpper);
}

}  // namespace

std::string testInSentence(std::string_view name)
{
    std::string text(name);
    // "Oxidase" becomes "oxidase". "DNase" keeps its capital because the second letter is one too,
    // "Gram stain" because of the eponym list, and "MacConkey agar" because of the capital inside
    // its first word.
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

std::string candidateLabel(const Explanation& explanation, std::size_t candidate)
{
    // The index is not checked, so `candidate` must lie within the explanation's candidates.
    const CandidateExplanation& c = explanation.candidates[candidate];
    return c.common ? c.name : c.name + " (uncommon)";
}

std::string candidateNames(const Explanation& explanation, const std::vector<std::size_t>& candidates)
{
    if (candidates.empty())
        return "none";
    std::vector<std::string> names;
    for (const std::size_t i : candidates) {
        names.push_back(candidateLabel(explanation, i));
    }
    return joinedWith(names, ", ");
}

std::string labTestsNotice(const LabTestsFile& file, std::string_view folder)
{
    // Tested first, so a missing file gives only the hint where to put it, whatever `problems`
    // holds.
    if (!file.found) {
        return "Further tests are offered when tests.txt is in the folder of the other reference files, "
            + std::string(folder) + ". The reference guide, " + std::string(ReferenceGuidePlace) + ", describes it.";
    }
    if (file.problems.empty())
        return {};
    if (file.problems.front().line == 0)
        return std::string("tests.txt could not be read, so no further tests are offered.\n")
            .append(problemText(file, file.problems.front()));
    std::string notice = file.problems.size() == 1
        ? "A line of tests.txt is wrong and was left out; the other tests are offered."
        : std::to_string(file.problems.size()) + " lines of tests.txt are wrong and were left out; the other tests "
                                                 "are offered.";
    // Each problem goes on a line of its own below the summary, so three problems make a notice
    // that starts with "3 lines" and has at least four lines.
    for (const LabTestProblem& problem : file.problems)
        notice.append("\n").append(problemText(file, problem));
    return notice;
}

}  // namespace velmoran
