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
class IGameSaveProvider;
namespace Quests {
class QuestManager;
}

// The composition root of the main scene: binds the scene's single instances and gives every receiver its
// services through Construct before it wakes.
class SceneInstaller : public Platform::Component {
public:
    Bank* bank = nullptr;
    UI::TutorialManager* tutorialManager = nullptr;
    UI::Alerts::AlertsManager* alertsManager = nullptr;

    // Binds the scene objects and creates the container-made services (event logger, booster factory).
    void InstallBindings(Platform::Context& context);
    void Inject(Platform::GameObject& object, const Platform::Context& context);
};

}  // namespace Game
