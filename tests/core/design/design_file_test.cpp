/*
 * Checks the design file format and what a save does to the name it is given. A design is six
 * texts, each written as Windows-1252 and ended by CR LF, and readDesign must return what
 * writeDesign was given. The tests then save over files, links and pipes, try texts and names that
 * must be refused, and end on a small disk that is full or read-only. After a refused save they
 * compare the folder's names, and where there was an old design its bytes, to show that nothing
 * changed.
 */
#include "core/design/design_file.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/design_samples.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::defaultDesign;
using testing_support::defaultDesignBytes;
using testing_support::fileBytes;
using testing_support::ioMessageOf;
using testing_support::namesIn;
using testing_support::PrintTo;
using testing_support::TempFolder;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

TEST(DesignFile, DefaultTextsAreTwentyEightBytes)
{
    const TempFolder folder;
    writeDesign(folder / "design.vdg", defaultDesign);
    EXPECT_EQ(fileBytes(folder / "design.vdg"), defaultDesignBytes);
    // 16 characters in the six texts plus 2 bytes of line end for each: 16 + 12 = 28.
    EXPECT_EQ(defaultDesignBytes.size(), 28u);
    EXPECT_EQ(readDesign(folder / "design.vdg"), defaultDesign);
}

TEST(DesignFile, TextsComeBackUnchanged)
{
    const TempFolder folder;
    // The file keeps texts, not numbers: outer spaces, a unit, an empty text and a tab must
    // survive. "ÿ" becomes the byte 0xFF, which read as a signed char equals EOF and could end a
    // careless read early.
    const DesignTexts texts{" 6.75 ", "3 cm", "µ", "", "1,5\t€", "ÿ"};
    writeDesign(folder / "design.vdg", texts);
    // "µ", "€" and "ÿ" take one byte each in the file, against two or three in the UTF-8 of the
    // texts.
    EXPECT_EQ(fileBytes(folder / "design.vdg"), " 6.75 \r\n3 cm\r\n\xb5\r\n\r\n1,5\t\x80\r\n\xff\r\n");
    EXPECT_EQ(readDesign(folder / "design.vdg"), texts);
}

TEST(DesignFile, NamesOutsideAscii)
{
    const TempFolder folder;
    std::filesystem::create_directory(folder / "Entwürfe");
    const std::filesystem::path file = folder / "Entwürfe" / "µ-Generator.vdg";
    writeDesign(file, defaultDesign);
    EXPECT_EQ(readDesign(file), defaultDesign);
}

TEST(DesignFile, SaveReplacesAFileAndKeepsItsPermissions)
{
    const TempFolder folder;
    writeBytes(folder / "design.vdg", "old design");
    // Neither the 0644 that a new file gets under the common umask 022 nor the 0600 usual for
    // temporary files, so the mode must have been taken from the old file.
    std::filesystem::permissions(folder / "design.vdg", std::filesystem::perms(0640));
    writeDesign(folder / "design.vdg", defaultDesign);
    EXPECT_EQ(fileBytes(folder / "design.vdg"), defaultDesignBytes);
    EXPECT_EQ(std::filesystem::status(folder / "design.vdg").permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(namesIn(folder.path()), Names{"design.vdg"});
}

TEST(DesignFile, SaveThroughALinkKeepsTheLink)
{
    const TempFolder folder;
    writeBytes(folder / "real.vdg", "old design");
    // A relative target counts from the link's folder, not from the current directory, and the
    // save has to resolve it that way.
    std::filesystem::create_symlink("real.vdg", folder / "link.vdg");
    writeDesign(folder / "link.vdg", defaultDesign);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.vdg"));
    EXPECT_EQ(fileBytes(folder / "real.vdg"), defaultDesignBytes);

    // Here the target does not exist yet: the save creates it where the link points, and does not
    // put a file in place of the link.
    std::filesystem::create_symlink(folder / "made.vdg", folder / "dangling.vdg");
    writeDesign(folder / "dangling.vdg", defaultDesign);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.vdg"));
    EXPECT_EQ(fileBytes(folder / "made.vdg"), defaultDesignBytes);
}

TEST(DesignFile, SaveIntoAPipeWritesThroughIt)
{
    const TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    // Opened before the save, which needs a reader. O_NONBLOCK lets this open return although no
    // writer is there yet.
    const int reader = ::open((folder / "pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // Reader and writer are the same thread, which works because the 28 bytes fit in the pipe's
    // buffer.
    writeDesign(folder / "pipe", defaultDesign);
    std::string got(64, '\0');
    got.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(reader, got.data(), got.size()))));
    ::close(reader);
    EXPECT_EQ(got, defaultDesignBytes);
    // Renaming a new file over the name, as for ordinary files, would have replaced the pipe.
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe"));
    EXPECT_EQ(namesIn(folder.path()), Names{"pipe"});
}

TEST(DesignFile, TextOutsideWindows1252IsRefusedBeforeWriting)
{
    const TempFolder folder;
    writeBytes(folder / "design.vdg", "old design");
    DesignTexts texts = defaultDesign;
    // The check mark has no code in Windows-1252. Being the third text, it is reported under
    // Ediameter.
    texts[2] = "3.8 ✓";
    try {
        writeDesign(folder / "design.vdg", texts);
        ADD_FAILURE() << "saved";
    } catch (const Error& error) {
        EXPECT_EQ(error.message(),
                  "The text of Ediameter cannot be saved: '3.8 ✓' has a character outside Windows-1252");
        EXPECT_EQ(error.field(), "Ediameter");
    }
    EXPECT_EQ(fileBytes(folder / "design.vdg"), "old design");
    EXPECT_EQ(namesIn(folder.path()), Names{"design.vdg"});
}

TEST(DesignFile, RefusedLongTextIsCutInTheMessage)
{
    const TempFolder folder;
    DesignTexts texts = defaultDesign;
    // The character at fault lies 100,000 spaces beyond the digits. The message must still give
    // the right reason, but show only the 40 digits and three dots.
    texts[5] = std::string(40, '1') + std::string(100'000, ' ') + "✓";
    EXPECT_EQ(
        ioMessageOf([&] { writeDesign(folder / "design.vdg", texts); }),
        "The text of Evoltage cannot be saved: '" + std::string(40, '1') + "...' has a character outside Windows-1252");
}

// A file name that cannot serve; `prepare` sets up the folder around it.
struct BadNameCase {
    const char* name;
    const char* path;  // under the test's folder
    // Runs on the empty folder before its names are noted, so what it makes counts as already
    // there.
    void (*prepare)(const std::filesystem::path& folder);
    const char* loadMessage;
    const char* saveMessage;  // none: the save makes the file
};

// For the cases where the name must lead nowhere.
void nothing(const std::filesystem::path&) {}
void aFolderNamedDesign(const std::filesystem::path& folder)
{
    std::filesystem::create_directory(folder / "design.vdg");
}
void aFileNamedPlans(const std::filesystem::path& folder)
{
    writeBytes(folder / "plans", "a file");
}

class DesignBadNameTest : public testing::TestWithParam<BadNameCase> {};

TEST_P(DesignBadNameTest, LoadAndSaveFailWithItsMessage)
{
    const BadNameCase& c = GetParam();
    const TempFolder folder;
    c.prepare(folder.path());
    const Names before = namesIn(folder.path());
    EXPECT_EQ(ioMessageOf([&] { readDesign(folder / c.path); }), c.loadMessage);
    // For MissingFile a save succeeds and adds a file, so neither check below would apply.
    if (!c.saveMessage)
        return;
    EXPECT_EQ(ioMessageOf([&] { writeDesign(folder / c.path, defaultDesign); }), c.saveMessage);
    // A failed save must not create the missing folder or leave a temporary file.
    EXPECT_EQ(namesIn(folder.path()), before);
}

// "plans/design.vdg" appears twice on purpose: once plans does not exist, once it is a file. The
// system reports different errors for the two, but the user gets the same message.
INSTANTIATE_TEST_SUITE_P(Failures, DesignBadNameTest,
                         testing::Values(BadNameCase{"MissingFile", "design.vdg", nothing, "File not found", nullptr},
                                         BadNameCase{"MissingFolder", "plans/design.vdg", nothing, "Invalid filename",
                                                     "Invalid filename"},
                                         BadNameCase{"FileAsFolder", "plans/design.vdg", aFileNamedPlans,
                                                     "Invalid filename", "Invalid filename"},
                                         BadNameCase{"FolderAsFile", "design.vdg", aFolderNamedDesign,
                                                     "File access denied", "File access denied"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesignFile, FullPathOfARelativeName)
{
    const TempFolder folder;
    const auto before = std::filesystem::current_path();
    // The current directory belongs to the whole process. It is put back at the end, before the
    // folder is deleted, and the checks between are EXPECTs so that a failure does not skip that
    // step.
    std::filesystem::current_path(folder.path());
    EXPECT_EQ(fullPath("design.vdg"), (folder / "design.vdg").string());
    // The leading "./" must be gone from the path shown.
    EXPECT_EQ(designSavedLine("./design.vdg"), "Design saved in file " + (folder / "design.vdg").string());
    std::filesystem::current_path(before);
}

// A tiny tmpfs of the test's own, so that a save meets a really full disk and a
// really read-only file system. Mounting needs root; elsewhere these skip.
class SmallDiskTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (::mount("voltaro-test", folder_.path().c_str(), "tmpfs", 0, "size=64k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        // Set only after the mount has worked. GoogleTest calls TearDown after a skipped SetUp
        // too, and it must not unmount what was never mounted.
        mounted_ = true;
        // Written after the mount, which would otherwise hide the file.
        writeBytes(design(), "old design\r\n");
    }
    // Runs before folder_ is destroyed, so its removal meets an ordinary folder again. MNT_DETACH
    // lets the unmount go through even if a file is still open.
    void TearDown() override
    {
        if (mounted_)
            ::umount2(folder_.path().c_str(), MNT_DETACH);
    }

    std::filesystem::path design() const { return folder_ / "design.vdg"; }
    Names names() const { return namesIn(folder_.path()); }

    void fillUp()
    {
        const int fd = ::open((folder_ / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'x');
        // Goes on after a short write and stops only when nothing more fits. With 64 KB of space
        // that takes about 16 blocks of 4096 bytes.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // Read before close, which could change errno.
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
    }

    void makeReadOnly()
    {
        // A remount changes only the flags, so source and type may be null and the old design
        // stays on the disk.
        ASSERT_EQ(::mount(nullptr, folder_.path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0)
            << std::strerror(errno);
    }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

TEST_F(SmallDiskTest, FullDiskKeepsTheOldFile)
{
    fillUp();
    // Taken after fillUp, so that the filler file is part of the expected names.
    const Names before = names();
    EXPECT_EQ(ioMessageOf([&] { writeDesign(design(), defaultDesign); }), "Disk full");
    EXPECT_EQ(fileBytes(design()), "old design\r\n");
    EXPECT_EQ(names(), before);
}

TEST_F(SmallDiskTest, ReadOnlyFileSystemKeepsTheOldFile)
{
    // Permission bits would not stop root, and mounting needs root. A read-only file system
    // refuses root as well.
    makeReadOnly();
    EXPECT_EQ(ioMessageOf([&] { writeDesign(design(), defaultDesign); }), "File access denied");
    EXPECT_EQ(fileBytes(design()), "old design\r\n");
    EXPECT_EQ(names(), Names{"design.vdg"});
}

}  // namespace
}  // namespace voltaro
