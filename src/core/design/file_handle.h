#pragma once

#include <unistd.h>

namespace voltaro {

// An open file descriptor, closed when the handle goes, so that no failure
// leaves a design file open.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int fd() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }

    // Closes now, for the caller to see the error a close can report; returns
    // the close's result.
    int close()
    {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

}  // namespace voltaro
