// Speed of the loader, the lists and the search, on generated files of
// growing size and on the bundled reference files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>

#include "bench/generated_files.h"
#include "bench/temporary_folder.h"
#include "data/read_data.h"
#include "ident/lists.h"
#include "ident/search.h"

using namespace velmoran;

namespace {

constexpr std::size_t LargeTableRows = 100'000;

// Generating a million lines takes longer than parsing them: keep each file.
const std::string& cachedFile(std::string (*generate)(std::size_t), std::size_t lines)
{
    static std::map<std::pair<void*, std::size_t>, std::string> files;
    auto [it, added] = files.try_emplace({reinterpret_cast<void*>(generate), lines});
    if (added)
        it->second = generate(lines);
    return it->second;
}

std::string classicInfections(std::size_t lines) { return bench::generatedInfections(lines); }

struct Tables {
    TBacterias bacterias;
    TInfections infections;
    TSuppls suppls;
};

Tables generatedTables(std::size_t infectionRows)
{
    Tables tables;
    parseBacteria(bench::generatedBacteria(ClassicBacteriaCount), tables.bacterias);
    parseInfections(cachedFile(classicInfections, infectionRows), tables.infections, "infections.txt");
    parseSuppls(bench::generatedSuppl(SupplCapacity), tables.suppls);
    return tables;
}

const Tables& largeTables()
{
    static const Tables tables = generatedTables(LargeTableRows);
    return tables;
}

// The bundled files when they are there, a generated set of the same shape otherwise.
const Tables& bundledTables()
{
    static const Tables tables = [] {
        const std::filesystem::path folder = VELMORAN_REFERENCE_DIR;
        if (std::filesystem::exists(folder / InfectionsFileName)) {
            Tables loaded;
            ReadData(loaded.bacterias, loaded.infections, loaded.suppls, folder);
            return loaded;
        }
        return generatedTables(43);
    }();
    return tables;
}

const FeatureSelection GramNegativeRod{"Gram-negative", "Thin + membrane", "Rod", "Facultative anaerobe"};

void setLinesProcessed(benchmark::State& state, std::size_t bytes)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

// --- parsing from memory ---

void BM_SplitLines(benchmark::State& state)
{
    const std::string& bytes = cachedFile(classicInfections, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(splitLines(bytes));
    setLinesProcessed(state, bytes.size());
}

void BM_ParseInfections(benchmark::State& state)
{
    const std::string& bytes = cachedFile(classicInfections, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        TInfections infections;
        parseInfections(bytes, infections, "infections.txt");
        benchmark::DoNotOptimize(infections.data());
    }
    setLinesProcessed(state, bytes.size());
}

// Every bacteria line is parsed, however many; supplementary entries fill a
// table of nine, and the lines beyond it are not read at all, so that figure
// says how fast a parser gets past a long file, not how fast it parses one.
template <typename Table>
void parseIntoTable(benchmark::State& state, std::string (*generate)(std::size_t),
                         void (*parse)(std::string_view, Table&))
{
    const std::string& bytes = cachedFile(generate, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Table table;
        parse(bytes, table);
        benchmark::DoNotOptimize(&table);
    }
    setLinesProcessed(state, bytes.size());
}

void BM_ParseBacteria(benchmark::State& state)
{
    parseIntoTable<TBacterias>(state, bench::generatedBacteria, parseBacteria);
}

void BM_ParseSuppl(benchmark::State& state)
{
    parseIntoTable<TSuppls>(state, bench::generatedSuppl, parseSuppls);
}

// --- loading from disk ---

void BM_ReadData(benchmark::State& state)
{
    const bench::TemporaryFolder folder("read-data");
    const std::size_t bytes = folder.write(BacteriaFileName, bench::generatedBacteria(ClassicBacteriaCount))
        + folder.write(InfectionsFileName, cachedFile(classicInfections, static_cast<std::size_t>(state.range(0))))
        + folder.write(SupplFileName, bench::generatedSuppl(SupplCapacity));
    for (auto _ : state) {
        Tables tables;
        ReadData(tables.bacterias, tables.infections, tables.suppls, folder.path());
        benchmark::DoNotOptimize(tables.infections.data());
    }
    setLinesProcessed(state, bytes);
}

// The bundled files as the window loads them at start-up.
void BM_ReadDataBundled(benchmark::State& state)
{
    const std::filesystem::path folder = VELMORAN_REFERENCE_DIR;
    if (!std::filesystem::exists(folder / InfectionsFileName)) {
        state.SkipWithError("no bundled reference files");
        return;
    }
    for (auto _ : state) {
        Tables tables;
        ReadData(tables.bacterias, tables.infections, tables.suppls, folder);
        benchmark::DoNotOptimize(tables.infections.data());
    }
}

// --- the lists ---

void BM_ShowInfections(benchmark::State& state)
{
    const Tables tables = generatedTables(static_cast<std::size_t>(state.range(0)));
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto entries = ShowInfections(ScenarioCaptions[0], tables.infections);
        listed = entries.size();
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["entries"] = static_cast<double>(listed);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}

// One call per chosen row, going through the rows of the large table.
void BM_ShowConditions(benchmark::State& state)
{
    const Tables& tables = largeTables();
    std::size_t row = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShowConditions(&tables.infections[row], tables.suppls));
        row = (row + 7919) % tables.infections.size();
    }
}

// What a scenario pick computes before the widgets are touched: the
// infection list, then the condition list of its first entry.
void BM_ScenarioPick(benchmark::State& state)
{
    const Tables& tables = largeTables();
    for (auto _ : state) {
        const auto entries = ShowInfections(ScenarioCaptions[0], tables.infections);
        benchmark::DoNotOptimize(ShowConditions(&tables.infections[entries.front().row], tables.suppls));
    }
}

// --- the search ---

void searchEachRow(benchmark::State& state, const Tables& tables)
{
    std::size_t row = 0;
    for (auto _ : state) {
        const TInfection& infection = tables.infections[row];
        benchmark::DoNotOptimize(Search(&infection, std::nullopt, GramNegativeRod, StainShape,
                                        tables.bacterias, tables.suppls));
        row = (row + 7919) % tables.infections.size();
    }
    state.counters["rows"] = static_cast<double>(tables.infections.size());
}

void BM_SearchBundled(benchmark::State& state) { searchEachRow(state, bundledTables()); }
void BM_SearchLargeTable(benchmark::State& state) { searchEachRow(state, largeTables()); }

// --- bacteria beyond the classic 23 ---

// Files of range(0) bacteria and range(1) infection lines, each line with a
// code for every bacterium, written to disk once per benchmark.
struct WideFiles {
    bench::TemporaryFolder folder{"wide"};
    std::size_t bytes = 0;

    explicit WideFiles(const benchmark::State& state)
    {
        const auto bacteria = static_cast<std::size_t>(state.range(0));
        const auto lines = static_cast<std::size_t>(state.range(1));
        bytes = folder.write(BacteriaFileName, bench::generatedBacteria(bacteria))
            + folder.write(InfectionsFileName, bench::generatedInfections(lines, bacteria))
            + folder.write(SupplFileName, bench::generatedSuppl(SupplCapacity));
    }
};

// Loading grows with the bytes of the files: lines times bacteria.
void BM_ReadDataWide(benchmark::State& state)
{
    const WideFiles files(state);
    for (auto _ : state) {
        Tables tables;
        ReadData(tables.bacterias, tables.infections, tables.suppls, files.folder.path());
        benchmark::DoNotOptimize(tables.infections.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * files.bytes));
    state.SetComplexityN(state.range(0) * state.range(1));
}

// One search walks the chosen row's codes, one per bacterium.
void BM_SearchWide(benchmark::State& state)
{
    const WideFiles files(state);
    Tables tables;
    ReadData(tables.bacterias, tables.infections, tables.suppls, files.folder.path());
    searchEachRow(state, tables);
    state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_SplitLines)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ParseInfections)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
// A full table first (every line parsed), then files that run far past it.
BENCHMARK(BM_ParseBacteria)->Arg(ClassicBacteriaCount)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ParseSuppl)->Arg(SupplCapacity)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadData)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDataBundled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowInfections)->RangeMultiplier(10)->Range(10'000, 1'000'000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);
BENCHMARK(BM_ShowConditions);
BENCHMARK(BM_ScenarioPick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchBundled);
BENCHMARK(BM_SearchLargeTable);
// 1 000 bacteria with 1 000 to 10 000 lines, then 10 000 lines with 23 to 1 000 bacteria.
BENCHMARK(BM_ReadDataWide)
    ->Args({1'000, 1'000})->Args({1'000, 2'500})->Args({1'000, 5'000})->Args({1'000, 10'000})
    ->Args({23, 10'000})->Args({250, 10'000})->Args({500, 10'000})
    ->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_SearchWide)
    ->Args({23, 10'000})->Args({100, 10'000})->Args({250, 10'000})->Args({500, 10'000})->Args({1'000, 10'000})
    ->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
