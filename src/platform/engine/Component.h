#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/engine/Task.h"

namespace Platform {

class Application;
class GameObject;
class Scene;
class Transform;

// A behaviour attached to a scene object. The runtime calls the hooks on the main loop:
// Awake when the object is first active (after injection), OnEnable/OnDisable with the active state,
// Start before the first Update, Update once per frame, and the application notifications.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *gameObject_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] Application& App() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }
    [[nodiscard]] bool IsAwake() const { return awoken_; }

    template <typename T>
    T* GetComponent() const;

    // Waiting tasks owned by this component: they stop when it is destroyed or its object deactivated.
    TaskId StartTask(Task task);
    void StopTask(TaskId id);
    void StopAllTasks();

    // Fast-forward hint: return true while Update has frame-by-frame work to do (moving, counting frames).
    [[nodiscard]] virtual bool WantsUpdate() const { return false; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class Application;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool pendingStart_ = false;
    bool pendingDestroy_ = false;
    bool onEnableCalled_ = false;
    // Whether the concrete type has an Update or a WantsUpdate of its own: the main loop skips the rest,
    // which are most components of a scene (every text, image and rect of the interface).
    bool hasUpdate_ = true;
    bool hasWantsUpdate_ = true;
    std::size_t registryIndex_ = static_cast<std::size_t>(-1);
};

// Whether T brings its own Update or WantsUpdate (or one of its bases other than Component does). A hook that
// cannot be named from outside counts as its own.
template <typename T, typename = void>
struct HasOwnUpdate : std::true_type {};
template <typename T>
struct HasOwnUpdate<T, std::void_t<decltype(&T::Update)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::Update), void (Component::*)()>> {};
template <typename T, typename = void>
struct HasOwnWantsUpdate : std::true_type {};
template <typename T>
struct HasOwnWantsUpdate<T, std::void_t<decltype(&T::WantsUpdate)>>
    : std::bool_constant<!std::is_same_v<decltype(&T::WantsUpdate), bool (Component::*)() const>> {};

}  // namespace Platform
