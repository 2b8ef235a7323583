// The results of tests.txt the user recorded for one case.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace velmoran {

struct RecordedResult {
    std::size_t test = 0;  // index into the tests
    bool positive = true;
    bool operator==(const RecordedResult&) const = default;
};
// In the order the user recorded them; at most one per test.
using RecordedResults = std::vector<RecordedResult>;

// Records a result for `test`, in place of an earlier one; std::nullopt
// ("not done") removes it.
void recordResult(RecordedResults& recorded, std::size_t test, std::optional<bool> positive);
std::optional<bool> recordedResultOf(const RecordedResults& recorded, std::size_t test);

}  // namespace velmoran
