#include "cli/interruption.h"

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
    std::signal(SIGINT, noteInterrupt);
}

bool interrupted()
{
    return interruptSeen != 0;
}

}  // namespace voltaro
