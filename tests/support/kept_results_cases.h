// Recorded results kept with their case, as the case session, the Qt
// window and the Windows window are each checked against it on the
// candidates fixture (tests/app/candidates_fixture, with FixtureTests as its
// tests.txt): a result recorded in one case, the Candidates window closed,
// a search with another choice, and back.
//
// The summaries are compared with those a window that never recorded a
// result makes, so that no verdict or answer text is written down here.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "ident/search.h"

namespace velmoran::testing {

struct KeptResultsCase {
    const char* scenario;
    const char* infection;
    std::pair<Feature, const char*> marked;  // group, caption: the first case
    const char* test;                        // recorded in the first case
    bool positive;
    std::pair<Feature, const char*> other;     // the other case: one more choice
    std::pair<Feature, const char*> markedBack;  // and back to the first
};

// Gram-negative rods in pneumonia, growth on MacConkey agar negative; then
// spheres, which no recorded result of the rods belongs to.
inline const KeptResultsCase RodsThenSpheres = {
    "Respiratory infections", "Pneumonia", {Feature::Stain, "Gram-negative"}, "Growth on MacConkey agar", false,
    {Feature::Shape, "Sphere"}, {Feature::Shape, "Rod"}};

// A summary without its line of the date and time, which moves with the
// clock; lines end in LF or CR LF.
inline std::string withoutMadeAt(const std::string& summary)
{
    constexpr std::string_view MadeAt = "Date and time: ";
    std::string kept;
    std::size_t start = 0;
    while (start < summary.size()) {
        const std::size_t end = summary.find('\n', start);
        const std::size_t next = end == std::string::npos ? summary.size() : end + 1;
        if (summary.compare(start, MadeAt.size(), MadeAt) != 0)
            kept += summary.substr(start, next - start);
        start = next;
    }
    return kept;
}

}  // namespace velmoran::testing
