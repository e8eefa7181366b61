#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/IFrameSystem.h"
#include "platform/tween/Tween.h"

namespace Platform {

class GameObject;
struct TimeState;
struct TweenNode;

// Runs the tweens of the application: once per frame, after the waiting tasks, every tween moves to the
// value its elapsed time gives and its callbacks run. Tweens live in fixed blocks that never move, so
// callbacks may make, kill or complete tweens (their own included) while the manager is running them.
class TweenManager final : public IFrameSystem {
public:
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Tick(Application& app) override;
    [[nodiscard]] bool NeedsEveryFrame() const override;
    [[nodiscard]] std::optional<std::int64_t> NextGameDueNs() const override;
    [[nodiscard]] std::optional<std::int64_t> NextRealDueNs() const override;
    // The host jumps over frames in which nothing is due: before the landing frame, bring every tween to
    // where the frame before it would have left it (the given times), so that code running ahead of the
    // tween phase in that frame reads what stepping every frame shows. No event lies in the jumped range.
    void CatchUp(std::int64_t gameNs, std::int64_t realNs);
    void OnComponentDestroyed(const Component* component) override;
    // Tweens of a transform, and tweens linked to the object, die with it.
    void OnGameObjectDestroyed(const GameObject* object);
    void Shutdown() override;

    // Top-level tweens and sequences still running (nested ones are counted with their sequence).
    [[nodiscard]] std::size_t ActiveCount() const;
    int KillAll(bool complete = false);
    int KillTarget(const void* target, bool complete = false);
    int KillId(std::string_view id, bool complete = false);
    [[nodiscard]] bool IsTweening(const void* target) const;

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kBlockBits = 8;
    static constexpr std::uint32_t kBlockSize = 1u << kBlockBits;

    struct Block;
    // Keeps callbacks' changes from freeing nodes while user code of the manager is running.
    class DispatchScope;

    [[nodiscard]] std::uint64_t Serial() const { return serial_; }
    TweenNode& At(std::uint32_t index) const;
    // The node of a handle, if it is still the same tween.
    [[nodiscard]] TweenNode* Find(std::uint32_t index, std::uint32_t generation) const;
    [[nodiscard]] TweenNode* FindRoot(std::uint32_t index, std::uint32_t generation,
                                      const char* operation) const;
    Tween Make(TweenNode*& node);
    [[nodiscard]] std::int64_t Now(bool realTime) const;

    // Operations behind the handles.
    void Kill(std::uint32_t index, bool complete);
    void Complete(std::uint32_t index);
    void Pause(std::uint32_t index);
    void Play(std::uint32_t index);
    void SetRealTime(std::uint32_t index, bool realTime);
    bool Nest(std::uint32_t sequence, std::uint32_t child, std::int64_t atNs);
    void ApplyFrom(TweenNode& node);

    // Playback.
    void AdvanceRoot(std::uint32_t index, std::int64_t to);
    // Moves a node to node-local time `to`, running the events on the way in time order. False when the
    // root was killed by a callback and the caller must stop.
    bool Advance(std::uint32_t index, std::int64_t to, std::uint32_t root);
    bool AdvanceLeaf(std::uint32_t index, std::int64_t to, std::uint32_t root);
    bool AdvanceSequence(std::uint32_t index, std::int64_t to, std::uint32_t root);
    bool ForwardPass(std::uint32_t index, std::int64_t local, std::uint32_t root);
    void BackwardPass(std::uint32_t index, std::int64_t fromLocal, std::int64_t toLocal);
    void Rewind(std::uint32_t index);
    // Clears what a sequence's children did in the loop that just ended.
    void ResetForReplay(std::uint32_t index);
    bool StartNode(std::uint32_t index, std::uint32_t root);
    bool Finish(std::uint32_t index, std::uint32_t root);
    void CaptureStart(TweenNode& node);
    // Renders the node at node-local time without running callbacks.
    void RenderAt(std::uint32_t index, std::int64_t at);
    void RenderLeafPosition(TweenNode& node, std::int64_t localNs, bool backward);
    void Write(TweenNode& node, const float* values);
    void Read(TweenNode& node, float* values);
    bool Fire(std::uint32_t index, Tween::Callback TweenNode::*member, std::uint32_t root);
    [[nodiscard]] bool RootAlive(std::uint32_t root) const;

    // Fast-forward hints.
    [[nodiscard]] std::optional<std::int64_t> NextDue(bool realTime) const;
    // The first event strictly after the node's elapsed time, in node-local ns.
    [[nodiscard]] std::optional<std::int64_t> NextEvent(std::uint32_t index) const;
    [[nodiscard]] bool WantsFrames(std::uint32_t index) const;

    void DropOwnedBy(const Component* component, const GameObject* object);
    void MuteOwnedBy(std::uint32_t sequence, const Component* component, const GameObject* object);
    void MarkDead(TweenNode& node, bool silent, std::uint32_t index);
    void KillSilently(std::uint32_t index);
    void Collect();
    void Release(std::uint32_t index);

    std::uint64_t serial_;
    const TimeState* time_ = nullptr;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<std::uint32_t> free_;
    // Top-level tweens in the order they were made: the order their callbacks run in within a frame.
    std::vector<std::uint32_t> active_;
    std::vector<std::uint32_t> dead_;  // scratch list of Collect
    std::size_t used_ = 0;             // slots handed out so far (high-water mark)
    std::size_t linked_ = 0;
    int dispatchDepth_ = 0;
    bool collectPending_ = false;
};

}  // namespace Platform
