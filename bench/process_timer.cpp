// Times two programs side by side over repeated runs, interleaved so that a
// change in the machine's load falls on both alike:
//
//   process_timer [--until-mark] RUNS PROGRAM [ARG]... -- PROGRAM [ARG]...
//
// A run lasts from just before the process is spawned until it ends or, with
// --until-mark, until it writes a CLOCK_MONOTONIC time in nanoseconds on its
// standard output (a start-up program writes it at its first paint). Reports
// each program's median time and peak memory (maximum resident set), and the
// median of the paired ratios first / second.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// POSIX leaves this declaration to the program. runOnce passes it on, so both programs start with
// this process's own environment.
extern char** environ;

namespace {

// One finished run; runOnce returns it only for a process that exited with status 0.
struct Run {
    double milliseconds;
    long peakKilobytes;
};

// The clock is shared by all processes of the machine, so a time written by the child can be
// compared with the ones taken here.
long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "process_timer: %s: %s\n", what.c_str(), std::strerror(errno));
    std::exit(1);
}

// The command must end with a null pointer, since its data goes to the new process as argv. Any
// failure ends the whole program, so the medians never include a broken run.
Run runOnce(const std::vector<char*>& command, bool untilMark)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        fail("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (untilMark)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // A failure shows in the exit status; the toolkit's chatter would only hide the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // File actions take effect in the order they were added: standard output already refers to the
    // pipe when the child's two original descriptors are closed.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);

    const long long start = monotonicNanoseconds();
    pid_t pid = 0;
    if (posix_spawnp(&pid, command[0], &actions, nullptr, command.data(), environ) != 0)
        fail(std::string("cannot start ") + command[0]);
    // The read loop below ends only when no write end is open; with this copy left open it would
    // wait forever.
    close(pipeEnds[1]);

    std::string output;
    char buffer[256];
    // Reads to the end of file, so a child that writes more than its mark never blocks on a full
    // pipe. Without --until-mark nothing is written to the pipe.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);

    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child; getrusage over all children would keep the largest
    // peak of any earlier run.
    if (wait4(pid, &status, 0, &usage) != pid)
        fail("wait4");
    const long long end = monotonicNanoseconds();
    posix_spawn_file_actions_destroy(&actions);

    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "process_timer: %s failed\n", command[0]);
        std::exit(1);
    }
    long long finish = end;
    if (untilMark) {
        char* parsedEnd = nullptr;
        finish = std::strtoll(output.c_str(), &parsedEnd, 10);
        // No digits at the start, or a time outside this run, such as one from another clock, is
        // refused. Text after the number is ignored.
        if (parsedEnd == output.c_str() || finish < start || finish > end) {
            std::fprintf(stderr, "process_timer: %s wrote no time mark\n", command[0]);
            std::exit(1);
        }
    }
    // Subtracted as integers first: 12,345,678 ns becomes 12.345678 ms.
    return {static_cast<double>(finish - start) / 1e6, usage.ru_maxrss};
}

// Sorts its own copy, so the caller's order stays. Needs at least one value: {5, 1, 9} gives 5,
// and {5, 1, 9, 3} gives (3 + 5) / 2 = 4.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string commandText(const std::vector<char*>& command)
{
    std::string text;
    // Skips the null pointer that ends the command.
    for (const char* word : command)
        if (word) {
            if (!text.empty())
                text += ' ';
            text += word;
        }
    return text;
}

void report(const std::vector<char*>& command, const std::vector<Run>& runs)
{
    std::vector<double> times;
    std::vector<double> peaks;
    for (const Run& run : runs) {
        times.push_back(run.milliseconds);
        peaks.push_back(static_cast<double>(run.peakKilobytes));
    }
    std::printf("%-40s median %8.3f ms (min %.3f)   peak memory %7.0f KiB\n", commandText(command).c_str(),
                median(times), *std::min_element(times.begin(), times.end()), median(peaks));
}

int usage()
{
    std::fprintf(stderr, "usage: process_timer [--until-mark] RUNS PROGRAM [ARG]... -- PROGRAM [ARG]...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    std::span<char*> args(argv + 1, static_cast<std::size_t>(argc - 1));
    const bool untilMark = !args.empty() && std::string_view(args.front()) == "--until-mark";
    if (untilMark)
        args = args.subspan(1);
    // The shortest valid call has four words: RUNS PROGRAM -- PROGRAM.
    if (args.size() < 4)
        return usage();
    // Text that is no number gives 0, which the check below turns away.
    const int runs = std::atoi(args[0]);
    // The first "--" divides the commands, so only the second may have "--" among its own
    // arguments.
    const auto separator =
        std::find_if(args.begin() + 1, args.end(), [](const char* a) { return std::string_view(a) == "--"; });
    if (runs < 1 || separator == args.end() || separator == args.begin() + 1 || separator + 1 == args.end())
        return usage();
    std::vector<char*> first(args.begin() + 1, separator);
    std::vector<char*> second(separator + 1, args.end());
    first.push_back(nullptr);
    second.push_back(nullptr);

    runOnce(first, untilMark);  // warm the file cache
    runOnce(second, untilMark);
    std::vector<Run> firstRuns;
    std::vector<Run> secondRuns;
    std::vector<double> ratios;
    for (int i = 0; i < runs; ++i) {
        Run a;
        Run b;
        // Swaps the order every round, so neither program always runs in the wake of the other.
        if (i % 2 == 0) {
            a = runOnce(first, untilMark);
            b = runOnce(second, untilMark);
        } else {
            b = runOnce(second, untilMark);
            a = runOnce(first, untilMark);
        }
        firstRuns.push_back(a);
        secondRuns.push_back(b);
        // Pairs (10, 5), (12, 12), (30, 10) give ratios 2, 1, 3 and a median of 2, whereas the
        // medians alone would give 12 / 10 = 1.2.
        ratios.push_back(a.milliseconds / b.milliseconds);
    }

    report(first, firstRuns);
    report(second, secondRuns);
    std::vector<double> firstPeaks;
    std::vector<double> secondPeaks;
    for (int i = 0; i < runs; ++i) {
        firstPeaks.push_back(static_cast<double>(firstRuns[static_cast<std::size_t>(i)].peakKilobytes));
        secondPeaks.push_back(static_cast<double>(secondRuns[static_cast<std::size_t>(i)].peakKilobytes));
    }
    std::printf("paired time ratio, median of %d: %.2f\n", runs, median(ratios));
    // Unlike the time ratio, this divides one median by the other, without pairing rounds.
    std::printf("peak memory ratio: %.2f\n", median(firstPeaks) / median(secondPeaks));
}
