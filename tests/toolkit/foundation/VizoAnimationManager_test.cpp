// The animation manager's timer stepping, delay, toggle mode and restarts,
// driven on the window system's manual clock.
#include "VizoAnimationManager.h"

#include "WinUser.h"
#include "WindowSystem.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Keeps the new value of each change and counts the finish and tick calls, so a test can tell a
// silent stop from a finished run.
class CRecordingAnimation : public CVizoAnimationManager {
public:
    std::vector<double> m_values;
    int m_nFinished = 0;
    int m_nTicks = 0;

protected:
    void OnAnimationValueChanged(double, double dblNew) override { m_values.push_back(dblNew); }
    void OnAnimationFinished() override { ++m_nFinished; }
    void OnAnimationTick() override { ++m_nTicks; }
};

// Time stands still unless a test moves it, which makes the tick counts exact.
class AnimationManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetManualClock(true);
        // Handles whatever is already queued, so that no old message falls into the first period
        // of a test.
        PlatformPumpMessages();
    }
    void TearDown() override { PlatformPumpMessages(); }

    // Moving the clock only makes timers due; their handlers run inside the pump, on the calling
    // thread. When this returns, the values can be checked.
    static void Advance(DWORD ms)
    {
        PlatformAdvanceClock(ms);
        PlatformPumpMessages();
    }
    // Timer messages do not pile up: one period at a time.
    static void Periods(int n)
    {
        for (int i = 0; i < n; ++i)
            Advance(CVizoAnimationManager::kTimerPeriodMs);
    }
};

// One run and the number of steps it should take. By the rule below, 0.75 s gives 10 - 1 = 9
// steps, 0.7 s gives 9.33 - 1, cut to 8, and 0.05 s falls below zero and still gets one step.
struct StepCase {
    double from, to, duration;
    int kind;
    int expectedTicks;
};

class AnimationStepTest : public AnimationManagerTest, public ::testing::WithParamInterface<StepCase> {};

// Without the system service every kind steps on the 75 ms timer:
// d * 1000 / 75 - 1 steps, the last one landing exactly on the end.
TEST_P(AnimationStepTest, StepsEvery75msAndEndsExactlyOnTheTarget)
{
    const StepCase c = GetParam();
    CRecordingAnimation anim;
    ASSERT_TRUE(anim.StartAnimation(c.from, c.to, c.duration, c.kind));
    EXPECT_TRUE(anim.m_bRunning);
    for (int i = 1; i <= c.expectedTicks; ++i) {
        // 74 ms and then 1 ms enclose the period from both sides, so a tick that comes too early
        // or too late fails.
        Advance(74);
        ASSERT_EQ(anim.m_values.size(), static_cast<size_t>(i - 1)) << "ticked early at tick " << i;
        Advance(1);
        ASSERT_EQ(anim.m_values.size(), static_cast<size_t>(i)) << "tick " << i;
        if (i < c.expectedTicks) {
            EXPECT_EQ(anim.m_nFinished, 0);
            // Steps are evenly spaced: from 0 to 100 in 9 steps, the third value is 33.33. The
            // last step is left out here because it is compared exactly after the loop.
            EXPECT_NEAR(anim.m_values.back(), c.from + (c.to - c.from) * i / c.expectedTicks, 1e-9);
        }
    }
    EXPECT_EQ(anim.m_values.back(), c.to); // exactly, not within rounding
    EXPECT_EQ(anim.m_dblCurrentValue, c.to);
    EXPECT_EQ(anim.m_nFinished, 1);
    EXPECT_FALSE(anim.m_bRunning);
    EXPECT_EQ(anim.m_nTicks, c.expectedTicks);
    Advance(1000);
    EXPECT_EQ(anim.m_values.size(), static_cast<size_t>(c.expectedTicks)) << "the timer outlived the animation";
}

INSTANTIATE_TEST_SUITE_P(Cases, AnimationStepTest,
                         ::testing::Values(StepCase{0, 100, 0.75, 0, 9}, StepCase{100, 0, 0.75, 0, 9},
                                           StepCase{0, 100, 0.75, 1, 9}, // no service: the timer path
                                           StepCase{0, 1, 0.7, 0, 8},
                                           StepCase{0, 1, 0.825, 0, 10}, // ten sums of 0.1 fall short of 1
                                           StepCase{-5, 5, 0.3, 3, 3},
                                           StepCase{0, 100, 0.05, 0, 1})); // n not above 0: one step

TEST_F(AnimationManagerTest, RefusesEmptyDurationsAndDistancesAfterStoppingThePreviousOneQuietly)
{
    CRecordingAnimation anim;
    ASSERT_TRUE(anim.StartAnimation(0, 10, 1.0));
    // The refused start has already stopped the animation begun above. The later refusals find
    // nothing running, and neither a value nor a finish call may appear afterwards.
    EXPECT_FALSE(anim.StartAnimation(0, 10, 0.0));
    EXPECT_FALSE(anim.m_bRunning);
    EXPECT_FALSE(anim.StartAnimation(3, 3, 1.0));
    EXPECT_FALSE(anim.StartAnimation(0, 10, -1.0));
    EXPECT_FALSE(anim.StartTimerAnimation(0.0));
    Advance(2000);
    EXPECT_TRUE(anim.m_values.empty());
    EXPECT_EQ(anim.m_nFinished, 0);
}

TEST_F(AnimationManagerTest, ADelayOnlyRestartsTheTimerThenStepsAtTheRegularPeriod)
{
    CRecordingAnimation anim;
    ASSERT_TRUE(anim.StartAnimation(0, 100, 0.75, 0, nullptr, 0.5));
    // The delay of 0.5 s is one timer period of its own. The tick at 500 ms only ends it, so the
    // first of the nine steps comes at 575 ms.
    Advance(499);
    EXPECT_TRUE(anim.m_values.empty());
    Advance(1);
    EXPECT_TRUE(anim.m_values.empty()) << "the delay tick changes no value";
    EXPECT_FALSE(anim.m_bDelayPending);
    Advance(75);
    ASSERT_EQ(anim.m_values.size(), 1u);
    EXPECT_NEAR(anim.m_values[0], 100.0 / 9, 1e-9);
    // The eight steps left of nine.
    Periods(8);
    EXPECT_EQ(anim.m_values.back(), 100.0);
    EXPECT_EQ(anim.m_nFinished, 1);
}

// A timer animation has no end value: each period sends 1 or 0 in turn, beginning with 1, and only
// a stop ends it. Stopping with TRUE reports the finish and sets the toggle count back to 0.
TEST_F(AnimationManagerTest, ToggleModeAlternatesOneAndZeroUntilStopped)
{
    CRecordingAnimation anim;
    ASSERT_TRUE(anim.StartTimerAnimation(0.5));
    for (int i = 0; i < 4; ++i)
        Advance(500);
    EXPECT_EQ(anim.m_values, (std::vector<double>{1, 0, 1, 0}));
    EXPECT_EQ(anim.m_nToggleCount, 4);
    anim.StopAnimation(TRUE);
    EXPECT_EQ(anim.m_nFinished, 1);
    EXPECT_EQ(anim.m_nToggleCount, 0);
    Advance(2000);
    EXPECT_EQ(anim.m_values.size(), 4u);
}

TEST_F(AnimationManagerTest, ANewStartReplacesTheRunningOneWithoutFinishing)
{
    CRecordingAnimation anim;
    ASSERT_TRUE(anim.StartAnimation(0, 100, 0.75));
    Advance(75);
    ASSERT_TRUE(anim.StartAnimation(200, 300, 0.75));
    EXPECT_EQ(anim.m_nFinished, 0);
    // The new start sets the current value at once but sends no change for it; the two values
    // counted below are one tick from each animation.
    EXPECT_EQ(anim.m_dblCurrentValue, 200.0);
    Advance(75);
    ASSERT_EQ(anim.m_values.size(), 2u) << "one tick per period: the old timer is gone";
    EXPECT_NEAR(anim.m_values[1], 200 + 100.0 / 9, 1e-9);
}

TEST_F(AnimationManagerTest, ManagersTickIndependentlyAndADestroyedOneLeavesNoTimer)
{
    CRecordingAnimation a;
    ASSERT_TRUE(a.StartAnimation(0, 100, 0.75));
    {
        // Destroyed while still running, with most of its 1.5 s ahead. The periods that follow
        // must not reach the dead object, and the outer animation must still get its full nine
        // steps.
        CRecordingAnimation b;
        ASSERT_TRUE(b.StartAnimation(0, 10, 1.5));
        Advance(75);
        EXPECT_EQ(a.m_values.size(), 1u);
        EXPECT_EQ(b.m_values.size(), 1u);
    }
    Periods(8);
    EXPECT_EQ(a.m_values.size(), 9u);
    EXPECT_EQ(a.m_nFinished, 1);
}

// Thread timers are numbered per thread: an animation started on another
// thread must not take over this thread's timer. Two fresh threads, so both
// timers get the same number.
TEST_F(AnimationManagerTest, AnAnimationOnAnotherThreadDoesNotStealThisThreadsTicks)
{
    std::mutex m;
    std::condition_variable cv;
    // The threads take turns by this number, which only grows: 1 means the first animation runs, 2
    // the second one too, 3 that the first thread has pumped.
    int stage = 0;
    // Waits for the stage or a later one, so a signal given before the wait began is not lost.
    auto waitFor = [&](int s) {
        std::unique_lock<std::mutex> lk(m);
        cv.wait(lk, [&] { return stage >= s; });
    };
    auto reach = [&](int s) {
        {
            // The stage changes under the lock, so a waiter cannot miss it between testing the
            // condition and falling asleep.
            std::lock_guard<std::mutex> g(m);
            stage = s;
        }
        cv.notify_all();
    };
    // Each is written by one thread and read after both joins, so neither needs the lock.
    size_t nMine = 0, nTheirs = 0;
    std::thread mineThread([&] {
        CRecordingAnimation mine;
        mine.StartAnimation(0, 100, 0.75);
        reach(1);
        waitFor(2);
        // Advances the clock by one period and pumps this thread alone, while the other thread's
        // timer is due as well.
        Periods(1);
        nMine = mine.m_values.size();
        reach(3);
    });
    std::thread theirThread([&] {
        waitFor(1);
        CRecordingAnimation theirs;
        // Even a 10 s run steps every 75 ms, so its first tick is due when the first thread moves
        // the clock.
        theirs.StartAnimation(0, 1, 10.0);
        reach(2);
        waitFor(3);
        nTheirs = theirs.m_values.size();
    });
    mineThread.join();
    theirThread.join();
    EXPECT_EQ(nMine, 1u);
    EXPECT_EQ(nTheirs, 0u) << "its timer is due on its own thread, which did not pump";
}

TEST_F(AnimationManagerTest, WithoutTheSystemServiceTheSupportIsFoundMissingOnce)
{
    // The reset comes first so that an answer found by an earlier test cannot decide this one; the
    // second question must get the same answer as the first.
    CVizoAnimationManager::ResetAnimationSupportForTests();
    EXPECT_FALSE(CVizoAnimationManager::IsAnimationSupported());
    EXPECT_FALSE(CVizoAnimationManager::IsAnimationSupported());
}

} // namespace
