#include "presentation/Alert.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "presentation/AlertsManager.h"
#include "presentation/AppearAnimation.h"
#include "presentation/TutorialManager.h"

namespace UI::Alerts {

Alert::~Alert() {
    // A subclass whose OnDestroy does not chain must still not leave a dangling entry in the queue.
    LeaveQueue();
}

void Alert::Construct(TutorialManager* tutorial, AlertsManager* alerts) {
    tutorialManager = tutorial;
    alertsManager = alerts;
    alertsManagerLifetime = alerts ? alerts->Lifetime() : std::weak_ptr<void>{};
}

void Alert::Show(Callback onDisappear) {
    if (onDisappear)
        currentCallback.push_back(std::move(onDisappear));
    Show();
}

void Alert::Share() {}

void Alert::Awake() {
    appearAnimation = GetComponent<AppearAnimation>();
}

void Alert::Start() {}

void Alert::OnShow() {}

void Alert::OnDisappear() {}

void Alert::OnDestroy() {
    LeaveQueue();
}

void Alert::Show() {
    if (finishing) {
        showAfterFinish = true;
        return;
    }
    if (!obeysQueue) {
        ShowNow();
        return;
    }
    AlertsManager* manager = Manager();
    if (!manager) {
        Platform::Log::Warning("Alert '{}' has no alert queue and is shown at once", gameObject().name());
        ShowNow();
        return;
    }
    if (isAddedToAlertsManager && manager->Contains(this)) {
        // Its turn has come (the manager is showing it, or it is on screen already); otherwise it keeps its
        // place and its new content shows when its turn comes.
        if (manager->Current() == this)
            ShowNow();
        return;
    }
    isAddedToAlertsManager = true;
    manager->AddAlert(this);
}

void Alert::ShowNow() {
    if (tutorialManager)
        tutorialManager->SetPause(true);
    if (AppearAnimation* animation = Animation())
        animation->Appear(nullptr);
    else
        Platform::Log::Error("Alert '{}' has no appear animation", gameObject().name());
    OnShow();
}

void Alert::Disappear() {
    AppearAnimation* animation = Animation();
    if (!animation) {
        Platform::Log::Error("Alert '{}' has no appear animation", gameObject().name());
        Finish();
        return;
    }
    animation->Disappear([this, alive = std::weak_ptr<int>(lifetime)] {
        if (!alive.expired() && !IsDestroyed())
            Finish();
    });
}

void Alert::Finish() {
    if (tutorialManager)
        tutorialManager->SetPause(false);
    // Taken out first: a callback that shows this alert again adds to the next showing's list.
    std::vector<Callback> callbacks = std::exchange(currentCallback, {});
    const std::weak_ptr<int> alive = lifetime;
    finishing = true;
    for (Callback& callback : callbacks)
        callback();
    if (alive.expired())
        return;
    finishing = false;
    OnDisappear();
    if (alive.expired())
        return;
    if (std::exchange(showAfterFinish, false))
        Show();
}

AlertsManager* Alert::Manager() const {
    if (!alertsManager || alertsManagerLifetime.expired() || alertsManager->IsDestroyed())
        return nullptr;
    return alertsManager;
}

AppearAnimation* Alert::Animation() {
    // An alert on an object that starts inactive may be shown before it is woken.
    if (!appearAnimation)
        appearAnimation = GetComponent<AppearAnimation>();
    return appearAnimation;
}

void Alert::LeaveQueue() {
    if (!isAddedToAlertsManager)
        return;
    isAddedToAlertsManager = false;
    if (AlertsManager* manager = Manager())
        manager->RemoveAlert(this);
}

}  // namespace UI::Alerts
