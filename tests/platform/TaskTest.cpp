/*
 * Tests coroutine tasks on a component and the camera's conversion between world and screen
 * points, both inside a headless application. The task tests share one fixture: it starts a host
 * with an empty scene and adds a component whose coroutines record the clock or the frame count
 * after a wait. Nothing runs until the host is stepped, so a test starts a task, advances the host
 * and then reads the recorded values. The camera test builds its own host and needs no frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"

using namespace Platform;

namespace {

class Waiter : public Component {
public:
    std::vector<double> gameTimes;
    std::vector<double> realTimes;
    std::vector<std::int64_t> frames;

    Task WaitGame(float s) {
        co_await WaitSeconds{s};
        gameTimes.push_back(Time::time());
    }
    Task WaitReal(float s) {
        co_await WaitSecondsRealtime{s};
        realTimes.push_back(Time::realtimeSinceStartup());
    }
    Task CountFrameEnds(int n) {
        for (int i = 0; i < n; ++i) co_await WaitEndOfFrame{};
        frames.push_back(Time::frameCount());
    }
    // This loop has no end of its own, so it goes on until the component's tasks are stopped, its
    // object is deactivated or destroyed.
    Task Repeat(float interval) {
        for (;;) {
            co_await WaitSeconds{interval};
            gameTimes.push_back(Time::time());
        }
    }
};

struct TaskTest : ::testing::Test {
    HeadlessHost host{{}, [](Application& app) { app.RegisterScene("S", [](Scene&) {}); }, "S"};
    Waiter* waiter = nullptr;
    void SetUp() override {
        host.Start();
        waiter = &host.App().ActiveScene()->CreateObject("W").AddComponent<Waiter>();
    }
};

}  // namespace

TEST_F(TaskTest, GameAndRealTimeWaitsUnderTimeScale) {
    struct Case {
        float scale;
        bool gameEnds;
        double realAt;
    };
    for (const Case c : {Case{1.0f, true, 1.0}, Case{0.5f, true, 1.0}, Case{0.0f, false, 1.0}}) {
        SCOPED_TRACE(c.scale);
        waiter->gameTimes.clear();
        waiter->realTimes.clear();
        Time::SetTimeScale(c.scale);
        const double game0 = Time::time();
        const double real0 = Time::realtimeSinceStartup();
        waiter->StartTask(waiter->WaitGame(1.0f));
        waiter->StartTask(waiter->WaitReal(1.0f));
        // 2.5 real seconds leave room for the slowest wait that should end: at scale 0.5, one game
        // second takes 1 / 0.5 = 2 real seconds.
        host.AdvanceFrameByFrame(2.5);
        ASSERT_EQ(waiter->realTimes.size(), 1u);
        EXPECT_NEAR(waiter->realTimes[0] - real0, c.realAt, 1.0 / 60 + 1e-9);
        if (c.gameEnds) {
            ASSERT_EQ(waiter->gameTimes.size(), 1u);
            EXPECT_NEAR(waiter->gameTimes[0] - game0, 1.0, 1.0 / 60 + 1e-9);
            // Under a scale of 0.5 one second of game time takes two of real time.
            EXPECT_NEAR(Time::realtimeSinceStartup() - real0, 2.5, 1e-6);
        } else {
            EXPECT_TRUE(waiter->gameTimes.empty());
            EXPECT_EQ(Time::time(), game0);
        }
        // At scale 0 the game wait is still pending here, and would go on once the scale is back
        // at 1.
        waiter->StopAllTasks();
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(TaskTest, EndOfFrameWaitsCountFrames) {
    host.StepFrames(1);
    const auto start = Time::frameCount();
    waiter->StartTask(waiter->CountFrameEnds(15));
    host.StepFrames(20);
    ASSERT_EQ(waiter->frames.size(), 1u);
    // Started between frames: the first wait ends with the next frame, the fifteenth 15 frames later.
    EXPECT_EQ(waiter->frames[0], start + 15);
}

TEST_F(TaskTest, TasksStopWithTheirOwnerAndWhenItsObjectIsDeactivated) {
    waiter->StartTask(waiter->Repeat(0.5f));
    // Waits of 0.5 s end near 0.5 and 1.0 s, even with a frame of rounding each; the third would
    // end near 1.5 s.
    host.AdvanceFrameByFrame(1.1);
    EXPECT_EQ(waiter->gameTimes.size(), 2u);
    waiter->gameObject().SetActive(false);
    host.AdvanceFrameByFrame(2);
    EXPECT_EQ(waiter->gameTimes.size(), 2u);
    EXPECT_EQ(host.App().Tasks().Count(), 0u);

    waiter->gameObject().SetActive(true);
    waiter->StartTask(waiter->Repeat(0.5f));
    EXPECT_EQ(host.App().Tasks().Count(), 1u);
    Destroy(waiter->gameObject());
    host.StepFrames(1);
    EXPECT_EQ(host.App().Tasks().Count(), 0u);
}

TEST_F(TaskTest, ATaskCannotStartOnAnInactiveObject) {
    waiter->gameObject().SetActive(false);
    // A refused start is reported by the id 0.
    EXPECT_EQ(waiter->StartTask(waiter->Repeat(1)), 0u);
    EXPECT_EQ(host.App().Tasks().Count(), 0u);
}

TEST(Camera, WorldToScreenAndBack) {
    HeadlessHost host({}, [](Application& app) { app.RegisterScene("S", [](Scene&) {}); }, "S");
    host.Start();
    auto& cam = host.App().ActiveScene()->CreateObject("Cam").AddComponent<Camera>();
    // The size is half the visible height: 32 units over 1920 pixels give 60 pixels per unit, so
    // 1080 pixels span 18 units. With the camera at y = 4, the top right corner is (9, 20).
    cam.orthographicSize = 16;
    cam.transform().SetPosition({0, 4, -10});
    const Vector3 s = cam.WorldToScreenPoint({0, 4, 0});
    EXPECT_FLOAT_EQ(s.x, 540);
    EXPECT_FLOAT_EQ(s.y, 960);
    const Vector3 top = cam.WorldToScreenPoint({9, 20, 0});
    EXPECT_NEAR(top.x, 1080, 1e-3);
    EXPECT_NEAR(top.y, 1920, 1e-3);
    // The z of 10 is the distance from the camera at z = -10 to the plane z = 0. Then x = (270 -
    // 540) / 60 = -4.5 and y = 4 + (480 - 960) / 60 = -4.
    const Vector3 back = cam.ScreenToWorldPoint({270, 480, 10});
    EXPECT_NEAR(back.x, -4.5, 1e-4);
    EXPECT_NEAR(back.y, -4, 1e-4);
}
