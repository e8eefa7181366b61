#pragma once

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Platform {
class Button;
class GameObject;
class SpriteRenderer;
class WorldClickable;
}  // namespace Platform

namespace Game {

class Clickable;
class ClickableStats;

// What the player sees of a worker (a floor or the elevator) and can reach: its picture in the building,
// drawn as owned or not yet bought, the area a tap hits, and its panel with the upgrade button. The worker
// is the Clickable on the same object. The objects listed as shown when owned (the panel, the doctor)
// appear with the purchase, so levels are never sold for a floor the player has not bought.
class WorkerView : public Platform::Component {
public:
    Platform::WorldClickable* tap = nullptr;
    Platform::SpriteRenderer* picture = nullptr;
    std::string ownedSprite;
    std::string lockedSprite;
    Platform::Button* upgradeButton = nullptr;
    std::vector<Platform::GameObject*> shownWhenOwned;

    [[nodiscard]] Clickable* Worker() const { return worker; }
    [[nodiscard]] bool ShowsOwned() const { return shownOwned; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Show(bool owned);
    void OnStatsChanged();

    Clickable* worker = nullptr;
    ClickableStats* stats = nullptr;
    Platform::EventHandle statsHandle = 0;
    bool shownOwned = false;
    bool shown = false;
};

}  // namespace Game
