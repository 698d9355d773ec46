// The one-copy lock: taken once, refused while held, free again once its holder is gone; still one
// copy when the runtime folder cannot hold it; a file of the user's alone.
#include "dentoria/single_instance.h"

#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dentoria {
namespace {

namespace fs = std::filesystem;

// Whether another process is told that a copy runs, with these places.
bool busyForAnotherProcess(const std::vector<LockPlace>& places)
{
    const pid_t child = fork();
    if (child == 0) {
        SingleInstanceLock inChild(places);
        _exit(inChild.anotherCopyRuns() ? 0 : 1);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string sharedName() { return "Tolvane's Dentoria-" + std::to_string(geteuid()) + ".lock"; }

// A user id that is not ours, for files and folders root can give away.
constexpr uid_t otherUser = 65534;

TEST(SingleInstance, SecondCopyIsToldAndTheLockFreesWithItsHolder)
{
    platform::testing::TempFolder folder("dentoria_lock");
    const std::vector<LockPlace> places{{(folder / "lock").string()}};
    {
        SingleInstanceLock first(places);
        EXPECT_FALSE(first.anotherCopyRuns());
        SingleInstanceLock second(places);
        EXPECT_TRUE(second.anotherCopyRuns());
        EXPECT_TRUE(busyForAnotherProcess(places));
    }
    SingleInstanceLock again(places);
    EXPECT_FALSE(again.anotherCopyRuns());
}

TEST(SingleInstance, PlacesAreTheRuntimeFolderAndTheTemporaryOneNamedForTheUser)
{
    const LockPlace runtime{"/run/user/1000/Tolvane's Dentoria.lock"};
    const std::string tmp = "/tmp/Tolvane's Dentoria-1000.lock";
    struct Case {
        const char* runtime;
        const char* temporary;
        std::vector<LockPlace> expected;
    };
    const Case cases[] = {
        {"/run/user/1000", "/var/tmp/me", {runtime, {"/var/tmp/me/Tolvane's Dentoria-1000.lock", tmp}}},
        {"/run/user/1000", nullptr, {runtime, {tmp}}},
        {"/run/user/1000", "/tmp", {runtime, {tmp}}}, // /tmp once
        {nullptr, "/var/tmp/me", {{"/var/tmp/me/Tolvane's Dentoria-1000.lock", tmp}}},
        {nullptr, nullptr, {{tmp}}},
        {"", "", {{tmp}}}, // set but empty is unset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.runtime ? c.runtime : "(unset)") + " " + (c.temporary ? c.temporary : "(unset)"));
        EXPECT_EQ(lockPlaces(c.runtime, c.temporary, 1000), c.expected);
    }
}

TEST(SingleInstance, ARuntimeFolderThatCannotHoldTheLockLeavesItToTheTemporaryFolder)
{
    // Root writes in any folder whatever its permissions, and only root can give one away.
    enum class Who { Anyone, NotRoot, Root };
    struct Case {
        const char* what;
        void (*make)(const fs::path& runtime);
        Who who;
    };
    const Case cases[] = {
        {"deleted", [](const fs::path&) {}, Who::Anyone},
        {"a file", [](const fs::path& r) { std::ofstream(r) << "x"; }, Who::Anyone},
        {"not writable",
         [](const fs::path& r) {
             fs::create_directory(r);
             fs::permissions(r, fs::perms::owner_read | fs::perms::owner_exec);
         },
         Who::NotRoot},
        // What su or sudo leave in XDG_RUNTIME_DIR: another user's folder, which root could write in.
        {"another user's",
         [](const fs::path& r) {
             fs::create_directory(r);
             (void)chown(r.c_str(), otherUser, otherUser);
         },
         Who::Root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.who != Who::Anyone && (c.who == Who::Root) != (geteuid() == 0))
            continue;
        platform::testing::TempFolder folder("dentoria_lock");
        const fs::path runtime = folder / "runtime";
        c.make(runtime);
        const std::vector<LockPlace> places = lockPlaces(runtime.c_str(), folder.string().c_str(), geteuid());

        SingleInstanceLock first(places);
        EXPECT_FALSE(first.anotherCopyRuns());
        EXPECT_EQ(first.held(), std::vector<std::string>{(folder / sharedName()).string()});
        // Two copies started the same way still see each other.
        SingleInstanceLock second(places);
        EXPECT_TRUE(second.anotherCopyRuns());
        EXPECT_TRUE(busyForAnotherProcess(places));
        std::error_code ec;
        EXPECT_FALSE(fs::exists(runtime / "Tolvane's Dentoria.lock", ec));
        fs::permissions(runtime, fs::perms::owner_all, ec); // so that the folder can be removed
    }
}

// The runtime folder gone when the first copy started and made again since (Qt makes it when it
// is missing), or a copy started from a shell without one: they meet in the temporary folder.
TEST(SingleInstance, CopiesThatSeeTheRuntimeFolderDifferentlyStillMeet)
{
    platform::testing::TempFolder folder("dentoria_lock");
    const fs::path runtime = folder / "runtime";
    const std::vector<LockPlace> places = lockPlaces(runtime.c_str(), folder.string().c_str(), geteuid());
    {
        SingleInstanceLock first(places);
        ASSERT_FALSE(first.anotherCopyRuns());
        fs::create_directory(runtime);
        EXPECT_TRUE(busyForAnotherProcess(places));
    }
    SingleInstanceLock withRuntimeFolder(places);
    EXPECT_EQ(withRuntimeFolder.held().size(), 2u);
    EXPECT_TRUE(busyForAnotherProcess(lockPlaces(nullptr, folder.string().c_str(), geteuid())));
}

TEST(SingleInstance, ATemporaryFolderThatCannotHoldTheLockLeavesItToTheLastOne)
{
    platform::testing::TempFolder folder("dentoria_lock");
    fs::create_directory(folder / "last");
    const std::vector<LockPlace> places =
        lockPlaces(nullptr, (folder / "gone").c_str(), geteuid(), (folder / "last").string());
    SingleInstanceLock lock(places);
    EXPECT_EQ(lock.held(), std::vector<std::string>{(folder / "last" / sharedName()).string()});
    EXPECT_TRUE(busyForAnotherProcess(places));
}

TEST(SingleInstance, TheLockFileIsTheUsersAloneAndOneLeftByAnotherIsPassedOver)
{
    platform::testing::TempFolder folder("dentoria_lock");
    const fs::path first = folder / "first.lock";
    const fs::path second = folder / "second.lock";
    const std::vector<LockPlace> places{{first.string(), second.string()}};
    const std::vector<std::string> firstOnly{first.string()};
    const std::vector<std::string> secondOnly{second.string()};
    auto mode = [](const fs::path& p) {
        struct stat st {};
        return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
    };

    {
        const mode_t before = umask(0);
        SingleInstanceLock lock(places);
        umask(before);
        EXPECT_EQ(lock.held(), firstOnly);
        EXPECT_EQ(mode(first), 0600u);
    }
    // One of ours made readable by others, by hand or by an older copy, is closed to them again.
    fs::permissions(first, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    {
        SingleInstanceLock lock(places);
        EXPECT_EQ(lock.held(), firstOnly);
        EXPECT_EQ(mode(first), 0600u);
    }
    // A link put in its place, which in a shared folder could point anywhere.
    fs::remove(first);
    fs::create_symlink(folder / "elsewhere", first);
    {
        SingleInstanceLock lock(places);
        EXPECT_EQ(lock.held(), secondOnly);
        EXPECT_FALSE(fs::exists(folder / "elsewhere"));
    }
    // A file another user made under the name: holding it, they would keep the toy from starting.
    if (geteuid() == 0) {
        fs::remove(first);
        std::ofstream(first) << "";
        ASSERT_EQ(chown(first.c_str(), otherUser, otherUser), 0);
        SingleInstanceLock lock(places);
        EXPECT_EQ(lock.held(), secondOnly);
        EXPECT_FALSE(lock.anotherCopyRuns());
    }
}

TEST(SingleInstance, OneFileReachedTwiceIsLockedOnceAndNoFileAtAllLetsTheToyRun)
{
    platform::testing::TempFolder folder("dentoria_lock");
    {
        SingleInstanceLock lock({{(folder / "lock").string()}, {(folder / "." / "lock").string()}});
        EXPECT_FALSE(lock.anotherCopyRuns());
        EXPECT_EQ(lock.held().size(), 1u);
    }
    SingleInstanceLock none({{(folder / "missing" / "lock").string()}});
    EXPECT_FALSE(none.anotherCopyRuns());
    EXPECT_TRUE(none.held().empty());
}

} // namespace
} // namespace dentoria
