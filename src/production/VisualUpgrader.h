#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "production/AnimatorUpgrader.h"
#include "production/VisualUpgradeData.h"

namespace Game {

// Changes a worker's look: adds decorations under spawnAreaForUpgrades and switches animation sets through
// animatorUpgrader. Nothing is saved; every run starts from the base look and the stats re-apply what the
// restored level has passed.
template <typename T>
class VisualUpgrader : public Platform::Component {
public:
    // Receives the decorations.
    Platform::GameObject* spawnAreaForUpgrades = nullptr;
    AnimatorUpgrader<T>* animatorUpgrader = nullptr;

    // Applies one visual upgrade; null does nothing.
    void Upgrade(const VisualUpgradeData<T>* upgradeData) {
        if (!upgradeData)
            return;
        if (spawnAreaForUpgrades) {
            for (const auto& decoration : upgradeData->VisualUpgrades)
                Platform::Instantiate(decoration, *spawnAreaForUpgrades);
        } else if (!upgradeData->VisualUpgrades.empty()) {
            Platform::Log::Error("No spawn area for the decorations of a visual upgrade");
        }
        if (animatorUpgrader)
            animatorUpgrader->Upgrade(upgradeData->AnimationUpgrades);
    }

    // Applies, in list order, every pending entry whose RequiredLevel is below the level, and drops it from
    // `pending`, so that each entry is applied at most once per run. Entries are independent: the whole
    // list is walked, and a later entry's animation set wins over an earlier one's for the same part.
    void UpgradeDue(std::vector<VisualUpgradeData<T>>& pending, std::int32_t level) {
        // Taken out before any is applied: new objects wake during the call and may reach these stats.
        std::vector<VisualUpgradeData<T>> due;
        std::vector<VisualUpgradeData<T>> later;
        for (auto& entry : pending)
            (entry.RequiredLevel < level ? due : later).push_back(std::move(entry));
        pending = std::move(later);
        for (const auto& entry : due)
            Upgrade(&entry);
    }
};

}  // namespace Game
