#pragma once

#include <functional>
#include <iosfwd>

namespace voltaro {

// From now on Ctrl-C (SIGINT) only asks the running sweep to stop after the row
// it is writing, so that the rows written stay whole; a write waiting for a
// reader is given up.
void stopOnInterrupt();
bool interrupted();

// Runs `work` on a thread of its own while this one waits for it or for
// Ctrl-C. On Ctrl-C the program ends at once with status 130, whatever `work`
// is calculating: the lines written to `out` go out first, whole, unless a
// write waits for a reader that stopped reading (whose pipe holds only whole
// lines). Returns the status `work` returns.
int runUntilInterrupted(const std::function<int()>& work, std::ostream& out);

// Under runUntilInterrupted, Ctrl-C waits for the work to reach a place where
// its output is whole: it does not wait while one of these lives, in which the
// work only calculates and writes nothing but under an OutputWrite.
class Calculating {
public:
    Calculating();
    ~Calculating();
    Calculating(const Calculating&) = delete;
    Calculating& operator=(const Calculating&) = delete;
};

// Writing within a Calculating span: Ctrl-C waits until it ends.
class OutputWrite {
public:
    OutputWrite();
    ~OutputWrite();
    OutputWrite(const OutputWrite&) = delete;
    OutputWrite& operator=(const OutputWrite&) = delete;
};

}  // namespace voltaro
