#include "window/further_tests_view.h"

#include "window/candidates_table.h"

namespace velmoran {

void RecordedCase::show(const SearchQuery& query)
{
    if (shownFor_ && *shownFor_ != query) {
        cleared_ = !results_.empty();
        results_.clear();
    }
    shownFor_ = query;
}

void RecordedCase::record(std::size_t test, std::optional<bool> positive)
{
    recordResult(results_, test, positive);
    cleared_ = false;
}

const TLabTests* offeredTests(const Explanation& explanation, const LabTestsFile* file)
{
    const bool offered = file != nullptr && file->found && !explanation.candidates.empty();
    return offered ? &file->tests : nullptr;
}

FurtherTestsView furtherTestsView(const Explanation& explanation, const LabTestsFile* file,
                                  const RecordedCase& recorded, std::string_view folder)
{
    FurtherTestsView view;
    if (file == nullptr)
        return view;
    view.notice = labTestsNotice(*file, folder);
    view.noticeIsProblem = file->found && !view.notice.empty();
    view.showCleared = recorded.cleared();
    const TLabTests* tests = offeredTests(explanation, file);
    if (tests == nullptr)
        return view;
    view.offered = true;
    const FurtherTests further = furtherTests(explanation, *tests, recorded.results());
    view.answerLines = furtherTestsAnswerLines(explanation, *tests, recorded.results(), further);
    for (const RankedTest& ranked : further.ranked)
        view.rows.push_back({ranked.test, (*tests)[ranked.test].Name, {}, candidateNames(explanation, ranked.ifPositive),
                             candidateNames(explanation, ranked.ifNegative),
                             rankedTestText(explanation, *tests, ranked)});
    for (const RecordedResult& result : recorded.results()) {
        if (result.test >= tests->size())
            continue;
        const std::string word = resultWord(result.positive);
        view.rows.push_back({result.test, (*tests)[result.test].Name, word, {}, {}, "Recorded " + word});
    }
    return view;
}

}  // namespace velmoran
