#include "core/design/atomic_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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

// Whether the system would follow the link `link`, by its rule against links
// planted in a folder that anyone may write to, such as /tmp: a link in a
// sticky, world-writable folder is followed only when it is the user's own or
// the folder owner's. A save resolves the link itself, out of the system's
// reach, so it applies the rule itself.
bool mayFollow(const std::filesystem::path& link)
{
    struct stat linkInfo {};
    struct stat folderInfo {};
    if (::lstat(link.c_str(), &linkInfo) != 0 || ::stat(folderOf(link).c_str(), &folderInfo) != 0)
        return false;
    const bool openFolder = (folderInfo.st_mode & S_ISVTX) != 0 && (folderInfo.st_mode & S_IWOTH) != 0;
    return !openFolder || linkInfo.st_uid == ::geteuid() || linkInfo.st_uid == folderInfo.st_uid;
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
        if (!mayFollow(file))
            throw ioError(EACCES, file);
        const std::filesystem::path linked = std::filesystem::read_symlink(file, ec);
        if (ec)
            throw ioError(ec.value(), file);
        file = folderOf(file) / linked;
    }
    throw ioError(ELOOP, file);
}

// A short name, so that a target whose name is near the length limit still
// finds room for it.
std::filesystem::path temporaryPath(const std::filesystem::path& target)
{
    static std::mt19937 generator{std::random_device{}()};
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(generator()));
    return folderOf(target) / (temporaryNamePrefix(target) + suffix);
}

// A save holds a lock on its temporary file for as long as it runs; the system
// drops it when the process ends, however it ends.
void markInUse(int fd)
{
    ::flock(fd, LOCK_EX);
}

// Read or write, whichever the file's permissions allow: a lock needs either.
int openToLock(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    return fd >= 0 ? fd : ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// Removes the temporary files of `target` whose save no longer runs. One this
// user cannot open or whose folder it cannot list stays.
void removeStaleTemporaries(const std::filesystem::path& target)
{
    const std::string prefix = temporaryNamePrefix(target);
    std::error_code ec;
    for (std::filesystem::directory_iterator entry(folderOf(target), ec), end; !ec && entry != end;
         entry.increment(ec)) {
        const std::filesystem::path& path = entry->path();
        if (!path.filename().native().starts_with(prefix))
            continue;
        const FileHandle stale(openToLock(path));
        struct stat info {};
        if (stale.isOpen() && ::fstat(stale.fd(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(stale.fd(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
    }
}

// Creates the new file in the target's folder, without a name where the file
// system can, so that a save killed before its end leaves nothing behind;
// elsewhere under a temporary name, set in `path`.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& path)
{
    const int unnamed = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR))
        return unnamed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = temporaryPath(target);
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The new file, locked while the save runs; it takes a temporary name only for
// the rename, and is removed unless it has taken the target's name.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::filesystem::path& target) : handle_(createTemporary(target, path_))
    {
        if (!handle_.isOpen())
            throw ioError(errno, target);
        markInUse(handle_.fd());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile()
    {
        if (!path_.empty() && !renamed_)
            ::unlink(path_.c_str());
    }

    int fd() const { return handle_.fd(); }
    const FileHandle& handle() const { return handle_; }

    void renameTo(const std::filesystem::path& target)
    {
        if (path_.empty())
            giveName(target);
        if (::rename(path_.c_str(), target.c_str()) != 0)
            throw ioError(errno, target);
        renamed_ = true;
    }

private:
    // An unnamed file gets a name through its entry in /proc, which needs no
    // privilege (linking the descriptor itself does).
    void giveName(const std::filesystem::path& target)
    {
        const std::string self = "/proc/self/fd/" + std::to_string(handle_.fd());
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::filesystem::path path = temporaryPath(target);
            if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                path_ = path;
                return;
            }
            if (errno != EEXIST)
                break;
        }
        throw ioError(errno, target);
    }

    std::filesystem::path path_;  // empty while the file has no name
    FileHandle handle_;
    bool renamed_ = false;
};

// A file of another user that this one may write (through its group or because
// anyone may) would become this user's: it is refused instead.
void keepOwnerAndMode(int fd, const struct stat& old, const std::filesystem::path& target)
{
    const bool ownerKept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    struct stat made {};
    if (!ownerKept && (::fstat(fd, &made) != 0 || made.st_uid != old.st_uid))
        throw ioError(EPERM, target);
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
void writeInPlace(const std::filesystem::path& target, const struct stat& old, std::string_view bytes)
{
    FileHandle out(openWithoutWaiting(target, O_WRONLY));
    if (!out.isOpen())
        throw errno == ENXIO && S_ISFIFO(old.st_mode) ? pipeWithoutReader() : ioError(errno, target);
    writeAll(out, bytes, target);
    if (out.close() != 0)
        throw ioError(errno, target);
}

}  // namespace

std::string temporaryNamePrefix(const std::filesystem::path& target)
{
    const std::filesystem::path name = target.filename();
    std::uint32_t hash = 2166136261u;  // 32-bit FNV-1a
    for (const char c : name.native()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char mark[32];
    std::snprintf(mark, sizeof mark, ".voltaro-save-%08x-", static_cast<unsigned>(hash));
    return mark;
}

std::filesystem::path saveAtomically(const std::filesystem::path& file, std::string_view bytes)
{
    const std::filesystem::path target = targetOf(file);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        throw ioError(EISDIR, target);
    if (replacing && !S_ISREG(old.st_mode)) {
        writeInPlace(target, old, bytes);
        return target;
    }
    if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throw ioError(errno, target);

    removeStaleTemporaries(target);
    TemporaryFile temporary(target);
    if (replacing)
        keepOwnerAndMode(temporary.fd(), old, target);
    writeAll(temporary.handle(), bytes, target);
    // Once fsync has succeeded a close has nothing left to report: the file
    // stays open, and locked, until it has taken the target's name.
    if (::fsync(temporary.fd()) != 0)
        throw ioError(errno, target);
    temporary.renameTo(target);
    syncFolder(target);
    return target;
}

}  // namespace voltaro
