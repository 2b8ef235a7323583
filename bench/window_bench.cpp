// Speed of the window: its construction with and without the reference
// files, so the share that loading adds shows, the refill of the
// infection list after a scenario pick on a large table, and the first
// opening of the Candidates window, which the construction leaves out.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>

#include <filesystem>
#include <memory>

#include "app/bacterio.h"
#include "app/message_boxes.h"
#include "bench/generated_files.h"
#include "bench/temporary_folder.h"
#include "data/read_data.h"
#include "ui_bacterio.h"

using namespace velmoran;

namespace {

// The window reads its files from the working directory.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// Error boxes are answered at once: a missing file costs the failed open,
// not a person's click.
class AnsweredErrorBoxes {
public:
    AnsweredErrorBoxes()
    {
        setMessageBoxAnswerer([](const MessageBoxContent&) { return QMessageBox::Ok; });
    }
    ~AnsweredErrorBoxes() { setMessageBoxAnswerer({}); }
};

void constructWindowIn(benchmark::State& state, const std::filesystem::path& folder)
{
    const WorkingDirectory here(folder);
    const AnsweredErrorBoxes answered;
    for (auto _ : state) {
        TfBacterio window;
        benchmark::DoNotOptimize(window.infections().data());
    }
}

// The stored design alone: the controls, the menu and the layout.
void BM_WindowDesignAlone(benchmark::State& state)
{
    for (auto _ : state) {
        QMainWindow window;
        Ui::TfBacterio ui;
        ui.setupUi(&window);
        benchmark::DoNotOptimize(ui.cobSelection);
    }
}

// The whole window in a folder without reference files: everything but the loading.
void BM_WindowWithoutFiles(benchmark::State& state)
{
    const bench::TemporaryFolder empty("empty");
    constructWindowIn(state, empty.path());
}

void BM_WindowWithBundledFiles(benchmark::State& state)
{
    const std::filesystem::path bundled = VELMORAN_REFERENCE_DIR;
    if (!std::filesystem::exists(bundled / InfectionsFileName)) {
        state.SkipWithError("no bundled reference files");
        return;
    }
    constructWindowIn(state, bundled);
}

// Generated files whose first scenario lists 15% of the rows.
void writeGeneratedFiles(const bench::TemporaryFolder& folder, std::size_t infectionRows)
{
    folder.write(BacteriaFileName, bench::generatedBacteria(ClassicBacteriaCount));
    folder.write(InfectionsFileName, bench::generatedInfections(infectionRows));
    folder.write(SupplFileName, bench::generatedSuppl(SupplCapacity));
}

void BM_WindowWithLargeTable(benchmark::State& state)
{
    const bench::TemporaryFolder folder("rows");
    writeGeneratedFiles(folder, static_cast<std::size_t>(state.range(0)));
    constructWindowIn(state, folder.path());
}

// The user picks the first scenario: the infection list is refilled with
// 15 000 entries of 100 000 rows, then the condition list, and the window
// handles what that posts before it takes the next event.
void BM_ScenarioPickInWindow(benchmark::State& state)
{
    const bench::TemporaryFolder folder("rows");
    writeGeneratedFiles(folder, static_cast<std::size_t>(state.range(0)));
    const WorkingDirectory here(folder.path());
    TfBacterio window;
    window.show();
    auto* scenarios = window.findChild<QComboBox*>("cobSelection");
    auto* infections = window.findChild<QComboBox*>("cobActual");
    QApplication::processEvents();
    for (auto _ : state) {
        scenarios->setCurrentIndex(0);
        emit scenarios->activated(0);
        QApplication::processEvents();
    }
    state.counters["entries"] = infections->count();
}

// View > Candidates after a search on the bundled files: the window is built,
// filled and shown the first time it is asked for.
void BM_CandidatesWindowFirstOpen(benchmark::State& state)
{
    const std::filesystem::path bundled = VELMORAN_REFERENCE_DIR;
    if (!std::filesystem::exists(bundled / InfectionsFileName)) {
        state.SkipWithError("no bundled reference files");
        return;
    }
    const WorkingDirectory here(bundled);
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<TfBacterio>();
        window->show();
        window->findChild<QPushButton*>("btSearch")->click();
        QApplication::processEvents();
        state.ResumeTiming();
        window->findChild<QAction*>("mViewCandidates")->trigger();
        QApplication::processEvents();
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_WindowDesignAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowWithoutFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowWithBundledFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowWithLargeTable)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScenarioPickInWindow)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CandidatesWindowFirstOpen)->Unit(benchmark::kMillisecond);

// The offscreen platform says for every shown window that it cannot pass
// size hints on; that says nothing about the program and would break up the table.
QtMessageHandler defaultMessageHandler = nullptr;

void dropOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.contains(QStringLiteral("propagateSizeHints")))
        defaultMessageHandler(type, context, message);
}

int main(int argc, char** argv)
{
    defaultMessageHandler = qInstallMessageHandler(dropOffscreenNotices);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
