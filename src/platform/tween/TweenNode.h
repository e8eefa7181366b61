#pragma once

#include "platform/engine/Time.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Platform {

class Component;
class GameObject;
class Transform;

// The state of one tween, sequence, shake or delayed call inside the tween manager. Internal to the
// tweening library: game code holds Tween handles.
struct TweenNode {
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    static constexpr std::int64_t kNotAdvanced = -1;

    enum class State : std::uint8_t { Free, Alive, Completed, Killed };
    enum class Kind : std::uint8_t { Delay, Value, Shake, Sequence };
    // What a transform tween reads and writes; Custom goes through the getter and setter.
    enum class Property : std::uint8_t {
        Custom,
        Position,
        LocalPosition,
        LocalScale,
        Rotation,
        LocalRotation
    };

    using Values = std::array<float, 4>;

    // One entry of a sequence's timeline: a nested tween or a callback.
    struct Item {
        std::int64_t atNs = 0;
        std::uint32_t child = kNone;
        Tween::Callback callback;
        bool done = false;  // this loop: callback fired, or child played to its end
    };

    std::uint32_t generation = 1;
    State state = State::Free;
    Kind kind = Kind::Delay;
    Property property = Property::Custom;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::ShortestPath;
    Ease::Type ease = Ease::Default;
    float overshoot = Ease::DefaultOvershoot;

    bool nested = false;  // owned by a sequence
    bool muted = false;   // nested, and its owner died: the sequence skips it
    bool realTime = false;
    bool paused = false;
    bool started = false;  // delay over, start values taken
    bool busy = false;     // being advanced right now (callbacks of it are running)
    bool relative = false;
    bool hasFrom = false;
    bool rotation = false;
    bool snapping = false;
    bool completeRequested = false;
    bool locked = false;  // sequence: timeline fixed

    std::uint8_t components = 0;  // 1 float, 2 Vector2, 3 Vector3, 4 Color
    std::uint8_t mask = 0xF;      // components written; the others are left as they are

    int loops = 1;  // -1: forever
    int completedLoops = 0;
    int loopsOverride = 0;  // set by Complete on an endless tween: the loop count to stop at
    std::int64_t delayNs = 0;
    std::int64_t durationNs = 0;  // one loop
    std::int64_t startNs = 0;     // moment the tween was made (shifted by pauses), in its time domain
    std::int64_t elapsedNs = kNotAdvanced;
    std::int64_t pausedElapsedNs = 0;
    std::int64_t lastInsertNs = 0;  // sequence: where Join puts the next tween
    std::int64_t passNs = 0;        // sequence: timeline position of a backward (yoyo) loop

    // What a frame reads comes first, so that a frame touches as few cache lines as possible.
    Values start{};
    Values end{};    // what the curve interpolates towards
    Values final{};  // written exactly when the curve reaches its end
    Transform* transform = nullptr;
    std::function<void(float*)> get;
    std::function<void(const float*)> set;
    Tween::Callback onUpdate;

    Values to{};
    Values from{};

    const Component* owner = nullptr;
    const GameObject* ownerObject = nullptr;
    const void* target = nullptr;
    std::string id;

    Tween::Callback onStart;
    Tween::Callback onStepComplete;
    Tween::Callback onComplete;
    Tween::Callback onKill;

    std::vector<Item> items;           // sequence timeline
    std::vector<Vector3> shakePoints;  // shake offsets; the last is zero

    static std::int64_t SecondsToNs(float seconds) { return SecondsToNanoseconds(seconds); }

    [[nodiscard]] bool Alive() const { return state == State::Alive; }
    [[nodiscard]] bool Endless() const { return loops < 0 && loopsOverride == 0; }
    [[nodiscard]] int LoopCount() const { return loopsOverride > 0 ? loopsOverride : loops; }
    // Delay plus every loop; max for endless tweens.
    [[nodiscard]] std::int64_t SpanNs() const {
        if (Endless())
            return std::numeric_limits<std::int64_t>::max();
        std::int64_t span = 0;
        if (__builtin_mul_overflow(durationNs, static_cast<std::int64_t>(LoopCount()), &span) ||
            __builtin_add_overflow(span, delayNs, &span))
            return std::numeric_limits<std::int64_t>::max();
        return span;
    }
};

}  // namespace Platform
