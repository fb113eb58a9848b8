#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/design/design_file.h"
#include "support/case_name.h"
#include "support/child_process.h"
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
using testing_support::Unprivileged;
using testing_support::unprivilegedUser;
using testing_support::writeBytes;
using Names = std::vector<std::string>;

// A design in a folder, both set up by this process (root in CI), then saved
// by an unprivileged user: "nobody" when this process is root, else this user.
struct OwnershipCase {
    const char* name;
    bool fileOfTheUser;  // else root's: needs root to set up
    mode_t fileMode;
    mode_t folderMode;  // the folder is the user's
    const char* message;
};

class SaveAsUnprivilegedUser : public testing::TestWithParam<OwnershipCase> {
protected:
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::permissions(folder(), std::filesystem::perms(0755), ignored);  // for its removal
    }

    std::filesystem::path folder() const { return top_ / "designs"; }

    TempFolder top_;
};

TEST_P(SaveAsUnprivilegedUser, KeepsTheFileAndItsOwnerOrReplacesBoth)
{
    const OwnershipCase& c = GetParam();
    if (!c.fileOfTheUser && ::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const Unprivileged user = unprivilegedUser();
    const std::filesystem::path file = folder() / "design.vdg";
    ASSERT_EQ(::chmod(top_.path().c_str(), 0755), 0);
    std::filesystem::create_directory(folder());
    writeBytes(file, "old design");
    ASSERT_EQ(::chown(folder().c_str(), user.uid, user.gid), 0);
    const uid_t owner = c.fileOfTheUser ? user.uid : ::geteuid();
    ASSERT_EQ(::chown(file.c_str(), owner, c.fileOfTheUser ? user.gid : ::getegid()), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
    ASSERT_EQ(::chmod(folder().c_str(), c.folderMode), 0);

    const std::string message = testing_support::inChild(
        testing_support::asUnprivilegedUser, [&] { return ioMessageOf([&] { writeDesign(file, defaultDesign); }); });

    EXPECT_EQ(message, c.message);
    EXPECT_EQ(fileBytes(file), message == "no error" ? defaultDesignBytes : "old design");
    EXPECT_EQ(namesIn(folder()), Names{"design.vdg"});
    struct stat saved {};
    ASSERT_EQ(::stat(file.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_uid, owner);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SaveAsUnprivilegedUser,
    testing::Values(OwnershipCase{"OwnFile", true, 0644, 0755, "no error"},
                    OwnershipCase{"ReadOnlyFile", true, 0444, 0755, "File access denied"},
                    // The new file is made beside the old one, which a folder
                    // the user may not write does not allow.
                    OwnershipCase{"WritableFileInReadOnlyFolder", true, 0644, 0555, "File access denied"},
                    // The new file would be the user's, no longer root's.
                    OwnershipCase{"AnotherUsersFileAnyoneMayWrite", false, 0666, 0755, "File access denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// A symbolic link in a shared folder, such as /tmp, pointing at a design of
// the unprivileged user, who then saves through it.
enum class LinkOwner { theUser, theFolderOwner, anotherUser };

struct LinkCase {
    const char* name;
    LinkOwner owner;
    mode_t folderMode;  // the folder is root's
    bool followed;
};

class SaveThroughALink : public testing::TestWithParam<LinkCase> {};

TEST_P(SaveThroughALink, FollowsItAsTheSystemWould)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can plant a link of another user for an unprivileged one";
    const LinkCase& c = GetParam();
    const Unprivileged user = unprivilegedUser();
    const uid_t anotherUser = user.uid + 1;  // no account needed to own a link
    const TempFolder top;
    ASSERT_EQ(::chmod(top.path().c_str(), 0755), 0);
    const std::filesystem::path own = top / "own";
    const std::filesystem::path shared = top / "shared";
    std::filesystem::create_directory(own);
    std::filesystem::create_directory(shared);
    writeBytes(own / "design.vdg", "old design");
    ASSERT_EQ(::chown(own.c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chown((own / "design.vdg").c_str(), user.uid, user.gid), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
    const std::filesystem::path link = shared / "design.vdg";
    std::filesystem::create_symlink(own / "design.vdg", link);
    const uid_t linkOwner = c.owner == LinkOwner::theUser          ? user.uid
                            : c.owner == LinkOwner::theFolderOwner ? ::geteuid()
                                                                   : anotherUser;
    ASSERT_EQ(::lchown(link.c_str(), linkOwner, user.gid), 0);

    const std::string result = testing_support::inChild(testing_support::asUnprivilegedUser, [&] {
        std::filesystem::path written;
        const std::string message = ioMessageOf([&] { written = writeDesign(link, defaultDesign); });
        return message == "no error" ? designSavedLine(written) : message;
    });

    EXPECT_EQ(result, c.followed ? "Design saved in file " + (own / "design.vdg").string() : "File access denied");
    EXPECT_EQ(fileBytes(own / "design.vdg"), c.followed ? defaultDesignBytes : "old design");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

INSTANTIATE_TEST_SUITE_P(
    Links, SaveThroughALink,
    testing::Values(LinkCase{"PlantedByAnotherUserInAStickyFolderAnyoneMayWrite", LinkOwner::anotherUser, 01777, false},
                    LinkCase{"TheUsersOwnInAStickyFolderAnyoneMayWrite", LinkOwner::theUser, 01777, true},
                    LinkCase{"TheFolderOwnersInAStickyFolderAnyoneMayWrite", LinkOwner::theFolderOwner, 01777, true},
                    LinkCase{"AnotherUsersInAFolderWithoutTheStickyBit", LinkOwner::anotherUser, 0777, true},
                    LinkCase{"AnotherUsersInAStickyFolderOnlyItsOwnerWrites", LinkOwner::anotherUser, 01755, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Root is held to the rule too: a link planted in /tmp must not lead a save
// over a file of the system.
TEST(DesignFileOwnership, RootRefusesALinkPlantedInASharedFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can plant a link of another user";
    const TempFolder top;
    std::filesystem::create_directory(top / "shared");
    ASSERT_EQ(::chmod((top / "shared").c_str(), 01777), 0);
    writeBytes(top / "system.conf", "system");
    std::filesystem::create_symlink(top / "system.conf", top / "shared" / "design.vdg");
    const Unprivileged user = unprivilegedUser();
    ASSERT_EQ(::lchown((top / "shared" / "design.vdg").c_str(), user.uid, user.gid), 0);

    EXPECT_EQ(ioMessageOf([&] { writeDesign(top / "shared" / "design.vdg", defaultDesign); }), "File access denied");
    EXPECT_EQ(fileBytes(top / "system.conf"), "system");
}

TEST(DesignFileOwnership, RootKeepsTheOwnerOfAnotherUsersFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can save another user's file";
    const Unprivileged user = unprivilegedUser();
    const TempFolder folder;
    writeBytes(folder / "design.vdg", "old design");
    ASSERT_EQ(::chown((folder / "design.vdg").c_str(), user.uid, user.gid), 0);
    writeDesign(folder / "design.vdg", defaultDesign);
    struct stat saved {};
    ASSERT_EQ(::stat((folder / "design.vdg").c_str(), &saved), 0);
    EXPECT_EQ(saved.st_uid, user.uid);
    EXPECT_EQ(saved.st_gid, user.gid);
}

// A save replaces the name it is given with a new file: another hard link to
// the old file keeps the old contents.
TEST(DesignFileOwnership, AHardLinkKeepsTheOldContents)
{
    const TempFolder folder;
    writeBytes(folder / "design.vdg", "old design");
    std::filesystem::create_hard_link(folder / "design.vdg", folder / "copy.vdg");
    writeDesign(folder / "design.vdg", defaultDesign);
    EXPECT_EQ(fileBytes(folder / "design.vdg"), defaultDesignBytes);
    EXPECT_EQ(fileBytes(folder / "copy.vdg"), "old design");
    EXPECT_EQ(std::filesystem::hard_link_count(folder / "copy.vdg"), 1u);
}

}  // namespace
}  // namespace voltaro
