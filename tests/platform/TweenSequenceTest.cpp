/*
 * Steps a headless application frame by frame and checks when a Sequence runs its intervals,
 * callbacks and child tweens. The fixture starts a host at 100 frames per second before each test,
 * so a frame lasts 10 ms unless a test restarts it at another rate. Mark makes callbacks that
 * append a name and the game time to one shared list. Comparing that whole list checks order,
 * timing and the absence of extra events together. The tweens write to local floats through
 * captured references, so a test steps frames first and reads the floats afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

using namespace Platform;

namespace {

// Gives a linked tween an owner that a test can destroy in the middle of a sequence.
class Probe : public Component {
public:
    // Raised through a raw pointer from OnUpdate, so it must not be reached once the component is
    // gone.
    int updates = 0;
};

using Events = std::vector<std::pair<std::string, std::int64_t>>;

class TweenSequenceTest : public ::testing::Test {
protected:
    void SetUp() override { Start(100); }

    void Start(int fps) {
        // The old host goes first; assigning the new one directly would build it while the old one
        // was still alive. The event list is not cleared here.
        host_.reset();
        HeadlessHostOptions options;
        options.frameRate = fps;
        host_ = std::make_unique<HeadlessHost>(
            options,
            [](Application& app) { app.RegisterScene("S", [](Scene& s) { s.CreateObject("Thing"); }); }, "S");
        host_->Start();
    }

    Application& App() { return host_->App(); }
    void Frames(int n) { host_->StepFrames(n); }
    // Integer division drops any fraction of a millisecond; at 100 frames per second frame 50
    // gives exactly 500.
    std::int64_t NowMs() { return App().GetTime().gameNs / 1'000'000; }

    // Records the event with the game time (ms) at which it ran.
    Tween::Callback Mark(std::string name) {
        // The name is captured by copy because the callback runs after Mark has returned. The time
        // is read when the callback runs, not when it is made.
        return [this, name] { events_.emplace_back(name, NowMs()); };
    }
    // Both lambdas hold a reference to v, so the float must outlive the frames that drive the
    // tween. Linear easing turns expected values into plain proportions: 0 to 10 over 0.5 s reads
    // 0.2 after 10 ms.
    Tween Value(float& v, float to, float seconds) {
        return Tween::Float([&v] { return v; }, [&v](float x) { v = x; }, to, seconds)
            .SetEase(Ease::Type::Linear);
    }

    std::unique_ptr<HeadlessHost> host_;
    Events events_;
};

}  // namespace

TEST_F(TweenSequenceTest, IntervalsCallbacksAndTweensRunInOrderAtTheirTimes) {
    float v = 0;
    Sequence s = Sequence::Create();
    // Callbacks take up no time: "a" sits at 0.5 s, the move fills 0.5 to 0.8 s, "b" sits at 0.8 s
    // and "c" at 1.0 s. The duration is therefore 0.5 + 0.3 + 0.2.
    s.AppendInterval(0.5f)
        .AppendCallback(Mark("a"))
        .Append(Tween::Float([&v] { return v; }, [&v](float x) { v = x; }, 1, 0.3f)
                    .OnStart(Mark("move starts"))
                    .OnComplete(Mark("move ends")))
        .AppendCallback(Mark("b"))
        .AppendInterval(0.2f)
        .AppendCallback(Mark("c"));
    s.OnStart(Mark("sequence starts")).OnComplete(Mark("sequence ends"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // 650 ms is 150 ms into the 300 ms move, and out-quad gives 1 - 0.5 * 0.5 = 0.75 there.
    Frames(65);
    EXPECT_NEAR(v, 0.75f, 1e-5f);  // halfway through the move, default out-quad
    Frames(100);
    EXPECT_EQ(v, 1);
    // Time zero is first handled by the first step, so the start reads 10 rather than 0. Events
    // that share a time keep the order of the timeline, with the move's own end logged before the
    // callback appended after it.
    EXPECT_EQ(events_, (Events{{"sequence starts", 10},
                               {"a", 500},
                               {"move starts", 500},
                               {"move ends", 800},
                               {"b", 800},
                               {"c", 1000},
                               {"sequence ends", 1000}}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, JoinInsertAndPrependIntervalPlaceTweensOnTheTimeline) {
    float x = 0;
    float y = 0;
    float z = 0;
    Sequence s = Sequence::Create();
    // Before the shift x spans 0 to 1 s, y joins it at 0 and ends at 0.5 s, and z spans 0.25 to
    // 0.75 s. PrependInterval moves all three by 0.5 s, so x ends last, at 1.5 s.
    s.Append(Value(x, 1, 1)).Join(Value(y, 1, 0.5f)).Insert(0.25f, Value(z, 1, 0.5f)).PrependInterval(0.5f);
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    Frames(50);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // At 1.0 s x is 0.5 s into its 1 s, y has just ended, and z is 0.25 s into its 0.5 s.
    Frames(50);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_EQ(y, 1);
    EXPECT_NEAR(z, 0.5f, 1e-5f);
    Frames(50);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(z, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, EventsWithinOneLongFrameRunInTimeOrder) {
    Start(10);  // one frame of 100 ms covers the whole timeline
    float a = 0;
    float b = 0;
    // In time order the events fall at 10, 20, 30, 50 and 70 ms. Running each child to its end
    // before looking at the next would wrongly put "short ends" first.
    Sequence::Create()
        .Insert(0, Value(a, 1, 0.03f).OnComplete(Mark("short ends")))
        .InsertCallback(0.01f, Mark("callback at 10 ms"))
        .Insert(0.02f, Value(b, 1, 0.05f).OnStart(Mark("long starts")).OnComplete(Mark("long ends")))
        .InsertCallback(0.05f, Mark("callback at 50 ms"))
        .OnComplete(Mark("sequence ends"));
    Frames(1);
    // All of these events are logged in the same frame and carry the same game time, so only the
    // names can show the order.
    std::vector<std::string> order;
    for (const auto& e : events_)
        order.push_back(e.first);
    EXPECT_EQ(order, (std::vector<std::string>{"callback at 10 ms", "long starts", "short ends",
                                               "callback at 50 ms", "long ends", "sequence ends"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(TweenSequenceTest, RestartLoopsReplayTheTimelineFromItsStart) {
    float v = 0;
    Sequence s = Sequence::Create();
    s.AppendCallback(Mark("begin")).Append(Value(v, 10, 0.5f)).AppendCallback(Mark("end"));
    s.SetLoops(3).OnStepComplete(Mark("loop")).OnComplete(Mark("done"));
    Frames(51);
    EXPECT_NEAR(v, 0.2f, 1e-4f);  // back at the start, 10 ms into the second loop
    Frames(100);
    EXPECT_EQ(v, 10);
    // A loop's end and the next loop's start share one frame: at 500 ms come "end", the step
    // callback, then "begin" again. The third loop reports its step before "done" and begins
    // nothing new.
    EXPECT_EQ(events_, (Events{{"begin", 10},
                               {"end", 500},
                               {"loop", 500},
                               {"begin", 500},
                               {"end", 1000},
                               {"loop", 1000},
                               {"begin", 1000},
                               {"end", 1500},
                               {"loop", 1500},
                               {"done", 1500}}));
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackwardsWithoutItsCallbacks) {
    float v = 0;
    float w = 0;
    Sequence s = Sequence::Create();
    s.Append(Value(v, 10, 0.5f)).Append(Value(w, 4, 0.5f)).AppendCallback(Mark("end"));
    s.SetLoops(2, LoopType::Yoyo).OnComplete(Mark("done"));
    // 1.25 s is 0.25 s into the way back, which is position 0.75 s on the timeline. There w is 4 *
    // 0.25 / 0.5 = 2, and v still holds its end value because its span stops at 0.5 s.
    Frames(125);
    EXPECT_EQ(v, 10);
    EXPECT_NEAR(w, 2, 1e-4f);  // backwards: halfway through the second tween again
    // Position 0.25 s: w is back at its start and v is halfway through its own span.
    Frames(50);
    EXPECT_NEAR(v, 5, 1e-4f);
    EXPECT_EQ(w, 0);
    Frames(25);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(events_, (Events{{"end", 1000}, {"done", 2000}}));
}

TEST_F(TweenSequenceTest, NestedSequencesReplayWithTheirParent) {
    Sequence inner = Sequence::Create();
    inner.AppendInterval(0.2f).AppendCallback(Mark("inner"));
    Sequence outer = Sequence::Create();
    // The inner sequence makes one outer loop 0.2 s long. Its callback has to fire again in the
    // second loop, still between the two outer ones.
    outer.AppendCallback(Mark("outer")).Append(inner).AppendCallback(Mark("after inner"));
    outer.SetLoops(2);
    Frames(50);
    EXPECT_EQ(events_, (Events{{"outer", 10},
                               {"inner", 200},
                               {"after inner", 200},
                               {"outer", 200},
                               {"inner", 400},
                               {"after inner", 400}}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequenceTest, KillingTheSequenceFromItsOwnCallbackStopsTheRest) {
    float v = 0;
    Sequence s = Sequence::Create();
    // The child's place comes after the kill at 0.1 s, so its start mark would show up in the list
    // if the sequence ran on.
    Tween child = Value(v, 1, 1).OnStart(Mark("child"));
    s.AppendCallback(Mark("one"))
        .AppendInterval(0.1f)
        .AppendCallback([&] {
            // Mark only builds a callback; the second pair of parentheses runs it at once, before
            // the kill.
            Mark("two")();
            s.Kill();
        })
        .AppendCallback(Mark("three"))
        .Append(child);
    s.OnKill(Mark("killed"));
    Frames(50);
    EXPECT_EQ(events_, (Events{{"one", 10}, {"two", 100}, {"killed", 100}}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(v, 0);
}

TEST_F(TweenSequenceTest, CompletingASequenceRunsWhatIsLeftInOrder) {
    float v = 0;
    Sequence s = Sequence::Create();
    s.AppendInterval(0.5f)
        .AppendCallback(Mark("a"))
        .Append(Value(v, 3, 1).OnComplete(Mark("tween ends")))
        .AppendCallback(Mark("b"));
    s.OnComplete(Mark("complete"));
    // Still inside the first interval. Complete then runs the remaining 1.4 s of timeline within
    // the call, and since no frame passes, each event is stamped 100.
    Frames(10);
    s.Complete();
    EXPECT_EQ(v, 3);
    EXPECT_EQ(events_, (Events{{"a", 100}, {"tween ends", 100}, {"b", 100}, {"complete", 100}}));
}

TEST_F(TweenSequenceTest, ASlotTimelineLetsEachVisitorInAtTheStartOfItsSlot) {
    // Three visitors over 12 seconds: one slot of 4 seconds each, the end reported when the last slot ends.
    Sequence s = Sequence::Create();
    // Each interval pushes the next callback back by 4 s, giving 0, 4 and 8 s. The interval after
    // the last callback still counts, which puts the end at 12 s.
    for (int k = 0; k < 3; ++k)
        s.AppendCallback(Mark("enter " + std::to_string(k))).AppendInterval(4);
    s.OnComplete(Mark("all left"));
    Frames(1300);
    EXPECT_EQ(events_, (Events{{"enter 0", 10}, {"enter 1", 4000}, {"enter 2", 8000}, {"all left", 12000}}));
}

TEST_F(TweenSequenceTest, ANestedTweenWhoseOwnerDiesIsSkippedAndTheSequenceGoesOn) {
    GameObject& holder = App().ActiveScene()->CreateObject("Holder");
    Probe& probe = holder.AddComponent<Probe>();
    Probe* raw = &probe;
    GameObject& bare = App().ActiveScene()->CreateObject("Bare");
    float v = 0;
    Sequence s = Sequence::Create();
    // Two forms of ownership are covered: an explicit link to a component, and a transform tween
    // that has no SetLink call.
    s.Append(Value(v, 1, 1).SetLink(probe).OnUpdate([raw] { ++raw->updates; }).OnComplete(Mark("never")))
        .Join(Tween::LocalMoveX(bare.transform(), 5, 1).OnComplete(Mark("never either")))
        .AppendCallback(Mark("after"));
    Frames(30);
    Destroy(holder);
    Destroy(bare);
    Frames(100);
    // Both owners die at 0.3 s, yet "after" keeps its place at 1 s: losing the children does not
    // shorten the timeline, and their completion callbacks stay silent.
    EXPECT_EQ(events_, (Events{{"after", 1000}}));
    EXPECT_LT(v, 1);
}

TEST_F(TweenSequenceTest, AnEmptySequenceCompletesOnItsFirstFrame) {
    Sequence s = Sequence::Create();
    // With a length of zero the sequence still waits for a frame; nothing runs inside these calls.
    s.AppendCallback(Mark("at zero")).OnComplete(Mark("done"));
    Frames(1);
    EXPECT_EQ(events_, (Events{{"at zero", 10}, {"done", 10}}));
}

TEST_F(TweenSequenceTest, TheTimelineIsFixedOnceItPlaysAndOnlyFreshTweensCanBeAdded) {
    LogCapture log;
    Sequence s = Sequence::Create();
    s.AppendInterval(1);
    float v = 0;
    Tween playing = Value(v, 1, 0.5f);
    // One frame starts both the sequence and the loose tween, which is what makes the next two
    // additions be refused.
    Frames(1);
    s.AppendCallback(Mark("late"));
    EXPECT_EQ(
        log.Count(LogLevel::Warning,
                  "AppendCallback ignored: the sequence has already started or belongs to another sequence"),
        1);
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    Sequence other = Sequence::Create();
    other.Append(playing);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Tween not added to the sequence: the tween has already started playing"),
              1);
    float w = 0;
    Tween fresh = Value(w, 1, 0.5f);
    // The first Append takes the tween and the second is refused, so the sequence is 0.5 s long,
    // not 1 s.
    other.Append(fresh).Append(fresh);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Tween not added to the sequence: the tween already belongs to a sequence"),
              1);
    other.Append(other);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "Tween not added to the sequence: a sequence cannot contain itself"), 1);
    float u = 0;
    other.Append(Value(u, 1, 0.25f).SetLoops(-1));
    EXPECT_EQ(log.Count(LogLevel::Warning, "An endless tween in a sequence plays once"), 1);
    // 0.5 s for w plus a single 0.25 s pass of u; the refused additions add no length.
    EXPECT_FLOAT_EQ(other.Duration(), 0.75f);

    Frames(100);
    EXPECT_EQ(v, 1);  // the rejected tween still played on its own
    EXPECT_EQ(w, 1);
    EXPECT_EQ(u, 1);
    EXPECT_TRUE(events_.empty());
}
