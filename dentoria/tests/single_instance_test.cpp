// The one-copy lock: taken once, refused while held, free again once its holder is gone.
#include "dentoria/single_instance.h"

#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace dentoria {
namespace {

TEST(SingleInstance, SecondCopyIsToldAndTheLockFreesWithItsHolder)
{
    platform::testing::TempFolder folder("dentoria_lock");
    {
        SingleInstanceLock first(folder.path().string());
        EXPECT_FALSE(first.anotherCopyRuns());
        SingleInstanceLock second(folder.path().string());
        EXPECT_TRUE(second.anotherCopyRuns());
        // Another process sees it held too.
        const pid_t child = fork();
        if (child == 0) {
            SingleInstanceLock inChild(folder.path().string());
            _exit(inChild.anotherCopyRuns() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    SingleInstanceLock again(folder.path().string());
    EXPECT_FALSE(again.anotherCopyRuns());
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockDoesNotStopTheToy)
{
    platform::testing::TempFolder folder("dentoria_lock");
    SingleInstanceLock lock((folder.path() / "missing").string());
    EXPECT_FALSE(lock.anotherCopyRuns());
}

} // namespace
} // namespace dentoria
