/*
 * Checks the timer's clock arithmetic and its pumping wait, mostly against a counter that the
 * tests move by hand. Wait runs the installed event pump and then reads the counter, so a pump
 * callback that advances the fake time decides how many passes a wait takes. The last two tests
 * use the real clock, to measure processor use and scaling. The timer and the pump are shared by
 * the whole process, so the fixture resets both after each test.
 */
#include "platform/EventPump.h"
#include "platform/HiResTimer.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <vector>

using parvela::platform::HiResTimer;
using parvela::platform::InstallEventPump;

namespace {

struct TimerTest : ::testing::Test {
    HiResTimer& timer = HiResTimer::Instance();
    std::int64_t ns = 0;  // the fake counter
    int passes = 0;
    // The installed callbacks capture this fixture, while the timer and the pump outlive it; left
    // in place, they would use a destroyed object.
    void TearDown() override {
        timer.Reset();
        InstallEventPump({});
    }
    // Time stands still after this call until a test or its pump changes ns.
    void Fake() {
        timer.SetCounterSource([this] { return ns; });
    }
};

// User plus system time of the whole process; it barely grows while the process sleeps, which
// tells a sleeping wait from a spinning one.
double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

TEST(HiResTimerCounter, LargeIntToDoubleJoinsTheWords) {
    // The low word comes first and counts as unsigned: 0x80000000 must not turn negative.
    EXPECT_EQ(HiResTimer::LargeIntToDouble({0xFFFFFFFFu, 0}), 4294967295.0);
    EXPECT_EQ(HiResTimer::LargeIntToDouble({0, 1}), 4294967296.0);
    EXPECT_EQ(HiResTimer::LargeIntToDouble({0x80000000u, 0}), 2147483648.0);
}

TEST_F(TimerTest, NowMsRoundsHalvesToEven) {
    Fake();
    // 1234.5 ms goes down to 1234 and 1235.5 ms up to 1236, the even neighbour each time.
    const std::pair<std::int64_t, double> cases[] = {
        {1234500000, 1234}, {1235500000, 1236}, {1235400000, 1235}, {0, 0}};
    for (auto [nanoseconds, expected] : cases) {
        ns = nanoseconds;
        EXPECT_EQ(timer.NowMs(), expected) << nanoseconds;
    }
}

TEST_F(TimerTest, WaitOfZeroOrLessPumpsOnce) {
    Fake();
    InstallEventPump([this] { ++passes; });
    timer.Wait(0);
    timer.Wait(-5);
    EXPECT_EQ(passes, 2);
}

TEST_F(TimerTest, FrozenFakeCounterDoesNotHang) {
    Fake();
    InstallEventPump([this] { ++passes; });
    timer.Wait(1000);
    EXPECT_EQ(passes, 1);
}

// A counter that follows real time sleeps between the passes, told the time still to go; a frozen
// one still ends the wait at once, its sleep never asked for.
TEST_F(TimerTest, FakeCounterSleepsBetweenPassesForTheTimeLeft) {
    std::vector<std::int64_t> resti;
    timer.SetCounterSource([this] { return ns += 100000; }, [&](std::int64_t resta) {
        resti.push_back(resta);
        ns += 200000;
    });
    timer.Wait(1);
    ASSERT_EQ(resti.size(), 3u);
    // Each read adds 0.1 ms and each sleep 0.2 ms, so the passes see 0.1, 0.4, 0.7 and 1.0 ms
    // elapsed; the fourth ends the wait without a sleep.
    const std::int64_t attesi[] = {900000, 600000, 300000};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(double(resti[i]), double(attesi[i]), 2.0) << i;

    resti.clear();
    timer.SetCounterSource([] { return std::int64_t{0}; }, [&](std::int64_t resta) { resti.push_back(resta); });
    timer.Wait(1000);
    EXPECT_TRUE(resti.empty());
}

TEST_F(TimerTest, WaitEndsWhenItsTimeHasPassed) {
    Fake();
    InstallEventPump([this] {
        ++passes;
        ns += 300000;  // 0.3 ms per pass
    });
    timer.Wait(1);
    EXPECT_EQ(passes, 4);  // 0.3, 0.6, 0.9 are short of 1 ms; 1.2 is not
    EXPECT_GE(timer.ElapsedSeconds(), 0.001);
}

TEST_F(TimerTest, NestedWaitMovesTheSharedStartMark) {
    Fake();
    bool nested = false;
    InstallEventPump([&] {
        ns += 10'000'000;  // 10 ms per pass
        if (ns == 200'000'000 && !nested) {
            nested = true;
            timer.Wait(100);
        }
    });
    timer.Wait(1000);
    EXPECT_TRUE(nested);
    // The inner wait restarts the mark at 200 ms, so the outer one ends near 200 + 1000 ms, not at
    // 1000 ms.
    EXPECT_GE(ns, 1'200'000'000);
    EXPECT_LT(ns, 1'230'000'000);
}

TEST_F(TimerTest, RealWaitLastsItsTimeWithoutSpinning) {
    const double before = timer.NowMs();
    const double cpu = CpuSeconds();
    timer.Wait(200);
    EXPECT_GE(timer.NowMs() - before, 200);
    EXPECT_LT(CpuSeconds() - cpu, 0.1);
}

TEST_F(TimerTest, ScaledClockShrinksWaits) {
    timer.SetScale(50);
    const double before = timer.NowMs();
    const auto start = std::chrono::steady_clock::now();
    timer.Wait(1000);
    // NowMs runs on the scaled clock too: 1000 of its milliseconds should take about 20 real ones.
    EXPECT_GE(timer.NowMs() - before, 1000);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}
