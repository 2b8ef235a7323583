// What the checks of the reference files add to the window's start-up: the
// window now loads the files and then runs the checks on them. Each set is
// loaded as before (ReadData alone), as the window now loads it
// (WindowLogic::load: ReadData, reading the files again, the checks), and
// checked alone, on the bundled files and on a generated infections.txt of
// 100 000 lines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/generated_files.h"
#include "bench/temporary_folder.h"
#include "checks/check.h"
#include "data/read_data.h"
#include "window/window_logic.h"

using namespace velmoran;

namespace {

// The bundled files for an argument of 0, else generated files with that
// many infection lines (whose empty supplementary entries give the checks
// errors to report, one root cause each).
class Folder {
public:
    explicit Folder(std::size_t infectionRows)
    {
        if (infectionRows == 0) {
            path_ = VELMORAN_REFERENCE_DIR;
            return;
        }
        generated_ = std::make_unique<bench::TemporaryFolder>("checks");
        generated_->write(BacteriaFileName, bench::generatedBacteria(ClassicBacteriaCount));
        generated_->write(InfectionsFileName, bench::generatedInfections(infectionRows));
        generated_->write(SupplFileName, bench::generatedSuppl(SupplCapacity));
        path_ = generated_->path();
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::unique_ptr<bench::TemporaryFolder> generated_;
    std::filesystem::path path_;
};

void BM_LoadWithoutChecks(benchmark::State& state)
{
    const Folder folder(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        TBacterias bacterias;
        TInfections infections;
        TSuppls suppls;
        ReadData(bacterias, infections, suppls, folder.path());
        benchmark::DoNotOptimize(infections.data());
    }
}

void BM_LoadWithChecks(benchmark::State& state)
{
    const Folder folder(static_cast<std::size_t>(state.range(0)));
    std::size_t problems = 0;
    for (auto _ : state) {
        WindowLogic logic;
        logic.load(folder.path());
        problems = logic.answerProblems().size();
        benchmark::DoNotOptimize(problems);
    }
    state.counters["problems"] = static_cast<double>(problems);
}

void BM_ChecksAlone(benchmark::State& state)
{
    const Folder folder(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const check::ReferenceFiles files = check::readReferenceFiles(folder.path());
        benchmark::DoNotOptimize(check::checkReferenceFiles(files).data());
    }
}

}  // namespace

// 0: the bundled files.
BENCHMARK(BM_LoadWithoutChecks)->Arg(0)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWithChecks)->Arg(0)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChecksAlone)->Arg(0)->Arg(100'000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
