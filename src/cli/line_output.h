#pragma once

#include <streambuf>
#include <vector>

namespace voltaro {

// Standard output for voltaro-calc: what is written waits in memory and goes
// out in writes of whole lines where it can, each no longer than a pipe takes
// in one piece. A Ctrl-C that interrupts a write blocked on a full pipe (a
// reader that stopped reading) then ends the program at once, leaving its
// reader only whole lines. A write that fails leaves its reason in errno.
class LineOutput : public std::streambuf {
public:
    explicit LineOutput(int fd);

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes the first `count` bytes waiting and keeps the rest; false when a
    // write failed or Ctrl-C stopped it.
    bool writeOut(std::size_t count);

    int fd_;
    std::vector<char> buffer_;
};

}  // namespace voltaro
