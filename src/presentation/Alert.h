#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "presentation/IAlert.h"

namespace UI {
class AppearAnimation;
class TutorialManager;
}  // namespace UI

namespace UI::Alerts {

class AlertsManager;

// The base of every modal panel. An alert shows and hides itself through the AppearAnimation on its own
// object, pauses the tutorial while it is on screen and, unless obeysQueue is off, waits its turn in the
// scene's AlertsManager so that alerts raised together appear one after another.
//
// Subclasses fill in their content and then call Show(); close buttons are bound to Disappear(). Hooks
// that the base implements (Awake, Start, OnDestroy) are chained: call the base version first.
// A subclass that declares its own Show(...) hides these; call them as Alert::Show.
class Alert : public Platform::Component, public IAlert {
public:
    using Callback = std::function<void()>;

    Alert() = default;
    ~Alert() override;

    bool obeysQueue = true;

    void Construct(TutorialManager* tutorialManager, AlertsManager* alertsManager);

    // Adds onDisappear (after the callbacks already given) and shows the alert or queues it.
    void Show(Callback onDisappear) override;
    virtual void Share();
    // Finds the appear animation of the object.
    void Awake() override;
    void Start() override;
    // Runs as soon as the alert starts to appear, in the same call as the Show that displays it.
    virtual void OnShow();
    // Runs after the alert has disappeared and its callbacks have run.
    virtual void OnDisappear();
    // Takes the alert out of the queue, so that the queue moves on without it.
    void OnDestroy() override;

    // Shows the alert now if it may, or hands it to the queue. While the alert waits in the queue, a
    // further Show keeps its place; on screen, it plays the appear animation again. A Show made by one of
    // its own disappearance callbacks takes effect once they have all run (and so queues anew).
    void Show();
    // Plays the disappear animation and, when it ends, unpauses the tutorial, runs the callbacks in the
    // order they were given (so those given before its turn in the queue run before the queue shows the
    // next alert) and calls OnDisappear().
    void Disappear();

    [[nodiscard]] bool IsAddedToAlertsManager() const { return isAddedToAlertsManager; }

protected:
    std::vector<Callback> currentCallback;
    AlertsManager* alertsManager = nullptr;
    AppearAnimation* appearAnimation = nullptr;
    bool isAddedToAlertsManager = false;
    TutorialManager* tutorialManager = nullptr;

private:
    friend class AlertsManager;

    void ShowNow();
    void Finish();
    // The queue, if it is still there.
    [[nodiscard]] AlertsManager* Manager() const;
    [[nodiscard]] AppearAnimation* Animation();
    void LeaveQueue();

    std::weak_ptr<void> alertsManagerLifetime;
    bool finishing = false;
    bool showAfterFinish = false;
    // Lets callbacks that outlive a showing tell whether this alert still exists.
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace UI::Alerts
