#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {
class Camera;
class Canvas;
class GameObject;
class Scene;
class Text;
class Transform;
}  // namespace Platform

namespace Game {

class ClickableUIBase;
class Floor;
class FloorsController;
class SceneInstaller;
namespace Content {
class ContentSet;
}
namespace Boosters {
class BoostersInventory;
class GlobalActiveBoostersHandler;
}  // namespace Boosters
namespace Quests {
class QuestInstaller;
}
namespace Shop {
class UpgradeShop;
}

// Authors "Level1" from the content: the composition root with its installers, the camera, the bank on top
// of the building, every floor of the content (owned or not: all are active objects, so global boosters
// reach the floors bought later), the elevator with its shaft and car, the buy panel, and the interface:
// the worker panels beside the floors and the shaft, the top bar with the balances and the boosters list,
// and the upgrade shop as a sheet that rises from the bottom.
class Level1Builder {
public:
    Level1Builder(Platform::Scene& scene, const Content::ContentSet& content);

    void Build();

private:
    void BuildServices();
    void BuildCamera();
    void BuildCanvases();
    void BuildBank();
    void BuildBoosters();
    void BuildFloors();
    void BuildFloor(Platform::GameObject& building, std::size_t index);
    void BuildElevator();
    void BuildBuyPanel();
    void BuildTopBar();
    void BuildUpgradeShop();
    void BuildBoostersPanel();
    void Install();

    // A worker's panel on the building canvas, kept beside the point of the world: its title, the coins
    // waiting in the worker and the upgrade button with the worker's level and the marker.
    Platform::GameObject& BuildWorkerPanel(const std::string& name, Platform::Transform& target,
                                           float offsetX, float offsetY, const std::string& titleKey,
                                           ClickableUIBase& panel);

    Platform::Scene& scene;
    const Content::ContentSet& content;

    SceneInstaller* sceneInstaller = nullptr;
    Quests::QuestInstaller* questInstaller = nullptr;
    Platform::Camera* camera = nullptr;
    Platform::Canvas* buildingCanvas = nullptr;
    Platform::Canvas* hudCanvas = nullptr;
    FloorsController* floorsController = nullptr;
    std::vector<Floor*> floors;
    Boosters::GlobalActiveBoostersHandler* boostersHandler = nullptr;
    Boosters::BoostersInventory* boostersInventory = nullptr;
    Shop::UpgradeShop* upgradeShop = nullptr;
    Platform::GameObject* boostersWindow = nullptr;
};

}  // namespace Game
