/*
 * Runs tweens stored as nodes in fixed-size blocks, where a handle is a serial, an index and a
 * generation. Each frame Tick turns the game or real clock into a node's own time and hands it
 * down through AdvanceRoot and Advance, either to a leaf, which writes its value, or to a
 * sequence, which drives its children. Callbacks run in the middle of that walk and may call back
 * in, so tweens that end are only marked. Collect frees them once the outermost DispatchScope
 * closes, which keeps node references and positions in active_ valid until then. NextEvent and
 * NeedsEveryFrame tell the host which moments it must not jump over.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenNode.h"

namespace Platform {
namespace {

using Node = TweenNode;
// Sums and products that would overflow stop at this value, so a moment too far away stays far in
// the future instead of wrapping to a negative time.
constexpr std::int64_t kMaxNs = std::numeric_limits<std::int64_t>::max();

// Each manager draws its own serial and Make copies it into the handles, so handles of two
// managers differ even when index and generation agree.
std::atomic<std::uint64_t> g_nextSerial{1};

// Overflow in either direction gives the maximum, so this suits times that grow upwards, not large
// negative sums.
std::int64_t SatAdd(std::int64_t a, std::int64_t b) {
    std::int64_t r = 0;
    return __builtin_add_overflow(a, b, &r) ? kMaxNs : r;
}
// A zero or negative factor gives 0, so a product of loops and duration is never negative.
std::int64_t SatMul(std::int64_t a, std::int64_t b) {
    if (a <= 0 || b <= 0)
        return 0;
    std::int64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? kMaxNs : r;
}

// Loops count from 0: a Yoyo tween plays 0 forward, 1 backward, 2 forward. Restart loops are never
// backward.
bool IsBackward(const Node& n, int loop) {
    return n.loopType == LoopType::Yoyo && loop % 2 == 1;
}

// Loop index and time inside that loop for node-local time `at`. A moment exactly on a loop boundary
// belongs to the end of the loop before it, so a finished loop shows its end value.
void LoopPosition(const Node& n, std::int64_t at, int& loop, std::int64_t& local) {
    loop = 0;
    local = 0;
    if (at <= n.delayNs)
        return;
    // Time past the whole span is cut off, so a finished tween stays at its last moment.
    const std::int64_t active = std::min(at, n.SpanNs()) - n.delayNs;
    const std::int64_t d = n.durationNs;
    // Without a duration there is no time inside a loop and the division below would fail, so only
    // the loop is chosen: the last one, or 0 for an endless tween.
    if (d <= 0) {
        loop = n.Endless() ? 0 : std::max(0, n.LoopCount() - 1);
        return;
    }
    std::int64_t j = active / d;
    local = active % d;
    // With d = 100, active = 200 divides into loop 2 at time 0, which is moved back to loop 1 at
    // time 100. At active = 0 there is no loop before, so it stays loop 0 at time 0.
    if (local == 0 && j > 0) {
        --j;
        local = d;
    }
    if (!n.Endless() && j >= n.LoopCount()) {
        j = n.LoopCount() - 1;
        local = d;
    }
    loop = static_cast<int>(std::min<std::int64_t>(j, std::numeric_limits<int>::max()));
}

}  // namespace

// Blocks are allocated one by one and never moved, so a reference to a node survives a callback
// that makes new tweens and grows the storage.
struct TweenManager::Block {
    std::array<Node, kBlockSize> nodes;
};

// Counts how deep calls into the manager are stacked. Only the outermost scope collects, so a Kill
// from inside a callback cannot free a node that a caller further up still uses.
class TweenManager::DispatchScope {
public:
    explicit DispatchScope(TweenManager& manager) : manager_(manager) { ++manager_.dispatchDepth_; }
    ~DispatchScope() {
        if (--manager_.dispatchDepth_ == 0 && manager_.collectPending_)
            manager_.Collect();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    TweenManager& manager_;
};

TweenManager::TweenManager() : serial_(g_nextSerial.fetch_add(1)) {}

// Defined here because destroying the blocks needs the complete Block type, which only this file
// has.
TweenManager::~TweenManager() = default;

// The high bits pick the block and the low bits the slot, which needs kBlockSize to be 2 to the
// power kBlockBits. The index is not checked; handles go through Find first.
Node& TweenManager::At(std::uint32_t index) const {
    return blocks_[index >> kBlockBits]->nodes[index & (kBlockSize - 1)];
}

// A slot used again has another generation, so an old handle finds nothing. Completed or killed
// nodes that are not collected yet are still found, so callers that need a running tween must also
// ask Alive.
Node* TweenManager::Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= used_)
        return nullptr;
    Node& n = At(index);
    return n.state != Node::State::Free && n.generation == generation ? &n : nullptr;
}

Tween TweenManager::Make(Node*& node) {
    std::uint32_t index = 0;
    // Freed slots are used first, the last one freed before the others; storage grows only when
    // none is left.
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (used_ == blocks_.size() * kBlockSize)
            blocks_.push_back(std::make_unique<Block>());
        index = static_cast<std::uint32_t>(used_++);
    }
    Node& n = At(index);
    n.state = Node::State::Alive;
    n.startNs = Now(false);
    // New nodes go to the end of active_. The loops that run callbacks rely on this: they fix the
    // count beforehand and go by position, so an append neither disturbs nor lengthens them.
    active_.push_back(index);
    node = &n;
    return Tween(serial_, index, n.generation);
}

std::int64_t TweenManager::Now(bool realTime) const {
    // No clock is known before the first Tick, so tweens made earlier start at time 0.
    if (!time_)
        return 0;
    return realTime ? time_->realNs : time_->gameNs;
}

// ---------------------------------------------------------------------------------------------------------
// Frame

void TweenManager::Tick(Application& app) {
    // The pointer is kept, so Make, Pause and Play read the same clock between ticks.
    time_ = &app.GetTime();
    DispatchScope scope(*this);
    // Tweens made by callbacks of this pass are appended and wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        Node& n = At(index);
        // Nested nodes are moved by their sequence. A busy node is already being advanced further
        // up the call stack and must not be entered again.
        if (!n.Alive() || n.nested || n.paused || n.busy)
            continue;
        AdvanceRoot(index, Now(n.realTime) - n.startNs);
    }
}

void TweenManager::CatchUp(std::int64_t gameNs, std::int64_t realNs) {
    DispatchScope scope(*this);
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = active_[i];
        Node& n = At(index);
        // Tweens that were never advanced are left for Tick, so this brings only those already
        // under way up to the given times.
        if (!n.Alive() || n.nested || n.paused || n.busy || n.elapsedNs == Node::kNotAdvanced)
            continue;
        const std::int64_t to = (n.realTime ? realNs : gameNs) - n.startNs;
        if (to > n.elapsedNs)
            AdvanceRoot(index, to);
    }
}

void TweenManager::AdvanceRoot(std::uint32_t index, std::int64_t to) {
    Node& n = At(index);
    // A tween never runs backwards: if it has reached 500 and is asked for 450, it stays at 500.
    // Counters and callbacks that are already done could not be undone.
    if (n.elapsedNs != Node::kNotAdvanced)
        to = std::max(to, n.elapsedNs);
    to = std::max<std::int64_t>(to, 0);
    // While this is set, Complete from one of the tween's own callbacks only leaves a request, so
    // two steps of the same root never overlap.
    n.busy = true;
    Advance(index, to, index);
    n.busy = false;
    // Serves that request now. The busy flag has to be cleared first, or Complete would just ask
    // again.
    if (n.Alive() && n.completeRequested) {
        n.completeRequested = false;
        Complete(index);
    }
}

bool TweenManager::Advance(std::uint32_t index, std::int64_t to, std::uint32_t root) {
    // False tells the caller to stop driving the node: it is muted, it has finished as a root, or
    // a callback ended the root.
    return At(index).kind == Node::Kind::Sequence ? AdvanceSequence(index, to, root)
                                                  : AdvanceLeaf(index, to, root);
}

bool TweenManager::RootAlive(std::uint32_t root) const {
    // A callback of a child can kill the sequence at the top, so the root is asked again after
    // each callback before work goes on.
    return At(root).Alive();
}

bool TweenManager::Fire(std::uint32_t index, Tween::Callback Node::*member, std::uint32_t root) {
    Node& n = At(index);
    // Without a callback the answer at the end is still computed. An exception is logged and goes
    // no further, so one failing callback does not stop the other tweens of the frame.
    if (n.*member) {
        // Run a moved-out copy: the callback may replace itself or end its tween while it runs.
        Tween::Callback fn = std::move(n.*member);
        n.*member = nullptr;
        const std::uint32_t generation = n.generation;
        try {
            fn();
        } catch (const std::exception& ex) {
            Log::Error("Tween callback failed: {}", ex.what());
        } catch (...) {
            Log::Error("Tween callback failed");
        }
        // Put back so that repeating callbacks such as onUpdate run again, but only if the slot
        // still holds the same tween and the callback did not install a successor.
        if (n.generation == generation && !(n.*member))
            n.*member = std::move(fn);
    }
    return RootAlive(root) && !n.muted;
}

bool TweenManager::StartNode(std::uint32_t index, std::uint32_t root) {
    Node& n = At(index);
    // Stays set when a sequence replays its children, so the start value is captured and onStart
    // runs only on the first play. The capture comes first, so what onStart does to the animated
    // value no longer changes where the tween begins.
    n.started = true;
    CaptureStart(n);
    return Fire(index, &Node::onStart, root);
}

void TweenManager::Read(Node& n, float* v) {
    // The transform takes precedence over a getter. With neither, v keeps what the caller put
    // there.
    if (n.transform) {
        Vector3 p;
        switch (n.property) {
            case Node::Property::Position:
                p = n.transform->position();
                break;
            case Node::Property::LocalPosition:
                p = n.transform->localPosition();
                break;
            case Node::Property::LocalScale:
                p = n.transform->localScale();
                break;
            case Node::Property::Rotation:
                p = n.transform->eulerAngles();
                break;
            case Node::Property::LocalRotation:
                p = n.transform->localEulerAngles();
                break;
            case Node::Property::Custom:
                break;
        }
        v[0] = p.x;
        v[1] = p.y;
        v[2] = p.z;
    } else if (n.get) {
        n.get(v);
    }
}

void TweenManager::Write(Node& n, const float* values) {
    // Three components give the mask 7. A mask of 2 then means that only y is driven, while x and
    // z are read fresh on each write.
    const std::uint8_t full = static_cast<std::uint8_t>((1u << n.components) - 1u);
    std::array<float, 4> merged{};
    if ((n.mask & full) != full) {
        // One-axis tweens leave the other components to whoever else moves them.
        Read(n, merged.data());
        for (int c = 0; c < n.components; ++c)
            if (n.mask & (1u << c))
                merged[static_cast<std::size_t>(c)] = values[c];
        values = merged.data();
    }
    if (n.transform) {
        const Vector3 p{values[0], values[1], values[2]};
        switch (n.property) {
            case Node::Property::Position:
                n.transform->SetPosition(p);
                break;
            case Node::Property::LocalPosition:
                n.transform->SetLocalPosition(p);
                break;
            case Node::Property::LocalScale:
                n.transform->SetLocalScale(p);
                break;
            case Node::Property::Rotation:
                n.transform->SetEulerAngles(p);
                break;
            case Node::Property::LocalRotation:
                n.transform->SetLocalEulerAngles(p);
                break;
            case Node::Property::Custom:
                break;
        }
    } else if (n.set) {
        n.set(values);
    }
}

namespace {

// Brings an angle into 0 up to but not including 360: -90 becomes 270 and 725 becomes 5.
float Normalize360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0)
        a += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which has to count as 0.
    return a >= 360.0f ? 0.0f : a;
}

// Brings an angle difference above -180 and up to 180, the shorter way round: 270 becomes -90 and
// -190 becomes 170. Exactly half a turn comes out as +180.
float Wrap180(float a) {
    a = std::fmod(a, 360.0f);
    if (a > 180.0f)
        a -= 360.0f;
    if (a <= -180.0f)
        a += 360.0f;
    return a;
}

}  // namespace

void TweenManager::CaptureStart(Node& n) {
    // A shake returns to where it began, so the value read now is start, end and final in one.
    if (n.kind == Node::Kind::Shake) {
        Read(n, n.start.data());
        n.end = n.start;
        n.final = n.start;
        return;
    }
    if (n.kind != Node::Kind::Value)
        return;
    Node::Values current{};
    Read(n, current.data());
    n.start = n.hasFrom ? n.from : current;
    for (int c = 0; c < n.components; ++c) {
        const auto i = static_cast<std::size_t>(c);
        // Components outside the mask get no target; Write replaces whatever is computed for them
        // with the live value.
        if (!(n.mask & (1u << c)))
            continue;
        // Angles read back from a transform may have piled up turns; a spin counts from the visible angle.
        if (n.rotation && !n.hasFrom)
            n.start[i] = Normalize360(n.start[i]);
        if (n.relative) {
            n.end[i] = n.start[i] + n.to[i];
            n.final[i] = n.end[i];
        } else if (n.rotation && n.rotateMode == RotateMode::ShortestPath) {
            // From 350 to 10 the difference of -340 wraps to 20, so the tween moves from 350 to
            // 370. The last write uses final, which is 10, so the angle asked for is what remains.
            n.end[i] = n.start[i] + Wrap180(n.to[i] - n.start[i]);
            n.final[i] = n.to[i];
        } else {
            n.end[i] = n.to[i];
            n.final[i] = n.to[i];
        }
    }
}

void TweenManager::RenderLeafPosition(Node& n, std::int64_t localNs, bool backward) {
    // Sequences and leaves that only wait and call back have no value to write.
    if (n.kind != Node::Kind::Value && n.kind != Node::Kind::Shake)
        return;
    const std::int64_t d = n.durationNs;
    // A tween without duration counts as being at its end, which for a backward loop is the start
    // value.
    float t = d > 0 ? static_cast<float>(static_cast<double>(localNs) / static_cast<double>(d)) : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    if (backward)
        t = 1.0f - t;
    Node::Values out{};
    if (n.kind == Node::Kind::Value) {
        // Both ends bypass the ease, so the exact value is written without rounding, and final can
        // differ from end.
        if (t >= 1.0f) {
            out = n.final;
        } else if (t <= 0.0f) {
            out = n.start;
        } else {
            const float e = Ease::Evaluate(n.ease, t, n.overshoot);
            for (std::size_t c = 0; c < 4; ++c)
                out[c] = n.start[c] + (n.end[c] - n.start[c]) * e;
        }
    } else {
        Vector3 offset{};
        const std::size_t count = n.shakePoints.size();
        // The points split the duration into equal segments, the first starting from no offset.
        // With 4 points, t = 0.625 gives 2.5: segment 2, half of its time gone, between points 1
        // and 2. At both ends the offset is zero, so the rest position is restored.
        if (count > 0 && t > 0.0f && t < 1.0f) {
            const float scaled = t * static_cast<float>(count);
            const std::size_t segment = std::min(count - 1, static_cast<std::size_t>(scaled));
            const float u = scaled - static_cast<float>(segment);
            const Vector3 a = segment == 0 ? Vector3{} : n.shakePoints[segment - 1];
            offset = Vector3::Lerp(a, n.shakePoints[segment], Ease::Evaluate(n.ease, u, n.overshoot));
            // Rounds the offset, not the position: a start of 0.3 with an offset of 1.6 lands on
            // 2.3.
            if (n.snapping)
                offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
        }
        out = {n.start[0] + offset.x, n.start[1] + offset.y, n.start[2] + offset.z, 0.0f};
    }
    Write(n, out.data());
}

bool TweenManager::Finish(std::uint32_t index, std::uint32_t root) {
    Node& n = At(index);
    // At least one loop counts as played. An endless tween gets here with no loop count of its
    // own, so the loops done so far stand in.
    const int last = n.Endless() ? std::max(1, n.completedLoops) : std::max(1, n.LoopCount());
    // Writes the end value even if the host jumped far past it. After two Yoyo loops, the last one
    // is loop 1, which is backward, so the start value is shown.
    if (n.kind != Node::Kind::Sequence)
        RenderLeafPosition(n, n.durationNs, IsBackward(n, last - 1));
    n.completedLoops = last;
    // A nested tween keeps its state, because a looping sequence may play it again. It is freed
    // together with the sequence.
    if (n.nested)
        return Fire(index, &Node::onComplete, root);
    // Changed before the callbacks run, so a Kill from inside them finds the tween ended and
    // onKill cannot run twice.
    n.state = Node::State::Completed;
    collectPending_ = true;
    Fire(index, &Node::onComplete, root);
    Fire(index, &Node::onKill, root);
    return false;
}

bool TweenManager::AdvanceLeaf(std::uint32_t index, std::int64_t to, std::uint32_t root) {
    Node& n = At(index);
    n.elapsedNs = to;
    if (n.muted)
        return false;
    if (to < n.delayNs)
        return true;
    if (!n.started && !StartNode(index, root))
        return false;

    const std::int64_t d = n.durationNs;
    if (d <= 0) {
        // All plays happen within this one step. An endless tween without duration plays once, as
        // it would otherwise never leave the loop.
        const int plays = n.Endless() ? 1 : std::max(1, n.LoopCount());
        while (n.completedLoops < plays) {
            ++n.completedLoops;
            if (n.onStepComplete) {
                RenderLeafPosition(n, 0, IsBackward(n, n.completedLoops - 1));
                if (!Fire(index, &Node::onStepComplete, root))
                    return false;
            }
        }
        return Finish(index, root);
    }

    const std::int64_t active = std::min(to, n.SpanNs()) - n.delayNs;
    // Most frames stay inside the loop of the frame before: only a loop end costs a division.
    if (active >= SatMul(static_cast<std::int64_t>(n.completedLoops) + 1, d)) {
        std::int64_t done = active / d;
        if (!n.Endless())
            done = std::min<std::int64_t>(done, n.LoopCount());
        // Each loop passed is shown and reported if someone listens; otherwise the count jumps
        // ahead at once. With d = 100, a step from 120 to 350 reports the ends of the second and
        // third loops.
        while (n.completedLoops < done) {
            if (n.onStepComplete) {
                RenderLeafPosition(n, d, IsBackward(n, n.completedLoops));
                ++n.completedLoops;
                if (!Fire(index, &Node::onStepComplete, root))
                    return false;
            } else {
                n.completedLoops =
                    static_cast<int>(std::min<std::int64_t>(done, std::numeric_limits<int>::max()));
            }
            if (!n.Endless() && n.completedLoops >= n.LoopCount())
                return Finish(index, root);
        }
    }

    // A moment right on a loop boundary shows the end of the loop that just finished.
    const std::int64_t local = active - SatMul(n.completedLoops, d);
    if (local == 0 && n.completedLoops > 0)
        RenderLeafPosition(n, d, IsBackward(n, n.completedLoops - 1));
    else
        RenderLeafPosition(n, local, IsBackward(n, n.completedLoops));
    // A step that finishes the tween has returned above, so onUpdate is not called for it.
    return Fire(index, &Node::onUpdate, root);
}

// ---------------------------------------------------------------------------------------------------------
// Sequences

namespace {

void SortTimeline(Node& s) {
    // Items at the same time keep the order in which they were added. The passes stop at the first
    // item that lies too late, so they depend on this order, and the lock keeps Nest from adding
    // to it afterwards.
    std::stable_sort(s.items.begin(), s.items.end(),
                     [](const Node::Item& a, const Node::Item& b) { return a.atNs < b.atNs; });
    s.locked = true;
}

}  // namespace

bool TweenManager::AdvanceSequence(std::uint32_t index, std::int64_t to, std::uint32_t root) {
    Node& s = At(index);
    s.elapsedNs = to;
    if (s.muted)
        return false;
    if (!s.locked)
        SortTimeline(s);
    if (to < s.delayNs)
        return true;
    if (!s.started && !StartNode(index, root))
        return false;

    const std::int64_t d = s.durationNs;
    // Everything in a sequence without length happens at time 0. The items play once, whatever the
    // loop count, and Finish sets the count to its final value.
    if (d <= 0) {
        if (!ForwardPass(index, 0, root))
            return false;
        ++s.completedLoops;
        if (!Fire(index, &Node::onStepComplete, root))
            return false;
        return Finish(index, root);
    }

    const std::int64_t active = std::min(to, s.SpanNs()) - s.delayNs;
    // One step can cover several loops. With d = 100 and 250 to reach from a fresh start, the
    // rounds play up to 100, 100 and 50.
    while (true) {
        const std::int64_t loopStart = SatMul(s.completedLoops, d);
        const std::int64_t local = std::clamp<std::int64_t>(active - loopStart, 0, d);
        // Backward loops mirror the position: 30 into a loop of 100 is position 70 on the
        // timeline.
        if (IsBackward(s, s.completedLoops)) {
            BackwardPass(index, s.passNs, d - local);
        } else if (!ForwardPass(index, local, root)) {
            return false;
        }
        if (local < d)
            break;

        ++s.completedLoops;
        if (!Fire(index, &Node::onStepComplete, root))
            return false;
        if (!s.Endless() && s.completedLoops >= s.LoopCount())
            return Finish(index, root);
        // Enter the next loop right at the boundary, so that what stands at its very start happens now.
        if (IsBackward(s, s.completedLoops)) {
            // A backward loop begins at the far end of the timeline, where the forward loop left
            // the children.
            s.passNs = d;
        } else {
            // Restart has to put the children back to their start values first. After a backward
            // loop they are already there, so only their progress is reset.
            if (s.loopType == LoopType::Restart)
                Rewind(index);
            ResetForReplay(index);
        }
    }
    return Fire(index, &Node::onUpdate, root);
}

bool TweenManager::ForwardPass(std::uint32_t index, std::int64_t local, std::uint32_t root) {
    Node& s = At(index);
    while (true) {
        // Step to the earliest pending event (or to `local`), so events of different items run in time order.
        std::int64_t target = local;
        // With a child running from 0 to 300, a callback at 200 and local = 500, the stops include
        // 200, 300 and 500, so the callback sees the child at 200 and not at its end.
        for (const Node::Item& item : s.items) {
            if (item.done)
                continue;
            if (item.atNs > target)
                break;
            std::int64_t candidate = item.atNs;
            if (item.child != Node::kNone) {
                const auto next = NextEvent(item.child);
                // A child without further events needs no stop of its own; it is still advanced to
                // the target below.
                if (!next)
                    continue;
                candidate = SatAdd(item.atNs, *next);
            }
            target = std::min(target, candidate);
        }
        for (std::size_t k = 0; k < s.items.size(); ++k) {
            Node::Item& item = s.items[k];
            if (item.done)
                continue;
            if (item.atNs > target)
                break;
            if (item.child == Node::kNone) {
                // Marked before the call, so the callback runs once per forward loop. It is moved
                // out and put back as in Fire, ready for the next loop.
                item.done = true;
                if (item.callback) {
                    Tween::Callback fn = std::move(item.callback);
                    item.callback = nullptr;
                    try {
                        fn();
                    } catch (const std::exception& ex) {
                        Log::Error("Tween callback failed: {}", ex.what());
                    } catch (...) {
                        Log::Error("Tween callback failed");
                    }
                    if (!item.callback)
                        item.callback = std::move(fn);
                }
                if (!RootAlive(root))
                    return false;
                if (s.muted)
                    return false;
                continue;
            }
            Node& c = At(item.child);
            if (c.muted) {
                item.done = true;
                continue;
            }
            // A child's time counts from its place on the timeline, so its own delay and loops run
            // inside that.
            const std::int64_t childLocal = target - item.atNs;
            const bool goOn = Advance(item.child, childLocal, root);
            if (!RootAlive(root) || s.muted)
                return false;
            // A child past its whole span is not advanced again until ResetForReplay clears the
            // mark.
            if (!goOn || childLocal >= c.SpanNs())
                item.done = true;
        }
        if (target >= local)
            return true;
    }
}

void TweenManager::BackwardPass(std::uint32_t index, std::int64_t fromPos, std::int64_t toPos) {
    // Only renders values: no callback runs and no progress of the children changes.
    Node& s = At(index);
    // Items touched by this step: first those now before their start (latest first, so the earliest start
    // value wins), then those reached, in timeline order (so the latest wins).
    for (std::size_t k = s.items.size(); k-- > 0;) {
        // Going back from 80 to 50, a child placed at 60 returns to its start value, while one
        // placed at 90 was handled earlier.
        const Node::Item& item = s.items[k];
        if (item.child == Node::kNone || item.atNs <= toPos || item.atNs > fromPos)
            continue;
        RenderAt(item.child, 0);
    }
    for (const Node::Item& item : s.items) {
        if (item.child == Node::kNone || item.atNs > toPos)
            continue;
        const std::int64_t span = At(item.child).SpanNs();
        // A child that ended before this position still shows its end value, so it is left alone
        // until the pass reaches it.
        if (SatAdd(item.atNs, span) < toPos)
            continue;
        RenderAt(item.child, toPos - item.atNs);
    }
    // The next step continues from here; without it, children whose start was passed in between
    // would not be reset.
    s.passNs = toPos;
}

void TweenManager::Rewind(std::uint32_t index) {
    Node& s = At(index);
    // Goes from the last item to the first, so if several children move the same property, the
    // start value of the earliest one remains.
    for (std::size_t k = s.items.size(); k-- > 0;)
        if (s.items[k].child != Node::kNone)
            RenderAt(s.items[k].child, 0);
}

void TweenManager::ResetForReplay(std::uint32_t index) {
    Node& s = At(index);
    for (Node::Item& item : s.items) {
        // Lets callbacks and children run again. Muted children stay muted.
        item.done = false;
        if (item.child == Node::kNone)
            continue;
        Node& c = At(item.child);
        // Start values and OnStart belong to the first play; later loops replay from them.
        c.elapsedNs = Node::kNotAdvanced;
        c.completedLoops = 0;
        if (c.kind == Node::Kind::Sequence)
            ResetForReplay(item.child);
    }
}

void TweenManager::RenderAt(std::uint32_t index, std::int64_t at) {
    Node& n = At(index);
    // A child that has not started has no captured start value, so there is nothing valid to write
    // for it.
    if (n.muted || !n.started)
        return;
    int loop = 0;
    std::int64_t local = 0;
    LoopPosition(n, at, loop, local);
    if (n.kind != Node::Kind::Sequence) {
        RenderLeafPosition(n, local, IsBackward(n, loop));
        return;
    }
    if (IsBackward(n, loop))
        local = n.durationNs - local;
    // Same order as in BackwardPass: children not reached yet go back to their start, latest
    // first, then the reached ones are drawn in timeline order, so the latest wins.
    for (std::size_t k = n.items.size(); k-- > 0;) {
        const Node::Item& item = n.items[k];
        if (item.child != Node::kNone && item.atNs > local)
            RenderAt(item.child, 0);
    }
    for (const Node::Item& item : n.items)
        if (item.child != Node::kNone && item.atNs <= local)
            RenderAt(item.child, local - item.atNs);
}

// ---------------------------------------------------------------------------------------------------------
// Fast-forward hints

std::optional<std::int64_t> TweenManager::NextEvent(std::uint32_t index) const {
    // Gives the next moment, in the node's own time, at which something other than plain movement
    // happens: the end of the delay, of a loop, or an event of a child. No value means nothing is
    // left to wait for.
    const Node& n = At(index);
    if (n.muted || n.state == Node::State::Free || (!n.nested && !n.Alive()))
        return std::nullopt;
    if (n.elapsedNs < n.delayNs)
        return n.delayNs;
    const std::int64_t d = n.durationNs;
    if (d <= 0)
        return std::nullopt;
    if (!n.Endless() && n.completedLoops >= n.LoopCount())
        return std::nullopt;
    // The end of the current loop is the latest candidate: with a delay of 50, d = 100 and one
    // loop done, it is at 250.
    std::int64_t best = SatAdd(n.delayNs, SatMul(static_cast<std::int64_t>(n.completedLoops) + 1, d));
    // Backward loops run no item callbacks, so for them only the end of the loop matters.
    if (n.kind == Node::Kind::Sequence && !IsBackward(n, n.completedLoops)) {
        const std::int64_t loopStart = SatAdd(n.delayNs, SatMul(n.completedLoops, d));
        for (const Node::Item& item : n.items) {
            if (item.done)
                continue;
            std::int64_t at = SatAdd(loopStart, item.atNs);
            if (at >= best)
                break;
            if (item.child != Node::kNone) {
                const auto next = NextEvent(item.child);
                if (!next)
                    continue;
                at = SatAdd(at, *next);
            }
            best = std::min(best, at);
        }
    }
    return best;
}

std::optional<std::int64_t> TweenManager::NextDue(bool realTime) const {
    std::optional<std::int64_t> best;
    for (const std::uint32_t index : active_) {
        const Node& n = At(index);
        if (!n.Alive() || n.nested || n.paused || n.realTime != realTime)
            continue;
        const auto next = NextEvent(index);
        if (!next)
            continue;
        // Turns the node's own time into a moment on its clock, so tweens with different starts
        // can be compared.
        const std::int64_t due = SatAdd(n.startNs, *next);
        if (!best || due < *best)
            best = due;
    }
    return best;
}

std::optional<std::int64_t> TweenManager::NextGameDueNs() const {
    return NextDue(false);
}
std::optional<std::int64_t> TweenManager::NextRealDueNs() const {
    return NextDue(true);
}

bool TweenManager::WantsFrames(std::uint32_t index) const {
    const Node& n = At(index);
    if (n.muted)
        return false;
    // These cannot be skipped over: onUpdate expects a call per frame, and a shake is only visible
    // through its intermediate positions.
    if (n.onUpdate || n.kind == Node::Kind::Shake)
        return true;
    if (n.kind == Node::Kind::Sequence)
        for (const Node::Item& item : n.items)
            if (item.child != Node::kNone && WantsFrames(item.child))
                return true;
    return false;
}

bool TweenManager::NeedsEveryFrame() const {
    for (const std::uint32_t index : active_) {
        const Node& n = At(index);
        // A tween still waiting out its delay does not ask for frames; NextEvent already reports
        // when it starts.
        if (!n.Alive() || n.nested || n.paused || !n.started)
            continue;
        if (WantsFrames(index))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Control

Node* TweenManager::FindRoot(std::uint32_t index, std::uint32_t generation, const char* operation) const {
    Node* n = Find(index, generation);
    // Handles of ended tweens are ignored without a message. Only a nested tween gets the warning,
    // since its sequence alone controls it.
    if (!n || !n->Alive())
        return nullptr;
    if (n->nested) {
        Log::Warning("{} ignored: the tween belongs to a sequence", operation);
        return nullptr;
    }
    return n;
}

void TweenManager::MarkDead(Node& n, bool silent, std::uint32_t index) {
    if (!n.Alive())
        return;
    // Only marks the node; Collect frees it later. As the state changes before onKill runs, a
    // second Kill from that callback does nothing.
    n.state = Node::State::Killed;
    collectPending_ = true;
    if (!silent)
        Fire(index, &Node::onKill, index);
}

void TweenManager::KillSilently(std::uint32_t index) {
    MarkDead(At(index), true, index);
}

void TweenManager::Kill(std::uint32_t index, bool complete) {
    DispatchScope scope(*this);
    Node& n = At(index);
    if (!n.Alive() || n.nested)
        return;
    // Completing fires onKill too, through Finish, so MarkDead must not follow.
    if (complete) {
        Complete(index);
        return;
    }
    MarkDead(n, false, index);
}

void TweenManager::Complete(std::uint32_t index) {
    DispatchScope scope(*this);
    Node& n = At(index);
    if (!n.Alive() || n.nested)
        return;
    if (n.busy) {
        // Inside one of its own callbacks: finish once the current step is over.
        n.completeRequested = true;
        return;
    }
    // Makes the loop now running the last one: with 3 loops done, the tween ends after the fourth.
    if (n.Endless())
        n.loopsOverride = n.completedLoops + 1;
    // Goes straight to the end, even while paused or delayed, passing through start and loop
    // callbacks on the way.
    AdvanceRoot(index, n.SpanNs());
}

void TweenManager::Pause(std::uint32_t index) {
    Node& n = At(index);
    if (n.paused)
        return;
    // Taken from the clock rather than from the last frame, so time since then is not lost.
    n.pausedElapsedNs = std::max<std::int64_t>(0, Now(n.realTime) - n.startNs);
    n.paused = true;
}

void TweenManager::Play(std::uint32_t index) {
    Node& n = At(index);
    if (!n.paused)
        return;
    // Moves the start so that the pause does not count. Started at 100, paused at 400 and resumed
    // at 1000, the start becomes 700 and the tween goes on from 300.
    n.startNs = Now(n.realTime) - n.pausedElapsedNs;
    n.paused = false;
}

void TweenManager::SetRealTime(std::uint32_t index, bool realTime) {
    Node& n = At(index);
    if (n.realTime == realTime)
        return;
    // The two clocks have unrelated values, so the elapsed time is carried over and the start is
    // worked out again on the new clock.
    const std::int64_t elapsed = Now(n.realTime) - n.startNs;
    n.realTime = realTime;
    n.startNs = Now(realTime) - elapsed;
}

bool TweenManager::Nest(std::uint32_t sequence, std::uint32_t child, std::int64_t atNs) {
    Node& s = At(sequence);
    Node& c = At(child);
    const char* problem = nullptr;
    // Both must be fresh, since earlier progress could not be fitted into the timeline. A sequence
    // that was added elsewhere is nested and locked and takes no more items, so sequences cannot
    // contain each other in a circle.
    if (s.locked || s.nested || s.elapsedNs != Node::kNotAdvanced)
        problem = "the sequence has already started or belongs to another sequence";
    else if (sequence == child)
        problem = "a sequence cannot contain itself";
    else if (!c.Alive())
        problem = "the tween is no longer active";
    else if (c.nested)
        problem = "the tween already belongs to a sequence";
    else if (c.elapsedNs != Node::kNotAdvanced)
        problem = "the tween has already started playing";
    if (problem) {
        Log::Warning("Tween not added to the sequence: {}", problem);
        return false;
    }
    // An endless child would leave the sequence without a usable length.
    if (c.Endless()) {
        Log::Warning("An endless tween in a sequence plays once");
        c.loops = 1;
    }
    // From here on Tick, Kill and Pause by handle no longer apply to the child; the sequence
    // drives it and frees it.
    c.nested = true;
    c.paused = false;
    // Locks an inner sequence as well, so its length cannot change after the outer one has counted
    // it.
    if (c.kind == Node::Kind::Sequence)
        SortTimeline(c);
    s.items.push_back({atNs, child, {}, false});
    // The span includes the child's delay and loops: placed at 200 with a span of 300, it extends
    // a sequence of 400 to 500.
    s.durationNs = std::max(s.durationNs, SatAdd(atNs, c.SpanNs()));
    s.lastInsertNs = atNs;
    return true;
}

void TweenManager::ApplyFrom(Node& n) {
    if (n.kind != Node::Kind::Value) {
        Log::Warning("From ignored: only value tweens have a start value");
        n.hasFrom = false;
        return;
    }
    // Shows the start value at once, even if a delay still has to pass before the tween starts.
    Write(n, n.from.data());
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t count = 0;
    for (const std::uint32_t index : active_) {
        const Node& n = At(index);
        // Ended and newly nested nodes remain in active_ until the next collection, so its size
        // would be too high.
        if (n.Alive() && !n.nested)
            ++count;
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    DispatchScope scope(*this);
    int count = 0;
    // Tweens made by the callbacks of this pass lie beyond this size and survive. KillTarget and
    // KillId work the same way.
    const std::size_t size = active_.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t index = active_[i];
        const Node& n = At(index);
        if (!n.Alive() || n.nested)
            continue;
        Kill(index, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    // Tweens without a target hold null, so a null argument must not match them all. Targets are
    // compared by address only.
    if (!target)
        return 0;
    DispatchScope scope(*this);
    int count = 0;
    const std::size_t size = active_.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t index = active_[i];
        const Node& n = At(index);
        if (!n.Alive() || n.nested || n.target != target)
            continue;
        Kill(index, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillId(std::string_view id, bool complete) {
    // An empty id matches nothing, so tweens without an id are not killed as a group.
    if (id.empty())
        return 0;
    DispatchScope scope(*this);
    int count = 0;
    const std::size_t size = active_.size();
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint32_t index = active_[i];
        const Node& n = At(index);
        if (!n.Alive() || n.nested || n.id != id)
            continue;
        Kill(index, complete);
        ++count;
    }
    return count;
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target)
        return false;
    for (const std::uint32_t index : active_) {
        const Node& n = At(index);
        if (n.Alive() && !n.nested && n.target == target)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Owners and teardown

namespace {

bool OwnedBy(const Node& n, const Component* component, const GameObject* object) {
    // Null arguments never match, so tweens without an owner are left alone.
    return (component && n.owner == component) || (object && n.ownerObject == object);
}

}  // namespace

void TweenManager::DropOwnedBy(const Component* component, const GameObject* object) {
    // Only live tweens can be owned: walk them, not every slot ever used.
    DispatchScope scope(*this);
    // A plain walk is enough here: silent kills run no callbacks, so nothing is appended, and
    // collection waits for the scope to end.
    for (const std::uint32_t index : active_) {
        const Node& n = At(index);
        if (!n.Alive() || n.nested)
            continue;
        if (OwnedBy(n, component, object))
            KillSilently(index);
        else if (n.kind == Node::Kind::Sequence)
            MuteOwnedBy(index, component, object);
    }
}

void TweenManager::MuteOwnedBy(std::uint32_t sequence, const Component* component, const GameObject* object) {
    for (const Node::Item& item : At(sequence).items) {
        if (item.child == Node::kNone)
            continue;
        Node& child = At(item.child);
        // Everything below a muted child is already silent, because advancing and rendering stop
        // at it.
        if (child.muted)
            continue;
        if (OwnedBy(child, component, object))
            child.muted = true;  // the sequence keeps its timing and skips the dead part
        else if (child.kind == Node::Kind::Sequence)
            MuteOwnedBy(item.child, component, object);
    }
}

void TweenManager::OnComponentDestroyed(const Component* component) {
    if (component)
        DropOwnedBy(component, nullptr);
}

void TweenManager::OnGameObjectDestroyed(const GameObject* object) {
    if (object)
        DropOwnedBy(nullptr, object);
}

void TweenManager::Shutdown() {
    // Tweens are killed without onKill. Inside another dispatch, freeing waits until that one
    // ends.
    DispatchScope scope(*this);
    for (const std::uint32_t index : active_)
        if (!At(index).nested)
            KillSilently(index);
    collectPending_ = true;
}

void TweenManager::Collect() {
    // Destroying captured objects can call back into the manager. The raised depth keeps such
    // calls from starting a second collection that would overwrite dead_; the loop picks up what
    // they left pending.
    ++dispatchDepth_;
    while (collectPending_) {
        collectPending_ = false;
        dead_.clear();
        std::size_t kept = 0;
        for (std::size_t r = 0; r < active_.size(); ++r) {
            const std::uint32_t index = active_[r];
            const Node& n = At(index);
            if (n.nested)
                continue;  // driven (and released) by its sequence
            if (n.Alive())
                active_[kept++] = index;
            else
                dead_.push_back(index);
        }
        active_.resize(kept);
        // Released only after active_ has been compacted, since destructors run here may make
        // tweens and append to it.
        for (const std::uint32_t index : dead_)
            Release(index);
    }
    --dispatchDepth_;
}

void TweenManager::Release(std::uint32_t index) {
    Node& n = At(index);
    if (n.state == Node::State::Free)
        return;
    // Moves everything out first, so the slot is clean and free before the destructors of captured
    // objects run.
    Node old = std::move(n);
    // Makes existing handles to this slot fail in Find. Zero is skipped on wrapping, as a
    // default-made handle carries generation 0.
    std::uint32_t generation = old.generation + 1;
    if (generation == 0)
        generation = 1;
    n = Node{};
    n.generation = generation;
    free_.push_back(index);
    // Children are no longer in active_, so this is where they are freed, level by level for inner
    // sequences.
    for (const Node::Item& item : old.items)
        if (item.child != Node::kNone)
            Release(item.child);
    // `old` ends here: what its callbacks captured is destroyed with the node already free.
}

}  // namespace Platform
