/*
 * Creates tweens and gives callers small handles to them. A factory gets a node from NewNode,
 * fills in its kind, end values, duration and accessors, and returns the handle. Later calls
 * resolve the handle again through Manager and Lookup, using its serial, index and generation, so
 * on a stale handle the setters do nothing and the queries return zero or false. Kill, Complete,
 * Pause and Play are passed on to the manager once FindRoot accepts the handle.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenNode.h"

namespace Platform {
namespace {

using Node = TweenNode;

// The division is done in double, because a float cannot hold large nanosecond counts exactly.
float NsToSeconds(std::int64_t ns) {
    return static_cast<float>(static_cast<double>(ns) / 1e9);
}

// components is how many floats the accessors exchange; mask has one bit for each component that
// is given an end value, lowest bit first. MoveY, for example, uses three components with mask
// 0x2.
void SetupValue(Node& n, std::uint8_t components, std::uint8_t mask, Node::Values to, float duration) {
    n.kind = Node::Kind::Value;
    n.components = components;
    n.mask = mask;
    n.to = to;
    n.durationNs = TweenNode::SecondsToNs(duration);
}

// The transform doubles as the tween's target until SetTarget replaces it, and its game object
// becomes the owner. The node keeps plain pointers and owns neither.
void SetupTransform(Node& n, Transform& t, Node::Property property) {
    n.transform = &t;
    n.property = property;
    n.target = &t;
    n.ownerObject = &t.gameObject();
}

// The adapters from here on turn typed accessors into ones that work on a float array, so that a
// node can store one form for every value type. An empty getter reads as zero.
std::function<void(float*)> GetFloat(std::function<float()> getter) {
    return [g = std::move(getter)](float* v) { v[0] = g ? g() : 0.0f; };
}
std::function<void(const float*)> SetFloat(std::function<void(float)> setter) {
    return [s = std::move(setter)](const float* v) {
        // Calling an empty std::function would throw, so a missing setter is skipped.
        if (s)
            s(v[0]);
    };
}
std::function<void(float*)> GetVector2(std::function<Vector2()> getter) {
    return [g = std::move(getter)](float* v) {
        const Vector2 p = g ? g() : Vector2{};
        v[0] = p.x;
        v[1] = p.y;
    };
}
std::function<void(const float*)> SetVector2(std::function<void(Vector2)> setter) {
    return [s = std::move(setter)](const float* v) {
        if (s)
            s(Vector2{v[0], v[1]});
    };
}
std::function<void(float*)> GetVector3(std::function<Vector3()> getter) {
    return [g = std::move(getter)](float* v) {
        const Vector3 p = g ? g() : Vector3{};
        v[0] = p.x;
        v[1] = p.y;
        v[2] = p.z;
    };
}
std::function<void(const float*)> SetVector3(std::function<void(Vector3)> setter) {
    return [s = std::move(setter)](const float* v) {
        if (s)
            s(Vector3{v[0], v[1], v[2]});
    };
}
// The order r, g, b, a is fixed by the masks: AlphaTo relies on alpha being the fourth float, bit
// 0x8. An empty getter yields a default Color.
std::function<void(float*)> GetColor(std::function<Color()> getter) {
    return [g = std::move(getter)](float* v) {
        const Color c = g ? g() : Color{};
        v[0] = c.r;
        v[1] = c.g;
        v[2] = c.b;
        v[3] = c.a;
    };
}
std::function<void(const float*)> SetColor(std::function<void(Color)> setter) {
    return [s = std::move(setter)](const float* v) {
        if (s)
            s(Color{v[0], v[1], v[2], v[3]});
    };
}

// Offsets of a shake, drawn once when it is made so that its motion depends on elapsed time only. Each
// shake heads roughly back the way the previous one came (180 degrees), turned by up to `randomness`.
std::vector<Vector3> ShakePoints(IRandom& random, float duration, Vector3 strength, int vibrato,
                                 float randomness, bool fadeOut) {
    // A zero, negative or NaN duration yields no points at all.
    std::vector<Vector3> points;
    if (!(duration > 0))
        return points;
    const double wanted = static_cast<double>(std::max(1, vibrato)) * static_cast<double>(duration);
    // Vibrato counts points per second: 10 over 0.5 s gives 5. At least 2 are made, so that the
    // fade never divides by zero, and the upper bound limits memory.
    const auto count = static_cast<std::size_t>(std::clamp(std::llround(wanted), 2LL, 100000LL));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    const bool depth = strength.z != 0.0f;
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    float planar = random.Range(0.0f, 360.0f);
    // Depth takes extra random numbers, and only when it is used. Changing the number or order of
    // draws would change every later result from the same random source.
    float lift = depth ? random.Range(0.0f, 360.0f) : 0.0f;
    points.reserve(count);
    for (std::size_t k = 0; k + 1 < count; ++k) {
        if (k > 0) {
            // With randomness 0 the shake runs back and forth on one line: 30, 210, then 390
            // degrees.
            planar += 180.0f + random.Range(-randomness, randomness);
            if (depth)
                lift += 180.0f + random.Range(-randomness, randomness);
        }
        // With five points the strengths are 1, 0.75, 0.5 and 0.25, and the closing point is zero.
        const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(count - 1) : 1.0f;
        points.push_back({std::cos(planar * toRadians) * strength.x * fade,
                          std::sin(planar * toRadians) * strength.y * fade,
                          depth ? std::cos(lift * toRadians) * strength.z * fade : 0.0f});
    }
    // The zero offset at the end brings the shaken value back to where it started, with or without
    // fading.
    points.push_back({});
    return points;
}

// Fills in what both kinds of shake share. The caller has already attached the transform or the
// accessors, and a null node returns the handle unchanged.
Tween MakeShake(Tween handle, Node* n, float duration, Vector3 strength, int vibrato, float randomness,
                bool snapping, bool fadeOut) {
    if (!n)
        return handle;
    n->kind = Node::Kind::Shake;
    n->components = 3;
    n->mask = 0x7;
    n->durationNs = TweenNode::SecondsToNs(duration);
    n->snapping = snapping;
    // Current() is not null here, since NewNode yields a node only while an application is
    // running.
    n->shakePoints =
        ShakePoints(Application::Current()->Random(), duration, strength, vibrato, randomness, fadeOut);
    return handle;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Making tweens

Tween Tween::NewNode(TweenNode*& node, bool realTime) {
    // A null node is how callers learn that nothing was created; they then return the empty handle
    // as it is.
    node = nullptr;
    Application* app = Application::Current();
    if (!app) {
        Log::Error("A tween was requested with no running application");
        return {};
    }
    TweenManager& manager = app->Tweens();
    // The manager is given the time source before Now is asked for the start time.
    manager.time_ = &app->GetTime();
    Tween handle = manager.Make(node);
    node->realTime = realTime;
    // The start is read from the clock that the tween will follow, real or scaled, so realTime has
    // to be known here.
    node->startNs = manager.Now(realTime);
    return handle;
}

// The getter is stored, not called, so making a tween does not read the value yet.
Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    if (!n)
        return h;
    SetupValue(*n, 1, 0x1, {to, 0, 0, 0}, duration);
    n->get = GetFloat(std::move(getter));
    n->set = SetFloat(std::move(setter));
    return h;
}

Tween Tween::Vector2To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 to,
                       float duration) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    if (!n)
        return h;
    SetupValue(*n, 2, 0x3, {to.x, to.y, 0, 0}, duration);
    n->get = GetVector2(std::move(getter));
    n->set = SetVector2(std::move(setter));
    return h;
}

Tween Tween::Vector3To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                       float duration) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    if (!n)
        return h;
    SetupValue(*n, 3, 0x7, {to.x, to.y, to.z, 0}, duration);
    n->get = GetVector3(std::move(getter));
    n->set = SetVector3(std::move(setter));
    return h;
}

Tween Tween::ColorTo(std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                     float duration) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    if (!n)
        return h;
    SetupValue(*n, 4, 0xF, {to.r, to.g, to.b, to.a}, duration);
    n->get = GetColor(std::move(getter));
    n->set = SetColor(std::move(setter));
    return h;
}

Tween Tween::AlphaTo(std::function<Color()> getter, std::function<void(Color)> setter, float to,
                     float duration) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    if (!n)
        return h;
    // The colour is read and written whole, so all four floats are exchanged, but the mask picks
    // out alpha alone.
    SetupValue(*n, 4, 0x8, {0, 0, 0, to}, duration);
    n->get = GetColor(std::move(getter));
    n->set = SetColor(std::move(setter));
    return h;
}

Tween Tween::RotationTo(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                        float duration, RotateMode mode) {
    Tween h = Vector3To(std::move(getter), std::move(setter), to, duration);
    // Vector3To may have failed for want of an application; then there is no node to mark as a
    // rotation.
    if (Node* n = h.Lookup()) {
        n->rotation = true;
        n->rotateMode = mode;
    }
    return h;
}

namespace {

// Adds a transform and property to an ordinary three-component value tween, in place of getter and
// setter. The mask chooses the axes, so MoveX gives an end value to x and leaves the zeros for y
// and z without effect.
Tween TransformTween(Tween h, Node* n, Transform& t, Node::Property property, std::uint8_t mask, Vector3 to,
                     float duration) {
    if (!n)
        return h;
    SetupValue(*n, 3, mask, {to.x, to.y, to.z, 0}, duration);
    SetupTransform(*n, t, property);
    return h;
}

}  // namespace

// Expands to a whole function body, return included, and expects parameters named transform and
// duration. A braced vector must be wrapped in parentheses, because the preprocessor would split
// it at its commas.
#define PLATFORM_TRANSFORM_TWEEN(property, mask, to) \
    Node* n = nullptr;                               \
    Tween h = NewNode(n);                            \
    return TransformTween(h, n, transform, Node::Property::property, mask, to, duration)

Tween Tween::Move(Transform& transform, Vector3 to, float duration) {
    PLATFORM_TRANSFORM_TWEEN(Position, 0x7, to);
}
Tween Tween::MoveX(Transform& transform, float to, float duration) {
    PLATFORM_TRANSFORM_TWEEN(Position, 0x1, (Vector3{to, 0, 0}));
}
Tween Tween::MoveY(Transform& transform, float to, float duration) {
    PLATFORM_TRANSFORM_TWEEN(Position, 0x2, (Vector3{0, to, 0}));
}
Tween Tween::MoveZ(Transform& transform, float to, float duration) {
    PLATFORM_TRANSFORM_TWEEN(Position, 0x4, (Vector3{0, 0, to}));
}
Tween Tween::LocalMove(Transform& transform, Vector3 to, float duration) {
    PLATFORM_TRANSFORM_TWEEN(LocalPosition, 0x7, to);
}
Tween Tween::LocalMoveX(Transform& transform, float to, float duration) {
    PLATFORM_TRANSFORM_TWEEN(LocalPosition, 0x1, (Vector3{to, 0, 0}));
}
Tween Tween::LocalMoveY(Transform& transform, float to, float duration) {
    PLATFORM_TRANSFORM_TWEEN(LocalPosition, 0x2, (Vector3{0, to, 0}));
}
Tween Tween::LocalMoveZ(Transform& transform, float to, float duration) {
    PLATFORM_TRANSFORM_TWEEN(LocalPosition, 0x4, (Vector3{0, 0, to}));
}
Tween Tween::Scale(Transform& transform, Vector3 to, float duration) {
    PLATFORM_TRANSFORM_TWEEN(LocalScale, 0x7, to);
}
// The one factor is copied to all three axes.
Tween Tween::Scale(Transform& transform, float uniform, float duration) {
    PLATFORM_TRANSFORM_TWEEN(LocalScale, 0x7, (Vector3{uniform, uniform, uniform}));
}

#undef PLATFORM_TRANSFORM_TWEEN

namespace {

Tween RotationTween(Tween h, Node* n, Transform& t, Node::Property property, std::uint8_t mask, Vector3 to,
                    float duration, RotateMode mode) {
    if (!n)
        return h;
    // The returned handle is the same h, so it can be dropped; the rotation marks go on top of the
    // finished transform setup.
    TransformTween(h, n, t, property, mask, to, duration);
    n->rotation = true;
    n->rotateMode = mode;
    return h;
}

}  // namespace

Tween Tween::Rotate(Transform& transform, Vector3 euler, float duration, RotateMode mode) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    return RotationTween(h, n, transform, Node::Property::Rotation, 0x7, euler, duration, mode);
}

Tween Tween::LocalRotate(Transform& transform, Vector3 euler, float duration, RotateMode mode) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    return RotationTween(h, n, transform, Node::Property::LocalRotation, 0x7, euler, duration, mode);
}

// Mask 0x4 gives an end angle to z alone; the zeros for x and y are placeholders.
Tween Tween::LocalRotateZ(Transform& transform, float angle, float duration, RotateMode mode) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    return RotationTween(h, n, transform, Node::Property::LocalRotation, 0x4, {0, 0, angle}, duration, mode);
}

Tween Tween::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                           float randomness, bool snapping, bool fadeOut) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    // The offsets apply to the local position, so a moving parent still carries the object along.
    if (n)
        SetupTransform(*n, transform, Node::Property::LocalPosition);
    return MakeShake(h, n, duration, strength, vibrato, randomness, snapping, fadeOut);
}

Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    Node* n = nullptr;
    Tween h = NewNode(n);
    if (n) {
        n->get = GetVector3(std::move(getter));
        n->set = SetVector3(std::move(setter));
    }
    return MakeShake(h, n, duration, strength, vibrato, randomness, snapping, fadeOut);
}

// A tween of kind Delay that animates nothing. The function sits in the ordinary completion slot,
// so calling OnComplete on the returned handle replaces it.
Tween Tween::DelayedCall(float seconds, Callback fn, bool realTime) {
    Node* n = nullptr;
    Tween h = NewNode(n, realTime);
    if (!n)
        return h;
    n->kind = Node::Kind::Delay;
    n->durationNs = TweenNode::SecondsToNs(seconds);
    n->onComplete = std::move(fn);
    return h;
}

int Tween::KillTarget(const void* target, bool complete) {
    Application* app = Application::Current();
    // With no running application there is nothing to kill, and the count is 0.
    return app ? app->Tweens().KillTarget(target, complete) : 0;
}

int Tween::KillById(std::string_view id, bool complete) {
    Application* app = Application::Current();
    return app ? app->Tweens().KillId(id, complete) : 0;
}

bool Tween::IsTweening(const void* target) {
    Application* app = Application::Current();
    return app && app->Tweens().IsTweening(target);
}

// ---------------------------------------------------------------------------------------------------------
// Handle

TweenManager* Tween::Manager() const {
    // Serial 0 belongs to no manager, so such a handle is turned away before the application is
    // asked.
    if (serial_ == 0)
        return nullptr;
    Application* app = Application::Current();
    if (!app)
        return nullptr;
    TweenManager& manager = app->Tweens();
    // A handle from an earlier manager could carry an index that now fits an unrelated tween; the
    // serial rules that out.
    if (manager.Serial() != serial_)
        return nullptr;
    // Refreshed at each successful lookup, so that the manager works with the time of the current
    // application.
    manager.time_ = &app->GetTime();
    return &manager;
}

// Null covers a missing application, a different manager, and an index and generation that Find
// does not match. Callers therefore need this one check.
TweenNode* Tween::Lookup() const {
    TweenManager* manager = Manager();
    return manager ? manager->Find(index_, generation_) : nullptr;
}

namespace {

// Options that shape the timeline cannot change once a sequence owns the tween.
bool Structural(Node* n, const char* option) {
    // A stale handle is refused silently; the warning is kept for a tween that exists but is owned
    // by a sequence.
    if (!n)
        return false;
    if (n->nested) {
        Log::Warning("{} ignored: the tween belongs to a sequence", option);
        return false;
    }
    return true;
}

}  // namespace

// Not guarded by Structural: a curve changes how values move but not how long they take, so it can
// still be set inside a sequence.
Tween& Tween::SetEase(Ease::Type ease, float overshoot) {
    if (TweenNode* n = Lookup()) {
        n->ease = ease;
        n->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenNode* n = Lookup();
    if (Structural(n, "SetDelay"))
        n->delayNs = TweenNode::SecondsToNs(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    TweenNode* n = Lookup();
    if (Structural(n, "SetLoops")) {
        // Negative counts are all stored as -1 and zero is raised to one: -5 becomes -1, 0 becomes
        // 1, and 3 stays 3.
        n->loops = count < 0 ? -1 : std::max(1, count);
        n->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenNode* n = Lookup())
        n->relative = relative;
    return *this;
}

// The overloads of From pad their value with zeros to four floats and end up here. The start value
// is stored and handed to the manager at once, without waiting for the next frame.
void Tween::StoreFrom(float a, float b, float c, float d) {
    TweenManager* manager = Manager();
    TweenNode* n = Lookup();
    if (!manager || !n)
        return;
    n->from = {a, b, c, d};
    n->hasFrom = true;
    manager->ApplyFrom(*n);
}

Tween& Tween::From(float value) {
    StoreFrom(value, 0, 0, 0);
    return *this;
}
Tween& Tween::From(Vector2 value) {
    StoreFrom(value.x, value.y, 0, 0);
    return *this;
}
Tween& Tween::From(Vector3 value) {
    StoreFrom(value.x, value.y, value.z, 0);
    return *this;
}
Tween& Tween::From(Color value) {
    StoreFrom(value.r, value.g, value.b, value.a);
    return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
    TweenNode* n = Lookup();
    // A true result means Lookup found a node, so Manager() cannot be null in the next line. The
    // switch goes through the manager instead of setting the flag on the node directly.
    if (Structural(n, "SetRealTime"))
        Manager()->SetRealTime(index_, realTime);
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenNode* n = Lookup())
        n->id = std::move(id);
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenNode* n = Lookup())
        n->target = target;
    return *this;
}

// Sets a component as owner beside ownerObject, which stays as it was, so a transform tween keeps
// its tie to its own object.
Tween& Tween::SetLink(const Component& owner) {
    if (TweenNode* n = Lookup())
        n->owner = &owner;
    return *this;
}

Tween& Tween::SetLink(const GameObject& owner) {
    if (TweenNode* n = Lookup()) {
        // The node points straight at the transform, so it must stay tied to the object that holds
        // it. Linking to that same object passes and changes nothing.
        if (n->transform && n->ownerObject != &owner)
            Log::Warning("SetLink ignored: a transform tween dies with its own object");
        else
            n->ownerObject = &owner;
    }
    return *this;
}

// There is one slot for each event: a second call replaces the first function, and an empty one
// removes it. The same goes for the four setters below.
Tween& Tween::OnStart(Callback fn) {
    if (TweenNode* n = Lookup())
        n->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    if (TweenNode* n = Lookup())
        n->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
    if (TweenNode* n = Lookup())
        n->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    if (TweenNode* n = Lookup())
        n->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(Callback fn) {
    if (TweenNode* n = Lookup())
        n->onKill = std::move(fn);
    return *this;
}

// Passes through FindRoot rather than Lookup, because a tween inside a sequence is driven by that
// sequence. The operation's name goes along with the handle, as it does in the three methods
// below.
void Tween::Kill(bool complete) {
    if (TweenManager* m = Manager())
        if (m->FindRoot(index_, generation_, "Kill"))
            m->Kill(index_, complete);
}

void Tween::Complete() {
    if (TweenManager* m = Manager())
        if (m->FindRoot(index_, generation_, "Complete"))
            m->Complete(index_);
}

void Tween::Pause() {
    if (TweenManager* m = Manager())
        if (m->FindRoot(index_, generation_, "Pause"))
            m->Pause(index_);
}

void Tween::Play() {
    if (TweenManager* m = Manager())
        if (m->FindRoot(index_, generation_, "Play"))
            m->Play(index_);
}

bool Tween::IsActive() const {
    const TweenNode* n = Lookup();
    return n && n->Alive();
}

// Looks at the paused flag and not at the delay. For a stale handle both this and IsPaused are
// false, so one is not the opposite of the other.
bool Tween::IsPlaying() const {
    const TweenNode* n = Lookup();
    return n && n->Alive() && !n->paused;
}

bool Tween::IsPaused() const {
    const TweenNode* n = Lookup();
    return n && n->Alive() && n->paused;
}

// The delay is not included. A 2 s tween with three loops gives 2, or 6 with loops included, and
// an endless one gives infinity.
float Tween::Duration(bool includeLoops) const {
    const TweenNode* n = Lookup();
    if (!n)
        return 0;
    if (!includeLoops)
        return NsToSeconds(n->durationNs);
    if (n->Endless())
        return std::numeric_limits<float>::infinity();
    // Multiplying in double keeps a long duration with many loops from overflowing the integer.
    return static_cast<float>(static_cast<double>(n->durationNs) * n->LoopCount() / 1e9);
}

float Tween::Elapsed() const {
    const TweenNode* n = Lookup();
    if (!n)
        return 0;
    // A paused tween reports the time saved in pausedElapsedNs instead of its running count.
    if (n->paused)
        return NsToSeconds(n->pausedElapsedNs);
    // A negative count, as before the tween has begun to run, is reported as 0.
    return NsToSeconds(std::max<std::int64_t>(0, n->elapsedNs));
}

int Tween::CompletedLoops() const {
    const TweenNode* n = Lookup();
    return n ? n->completedLoops : 0;
}

}  // namespace Platform
