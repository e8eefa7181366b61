/*
 * Reaches the object, scene and application on a component's behalf and keeps its OnEnable and
 * OnDisable calls paired. Everything goes through gameObject_, so the component must be attached
 * before these calls are used. Tasks are started with the component as owner, which is what lets
 * StopAllTasks find them.
 */
#include "platform/engine/Component.h"

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace Platform {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
Application& Component::App() const { return gameObject_->scene().App(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // In these states only the flag is stored and no hook runs.
    if (!awoken_ || destroyed_ || !gameObject_->activeInHierarchy()) return;
    if (value) {
        if (!onEnableCalled_) {
            onEnableCalled_ = true;
            OnEnable();
        }
        // Turning the component off and on again while its Start is still queued must not queue it
        // twice.
        if (!started_ && !pendingStart_) {
            pendingStart_ = true;
            App().pendingStarts_.push_back(this);
        }
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
}

TaskId Component::StartTask(Task task) {
    if (destroyed_ || pendingDestroy_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Task couldn't be started because the game object '{}' is inactive", gameObject_->name());
        // The task is dropped, and an id of 0 tells the caller that nothing was started.
        return 0;
    }
    return App().Tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskId id) { App().Tasks().Stop(id); }
void Component::StopAllTasks() { App().Tasks().StopAll(this); }

}  // namespace Platform
