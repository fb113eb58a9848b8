// Opening History in a started Voltaro (the real main window, offscreen) whose
// folder holds 50 earlier sessions' history files, each of 9 MiB of JSON lines
// that are not records followed by 250 records: 12,500 records in all, of
// which the newest 10,000 are listed. From History... until the newest 10,000
// are listed, in wall-clock time (the reading runs on a thread of its own);
// with it, the longest time the window's thread went without taking an event,
// History... itself included (`stall_ms`, a timer every 2 ms looking), and
// what History... held it up (`open_ms`); and the most CPU time the window's
// thread spent between two looks of that timer (`busy_ms`), which the
// machine's load does not lengthen. The same
// without the other lines, and the core's reading alone, for comparison.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <limits>
#include <memory>

#include "app/history/history_window.h"
#include "app/main/main_window.h"
#include "app/main/session_recorder.h"
#include "app/main/start_up.h"
#include "output/history_files.h"
#include "support/history_folder.h"
#include "support/temp_folder.h"

namespace {

constexpr std::size_t sessions = 50;
constexpr std::size_t recordsEach = 250;
constexpr std::size_t otherBytes = 9 * 1024 * 1024;

std::unique_ptr<voltaro::testing_support::TempFolder> stateHome;
std::unique_ptr<voltaro::Windows> windows;

// The CPU time of the calling thread: what the window's own work takes of a
// stall, whatever else the machine runs.
double threadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::filesystem::path folder(bool crowded)
{
    return stateHome->path() / (crowded ? "crowded/voltaro/logs" : "plain/voltaro/logs");
}

void openHistory(benchmark::State& state, bool crowded)
{
    // The program reads the folder its session recorder was given; start one there.
    qputenv("XDG_STATE_HOME", (folder(crowded).parent_path().parent_path()).c_str());
    windows = voltaro::startVoltaro(*qApp);
    QApplication::processEvents();
    QAction& open = *windows->Form0->findChild<QAction*>(QStringLiteral("History1"));
    double longestStall = 0;
    double longestOpen = 0;
    double longestBusy = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        open.trigger();
        const double opened = clock.nsecsElapsed() / 1e6;
        auto* history = windows->Form0->findChild<voltaro::THistory*>();
        double stall = 0;
        double busy = opened;
        qint64 last = clock.nsecsElapsed();
        double lastCpu = threadCpuMs();
        QTimer beat;
        QObject::connect(&beat, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            const double cpu = threadCpuMs();
            stall = std::max(stall, (now - last) / 1e6);
            busy = std::max(busy, cpu - lastCpu);
            last = now;
            lastCpu = cpu;
        });
        beat.setTimerType(Qt::PreciseTimer);
        beat.start(2);
        if (history->isReading()) {
            QEventLoop loop;
            QObject::connect(history, &voltaro::THistory::readingFinished, &loop, &QEventLoop::quit);
            loop.exec();
        }
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        beat.stop();
        longestStall = std::max({longestStall, stall, opened});
        longestBusy = std::max(longestBusy, busy);
        longestOpen = std::max(longestOpen, opened);
        history->close();
    }
    state.counters["stall_ms"] = longestStall;
    state.counters["open_ms"] = longestOpen;
    state.counters["busy_ms"] = longestBusy;
    windows.reset();
}

void readHistoryAlone(benchmark::State& state, bool crowded)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(voltaro::readHistory(folder(crowded)).newestFirst.size());
    // The CSV wants every benchmark's counters; no window here.
    for (const char* counter : {"stall_ms", "open_ms", "busy_ms"})
        state.counters[counter] = std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

BENCHMARK_CAPTURE(openHistory, crowded, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openHistory, records_only, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readHistoryAlone, crowded, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readHistoryAlone, records_only, false)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    stateHome = std::make_unique<voltaro::testing_support::TempFolder>();
    voltaro::testing_support::writeCrowdedHistory(folder(true), sessions, otherBytes, recordsEach);
    voltaro::testing_support::writeCrowdedHistory(folder(false), sessions, 0, recordsEach);
    QApplication application(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    stateHome.reset();
}
