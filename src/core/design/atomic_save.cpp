#include "core/design/atomic_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>

#include "core/design/file_handle.h"
#include "core/design/io_error.h"

namespace voltaro {
namespace {

std::filesystem::path folderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// The file that gets the bytes: for a symbolic link, the file it points to,
// made if it is missing, as writing through the link would make it.
std::filesystem::path targetOf(std::filesystem::path file)
{
    constexpr int linksFollowed = 40;  // as many as the system follows itself
    for (int link = 0; link < linksFollowed; ++link) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec)))
            return file;
        const std::filesystem::path linked = std::filesystem::read_symlink(file, ec);
        if (ec)
            throw ioError(ec.value(), file);
        file = folderOf(file) / linked;
    }
    throw ioError(ELOOP, file);
}

// A short name, so that a target whose name is near the length limit still
// finds room for it.
std::string temporaryName()
{
    static std::mt19937 generator{std::random_device{}()};
    char name[32];
    std::snprintf(name, sizeof name, ".voltaro-save-%08x", static_cast<unsigned>(generator()));
    return name;
}

// Creates a file of a new name beside `target`; sets `path` to it.
int createUnique(const std::filesystem::path& target, std::filesystem::path& path)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folderOf(target) / temporaryName();
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EEXIST)
            break;
    }
    throw ioError(errno, target);
}

// The new file under its temporary name; removed unless it has taken the
// target's name.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) : handle_(createUnique(target, path_)) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!renamed_)
            ::unlink(path_.c_str());
    }

    FileHandle& handle() { return handle_; }

    void renameTo(const std::filesystem::path& target)
    {
        if (::rename(path_.c_str(), target.c_str()) != 0)
            throw ioError(errno, target);
        renamed_ = true;
    }

private:
    std::filesystem::path path_;
    FileHandle handle_;
    bool renamed_ = false;
};

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& target)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            throw ioError(errno, target);
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void keepOwnerAndMode(int fd, const struct stat& old)
{
    const bool ownerKept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    // A change of owner clears the set-user-ID bits, so the mode comes after;
    // those bits are carried over only with the owner.
    ::fchmod(fd, old.st_mode & (ownerKept ? 07777 : 0777));
}

// Makes the rename itself last. A file system that cannot sync a folder, or a
// folder this user may not open, leaves it to the system.
void syncFolder(const std::filesystem::path& target)
{
    const FileHandle folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.isOpen() && ::fsync(folder.fd()) != 0 && errno != EINVAL)
        throw ioError(errno, target);
}

// A device or a pipe has no contents to keep whole and must not be replaced by
// a plain file: it gets the bytes as they are.
void writeInPlace(const std::filesystem::path& target, std::string_view bytes)
{
    FileHandle out(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (!out.isOpen())
        throw ioError(errno, target);
    writeAll(out.fd(), bytes, target);
    if (out.close() != 0)
        throw ioError(errno, target);
}

}  // namespace

void saveAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    const std::filesystem::path target = targetOf(file);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        throw ioError(EISDIR, target);
    if (replacing && !S_ISREG(old.st_mode)) {
        writeInPlace(target, bytes);
        return;
    }
    if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw ioError(errno, target);

    TemporaryFile temporary(target);
    FileHandle& out = temporary.handle();
    if (replacing)
        keepOwnerAndMode(out.fd(), old);
    writeAll(out.fd(), bytes, target);
    if (::fsync(out.fd()) != 0)
        throw ioError(errno, target);
    if (out.close() != 0)
        throw ioError(errno, target);
    temporary.renameTo(target);
    syncFolder(target);
}

}  // namespace voltaro
