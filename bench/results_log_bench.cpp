// Appending to the results log of a started Voltaro (the real main window,
// shown on the offscreen platform) when the log already holds 1,000, 10,000 or
// 100,000 lines: the append alone, and the append with the repaint it causes;
// each as the program runs, its lines going to the session file too, and with
// the session file off. After each timed append the line is taken out again,
// so that every append meets the same log.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <memory>

#include "app/main/main_window.h"
#include "app/main/session_recorder.h"
#include "app/main/start_up.h"
#include "support/temp_folder.h"

namespace {

constexpr const char* appendedLine = "Maximum load  65566.9 MOhms";

std::unique_ptr<voltaro::Windows> windows;

QPlainTextEdit& memo()
{
    return *windows->Form0->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
}

// The log as a session that ran the Van de Graaff calculator over and over leaves it.
void fillLog(int lines)
{
    static const QStringList press = {
        "",
        "Van de Graaff generator calculations",
        "Maximum voltage: 202.5 kV",
        "Terminal voltage: 202.5 kV",
        "Belt length:  96.9 cm",
        "Charging current:   3.09 µA",
        "Terminal capacitance:   7.51 pF",
        "Stored energy: 0.1539 J",
        "Terminal charge: 1.5201 µC",
        "Electrical power: 0.6254 W",
        "Pulley rotation speed 1948.82 rpm",
        "Charging time   0.49 s",
        "Maximum load  65566.9 MOhms",
    };
    QString text;
    for (int i = 0; i < lines; ++i)
        text += press[i % press.size()] + u'\n';
    memo().setPlainText(text);
    memo().moveCursor(QTextCursor::End);
    memo().ensureCursorVisible();
    QApplication::processEvents();
}

// Takes the last appended line out again, untimed.
void removeLastLine()
{
    QTextCursor cursor(memo().document());
    cursor.movePosition(QTextCursor::End);
    cursor.movePosition(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// The timer that writes the session file fires in the timed repaints, so its
// writes count there; without repaints they fall between benchmarks, untimed.
void append(benchmark::State& state, bool repaint, bool sessionFile)
{
    fillLog(static_cast<int>(state.range(0)));
    voltaro::ResultsLog& log = windows->Form0->log();
    log.copyTo(sessionFile ? windows->sessionLog.get() : nullptr);
    for (auto _ : state) {
        log.addLine(appendedLine);
        if (repaint)
            QApplication::processEvents();
        state.PauseTiming();
        removeLastLine();
        if (repaint)
            QApplication::processEvents();
        state.ResumeTiming();
    }
}

// What the session file adds to an append: the line gathered in memory, the
// write timer looked at.
void sessionFileAddLine(benchmark::State& state)
{
    voltaro::LineSink& sessionFile = *windows->sessionLog;
    for (auto _ : state)
        sessionFile.addLine(appendedLine);
    windows->sessionLog->write();
}

void endsWithLineBreak(benchmark::State& state)
{
    fillLog(static_cast<int>(state.range(0)));
    const voltaro::ResultsLog& log = windows->Form0->log();
    for (auto _ : state)
        benchmark::DoNotOptimize(log.endsWithLineBreak());
}

}  // namespace

BENCHMARK_CAPTURE(append, without_repaint, false, true)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(append, with_repaint, true, true)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(append, without_repaint_no_session_file, false, false)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(append, with_repaint_no_session_file, true, false)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(sessionFileAddLine);
BENCHMARK(endsWithLineBreak)->Arg(100'000);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const voltaro::testing_support::TempFolder stateHome;
    qputenv("XDG_STATE_HOME", stateHome.path().c_str());
    QApplication application(argc, argv);
    windows = voltaro::startVoltaro(application);
    QApplication::processEvents();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windows.reset();
}
