#include "scenes/ProjectInstaller.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "boosters/TimersManager.h"
#include "services/RemoteServicesManager.h"
#include "shell/AppLifecycleStats.h"
#include "shell/IGameSaveProvider.h"
#include "shell/LocalGameSave.h"

namespace Game {

void ProjectInstaller::Build(Platform::Scene& projectScene) {
    auto& root = projectScene.CreateObject("ProjectContext");
    auto& installer = root.AddComponent<ProjectInstaller>();
    installer.gameSaveProvider = &root.CreateChild("GameSave").AddComponent<LocalGameSave>();
    installer.appLifecycleStats = &root.CreateChild("AppLifecycleStats").AddComponent<AppLifecycleStats>();
    // Run-long services that later scenes look for through their Instance.
    projectScene.CreateObject("RemoteServicesManager").AddComponent<Services::RemoteServicesManager>();
    projectScene.CreateObject("TimersManager").AddComponent<Timers::TimersManager>();

    projectScene.AddInstaller([&installer](Platform::Scene& scene) { installer.InstallBindings(scene.GetContext()); });
    projectScene.SetInjector([&installer](Platform::GameObject& o) { installer.Inject(o); });
}

void ProjectInstaller::InstallBindings(Platform::Context& context) {
    context.Bind<IGameSaveProvider>(gameSaveProvider);
    context.Bind<AppLifecycleStats>(appLifecycleStats);
}

void ProjectInstaller::Inject(Platform::GameObject& object) {
    if (auto* stats = object.GetComponent<AppLifecycleStats>()) stats->Construct(*gameSaveProvider);
    if (auto* timers = object.GetComponent<Timers::TimersManager>()) timers->Construct(gameSaveProvider);
}

}  // namespace Game
