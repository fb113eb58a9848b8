// The real program in a child process, appending a line every 50 ms
// (appending_hook.cpp), ended by a signal: its session file must hold every
// line appended more than two seconds before the end, and when the signal is
// SIGTERM, every line.
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QProcess>
#include <QProcessEnvironment>
#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "support/case_name.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::fileBytes;
using testing_support::namesIn;
using testing_support::PrintTo;
using testing_support::TempFolder;

long long monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// Line number → when it was appended, as the child recorded it.
std::map<int, long long> appendedLines(const std::filesystem::path& record)
{
    std::map<int, long long> appended;
    std::istringstream in(fileBytes(record));
    int number = 0;
    long long time = 0;
    while (in >> number >> time)
        appended[number] = time;
    return appended;
}

std::string sessionFileText(const std::filesystem::path& logs)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(logs, ec))
        return {};
    const auto names = namesIn(logs);
    return names.size() == 1 ? fileBytes(logs / names.front()) : std::string();
}

struct EndCase {
    const char* name;
    int signal;
    bool everyLine;  // else only those appended more than two seconds before the end
};

class SessionEnd : public testing::TestWithParam<EndCase> {};

TEST_P(SessionEnd, TheSessionFileHoldsTheLinesAppended)
{
    const TempFolder folder;
    const auto record = folder / "appended";
    const auto logs = folder / "voltaro/logs";

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_STATE_HOME", QString::fromStdString(folder.path().string()));
    environment.insert("VOLTARO_APPENDED", QString::fromStdString(record.string()));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(VOLTARO_APPENDING, {});
    ASSERT_TRUE(child.waitForStarted(10'000));

    // Until the child has appended for three seconds, on however busy a machine.
    const long long giveUp = monotonicMs() + 60'000;
    for (;;) {
        const auto appended = appendedLines(record);
        if (!appended.empty() && monotonicMs() - appended.begin()->second > 3000)
            break;
        ASSERT_LT(monotonicMs(), giveUp) << "the child appends nothing";
        ASSERT_EQ(child.state(), QProcess::Running);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    // While it runs: every line older than two seconds is in the file.
    const long long lookedAt = monotonicMs();
    const std::string whileRunning = sessionFileText(logs);
    for (const auto& [number, time] : appendedLines(record)) {
        if (time < lookedAt - 2000) {
            EXPECT_NE(whileRunning.find("line " + std::to_string(number) + "\n"), std::string::npos)
                << "line " << number << ", appended " << lookedAt - time << " ms before";
        }
    }

    const long long ended = monotonicMs();
    ASSERT_EQ(::kill(static_cast<pid_t>(child.processId()), GetParam().signal), 0);
    ASSERT_TRUE(child.waitForFinished(30'000));
    if (GetParam().signal == SIGTERM) {
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
    }

    const auto appended = appendedLines(record);
    std::string expected;
    int expectedLines = 0;
    for (const auto& [number, time] : appended) {
        if (!GetParam().everyLine && time >= ended - 2000)
            break;
        expected += "line " + std::to_string(number) + "\n";
        ++expectedLines;
    }
    ASSERT_GT(expectedLines, 10);
    const std::string written = sessionFileText(logs);
    EXPECT_EQ(written.substr(0, expected.size()), expected);
    if (GetParam().everyLine) {
        EXPECT_EQ(written, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd,
                         testing::Values(EndCase{"Terminated", SIGTERM, true}, EndCase{"Killed", SIGKILL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace voltaro
