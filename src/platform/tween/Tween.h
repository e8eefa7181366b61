#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"

namespace Platform {

class Component;
class GameObject;
class Transform;
class TweenManager;
struct TweenNode;

// How a looping tween starts its next loop: from the start again, or by playing backwards.
enum class LoopType { Restart, Yoyo };

// How a rotation reaches its target: the short way (each angle turns at most 180 degrees), or by the
// literal difference of the angles, so 0 -> 720 spins twice.
enum class RotateMode { ShortestPath, FullTurns };

// A handle to a running animation of the application's tween manager. Handles are cheap values; a handle
// whose tween has completed or was killed is inert (every operation on it does nothing). Setters return
// the handle so that options chain; set them in the frame the tween is made, before it starts.
//
// The value of a tween is a pure function of its elapsed time in its time domain (game time by default,
// real time when marked so): the host may jump over frames and the tween lands where it would have been.
class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;

    // Plain values through a getter and a setter (a Transform, an image colour, a group's alpha, ...).
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
    static Tween Vector2To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                           float duration);
    static Tween Vector3To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                           float duration);
    static Tween ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                         float duration);
    // Only the alpha of a colour moves; the other channels are left as they are each frame.
    static Tween AlphaTo(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                         float duration);
    // Euler angles in degrees.
    static Tween RotationTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                            float duration, RotateMode mode = RotateMode::ShortestPath);

    // Transforms. These tweens target the transform (see KillTarget) and die silently with its object.
    // Move* work in world space, LocalMove* in the parent's space; the one-axis forms leave the other axes
    // free for other tweens or code.
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween MoveX(Transform& transform, float to, float duration);
    static Tween MoveY(Transform& transform, float to, float duration);
    static Tween MoveZ(Transform& transform, float to, float duration);
    static Tween LocalMove(Transform& transform, Vector3 to, float duration);
    static Tween LocalMoveX(Transform& transform, float to, float duration);
    static Tween LocalMoveY(Transform& transform, float to, float duration);
    static Tween LocalMoveZ(Transform& transform, float to, float duration);
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float uniform, float duration);
    static Tween Rotate(Transform& transform, Vector3 euler, float duration,
                        RotateMode mode = RotateMode::ShortestPath);
    static Tween LocalRotate(Transform& transform, Vector3 euler, float duration,
                             RotateMode mode = RotateMode::ShortestPath);
    // Rotation about the axis facing the viewer only (local z).
    static Tween LocalRotateZ(Transform& transform, float angle, float duration,
                              RotateMode mode = RotateMode::ShortestPath);

    // Shakes the local position around where it is when the shake starts, and puts it back there at the
    // end. strength: the largest offset per axis; vibrato: shakes per second; randomness: how far (degrees,
    // 0..180) each shake may turn away from straight back; fadeOut: the offsets shrink to nothing.
    static Tween ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                       Vector3 strength, int vibrato = 10, float randomness = 90, bool snapping = false,
                       bool fadeOut = true);

    // Calls fn once after the given time (game time, or real time that ignores the time scale).
    static Tween DelayedCall(float seconds, Callback fn, bool realTime = false);

    // Kills every top-level tween with this target (transform tweens target their transform) or id.
    // Returns how many were killed.
    static int KillTarget(const void* target, bool complete = false);
    static int KillById(std::string_view id, bool complete = false);
    [[nodiscard]] static bool IsTweening(const void* target);

    // Options.
    Tween& SetEase(Ease::Type ease, float overshoot = Ease::DefaultOvershoot);
    Tween& SetDelay(float seconds);
    // count: number of plays (-1: forever). A tween that loops forever cannot be put in a sequence.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // The target is an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    // Starts from this value instead of the current one; the value is applied at once.
    Tween& From(float value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& From(Color value);
    // Runs on real time, unaffected by the time scale.
    Tween& SetRealTime(bool realTime = true);
    Tween& SetId(std::string id);
    Tween& SetTarget(const void* target);
    // The tween dies (without callbacks) when the owner is destroyed.
    Tween& SetLink(const Component& owner);
    Tween& SetLink(const GameObject& owner);

    // Callbacks run on the main loop, inside the frame's tween phase (or inside Complete/Kill).
    Tween& OnStart(Callback fn);         // once, when the delay is over
    Tween& OnUpdate(Callback fn);        // every frame the tween moves (makes the host step every frame)
    Tween& OnStepComplete(Callback fn);  // at the end of each loop
    Tween& OnComplete(Callback fn);      // once, at the end of the last loop
    Tween& OnKill(Callback fn);          // once, when the tween stops for any reason except owner death

    // Stops where it is; with complete, jumps to the end first (running the callbacks on the way).
    void Kill(bool complete = false);
    // Jumps to the end of the last loop (of the current loop for endless tweens) and completes.
    void Complete();
    void Pause();
    void Play();

    [[nodiscard]] bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsPaused() const;
    // Seconds of one loop, or of all loops (infinity for endless ones); the delay is not included.
    [[nodiscard]] float Duration(bool includeLoops = true) const;
    // Seconds since the tween was made, as of the last frame that moved it (includes the delay).
    [[nodiscard]] float Elapsed() const;
    [[nodiscard]] int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }

    friend bool operator==(const Tween& a, const Tween& b) {
        return a.serial_ == b.serial_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(std::uint64_t serial, std::uint32_t index, std::uint32_t generation)
        : serial_(serial), index_(index), generation_(generation) {}
    // The manager of the current run, if this handle was made by it.
    [[nodiscard]] TweenManager* Manager() const;
    [[nodiscard]] TweenNode* Lookup() const;
    void StoreFrom(float a, float b, float c, float d);
    // A new top-level node of the current run's manager; node is null (and the handle inert) without one.
    static Tween NewNode(TweenNode*& node, bool realTime = false);

    std::uint64_t serial_ = 0;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace Platform
