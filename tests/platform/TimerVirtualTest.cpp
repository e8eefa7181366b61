/*
 * Tests the headless host's timers, which follow the host's simulated time instead of a real
 * clock. Each test runs twice, once stepping through the frames and once fast-forwarding, and
 * expects the same ticks both ways. The fixture starts a host with an empty scene, and its
 * recorder notes the simulated time of a tick. A tick runs in the first frame at or after its due
 * time, so checks allow a delay of less than one frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"

using Platform::HeadlessHost;
using Platform::HeadlessHostOptions;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::ThreadPoolTimer;

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

// The headless timers tick from the host's time; stepping frame by frame and fast-forwarding must agree.
class VirtualTimer : public ::testing::TestWithParam<bool> {
protected:
    explicit VirtualTimer(int frameRate = 60) : host_(Options(frameRate), Scenes(), "S") { host_.Start(); }

    static HeadlessHostOptions Options(int frameRate) {
        HeadlessHostOptions o;
        o.frameRate = frameRate;
        // GetParam is static, so the options can be built in the initializer list, before host_
        // exists.
        o.fastForward = GetParam();
        return o;
    }
    static HeadlessHost::Setup Scenes() {
        return [](Platform::Application& app) { app.RegisterScene("S", [](Platform::Scene&) {}); };
    }
    std::int64_t Now() { return host_.App().GetTime().realNs; }
    // The callback keeps a reference to the vector, so the vector must outlive the timer; the
    // tests declare it first.
    std::unique_ptr<ThreadPoolTimer> Record(float due, float period, std::vector<std::int64_t>& at) {
        return host_.App().Timers().Start(due, period, [this, &at] { at.push_back(Now()); });
    }

    HeadlessHost host_;
};

}  // namespace

TEST_P(VirtualTimer, AOneSecondTimerTicksTenTimesInTenSeconds) {
    std::vector<std::int64_t> at;
    auto timer = Record(1, 1, at);
    host_.Advance(10);
    ASSERT_EQ(at.size(), 10u);
    for (std::size_t k = 0; k < at.size(); ++k) {
        const std::int64_t due = static_cast<std::int64_t>(k + 1) * kSecond;
        EXPECT_GE(at[k], due) << "tick " << k;
        EXPECT_LT(at[k], due + host_.FrameStepNs()) << "tick " << k << " came a frame late";
    }
    // This brings the time to 10.9 s, just short of the eleventh tick at 11 s.
    host_.Advance(0.9);
    EXPECT_EQ(at.size(), 10u);
}

TEST_P(VirtualTimer, AFifteenSecondTimerTicksAtFifteenSeconds) {
    std::vector<std::int64_t> at;
    auto timer = Record(15, 15, at);
    host_.Advance(14.9);
    EXPECT_TRUE(at.empty());
    // From 14.9 to 15.1 s, across the due time; the next advance ends at 30.1 s, just past the
    // second tick.
    host_.Advance(0.2);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_GE(at[0], 15 * kSecond);
    EXPECT_LT(at[0], 15 * kSecond + host_.FrameStepNs());
    host_.Advance(15);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_GE(at[1], 30 * kSecond);
    EXPECT_LT(at[1], 30 * kSecond + host_.FrameStepNs());
}

TEST_P(VirtualTimer, DisposingStopsIt) {
    std::vector<std::int64_t> disposed, destroyed, selfDisposed;
    auto a = Record(1, 1, disposed);
    auto b = Record(1, 1, destroyed);
    std::unique_ptr<ThreadPoolTimer> c;
    c = host_.App().Timers().Start(1, 1, [&] {
        selfDisposed.push_back(Now());
        // Disposing in the second tick must cancel the third, which falls due within the same
        // Advance of 3.5 s.
        if (selfDisposed.size() == 2)
            c->Dispose();
    });
    host_.Advance(3.5);
    EXPECT_EQ(disposed.size(), 3u);
    EXPECT_EQ(destroyed.size(), 3u);

    a->Dispose();
    a->Dispose();
    b.reset();
    host_.Advance(10);
    EXPECT_EQ(disposed.size(), 3u);
    EXPECT_EQ(destroyed.size(), 3u);
    EXPECT_EQ(selfDisposed.size(), 2u);
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(c->IsDisposed());
    EXPECT_EQ(host_.Timers().ActiveCount(), 0u);
}

TEST_P(VirtualTimer, AThrowingTickIsLoggedAndTheTimerGoesOn) {
    LogCapture log;
    int ticks = 0;
    auto timer = host_.App().Timers().Start(1, 1, [&] {
        if (++ticks == 1)
            throw std::runtime_error("tick boom");
    });
    host_.Advance(3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "Timer tick failed: tick boom"), 1);
}

TEST_P(VirtualTimer, ARestartDisposesTheTimersOfTheEndedRun) {
    std::vector<std::int64_t> at;
    auto timer = Record(1, 1, at);
    host_.Advance(2.5);
    // The two ticks at 1 and 2 s belong to the ended run. The handle outlives that run and must
    // report itself disposed.
    host_.Restart();
    EXPECT_TRUE(timer->IsDisposed());
    host_.Advance(5);
    EXPECT_EQ(at.size(), 2u);
}

namespace {

class VirtualTimerSlowFrames : public VirtualTimer {
protected:
    // One frame per second makes a frame four times as long as the timer's period of 0.25 s.
    VirtualTimerSlowFrames() : VirtualTimer(1) {}
};

}  // namespace

TEST_P(VirtualTimerSlowFrames, AFrameLongerThanThePeriodFiresEveryMissedTick) {
    std::vector<std::int64_t> at;
    auto timer = Record(0.25f, 0.25f, at);
    // Five frames with 1 / 0.25 = 4 due ticks in each make 20; one tick per frame would give only
    // 5.
    host_.Advance(5);
    EXPECT_EQ(at.size(), 20u);
}

// False steps frame by frame and true fast-forwards. The derived fixture needs an instantiation of
// its own, as parameters are bound to a suite by name.
INSTANTIATE_TEST_SUITE_P(StepAndFastForward, VirtualTimer, ::testing::Bool());
INSTANTIATE_TEST_SUITE_P(StepAndFastForward, VirtualTimerSlowFrames, ::testing::Bool());
