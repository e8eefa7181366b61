/*
 * Checks that a host which jumps over idle frames leaves tweens in the same state, with the same
 * callbacks, as one that runs every frame. One large scene is played both ways, and its log and
 * final values are compared. The other tests look at what the tween manager tells the host for
 * this: the next due moments on the game and real clocks, and whether something needs every frame.
 * They use frames of 10 ms, so frame counts translate directly into due times.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

using namespace Platform;

namespace {

constexpr std::int64_t kMs = 1'000'000;

// A scene that uses most of the library at once: delays, eases, loops, a sequence that changes the time
// scale, real-time and game-time delayed calls, a shake, an update callback and tweens made by callbacks.
class Choreography : public Component {
public:
    std::vector<std::string> log;
    float level = 0;
    float pulse = 1;
    int updates = 0;
    GameObject* avatar = nullptr;

    // The returned callback reads the clocks when it fires, not when it is made. A callback that
    // runs in a different frame therefore changes the text of its log line, and the comparison of
    // the logs finds it.
    Tween::Callback Mark(std::string name) {
        return [this, name] {
            const TimeState& t = App().GetTime();
            log.push_back(fmt::format("{} game={} real={} frame={}", name, t.gameNs, t.realNs, t.frameCount));
        };
    }

    void Start() override {
        Transform& body = transform();
        avatar = &gameObject().CreateChild("Avatar");

        Tween::Move(body, {10, 2, 0}, 2)
            .SetDelay(0.5f)
            .SetEase(Ease::Type::OutBack)
            .OnComplete(Mark("moved"));

        Sequence s = Sequence::Create();
        // One loop lasts 0.3 + 1 = 1.3 s of game time, as the joined rotation of 0.7 s runs beside
        // the scaling. The scale of 0.5 set at 0.3 s stays on through the second loop, so the end
        // at 2.6 s of game time comes after about 0.3 + 2.3 / 0.5 = 4.9 real seconds.
        s.AppendInterval(0.3f)
            .AppendCallback([this] {
                // Mark only builds a callback, so the second pair of parentheses runs it at once,
                // before the time scale changes.
                Mark("slow down")();
                Time::SetTimeScale(0.5f);
            })
            .Append(Tween::Scale(body, 2.0f, 1.0f).OnComplete(Mark("scaled")))
            .Join(Tween::LocalRotateZ(body, 350, 0.7f).SetEase(Ease::Type::InOutQuad))
            .AppendCallback(Mark("loop end"));
        s.SetLoops(2).OnStepComplete(Mark("step")).OnComplete([this] {
            Mark("sequence done")();
            Time::SetTimeScale(1);
            Tween::DelayedCall(0.7f, Mark("real delay"), true);
            Tween::Float([this] { return level; }, [this](float v) { level = v; }, 5, 1.3f)
                .SetEase(Ease::Type::InOutBounce)
                .OnComplete(Mark("level"));
        });

        Tween::DelayedCall(3.1f, Mark("game delay"));
        Tween::ShakePosition(avatar->transform(), 0.4f, {1, 1, 0}, 12)
            .SetDelay(2.2f)
            .OnComplete(Mark("shaken"));
        // An endless loop back and forth: its final value depends on how many loops have passed,
        // so a jump that lost count of them would show in pulse.
        Tween::Float([this] { return pulse; }, [this](float v) { pulse = v; }, 1.5f, 0.35f)
            .SetLoops(-1, LoopType::Yoyo)
            .SetEase(Ease::Type::InOutSine);
        // Starts at 6 s of game time, well after the tween to 5 has ended near 2.6 + 1.3 = 3.9 s,
        // so the two do not compete for level and the final value is -1.
        Tween::Float([this] { return level; }, [this](float v) { level = v; }, -1, 0.5f)
            .SetDelay(6)
            .OnUpdate([this] { ++updates; })
            .OnComplete(Mark("updated"));
        StartTask(Watch());
    }

    // Code outside the tweens reads what they did: a waiting task runs before the tweens in its frame.
    Task Watch() {
        // At 1.234 s the move is under way, as it lasts from 0.5 to 2.5 s. The logged position is
        // right only if the skipped frames were made up for before the task reads it.
        co_await WaitSeconds{1.234f};
        const Vector3 p = transform().position();
        log.push_back(fmt::format("watched {} {} at game={}", p.x, p.y, App().GetTime().gameNs));
        co_await WaitSecondsRealtime{3.21f};
        log.push_back(fmt::format("watched scale {} pulse {}", transform().localScale().x, pulse));
    }
};

// Holds copies, because the component and its host are gone once Play returns.
struct Outcome {
    std::vector<std::string> log;
    Vector3 position;
    Vector3 scale;
    Vector3 euler;
    Vector3 avatar;
    float level = 0;
    float pulse = 0;
    int updates = 0;
    std::int64_t executedFrames = 0;
};

Outcome Play(bool fastForward) {
    HeadlessHostOptions options;
    options.frameRate = 60;
    options.fastForward = fastForward;
    // Both runs use the same seed, so random numbers cannot be the reason for a difference.
    options.seed = 42;
    Choreography* scene = nullptr;
    HeadlessHost host(
        options,
        [&scene](Application& app) {
            app.RegisterScene(
                "S", [&scene](Scene& s) { scene = &s.CreateObject("Body").AddComponent<Choreography>(); });
        },
        "S");
    host.Start();
    // Two calls, so a jump also has to stop at the end of an Advance where no tween is due. The
    // total of 9.5 real seconds is about 7.2 s of game time, enough for the last finite tween,
    // which ends at 6.5 s.
    host.Advance(4.0);
    host.Advance(5.5);
    Outcome out;
    out.log = scene->log;
    out.position = scene->transform().position();
    out.scale = scene->transform().localScale();
    out.euler = scene->transform().localEulerAngles();
    out.avatar = scene->avatar->transform().localPosition();
    out.level = scene->level;
    out.pulse = scene->pulse;
    out.updates = scene->updates;
    out.executedFrames = host.ExecutedFrames();
    return out;
}

class TweenFastForwardTest : public ::testing::Test {
protected:
    void SetUp() override {
        HeadlessHostOptions options;
        // At 100 frames per second a frame lasts 10 ms, so 50 frames bring the clock to 500 ms.
        options.frameRate = 100;
        host_ = std::make_unique<HeadlessHost>(
            options, [](Application& app) { app.RegisterScene("S", [](Scene&) {}); }, "S");
        host_->Start();
    }
    TweenManager& Tweens() { return host_->App().Tweens(); }
    void Frames(int n) { host_->StepFrames(n); }

    std::unique_ptr<HeadlessHost> host_;
    float value_ = 0;
    Tween FloatTo(float to, float seconds) {
        return Tween::Float([this] { return value_; }, [this](float v) { value_ = v; }, to, seconds);
    }
};

}  // namespace

TEST(TweenFastForward, JumpingOverFramesGivesTheSameStateAndCallbacksAsSteppingEveryFrame) {
    const Outcome stepped = Play(false);
    const Outcome jumped = Play(true);
    // Two loops log four lines each (slow down, scaled, loop end, step). Seven single marks
    // (moved, sequence done, real delay, level, game delay, shaken, updated) and the two lines of
    // the watching task make 17.
    ASSERT_EQ(stepped.log.size(), 17u);
    EXPECT_EQ(jumped.log, stepped.log);
    EXPECT_EQ(jumped.position, stepped.position);
    EXPECT_EQ(jumped.scale, stepped.scale);
    EXPECT_EQ(jumped.euler, stepped.euler);
    EXPECT_EQ(jumped.avatar, stepped.avatar);
    EXPECT_EQ(jumped.level, stepped.level);
    EXPECT_EQ(jumped.pulse, stepped.pulse);
    EXPECT_EQ(jumped.updates, stepped.updates);
    EXPECT_EQ(stepped.position, (Vector3{10, 2, 0}));
    EXPECT_EQ(stepped.level, -1);
    // Half a second at 60 frames per second gives about 30 updates.
    EXPECT_GT(stepped.updates, 20);
    // The jumps really happened: far fewer frames ran.
    EXPECT_LT(jumped.executedFrames * 4, stepped.executedFrames);
}

TEST_F(TweenFastForwardTest, DueMomentsAreTheStartsLoopEndsAndCompletionsOfTheTweens) {
    EXPECT_FALSE(Tweens().NextGameDueNs());
    Tween t = FloatTo(1, 1).SetDelay(0.5f).SetLoops(2);
    EXPECT_EQ(Tweens().NextGameDueNs(), 500 * kMs);  // the start
    Frames(1);
    EXPECT_EQ(Tweens().NextGameDueNs(), 500 * kMs);
    Frames(49);
    EXPECT_EQ(Tweens().NextGameDueNs(), 1500 * kMs);  // the end of the first loop
    Frames(100);
    EXPECT_EQ(Tweens().NextGameDueNs(), 2500 * kMs);
    t.Pause();
    EXPECT_FALSE(Tweens().NextGameDueNs());  // a paused tween has nothing due
    t.Kill();
    EXPECT_FALSE(Tweens().NextGameDueNs());
    EXPECT_FALSE(Tweens().NextRealDueNs());
}

TEST_F(TweenFastForwardTest, RealTimeTweensAreDueOnTheRealClock) {
    host_->App().GetTime().timeScale = 0.25f;
    // Ten frames are 100 ms of real time but, at a scale of 0.25, only 25 ms of game time.
    Frames(10);
    Tween::DelayedCall(
        2, [] {}, true);
    Tween::DelayedCall(2, [] {});
    // Not yet run: due at once, so the host runs the next frame.
    EXPECT_EQ(Tweens().NextRealDueNs(), 100 * kMs);
    EXPECT_EQ(Tweens().NextGameDueNs(), 25 * kMs);
    Frames(1);
    // The delay counts from the moment of creation, not from the first frame that ran the tween:
    // 100 + 2000 ms on the real clock and 25 + 2000 ms on the game clock.
    EXPECT_EQ(Tweens().NextRealDueNs(), 2100 * kMs);
    EXPECT_EQ(Tweens().NextGameDueNs(), 2025 * kMs);
}

TEST_F(TweenFastForwardTest, SequenceCallbacksAndChildBoundariesAreDue) {
    Sequence s = Sequence::Create();
    // The parts follow each other: interval to 300 ms, callback, child delay to 400 ms, child to
    // 900 ms, last interval to 1900 ms. The test steps 10 ms past a boundary before it asks for
    // the next one.
    s.AppendInterval(0.3f).AppendCallback([] {}).Append(FloatTo(1, 0.5f).SetDelay(0.1f)).AppendInterval(1);
    Frames(1);
    EXPECT_EQ(Tweens().NextGameDueNs(), 300 * kMs);  // the callback (and the child's slot)
    Frames(30);
    EXPECT_EQ(Tweens().NextGameDueNs(), 400 * kMs);  // the child's delay ends
    Frames(10);
    EXPECT_EQ(Tweens().NextGameDueNs(), 900 * kMs);  // the child ends
    Frames(50);
    EXPECT_EQ(Tweens().NextGameDueNs(), 1900 * kMs);  // the sequence ends
}

TEST_F(TweenFastForwardTest, OnlyUpdateCallbacksAndRunningShakesNeedEveryFrame) {
    GameObject& thing = host_->App().ActiveScene()->CreateObject("Thing");
    FloatTo(1, 10);
    Frames(1);
    EXPECT_FALSE(Tweens().NextRealDueNs());
    EXPECT_FALSE(Tweens().NeedsEveryFrame());  // a plain value tween is a function of time

    Tween shake = Tween::ShakePosition(thing.transform(), 1, {1, 1, 1}).SetDelay(0.5f);
    Frames(1);
    EXPECT_FALSE(Tweens().NeedsEveryFrame());  // still waiting
    // The delay of 500 ms is over after these frames. A running shake cannot be jumped over,
    // unlike the value tween above.
    Frames(50);
    EXPECT_TRUE(Tweens().NeedsEveryFrame());
    shake.Kill();
    EXPECT_FALSE(Tweens().NeedsEveryFrame());

    Tween watched = FloatTo(2, 1).OnUpdate([] {});
    Frames(1);
    EXPECT_TRUE(Tweens().NeedsEveryFrame());
    watched.Pause();
    // The update callback of a paused tween is not called, so it no longer holds the host to
    // single frames.
    EXPECT_FALSE(Tweens().NeedsEveryFrame());

    Sequence s = Sequence::Create();
    // The callback belongs to a child here, so the sequence has to pass on the need of its
    // children.
    s.Append(FloatTo(3, 1).OnUpdate([] {}));
    Frames(1);
    EXPECT_TRUE(Tweens().NeedsEveryFrame());
}
