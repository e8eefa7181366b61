#pragma once

#include <cstddef>
#include <deque>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace UI::Alerts {

class IAlert;

// The scene's single queue of alerts: the head is the alert on screen (or appearing, or disappearing) and
// stays there until it has disappeared; the others wait in the order they arrived.
class AlertsManager : public Platform::Component {
public:
    // Appends the alert; the first one in an empty queue is shown at once.
    void AddAlert(IAlert* alert);
    // Shows the head, with OnDisappear as its callback. Nothing happens if the head already has its turn.
    void ShowNext();
    // The head has disappeared: it leaves the queue and the next one is shown.
    void OnDisappear();
    // Forgets an alert that is going away. If it was the head, the next one is shown in the next frame.
    void RemoveAlert(IAlert* alert);

    [[nodiscard]] std::size_t Count() const { return alerts.size(); }
    // The head, once it has been given its turn; null while there is none.
    [[nodiscard]] IAlert* Current() const;
    [[nodiscard]] bool Contains(const IAlert* alert) const;
    // Expires when the manager is destroyed.
    [[nodiscard]] std::weak_ptr<void> Lifetime() const { return lifetime; }

    void OnDestroy() override;

private:
    void Release(IAlert* alert);

    std::deque<IAlert*> alerts;
    bool headShown = false;
    Platform::Tween pendingShowNext;
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace UI::Alerts
