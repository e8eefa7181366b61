#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class Context;
class GameObject;
class Scene;
}  // namespace Platform

namespace Game {

class AppLifecycleStats;
class LocalGameSave;

// The composition root of the project-wide context: the save store and the lifecycle statistics, created
// once before the first scene and kept for the whole run.
class ProjectInstaller : public Platform::Component {
public:
    LocalGameSave* gameSaveProvider = nullptr;
    AppLifecycleStats* appLifecycleStats = nullptr;

    // Builds the project-wide objects into the project scene and installs their bindings.
    static void Build(Platform::Scene& projectScene);

    void InstallBindings(Platform::Context& context);
    void Inject(Platform::GameObject& object);
};

}  // namespace Game
