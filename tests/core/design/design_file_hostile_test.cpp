#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "calculators/calculator_run.h"
#include "core/calculators/van_de_graaff.h"
#include "core/design/design_file.h"
#include "support/design_samples.h"
#include "support/temp_folder.h"

namespace voltaro {
namespace {

using testing_support::defaultDesign;
using testing_support::defaultDesignBytes;
using testing_support::fileBytes;
using testing_support::ioMessageOf;
using testing_support::namesIn;
using testing_support::TempFolder;
using testing_support::writeBytes;

constexpr std::uintmax_t hundredMegabytes = 100u << 20;

// `start`, then zero bytes up to 100 MB, without writing them: a sparse file.
std::filesystem::path hundredMegabyteFile(const TempFolder& folder, std::string_view start)
{
    const std::filesystem::path file = folder / "large.vdg";
    writeBytes(file, start);
    std::filesystem::resize_file(file, hundredMegabytes);
    return file;
}

TEST(DesignFileHostile, HundredMegabytesAfterSixLinesReadsTheSixLines)
{
    const TempFolder folder;
    EXPECT_EQ(readDesign(hundredMegabyteFile(folder, defaultDesignBytes)), defaultDesign);
}

// Lines may have any length: the whole file is the first text, which the
// calculation then refuses with a short message.
TEST(DesignFileHostile, HundredMegabytesInOneLineLoadsAndIsRefusedShortly)
{
    const TempFolder folder;
    const DesignTexts texts = readDesign(hundredMegabyteFile(folder, "6.75"));
    EXPECT_EQ(texts[0].size(), hundredMegabytes);
    EXPECT_TRUE(texts[0].starts_with("6.75"));
    EXPECT_EQ(texts[5], "");

    Inputs in = vanDeGraaff.defaults();
    setDesignTexts(in, texts);
    LineList log;
    try {
        vanDeGraaff.run(in, log);
        FAIL() << "a text of 100 MB was computed";
    } catch (const Error& error) {
        EXPECT_EQ(error.field(), "Eradius");
        EXPECT_LE(error.message().size(), 200u);
    }
    EXPECT_TRUE(log.lines().empty());
}

// What a chosen file has become by the time it is opened.
struct VanishedCase {
    const char* name;
    void (*replace)(const std::filesystem::path& file);
    const char* message;
};

class VanishedFileTest : public testing::TestWithParam<VanishedCase> {};

TEST_P(VanishedFileTest, LoadGivesItsMessage)
{
    const TempFolder folder;
    const std::filesystem::path chosen = folder / "design.vdg";
    writeBytes(chosen, defaultDesignBytes);
    GetParam().replace(chosen);
    EXPECT_EQ(ioMessageOf([&] { readDesign(chosen); }), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Replacements, VanishedFileTest,
    testing::Values(VanishedCase{"Removed", [](const auto& file) { std::filesystem::remove(file); }, "File not found"},
                    VanishedCase{"FolderRemoved",
                                 [](const auto& file) { std::filesystem::remove_all(file.parent_path()); },
                                 "Invalid filename"},
                    VanishedCase{"NowAFolder",
                                 [](const auto& file) {
                                     std::filesystem::remove(file);
                                     std::filesystem::create_directory(file);
                                 },
                                 "File access denied"},
                    VanishedCase{"NowADanglingLink",
                                 [](const auto& file) {
                                     std::filesystem::remove(file);
                                     std::filesystem::create_symlink("gone.vdg", file);
                                 },
                                 "File not found"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file size limit makes the write itself fail halfway, with or without root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        const rlimit limit{bytes, before_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit before_{};
    void (*previousHandler_)(int);
};

TEST(DesignFileHostile, SaveFailingHalfwayKeepsTheOldFileByteForByte)
{
    const TempFolder folder;
    const std::filesystem::path file = folder / "design.vdg";
    const std::string old = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n";
    writeBytes(file, old);
    const auto namesBefore = namesIn(folder.path());
    {
        const FileSizeLimit limit(10);
        EXPECT_EQ(ioMessageOf([&] { writeDesign(file, defaultDesign); }), "I/O error 27");
    }
    EXPECT_EQ(fileBytes(file), old);
    EXPECT_EQ(namesIn(folder.path()), namesBefore);
}

}  // namespace
}  // namespace voltaro
