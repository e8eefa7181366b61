/*
 * Keeps the panel's coin label in step with the worker's stats. Awake finds the worker, Start
 * subscribes to its stats, each change rewrites the label from the current balance, and OnDestroy
 * drops the subscription.
 */
#include "production/ClickableUIBase.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "production/Clickable.h"
#include "production/ClickableStats.h"
#include "shell/Formatter.h"

namespace Game {

IUpgradable* ClickableUIBase::Upgradable() const {
    return clickable ? clickable->Stats() : nullptr;
}

void ClickableUIBase::Awake() {
    clickable = GetComponent<Clickable>();
    if (!clickable)
        Platform::Log::Error("The worker panel {} has no worker on its object", gameObject().name());
}

void ClickableUIBase::Start() {
    // The stats are remembered here so that OnDestroy unsubscribes from the same object without
    // going through the worker again, and so that a panel without stats has nothing to undo.
    shownStats = clickable ? clickable->Stats() : nullptr;
    if (!shownStats) {
        Platform::Log::Error("The worker panel {} has no stats to show", gameObject().name());
        return;
    }
    // The label is left as laid out until the first change.
    statsChangedHandle = shownStats->AddOnStatsChanged([this] { ShowBalance(); });
}

void ClickableUIBase::OnDestroy() {
    if (shownStats)
        shownStats->RemoveOnStatsChanged(statsChangedHandle);
    shownStats = nullptr;
    statsChangedHandle = 0;
}

void ClickableUIBase::ShowBalance() {
    if (profitLabel && shownStats)
        profitLabel->text = Utilities::Formatter::FormatNumberWithMultiplier(shownStats->Balance());
}

}  // namespace Game
