// Speed of the identification by probability: one identification, with the
// ranking of the next tests it includes, for 1 000 candidates and 100 tests
// with a growing number of recorded results. Each recorded result costs the
// window one such identification.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/generated_files.h"
#include "ident/identify.h"

using namespace velmoran;

namespace {

constexpr int Candidates = 1'000;
constexpr std::size_t Tests = 100;

// Every candidate of one infection, a tenth of them with a differing
// feature, a third uncommon.
const Explanation& manyCandidates()
{
    static const Explanation explanation = [] {
        Explanation e;
        e.infectionChosen = true;
        for (int k = 1; k <= Candidates; ++k) {
            CandidateExplanation candidate;
            candidate.bacterium = k;
            candidate.name = bench::numbered("Bacterium ", static_cast<std::size_t>(k));
            candidate.common = k % 3 != 0;
            candidate.marks[2] = k % 10 == 0 ? FeatureMark::Differs : FeatureMark::Match;
            candidate.differing = k % 10 == 0 ? 1 : 0;
            candidate.matches = candidate.differing == 0;
            e.candidates.push_back(candidate);
        }
        return e;
    }();
    return explanation;
}

// Mostly firm cells, some variable, shares and unknown, as in a real matrix.
const TLabTests& manyTests()
{
    static const TLabTests tests = [] {
        constexpr std::string_view Cells = "++++----v?19375";
        bench::Dice dice(27);
        TLabTests generated;
        for (std::size_t t = 0; t < Tests; ++t) {
            TLabTest test{bench::numbered("Test ", t), {}, static_cast<int>(t % 4) + 1};
            for (int k = 0; k < Candidates; ++k)
                test.Results.push_back(Cells[dice.roll(static_cast<std::uint32_t>(Cells.size()))]);
            generated.push_back(std::move(test));
        }
        return generated;
    }();
    return tests;
}

RecordedResults firstResults(std::size_t count)
{
    RecordedResults recorded;
    for (std::size_t t = 0; t < count; ++t)
        recorded.push_back({t * 7 % Tests, t % 2 == 0});
    return recorded;
}

void BM_IdentifyAndRank(benchmark::State& state)
{
    const Explanation& explanation = manyCandidates();
    const TLabTests& tests = manyTests();
    const RecordedResults recorded = firstResults(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(identify(explanation, tests, recorded));
    state.counters["candidates"] = Candidates;
    state.counters["tests"] = static_cast<double>(Tests);
}

}  // namespace

BENCHMARK(BM_IdentifyAndRank)->Arg(0)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
