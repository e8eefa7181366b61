#include "scenes/WorkerView.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteRenderer.h"
#include "production/Clickable.h"
#include "production/ClickableStats.h"

namespace Game {

void WorkerView::Awake() {
    worker = GetComponent<Clickable>();
    if (!worker)
        Platform::Log::Error("The worker view on '{}' has no worker", gameObject().name());
    // Until the worker has started, a floor that is not bought yet is what the building shows.
    Show(false);
}

void WorkerView::Start() {
    stats = worker ? worker->Stats() : nullptr;
    if (stats)
        statsHandle = stats->AddOnStatsChanged([this] { OnStatsChanged(); });
    OnStatsChanged();
}

void WorkerView::OnDestroy() {
    if (stats)
        stats->RemoveOnStatsChanged(statsHandle);
    stats = nullptr;
    statsHandle = 0;
}

void WorkerView::OnStatsChanged() {
    // Most changes are balances; only a change of ownership redraws.
    const bool owned = worker && worker->IsActive();
    if (shown && owned == shownOwned)
        return;
    Show(owned);
}

void WorkerView::Show(bool owned) {
    shown = true;
    shownOwned = owned;
    if (picture) {
        const std::string& sprite = owned ? ownedSprite : lockedSprite;
        if (!sprite.empty())
            picture->sprite = sprite;
    }
    for (Platform::GameObject* object : shownWhenOwned)
        if (object)
            object->SetActive(owned);
}

}  // namespace Game
