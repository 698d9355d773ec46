// Whole-file reads and atomic writes.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileIo : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("file_io_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::size_t entries() const { return std::size_t(std::distance(fs::directory_iterator(dir), {})); }
    fs::path dir;
};

TEST_F(FileIo, WriteReplacesTheFileAndLeavesNoTemporary)
{
    const std::string path = (dir / "game.bin").string();
    const std::vector<std::uint8_t> first{1, 2, 3}, second{9};
    ASSERT_TRUE(writeFileAtomically(path, first));
    ASSERT_TRUE(writeFileAtomically(path, second));
    EXPECT_EQ(readWholeFile(path), second);
    EXPECT_EQ(entries(), 1u);
    ASSERT_TRUE(writeFileAtomically(path, {}));
    EXPECT_EQ(readWholeFile(path), std::vector<std::uint8_t>{});
}

TEST_F(FileIo, FailedWriteLeavesNothingBehind)
{
    EXPECT_FALSE(writeFileAtomically((dir / "missing" / "x.bin").string(), std::vector<std::uint8_t>{1}));
    // A folder in the way: the rename fails, the temporary is removed, the folder stays.
    fs::create_directory(dir / "taken");
    fs::create_directory(dir / "taken" / "inside");
    EXPECT_FALSE(writeFileAtomically((dir / "taken").string(), std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileIo, ReadRefusesFoldersAndMissingFiles)
{
    EXPECT_FALSE(readWholeFile(dir.string()).has_value());
    EXPECT_FALSE(readWholeFile((dir / "none").string()).has_value());
    std::vector<std::uint8_t> big(200000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = std::uint8_t(i * 7);
    ASSERT_TRUE(writeFileAtomically((dir / "big").string(), big));
    EXPECT_EQ(readWholeFile((dir / "big").string()), big);
}

} // namespace
} // namespace platform
