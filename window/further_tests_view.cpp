/*
 * Keeps the recorded test results case by case and builds from them what is shown under the
 * candidates. A search must reach RecordedCase::show before record has a case to write to.
 * candidatesAnswer then picks the offered tests, makes one identification from them and the shown
 * case's results, and hands it to both the table and furtherTestsView, which assembles the notice,
 * verdict, answer lines and rows.
 */
#include "window/further_tests_view.h"

#include <algorithm>
#include <iterator>

#include "window/candidates_table.h"

namespace velmoran {

void RecordedCase::show(const SearchQuery& query)
{
    // Held as an index, not a pointer, because the push_back below may move the cases.
    const std::optional<std::size_t> earlier = shown_;
    const auto same = std::find_if(cases_.begin(), cases_.end(), [&query](const KeptCase& kept) { return kept.query == query; });
    // For a new query this is the old size of the list, which becomes the index of the case pushed
    // next.
    shown_ = static_cast<std::size_t>(same - cases_.begin());
    if (same == cases_.end())
        cases_.push_back({query, {}, false});
    // Repeating the search already shown leaves the note as it was. On the first search `earlier`
    // is empty, so the flag stays false.
    if (earlier != shown_)
        earlierCaseKept_ = earlier && !cases_[*earlier].results.empty();
}

RecordedCase::KeptCase* RecordedCase::shownCase()
{
    return shown_ ? &cases_[*shown_] : nullptr;
}

void RecordedCase::record(std::size_t test, std::optional<bool> positive)
{
    KeptCase* kept = shownCase();
    if (kept == nullptr)
        return;
    recordResult(kept->results, test, positive);
    // A change after a summary makes the case count as not taken again, even if the same result is
    // recorded twice.
    kept->taken = false;
    earlierCaseKept_ = false;
}

const RecordedResults& RecordedCase::results() const
{
    // The result is a reference, so before the first case it needs an empty object that outlives
    // the call.
    static const RecordedResults None;
    return shown_ ? cases_[*shown_].results : None;
}

void RecordedCase::summaryTaken()
{
    if (KeptCase* kept = shownCase())
        kept->taken = true;
}

std::size_t RecordedCase::casesNotTaken() const
{
    // A case without results has nothing to lose and is not counted, whether or not it was taken.
    return static_cast<std::size_t>(std::count_if(cases_.begin(), cases_.end(), [](const KeptCase& kept) {
        return !kept.results.empty() && !kept.taken;
    }));
}

// The pointer leads into `file`, so it is good only as long as that file's tests are.
const TLabTests* offeredTests(const Explanation& explanation, const LabTestsFile* file)
{
    const bool offered = file != nullptr && file->found && !explanation.candidates.empty();
    return offered ? &file->tests : nullptr;
}

namespace {

// `proposed.test` indexes `tests` unchecked: the identification must have been made with this same
// list.
FurtherTestRow nextTestRow(const Explanation& explanation, const TLabTests& tests, const ProposedTest& proposed)
{
    return {proposed.test,
            tests[proposed.test].Name,
            {},
            outcomeText(explanation, proposed.ifPositive),
            outcomeText(explanation, proposed.ifNegative),
            proposedTestText(explanation, tests, proposed)};
}

bool hasRow(const std::vector<FurtherTestRow>& rows, std::size_t test)
{
    return std::any_of(rows.begin(), rows.end(), [test](const FurtherTestRow& row) { return row.test == test; });
}

// The next tests, the recorded ones, then every other test of the file.
void addTestRows(FurtherTestsView& view, const Explanation& explanation, const TLabTests& tests,
                 const RecordedResults& recorded, const Identification& identification)
{
    for (const ProposedTest& proposed : identification.next)
        view.rows.push_back(nextTestRow(explanation, tests, proposed));
    // Counted before other rows are added, since it marks where the next tests end. With five
    // tests, 3 and 1 proposed and 0 recorded, the rows run 3, 1, 0, 2, 4 and this is 2.
    view.nextTests = view.rows.size();
    for (const RecordedResult& result : recorded) {
        // A recorded index beyond the end of the list has no name to show, so it gets no row.
        if (result.test >= tests.size())
            continue;
        const std::string word = resultWord(result.positive);
        view.rows.push_back({result.test, tests[result.test].Name, word, {}, {}, "Recorded " + word});
    }
    for (std::size_t test = 0; test < tests.size(); ++test) {
        if (!hasRow(view.rows, test))
            view.rows.push_back({test, tests[test].Name, {}, {}, {}, "Not among the next tests"});
    }
}

}  // namespace

std::vector<std::string> furtherTestsAnswerLines(const Explanation& explanation, const TLabTests& tests,
                                                 const RecordedResults& recorded,
                                                 const Identification& identification)
{
    if (std::string after = answerAfterText(explanation, tests, recorded, identification); !after.empty())
        return {std::move(after)};
    const std::size_t inPlay = identification.inPlay().size();
    if (inPlay == 1)
        return {"One candidate in play: no test is needed to tell candidates apart."};
    // Several candidates are in play but no test is proposed, so there is no choice to invite.
    if (identification.next.empty())
        return {};
    return {std::to_string(inPlay)
            + " candidates in play: choose a test and record its result, + positive, \u2212 negative, 0 not done."};
}

FurtherTestsView furtherTestsView(const Explanation& explanation, const LabTestsFile* file,
                                  const RecordedCase& recorded, std::string_view folder,
                                  const Identification& identification)
{
    FurtherTestsView view;
    if (file == nullptr)
        return view;
    view.lookedFor = true;
    view.notice = labTestsNotice(*file, folder);
    // A notice about a file that was not found is not marked as a problem.
    view.noticeIsProblem = file->found && !view.notice.empty();
    view.showEarlierKept = recorded.earlierCaseKept();
    static const TLabTests NoTests;
    const TLabTests* tests = offeredTests(explanation, file);
    // Verdict lines are made even when no tests are offered, and then need an empty list to refer
    // to.
    const TLabTests& weighed = tests ? *tests : NoTests;
    if (!explanation.candidates.empty()) {
        view.verdictLines = verdictLines(explanation, weighed, recorded.results(), identification);
        view.poorFit = identification.poorFit;
    }
    // Notice and verdict stay in the view; only the list and its answer lines are left out.
    if (tests == nullptr)
        return view;
    view.offered = true;
    view.answerLines = furtherTestsAnswerLines(explanation, *tests, recorded.results(), identification);
    addTestRows(view, explanation, *tests, recorded.results(), identification);
    return view;
}

CandidatesAnswer candidatesAnswer(const std::string& caseLine, const Explanation* explanation,
                                  const LabTestsFile* file, const RecordedCase& recorded, std::string_view folder)
{
    if (explanation == nullptr) {
        static const Explanation None;
        return {{}, {std::string(NoSearchYet)}, candidatesTable(None, nullptr, {}), {}};
    }
    const TLabTests* tests = offeredTests(*explanation, file);
    // The same `tests` must go into the identification and the table; furtherTestsView gets its
    // own from offeredTests with the same arguments.
    const Identification identification = identifyWith(*explanation, tests, recorded.results());
    return {caseLine, candidatesExplanationLines(*explanation),
            candidatesTable(*explanation, tests, recorded.results(), identification),
            furtherTestsView(*explanation, file, recorded, folder, identification)};
}

// Reads the letters from the captions themselves, so a changed caption changes the answer with it:
// now F, P, N and D, in either case.
bool candidatesWindowUsesAltLetter(char letter)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const std::string_view caption :
         {FurtherTestsHeading, RecordPositiveCaption, RecordNegativeCaption, RecordNotDoneCaption}) {
        const std::size_t amp = caption.find('&');
        // An '&' at the very end marks no letter, and the bound keeps the read inside the caption.
        if (amp != std::string_view::npos && amp + 1 < caption.size() && lower(caption[amp + 1]) == lower(letter))
            return true;
    }
    return false;
}

}  // namespace velmoran
