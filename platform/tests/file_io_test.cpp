// Whole-file reads, reads piece by piece, and atomic writes.
#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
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

// Reading piece by piece, in a folder of its own.
class FileReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "file_reading.XXXXXX").string();
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        dir = name;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(FileReading, AReaderGoesThroughTheFileOneBufferAtATime)
{
    std::vector<std::uint8_t> bytes(300001);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = std::uint8_t(i * 13 + i / 256);
    const std::string path = (dir / "map.tga").string();
    ASSERT_TRUE(writeFileAtomically(path, bytes));

    ReadBuffer buffer;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.bytes().data()) % 4096, 0u);
    FileReader reader(path);
    ASSERT_TRUE(reader.isOpen());
    EXPECT_EQ(reader.size(), bytes.size());
    std::vector<std::uint8_t> seen;
    int reads = 0;
    for (;;) {
        const std::optional<std::size_t> n = reader.read(buffer.bytes());
        ASSERT_TRUE(n.has_value());
        if (*n == 0)
            break;
        seen.insert(seen.end(), buffer.bytes().begin(), buffer.bytes().begin() + std::ptrdiff_t(*n));
        ++reads;
    }
    EXPECT_EQ(seen, bytes);
    EXPECT_EQ(reads, 3); // two full buffers and the rest
    EXPECT_EQ(reader.read(buffer.bytes()), std::optional<std::size_t>(0));
}

TEST_F(FileReading, OnlyRegularFilesOpen)
{
    for (const fs::path& p : {dir, dir / "missing"}) {
        FileReader reader(p.string());
        EXPECT_FALSE(reader.isOpen()) << p;
        ReadBuffer buffer(16);
        EXPECT_FALSE(reader.read(buffer.bytes()).has_value()) << p;
    }
    ASSERT_TRUE(writeFileAtomically((dir / "empty").string(), std::vector<std::uint8_t>{}));
    FileReader empty((dir / "empty").string());
    ASSERT_TRUE(empty.isOpen());
    EXPECT_EQ(empty.size(), 0u);
    ReadBuffer buffer(16);
    EXPECT_EQ(empty.read(buffer.bytes()), std::optional<std::size_t>(0));
}

} // namespace
} // namespace platform
