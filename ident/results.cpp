/*
 * Keeps a case's test results in a plain vector searched from the front by test index; a changed
 * result stays in the place of the earlier one.
 */
#include "ident/results.h"

#include <algorithm>

namespace velmoran {

void recordResult(RecordedResults& recorded, std::size_t test, std::optional<bool> positive)
{
    const auto found = std::find_if(recorded.begin(), recorded.end(),
                                    [test](const RecordedResult& result) { return result.test == test; });
    // Clearing a test that has no result changes nothing; clearing one leaves the others in order.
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

std::optional<bool> recordedResultOf(const RecordedResults& recorded, std::size_t test)
{
    for (const RecordedResult& result : recorded) {
        if (result.test == test)
            return result.positive;
    }
    return std::nullopt;
}

}  // namespace velmoran
