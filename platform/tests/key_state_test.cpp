// Key sampling: held keys, taps shorter than a sample, and releases reported once.
#include "platform/key_state.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Presses and releases go into a KeyStateTable and are read back through successive samples.
// Taking a sample also moves the table on: a release is reported by one sample and gone from the
// next, so the number and order of sample() calls matter in each case.
TEST(KeyState, HeldKeyIsDownUntilReleasedThenReleasedOnce)
{
    KeyStateTable keys;
    keys.press(keycode::Space);
    EXPECT_TRUE(keys.sample().down(keycode::Space));
    EXPECT_TRUE(keys.sample().down(keycode::Space));
    keys.release(keycode::Space);
    const KeySample after = keys.sample();
    EXPECT_FALSE(after.down(keycode::Space));
    EXPECT_TRUE(after.released(keycode::Space));
    EXPECT_FALSE(keys.sample().released(keycode::Space));
}

TEST(KeyState, TapBetweenTwoSamplesIsSeenDownThenReleased)
{
    KeyStateTable keys;
    keys.press(keycode::Return);
    keys.release(keycode::Return);
    // The key is already up here; the release is held back one sample so that the tap is not lost.
    EXPECT_TRUE(keys.sample().down(keycode::Return));
    EXPECT_TRUE(keys.sample().released(keycode::Return));
}

TEST(KeyState, ReleaseAllAndCodesOutOfRange)
{
    KeyStateTable keys;
    keys.press(keycode::Left);
    // Takes in the press, so that the next sample has only the release to report.
    keys.sample();
    keys.releaseAll();
    EXPECT_TRUE(keys.sample().released(keycode::Left));
    keys.press(-5);
    keys.press(4000);
    const KeySample s = keys.sample();
    EXPECT_FALSE(s.down(-5));
    EXPECT_FALSE(s.down(4000));
}

} // namespace
} // namespace platform
