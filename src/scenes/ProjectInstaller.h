#pragma once

#include "platform/engine/Component.h"

namespace Platform {
class Context;
class GameObject;
class Scene;
}  // namespace Platform

namespace Game {

class AppLifecycleStats;
class IGameSaveProvider;
class LocalGameSave;

// The composition root of the project-wide context: the save store and the lifecycle statistics, created
// once before the first scene and kept for the whole run, and the run-long services that later scenes reach
// through their Instance.
class ProjectInstaller : public Platform::Component {
public:
    // The context's save file; null when the run uses a store from outside.
    LocalGameSave* gameSaveProvider = nullptr;
    AppLifecycleStats* appLifecycleStats = nullptr;

    // Builds the project-wide objects into the project scene and installs their bindings. A store given
    // here (the simulator's, kept in memory across its restarts) takes the place of the save file; it must
    // outlive the run.
    static void Build(Platform::Scene& projectScene, IGameSaveProvider* externalSaveStore = nullptr);

    // The store the context binds.
    [[nodiscard]] IGameSaveProvider* SaveProvider() const;

    void InstallBindings(Platform::Context& context);
    void Inject(Platform::GameObject& object);

private:
    IGameSaveProvider* externalSaveStore = nullptr;
};

}  // namespace Game
