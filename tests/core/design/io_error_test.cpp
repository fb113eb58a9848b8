/*
 * Checks the messages that ioError makes from a system error number and the path concerned. A
 * table covers the numbers, with the path in a folder that exists, and one more test repeats
 * ENOENT with the folder missing as well.
 */
#include "core/design/io_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "support/case_name.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::PrintTo;

struct ErrnoCase {
    const char* name;
    int errnum;
    const char* message;
};

class IoErrorTest : public testing::TestWithParam<ErrnoCase> {};

TEST_P(IoErrorTest, MessageOfTheSystemError)
{
    const testing_support::TempFolder folder;
    // The folder exists and design.vdg was not written in it. For ENOENT this matters, since the
    // message depends on whether the folder is there.
    const Error error = ioError(GetParam().errnum, folder / "design.vdg");
    EXPECT_EQ(error.kind(), ErrorKind::Io);
    EXPECT_EQ(error.message(), GetParam().message);
}

// Several numbers share one message, as EACCES, EPERM, EROFS and EISDIR do. A number outside the
// groups is printed itself: EIO is 5 on Linux, hence "I/O error 5".
INSTANTIATE_TEST_SUITE_P(Errors, IoErrorTest,
                         testing::Values(ErrnoCase{"FileMissing", ENOENT, "File not found"},
                                         ErrnoCase{"NotAFolder", ENOTDIR, "Invalid filename"},
                                         ErrnoCase{"NameTooLong", ENAMETOOLONG, "Invalid filename"},
                                         ErrnoCase{"NoPermission", EACCES, "File access denied"},
                                         ErrnoCase{"NotPermitted", EPERM, "File access denied"},
                                         ErrnoCase{"ReadOnlyFileSystem", EROFS, "File access denied"},
                                         ErrnoCase{"FolderAsFile", EISDIR, "File access denied"},
                                         ErrnoCase{"ProcessOutOfFiles", EMFILE, "Too many open files"},
                                         ErrnoCase{"SystemOutOfFiles", ENFILE, "Too many open files"},
                                         ErrnoCase{"NoSpace", ENOSPC, "Disk full"},
                                         ErrnoCase{"QuotaExceeded", EDQUOT, "Disk full"},
                                         ErrnoCase{"LinkLoop", ELOOP, "Too many levels of symbolic links"},
                                         ErrnoCase{"Other", EIO, "I/O error 5"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IoError, MissingFolderIsAnInvalidFilename)
{
    const testing_support::TempFolder folder;
    // The same error number as in the FileMissing case, but "no folder" was never created, so the
    // message speaks of the name and not of the file.
    EXPECT_EQ(ioError(ENOENT, folder / "no folder" / "design.vdg").message(), "Invalid filename");
}

}  // namespace
}  // namespace voltaro
