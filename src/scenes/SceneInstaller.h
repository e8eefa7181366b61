#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class Context;
class GameObject;
}  // namespace Platform

namespace UI {
class TutorialManager;
namespace Alerts {
class AlertsManager;
}
}  // namespace UI

namespace Game {

class Bank;
class FloorsController;
namespace Boosters {
class GlobalActiveBoostersHandler;
}
namespace Shop {
class UpgradeShop;
}

// The composition root of the main scene: binds the scene's single instances and the container-made
// services, and gives every receiver its services through Construct before it wakes.
class SceneInstaller : public Platform::Component {
public:
    FloorsController* floorsController = nullptr;
    Bank* bank = nullptr;
    Boosters::GlobalActiveBoostersHandler* globalBoostersHandler = nullptr;
    UI::TutorialManager* tutorialManager = nullptr;
    UI::Alerts::AlertsManager* alertsManager = nullptr;
    Shop::UpgradeShop* upgradeShop = nullptr;

    // In the order of the bindings table; the quest installer has bound the quest manager before.
    void InstallBindings(Platform::Context& context);
    void Inject(Platform::GameObject& object, const Platform::Context& context);
};

}  // namespace Game
