/*
 * Turns system error numbers into the Error that design file operations throw, with several
 * numbers sharing one message. The number comes in as an argument, so the stat made while choosing
 * a message may change errno without harm.
 */
#include "core/design/io_error.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace voltaro {
namespace {

bool folderExists(const std::filesystem::path& file)
{
    // A bare name such as "a.vdg" has no parent path; its folder is the current one.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string messageOf(int errnum, const std::filesystem::path& file)
{
    switch (errnum) {
        case ENOENT:
            // The system gives ENOENT for a missing file and for a missing folder on the way to
            // it, so the folder is looked up to tell them apart.
            return folderExists(file) ? "File not found" : "Invalid filename";
        case ENOTDIR:
        case ENAMETOOLONG:
            return "Invalid filename";
        case EMFILE:
        case ENFILE:
            return "Too many open files";
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:  // a folder chosen as the file
            return "File access denied";
        case ENOSPC:
        case EDQUOT:
            return "Disk full";
        case ELOOP:
            return "Too many levels of symbolic links";
        default:
            return "I/O error " + std::to_string(errnum);
    }
}

}  // namespace

Error ioError(int errnum, const std::filesystem::path& file)
{
    return Error(ErrorKind::Io, messageOf(errnum, file));
}

Error pipeWithoutWriter()
{
    return Error(ErrorKind::Io, "No program is writing to the pipe");
}

Error pipeWithoutReader()
{
    return Error(ErrorKind::Io, "No program is reading from the pipe");
}

}  // namespace voltaro
