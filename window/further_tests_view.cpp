#include "window/further_tests_view.h"

#include <algorithm>
#include <iterator>

#include "window/candidates_table.h"

namespace velmoran {

void RecordedCase::show(const SearchQuery& query)
{
    const std::optional<std::size_t> earlier = shown_;
    const auto same = std::find_if(cases_.begin(), cases_.end(), [&query](const KeptCase& kept) { return kept.query == query; });
    shown_ = static_cast<std::size_t>(same - cases_.begin());
    if (same == cases_.end())
        cases_.push_back({query, {}, false});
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
    kept->taken = false;
    earlierCaseKept_ = false;
}

const RecordedResults& RecordedCase::results() const
{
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
    return static_cast<std::size_t>(std::count_if(cases_.begin(), cases_.end(), [](const KeptCase& kept) {
        return !kept.results.empty() && !kept.taken;
    }));
}

const TLabTests* offeredTests(const Explanation& explanation, const LabTestsFile* file)
{
    const bool offered = file != nullptr && file->found && !explanation.candidates.empty();
    return offered ? &file->tests : nullptr;
}

namespace {

// Where `test` stands in the identification's next tests; their count when
// it is not among them.
std::size_t proposedPlace(const Identification& identification, std::size_t test)
{
    const auto proposed = std::find_if(identification.next.begin(), identification.next.end(),
                                       [test](const ProposedTest& next) { return next.test == test; });
    return static_cast<std::size_t>(proposed - identification.next.begin());
}

const ProposedTest* proposedFor(const Identification& identification, std::size_t test)
{
    const std::size_t place = proposedPlace(identification, test);
    return place < identification.next.size() ? &identification.next[place] : nullptr;
}

// The one leading after a result, then the others it would leave:
// "Escherichia coli 47 %; also Klebsiella pneumoniae". The leader and its
// probability come first because a cell too narrow for the rest cuts the end.
std::string ifResultText(const Explanation& explanation, const std::vector<std::size_t>& left, const Outcome& outcome)
{
    std::vector<std::size_t> others;
    std::copy_if(left.begin(), left.end(), std::back_inserter(others),
                 [&outcome](std::size_t candidate) { return candidate != outcome.candidate; });
    std::string lead = outcomeText(explanation, outcome);
    if (others.empty())
        return lead;
    return lead + "; also " + candidateNames(explanation, others);
}

// "Oxidase: positive → Alpha 99.0 %; negative → Beta 99.0 %", for screen readers.
std::string outcomesSentence(const FurtherTestRow& row, bool confirming)
{
    return row.name + ": positive \u2192 " + row.ifPositive + "; negative \u2192 " + row.ifNegative
        + (confirming ? " (confirming)" : "");
}

FurtherTestRow rankedRow(const Explanation& explanation, const TLabTests& tests, const RankedTest& ranked,
                         const Identification& identification)
{
    FurtherTestRow row{ranked.test, tests[ranked.test].Name, {}, candidateNames(explanation, ranked.ifPositive),
                       candidateNames(explanation, ranked.ifNegative), rankedTestText(explanation, tests, ranked)};
    if (const ProposedTest* proposed = proposedFor(identification, ranked.test)) {
        row.ifPositive = ifResultText(explanation, ranked.ifPositive, proposed->ifPositive);
        row.ifNegative = ifResultText(explanation, ranked.ifNegative, proposed->ifNegative);
        row.description = outcomesSentence(row, proposed->confirming);
    }
    return row;
}

// The test the verdict names leads, then the others the identification
// proposes, in its order (expected information, the cheaper tier first among
// near-equals); the rest follow as the split of the candidates ranks them.
std::vector<RankedTest> inProposedOrder(std::vector<RankedTest> ranked, const Identification& identification)
{
    const ProposedTest* named = verdictTest(identification);
    const auto place = [&](std::size_t test) {
        return named != nullptr && named->test == test ? 0 : proposedPlace(identification, test) + 1;
    };
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&place](const RankedTest& a, const RankedTest& b) { return place(a.test) < place(b.test); });
    return ranked;
}

// The row of a test the verdict names where the split of the candidates
// ranks it not, because its cells differ only in their shares of strains:
// what the verdict asks for can then still be recorded.
FurtherTestRow proposedRow(const Explanation& explanation, const TLabTests& tests, const ProposedTest& proposed)
{
    FurtherTestRow row{proposed.test, tests[proposed.test].Name, {}, outcomeText(explanation, proposed.ifPositive),
                       outcomeText(explanation, proposed.ifNegative), {}};
    row.description = outcomesSentence(row, proposed.confirming);
    return row;
}

bool hasRow(const std::vector<FurtherTestRow>& rows, std::size_t test)
{
    return std::any_of(rows.begin(), rows.end(), [test](const FurtherTestRow& row) { return row.test == test; });
}

}  // namespace

FurtherTestsView furtherTestsView(const Explanation& explanation, const LabTestsFile* file,
                                  const RecordedCase& recorded, std::string_view folder)
{
    return furtherTestsView(explanation, file, recorded, folder,
                            identifyWith(explanation, offeredTests(explanation, file), recorded.results()));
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
    view.noticeIsProblem = file->found && !view.notice.empty();
    view.showEarlierKept = recorded.earlierCaseKept();
    static const TLabTests NoTests;
    const TLabTests* tests = offeredTests(explanation, file);
    const TLabTests& weighed = tests ? *tests : NoTests;
    if (!explanation.candidates.empty()) {
        view.verdictLines = verdictLines(explanation, weighed, recorded.results(), identification);
        view.poorFit = identification.poorFit;
    }
    if (tests == nullptr)
        return view;
    view.offered = true;
    const FurtherTests further = furtherTests(explanation, *tests, recorded.results());
    view.answerLines = furtherTestsAnswerLines(explanation, *tests, recorded.results(), further);
    for (const RankedTest& ranked : inProposedOrder(further.ranked, identification))
        view.rows.push_back(rankedRow(explanation, *tests, ranked, identification));
    if (const ProposedTest* named = verdictTest(identification); named != nullptr && !hasRow(view.rows, named->test))
        view.rows.insert(view.rows.begin(), proposedRow(explanation, *tests, *named));
    for (const RecordedResult& result : recorded.results()) {
        if (result.test >= tests->size())
            continue;
        const std::string word = resultWord(result.positive);
        view.rows.push_back({result.test, (*tests)[result.test].Name, word, {}, {}, "Recorded " + word});
    }
    return view;
}

CandidatesAnswer candidatesAnswer(const Explanation& explanation, const LabTestsFile* file,
                                  const RecordedCase& recorded, std::string_view folder)
{
    const TLabTests* tests = offeredTests(explanation, file);
    const Identification identification = identifyWith(explanation, tests, recorded.results());
    return {candidatesTable(explanation, tests, recorded.results(), identification),
            furtherTestsView(explanation, file, recorded, folder, identification)};
}

}  // namespace velmoran
