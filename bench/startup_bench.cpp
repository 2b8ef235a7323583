// Start-up of velmoran as a user meets it, against the bare design program
// (bare_design.cpp): each started as a whole process, timed from the fork
// to the moment its window is mapped on the X display, and to its first
// drawing there (seen through the DAMAGE extension); beside them the time
// its threads spent on a processor until the window was mapped, steadier on
// a busy machine, and its peak resident memory (VmHWM) once the window has
// been drawn. The two programs take turns in one run (one round A B, the
// next B A), so a busy moment of the machine falls on both alike; the
// figures are medians, and the ratios velmoran's over the bare program's.
//
// Usage: startup_bench [--runs N] [--settle MS] [--json FILE] FOLDER PROGRAM BARE_PROGRAM
// Runs on the X display in DISPLAY (say under xvfb-run); both programs start
// in FOLDER on the xcb platform. Exit status: 0 done, 1 a program did not
// show its window, 2 a wrong command line or no display.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr auto MapTimeout = std::chrono::seconds(20);

struct Options {
    int runs = 21;
    int settleMs = 400;
    std::string json;
    std::string folder;
    std::array<std::string, 2> programs;  // velmoran, the bare design
};

struct Sample {
    double mappedMs;   // start to the window mapped
    double paintedMs;  // start to its first drawing
    double cpuMs;      // on a processor, all its threads, until the window was mapped
    double peakMiB;
};

// When the window of a started program was mapped and first drawn.
struct Shown {
    Clock::time_point mapped;
    double cpuAtMapMs;
    Clock::time_point painted;
};

// The time the process's threads have spent on a processor so far: on a
// busy machine a steadier figure than the time on the clock.
double processorMs(pid_t pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream stat(task.path() / "schedstat");
        double nanoseconds = 0;
        if (stat >> nanoseconds)
            total += nanoseconds / 1e6;
    }
    return total;
}

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The X display, watched for windows being created, mapped and drawn on.
class Display {
public:
    Display()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_) != 0)
            throw std::runtime_error("cannot open the X display in DISPLAY; run under xvfb-run");
        // The programs started must not inherit the connection.
        ::fcntl(xcb_get_file_descriptor(connection_), F_SETFD, FD_CLOEXEC);
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0)
            throw std::runtime_error("the X display has no DAMAGE extension");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        netWmPid_ = atom("_NET_WM_PID");
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Forgets the windows of earlier runs.
    void drain()
    {
        for (const xcb_damage_damage_t damage : damages_)
            xcb_damage_destroy(connection_, damage);
        damages_.clear();
        syncWithServer();
        while (auto* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // When a top-level window of process `pid` was mapped and then first
    // drawn on; nothing when the process ended or the time ran out first.
    std::optional<Shown> waitForWindowOf(pid_t pid)
    {
        const auto deadline = Clock::now() + MapTimeout;
        xcb_window_t window = XCB_WINDOW_NONE;
        Shown shown;
        while (Clock::now() < deadline) {
            while (auto* event = xcb_poll_for_event(connection_)) {
                const auto now = Clock::now();
                const int type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    // Watched from its creation: its first drawing may follow its mapping at once.
                    watchDrawing(reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
                } else if (type == XCB_MAP_NOTIFY && window == XCB_WINDOW_NONE) {
                    const xcb_window_t mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                    if (processOf(mapped) == pid) {
                        window = mapped;
                        shown.mapped = now;
                        shown.cpuAtMapMs = processorMs(pid);
                    }
                } else if (type == damageEvent_ && window != XCB_WINDOW_NONE
                           && reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == window) {
                    shown.painted = now;
                    std::free(event);
                    return shown;
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection_) != 0)
                throw std::runtime_error("lost the X display");
            if (::waitpid(pid, nullptr, WNOHANG) == pid)
                return std::nullopt;
            pollfd watched{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&watched, 1, 5);
        }
        return std::nullopt;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        const auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
        const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection_, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    void syncWithServer()
    {
        std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }

    void watchDrawing(xcb_window_t window)
    {
        const xcb_damage_damage_t damage = xcb_generate_id(connection_);
        xcb_damage_create(connection_, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
        damages_.push_back(damage);
    }

    // The process that owns `window`, as the toolkit records it; 0 if unknown.
    pid_t processOf(xcb_window_t window)
    {
        const auto cookie = xcb_get_property(connection_, 0, window, netWmPid_, XCB_ATOM_CARDINAL, 0, 1);
        const ReplyPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, nullptr),
                                                       &std::free);
        if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
            return 0;
        return static_cast<pid_t>(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t netWmPid_ = XCB_ATOM_NONE;
    int damageEvent_ = 0;
    std::vector<xcb_damage_damage_t> damages_;
};

pid_t start(const std::string& program, const std::string& folder)
{
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    if (::chdir(folder.c_str()) != 0)
        std::_Exit(127);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, STDOUT_FILENO);
    ::dup2(quiet, STDERR_FILENO);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
}

// The most memory the process has held resident so far.
double peakResidentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
    return 0;
}

void stop(pid_t pid)
{
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

std::optional<Sample> measure(Display& display, const std::string& program, const Options& options)
{
    display.drain();
    const auto started = Clock::now();
    const pid_t pid = start(program, options.folder);
    if (pid < 0)
        return std::nullopt;
    const auto shown = display.waitForWindowOf(pid);
    if (!shown) {
        stop(pid);
        return std::nullopt;
    }
    // Whatever the event loop does at once after the first paint counts for memory.
    std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMs));
    const Sample sample{Milliseconds(shown->mapped - started).count(), Milliseconds(shown->painted - started).count(),
                        shown->cpuAtMapMs, peakResidentMiB(pid)};
    stop(pid);
    return sample;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<double> column(const std::vector<Sample>& samples, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample& sample : samples)
        values.push_back(sample.*field);
    return values;
}

int usage()
{
    std::fputs("usage: startup_bench [--runs N] [--settle MS] [--json FILE] FOLDER PROGRAM BARE_PROGRAM\n", stderr);
    return 2;
}

std::optional<Options> parse(int argc, char* argv[])
{
    Options options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool valued = argument == "--runs" || argument == "--settle" || argument == "--json";
        if (valued && i + 1 >= argc)
            return std::nullopt;
        if (argument == "--runs")
            options.runs = std::atoi(argv[++i]);
        else if (argument == "--settle")
            options.settleMs = std::atoi(argv[++i]);
        else if (argument == "--json")
            options.json = argv[++i];
        else
            positional.push_back(argument);
    }
    if (positional.size() != 3 || options.runs < 1 || options.settleMs < 0)
        return std::nullopt;
    options.folder = positional[0];
    // The programs start in FOLDER: their paths must not depend on ours.
    options.programs = {std::filesystem::absolute(positional[1]).string(), std::filesystem::absolute(positional[2]).string()};
    return options;
}

// Medians of each program's runs; index 0 velmoran, 1 the bare design.
struct Summary {
    std::array<Sample, 2> median;
    double medianPairedRatio;  // of the times to the window mapped, round by round

    double ratio(double Sample::*field) const { return median[0].*field / median[1].*field; }
    double memoryDifferenceMiB() const { return median[0].peakMiB - median[1].peakMiB; }
};

Summary summarise(const std::array<std::vector<Sample>, 2>& samples)
{
    Summary summary{};
    for (int p = 0; p < 2; ++p) {
        for (double Sample::*field : {&Sample::mappedMs, &Sample::paintedMs, &Sample::cpuMs, &Sample::peakMiB})
            summary.median[p].*field = median(column(samples[p], field));
    }
    std::vector<double> ratios;
    for (std::size_t i = 0; i < samples[0].size(); ++i)
        ratios.push_back(samples[0][i].mappedMs / samples[1][i].mappedMs);
    summary.medianPairedRatio = median(ratios);
    return summary;
}

void printRound(int round, const std::array<std::vector<Sample>, 2>& samples)
{
    std::printf("round %2d:", round);
    for (int p = 0; p < 2; ++p) {
        const Sample& s = samples[p].back();
        std::printf("%s %6.1f %6.1f %6.1f ms %6.2f MiB", p == 0 ? "  velmoran" : " | bare", s.mappedMs, s.paintedMs,
                    s.cpuMs, s.peakMiB);
    }
    std::printf("\n");
    std::fflush(stdout);
}

void print(const Summary& summary, int runs)
{
    std::printf("\nMedians of %d alternating runs each; times from the start of the process:\n", runs);
    std::printf("               window mapped   first drawn   processor to mapped   peak memory\n");
    const char* names[] = {"velmoran   ", "bare design"};
    for (int p = 0; p < 2; ++p) {
        const Sample& m = summary.median[p];
        std::printf("  %s  %10.1f ms %10.1f ms %16.1f ms %10.2f MiB\n", names[p], m.mappedMs, m.paintedMs, m.cpuMs,
                    m.peakMiB);
    }
    std::printf("  ratio        %10.3f    %10.3f    %16.3f    %+9.2f MiB\n", summary.ratio(&Sample::mappedMs),
                summary.ratio(&Sample::paintedMs), summary.ratio(&Sample::cpuMs), summary.memoryDifferenceMiB());
    std::printf("start-up ratio (to the window mapped): %.3f; median of the rounds' ratios %.3f\n",
                summary.ratio(&Sample::mappedMs), summary.medianPairedRatio);
    std::printf("memory difference: %+.2f MiB\n", summary.memoryDifferenceMiB());
}

void writeJson(const std::string& path, const Summary& summary, const std::array<std::vector<Sample>, 2>& samples)
{
    std::ofstream out(path);
    const auto list = [](const std::vector<Sample>& runs, double Sample::*field) {
        std::string text = "[";
        for (std::size_t i = 0; i < runs.size(); ++i)
            text += (i ? ", " : "") + std::to_string(runs[i].*field);
        return text + "]";
    };
    const struct {
        const char* name;
        double Sample::*field;
    } fields[] = {{"mapped_ms", &Sample::mappedMs}, {"painted_ms", &Sample::paintedMs},
                  {"processor_ms", &Sample::cpuMs}, {"peak_mib", &Sample::peakMiB}};
    out << "{\n";
    out << "  \"startup_ratio\": " << summary.ratio(&Sample::mappedMs) << ",\n";
    out << "  \"paired_ratio_median\": " << summary.medianPairedRatio << ",\n";
    out << "  \"painted_ratio\": " << summary.ratio(&Sample::paintedMs) << ",\n";
    out << "  \"memory_difference_mib\": " << summary.memoryDifferenceMiB() << ",\n";
    const char* programs[] = {"velmoran", "bare_design"};
    for (int p = 0; p < 2; ++p) {
        out << "  \"" << programs[p] << "\": {";
        for (const auto& [name, field] : fields)
            out << "\"" << name << "\": " << summary.median[p].*field << ", ";
        out << "\"runs_mapped_ms\": " << list(samples[p], &Sample::mappedMs) << "}" << (p == 0 ? "," : "") << "\n";
    }
    out << "}\n";
}

}  // namespace

int main(int argc, char* argv[])
{
    const auto options = parse(argc, argv);
    if (!options)
        return usage();
    try {
        Display display;
        const char* names[] = {"velmoran", "bare design"};
        // One round of each first, unmeasured: the font and file caches
        // are then warm for both alike.
        for (int p = 0; p < 2; ++p) {
            if (!measure(display, options->programs[p], *options)) {
                std::fprintf(stderr, "startup_bench: %s (%s) showed no window\n", names[p], options->programs[p].c_str());
                return 1;
            }
        }
        std::array<std::vector<Sample>, 2> samples;
        for (int round = 0; round < options->runs; ++round) {
            for (int turn = 0; turn < 2; ++turn) {
                const int p = round % 2 == 0 ? turn : 1 - turn;
                const auto sample = measure(display, options->programs[p], *options);
                if (!sample) {
                    std::fprintf(stderr, "startup_bench: %s showed no window in round %d\n", names[p], round + 1);
                    return 1;
                }
                samples[p].push_back(*sample);
            }
            printRound(round + 1, samples);
        }
        const Summary summary = summarise(samples);
        print(summary, options->runs);
        if (!options->json.empty())
            writeJson(options->json, summary, samples);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_bench: %s\n", error.what());
        return 2;
    }
    return 0;
}
