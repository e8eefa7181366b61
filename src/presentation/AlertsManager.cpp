#include "presentation/AlertsManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "presentation/Alert.h"
#include "presentation/IAlert.h"

namespace UI::Alerts {

void AlertsManager::AddAlert(IAlert* alert) {
    if (!alert) {
        Platform::Log::Error("An empty alert was given to the alert queue");
        return;
    }
    alerts.push_back(alert);
    if (alerts.size() == 1)
        ShowNext();
}

void AlertsManager::ShowNext() {
    if (alerts.empty() || headShown)
        return;
    headShown = true;
    IAlert* head = alerts.front();
    head->Show([this, head, alive = std::weak_ptr<int>(lifetime)] {
        // Only the showing it was given for may move the queue on.
        if (alive.expired() || IsDestroyed())
            return;
        if (headShown && !alerts.empty() && alerts.front() == head)
            OnDisappear();
    });
}

void AlertsManager::OnDisappear() {
    if (alerts.empty())
        return;
    IAlert* head = alerts.front();
    alerts.pop_front();
    headShown = false;
    Release(head);
    ShowNext();
}

void AlertsManager::RemoveAlert(IAlert* alert) {
    const auto it = std::find(alerts.begin(), alerts.end(), alert);
    if (it == alerts.end())
        return;
    const bool wasHead = it == alerts.begin();
    alerts.erase(it);
    Release(alert);
    if (!wasHead)
        return;
    headShown = false;
    if (alerts.empty())
        return;
    // Not at once: the alert may be going away inside a teardown that is about to take the others too.
    pendingShowNext.Kill();
    pendingShowNext = Platform::Tween::DelayedCall(0.0f, [this] { ShowNext(); }).SetLink(*this);
}

IAlert* AlertsManager::Current() const {
    return headShown && !alerts.empty() ? alerts.front() : nullptr;
}

bool AlertsManager::Contains(const IAlert* alert) const {
    return std::find(alerts.begin(), alerts.end(), alert) != alerts.end();
}

void AlertsManager::OnDestroy() {
    pendingShowNext.Kill();
    while (!alerts.empty()) {
        IAlert* alert = alerts.front();
        alerts.pop_front();
        Release(alert);
    }
    headShown = false;
}

void AlertsManager::Release(IAlert* alert) {
    // Every showing of an alert waits its turn: once it has left the queue, its next Show queues again.
    if (auto* a = dynamic_cast<Alert*>(alert))
        a->isAddedToAlertsManager = false;
}

}  // namespace UI::Alerts
