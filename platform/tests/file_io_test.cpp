// Whole-file reads, reads piece by piece, and atomic writes.
#include "platform/file_io.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Runs the file functions on real files and checks both what they answer and what they leave on
// disk. Each test gets a new fixture, so its folder starts empty and the number of entries shows
// whether a temporary file was left behind. The tests go from single writes and their failures to
// batches, links and leftovers. The same fixture under a second name then serves the tests that
// read a file piece by piece.
class FileIo : public ::testing::Test {
protected:
    // Counts only the top level: a folder is one entry, whatever it holds.
    std::size_t entries() const { return std::size_t(std::distance(fs::directory_iterator(dir), {})); }
    testing::TempFolder folder{"file_io_test"};
    // Refers into `folder`, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    const fs::path& dir = folder.path();
};

TEST_F(FileIo, WriteReplacesTheFileAndLeavesNoTemporary)
{
    const std::string path = (dir / "game.bin").string();
    const std::vector<std::uint8_t> first{1, 2, 3}, second{9};
    ASSERT_TRUE(writeFileAtomically(path, first));
    ASSERT_TRUE(writeFileAtomically(path, second));
    EXPECT_EQ(readWholeFile(path), second);
    EXPECT_EQ(entries(), 1u);
    // Writing no bytes still makes a file: the read must give an empty vector, which is not equal
    // to the empty optional of a failed read.
    ASSERT_TRUE(writeFileAtomically(path, {}));
    EXPECT_EQ(readWholeFile(path), std::vector<std::uint8_t>{});
}

TEST_F(FileIo, FailedWriteLeavesNothingBehind)
{
    EXPECT_FALSE(writeFileAtomically((dir / "missing" / "x.bin").string(), std::vector<std::uint8_t>{1}));
    // A folder in the way cannot be replaced by the file: no temporary is left, the folder stays.
    fs::create_directory(dir / "taken");
    // With something inside, the folder cannot be removed as an empty one could be.
    fs::create_directory(dir / "taken" / "inside");
    EXPECT_FALSE(writeFileAtomically((dir / "taken").string(), std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(fs::is_directory(dir / "taken"));
    // The one entry is "taken"; a "missing" folder made on the way would be counted too.
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileIo, FailedWriteSaysWhy)
{
    std::error_code why;
    EXPECT_FALSE(writeFileAtomically((dir / "missing" / "x.bin").string(), std::vector<std::uint8_t>{1}, why));
    EXPECT_EQ(why, std::errc::no_such_file_or_directory);
    fs::create_directory(dir / "taken");
    fs::create_directory(dir / "taken" / "inside");
    EXPECT_FALSE(writeFileAtomically((dir / "taken").string(), std::vector<std::uint8_t>{1}, why));
    // Systems differ in the error they give for putting a file over a folder that is not empty, so
    // either is accepted.
    EXPECT_TRUE(why == std::errc::is_a_directory || why == std::errc::directory_not_empty) << why.message();
    EXPECT_TRUE(writeFileAtomically((dir / "fine").string(), std::vector<std::uint8_t>{1}, why));
    // `why` still holds the error of the failed write above, so success has to clear it.
    EXPECT_FALSE(why);
}

// Several files replaced as one: none changes before the commit, none after a failure before it.
TEST_F(FileIo, ABatchReplacesItsFilesOnlyWhenCommitted)
{
    const std::vector<std::uint8_t> old{1}, fresh{2, 2};
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(writeFileAtomically((dir / name).string(), old));
    std::error_code why;
    {
        // Goes out of scope without a commit: its destructor must remove both temporaries, which
        // takes the count from 5 back to 3, and "new" never appears.
        FileBatch dropped;
        ASSERT_TRUE(dropped.add((dir / "a").string(), fresh, why));
        ASSERT_TRUE(dropped.add((dir / "new").string(), fresh, why));
        EXPECT_EQ(readWholeFile((dir / "a").string()), old);
        EXPECT_EQ(entries(), 5u); // the two temporary files beside the three
    }
    EXPECT_EQ(readWholeFile((dir / "a").string()), old);
    EXPECT_EQ(entries(), 3u);

    FileBatch batch;
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(batch.add((dir / name).string(), fresh, why)) << name;
    // A failed add does not spoil the batch: the three files added before it stay in and can still
    // be committed.
    EXPECT_FALSE(batch.add((dir / "missing" / "d").string(), fresh, why));
    EXPECT_EQ(why, std::errc::no_such_file_or_directory);
    EXPECT_EQ(batch.size(), 3u);
    // Something in the way of b since it was added: the commit stops there and c stays old.
    fs::remove(dir / "b");
    fs::create_directories(dir / "b" / "inside");
    // The answer is the number of files replaced before the failure, here 1 for a. Files go in the
    // order they were added, and those already replaced are not put back.
    EXPECT_EQ(batch.commit(why), 1u);
    EXPECT_TRUE(why);
    EXPECT_EQ(readWholeFile((dir / "a").string()), fresh);
    EXPECT_TRUE(fs::is_directory(dir / "b"));
    EXPECT_EQ(readWholeFile((dir / "c").string()), old);
    // These are a, the folder b and c: the temporaries for b and c must go even though the commit
    // failed.
    EXPECT_EQ(entries(), 3u);
    EXPECT_EQ(batch.size(), 0u);
}

TEST_F(FileIo, ReadRefusesFoldersAndMissingFiles)
{
    // On POSIX systems a folder can be opened for reading, so a successful open alone does not
    // prove that there is a file to read.
    EXPECT_FALSE(readWholeFile(dir.string()).has_value());
    EXPECT_FALSE(readWholeFile((dir / "none").string()).has_value());
    std::vector<std::uint8_t> big(200000);
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = std::uint8_t(i * 7);
    ASSERT_TRUE(writeFileAtomically((dir / "big").string(), big));
    EXPECT_EQ(readWholeFile((dir / "big").string()), big);
}

#ifndef _WIN32
// Modders keep game files as links into a shared folder, and some with their own rights.
TEST_F(FileIo, WriteGoesThroughLinksAndKeepsTheMode)
{
    const std::vector<std::uint8_t> bytes{4, 5, 6};
    fs::create_directory(dir / "shared");
    fs::create_directory(dir / "mod");
    std::ofstream(dir / "shared" / "real.txt") << "old";
    fs::permissions(dir / "shared" / "real.txt", fs::perms(0640), fs::perm_options::replace);
    // A relative target counts from the folder the link is in, here "mod", not from the current
    // folder or from the link that led to it.
    fs::create_symlink("../shared/real.txt", dir / "mod" / "middle.txt");
    fs::create_symlink("middle.txt", dir / "mod" / "game.txt"); // a chain of two, both relative

    ASSERT_TRUE(writeFileAtomically((dir / "mod" / "game.txt").string(), bytes));
    // Renaming a temporary over the path as given would put a plain file in place of the link, so
    // the chain has to be followed to its end first.
    EXPECT_TRUE(fs::is_symlink(dir / "mod" / "game.txt"));
    EXPECT_TRUE(fs::is_symlink(dir / "mod" / "middle.txt"));
    EXPECT_EQ(readWholeFile((dir / "shared" / "real.txt").string()), bytes);
    EXPECT_EQ(fs::status(dir / "shared" / "real.txt").permissions(), fs::perms(0640));
    // A temporary left beside the real file, rather than beside the link, would make this 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "shared"), {}), 1);

    // A second mode, with execute bits, shows that the mode is taken from the file being replaced
    // and is not a fixed 0640.
    fs::permissions(dir / "shared" / "real.txt", fs::perms(0755), fs::perm_options::replace);
    ASSERT_TRUE(writeFileAtomically((dir / "shared" / "real.txt").string(), bytes));
    EXPECT_EQ(fs::status(dir / "shared" / "real.txt").permissions(), fs::perms(0755));

    // A link to a file not made yet makes it; a loop of links is a failure, not a crash.
    fs::create_symlink("later.txt", dir / "mod" / "dangling.txt");
    ASSERT_TRUE(writeFileAtomically((dir / "mod" / "dangling.txt").string(), bytes));
    EXPECT_EQ(readWholeFile((dir / "mod" / "later.txt").string()), bytes);
    fs::create_symlink("b", dir / "mod" / "a");
    fs::create_symlink("a", dir / "mod" / "b");
    EXPECT_FALSE(writeFileAtomically((dir / "mod" / "a").string(), bytes));
    // Cleaning up must also come back from the loop, and must leave the links themselves alone.
    removeLeftoverTemporaries((dir / "mod" / "a").string());
    EXPECT_TRUE(fs::is_symlink(dir / "mod" / "a"));
}
#endif

TEST_F(FileIo, OnlyOurOwnLeftoversAreRemoved)
{
    // A leftover is the file's own name, ".tmp" and exactly eight lower-case hexadecimal digits.
    // The names to keep each break this in one way: seven digits, something after the digits,
    // letters beyond f, another file's name, no suffix at all, capitals.
    const char* ours[] = {"game.bin.tmp0123abcd", "game.bin.tmpffffffff"};
    const char* theirs[] = {"game.bin.tmp0123abc", "game.bin.tmp0123abcd.bak", "game.bin.tmpGGGGGGGG",
                            "other.bin.tmp0123abcd", "game.bin", "game.bin.tmp0123ABCD"};
    for (const char* name : ours)
        std::ofstream(dir / name) << "half";
    for (const char* name : theirs)
        std::ofstream(dir / name) << "keep";
    fs::create_directory(dir / "game.bin.tmp00000000"); // not a file we could have left

    removeLeftoverTemporaries((dir / "game.bin").string());
    for (const char* name : ours)
        EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const char* name : theirs)
        EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_TRUE(fs::is_directory(dir / "game.bin.tmp00000000"));
}

// Reading piece by piece.
using FileReading = FileIo;

TEST_F(FileReading, AReaderGoesThroughTheFileOneBufferAtATime)
{
    std::vector<std::uint8_t> bytes(300001);
    // i * 13 alone repeats every 256 bytes; adding i / 256 makes neighbouring blocks differ: byte
    // 0 is 0 and byte 256 is 1.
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
        // An empty optional means the read failed, while 0 means the end of the file, so the two
        // are checked apart.
        const std::optional<std::size_t> n = reader.read(buffer.bytes());
        ASSERT_TRUE(n.has_value());
        if (*n == 0)
            break;
        // Only the first *n bytes belong to this read; after a short one the rest of the buffer is
        // not file data.
        seen.insert(seen.end(), buffer.bytes().begin(), buffer.bytes().begin() + std::ptrdiff_t(*n));
        ++reads;
    }
    EXPECT_EQ(seen, bytes);
    // Depends on the default buffer size: 300001 bytes take three reads only with a buffer of
    // 100001 to 150000 bytes.
    EXPECT_EQ(reads, 3); // two full buffers and the rest
    EXPECT_EQ(reader.read(buffer.bytes()), std::optional<std::size_t>(0));
}

TEST_F(FileReading, OnlyRegularFilesOpen)
{
    for (const fs::path& p : {dir, dir / "missing"}) {
        FileReader reader(p.string());
        EXPECT_FALSE(reader.isOpen()) << p;
        ReadBuffer buffer(16);
        // A reader that did not open must report failure, not 0, or a caller would take a missing
        // file for an empty one.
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
