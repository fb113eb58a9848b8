#include "cli/interruption.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>
#include <ostream>
#include <thread>

namespace voltaro {
namespace {

volatile std::sig_atomic_t interruptSeen = 0;
// Where the handler tells the waiting thread; -1 while none waits.
volatile std::sig_atomic_t wakeFd = -1;

constexpr char interruptByte = 'i';
constexpr char doneByte = 'd';

// Held by the work while its output may be half a line.
std::timed_mutex output;
// Whether this thread's work runs under runUntilInterrupted.
thread_local bool watched = false;

// A write blocked on a reader that stopped reading holds the output: this is
// how long Ctrl-C waits for it before ending all the same.
constexpr std::chrono::milliseconds longestOutputWait{50};

extern "C" void noteInterrupt(int /*signal*/)
{
    const int saved = errno;
    interruptSeen = 1;
    if (wakeFd >= 0) [[maybe_unused]]
        const ssize_t ignored = ::write(wakeFd, &interruptByte, 1);
    errno = saved;
}

}  // namespace

void stopOnInterrupt()
{
    // Without SA_RESTART, so that a write waiting for a reader gives up at once.
    struct sigaction action {};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
}

bool interrupted()
{
    return interruptSeen != 0;
}

int runUntilInterrupted(const std::function<int()>& work, std::ostream& out)
{
    int wake[2];
    if (::pipe(wake) != 0)
        return work();
    wakeFd = wake[1];
    // The work's thread leaves Ctrl-C to this one, so that no calculation delays it.
    sigset_t interrupt;
    sigemptyset(&interrupt);
    sigaddset(&interrupt, SIGINT);
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &interrupt, &before);
    int status = 0;
    std::thread worker([&] {
        const std::lock_guard hold(output);
        watched = true;
        status = work();
        watched = false;
        [[maybe_unused]] const ssize_t ignored = ::write(wake[1], &doneByte, 1);
    });
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    for (;;) {
        char byte = 0;
        const ssize_t got = ::read(wake[0], &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 1 && byte == interruptByte) {
            if (output.try_lock_for(longestOutputWait))
                out.flush();
            ::_exit(130);  // as a shell reports a program ended by SIGINT
        }
        break;
    }
    worker.join();
    wakeFd = -1;
    return status;
}

Calculating::Calculating()
{
    if (watched)
        output.unlock();
}

Calculating::~Calculating()
{
    if (watched)
        output.lock();
}

OutputWrite::OutputWrite()
{
    if (watched)
        output.lock();
}

OutputWrite::~OutputWrite()
{
    if (watched)
        output.unlock();
}

}  // namespace voltaro
