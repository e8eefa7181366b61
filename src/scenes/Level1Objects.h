#pragma once

#include <vector>

namespace Platform {
class Application;
class Button;
class Camera;
class WorldClickable;
}  // namespace Platform

namespace Game {

class Bank;
class Clickable;
class Elevator;
class Floor;
class FloorBuyPanel;
class FloorsController;
class UpgradeShopControls;
class WorkerView;
namespace Boosters {
class GlobalActiveBoostersHandler;
}
namespace Shop {
class UpgradeShop;
}

// The objects of a running "Level1" that a player reaches, found by type in the active scene. The pointers
// belong to the current run: a restart makes new ones.
class Level1Objects {
public:
    Bank* bank = nullptr;
    FloorsController* floorsController = nullptr;
    // In the order they are sold.
    std::vector<Floor*> floors;
    Elevator* elevator = nullptr;
    FloorBuyPanel* buyPanel = nullptr;
    Shop::UpgradeShop* upgradeShop = nullptr;
    UpgradeShopControls* shopControls = nullptr;
    Boosters::GlobalActiveBoostersHandler* boosters = nullptr;
    Platform::Camera* camera = nullptr;

    // Empty pointers when the active scene is not "Level1".
    [[nodiscard]] static Level1Objects Find(const Platform::Application& app);

    // Every object above was found (the floors may be none).
    [[nodiscard]] bool IsComplete() const;
    // The view of a worker of this scene; null when it has none.
    [[nodiscard]] static WorkerView* ViewOf(const Clickable& worker);
    // Where a finger taps the worker, and the button that opens the upgrade shop on it.
    [[nodiscard]] static Platform::WorldClickable* TapOf(const Clickable& worker);
    [[nodiscard]] static Platform::Button* UpgradeButtonOf(const Clickable& worker);
};

}  // namespace Game
