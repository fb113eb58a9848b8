#include "cli/interruption.h"

#include <signal.h>

#include <csignal>

namespace voltaro {
namespace {

volatile std::sig_atomic_t interruptSeen = 0;

extern "C" void noteInterrupt(int /*signal*/)
{
    interruptSeen = 1;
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

}  // namespace voltaro
