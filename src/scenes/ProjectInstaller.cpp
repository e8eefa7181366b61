/*
 * Sets up the objects that outlast a single scene and hands them to the scenes through the project
 * scene's context. Build creates the installer, the save store, the statistics and the services,
 * then registers two callbacks on the project scene: one binds the store and the statistics into a
 * context, the other passes the store to components that need it. Both callbacks go through
 * SaveProvider, so binding and injection agree on one store.
 */
#include "scenes/ProjectInstaller.h"

#include "boosters/TimersManager.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "presentation/SoundManager.h"
#include "services/RemoteServicesManager.h"
#include "shell/AppLifecycleStats.h"
#include "shell/IGameSaveProvider.h"
#include "shell/LocalGameSave.h"

namespace Game {

namespace {

// The game's sound effects and music by name, and the clips the backend plays for them.
void ConfigureSounds(Sounds::SoundManager& sounds) {
    using Sounds::SoundNames;
    sounds.soundsData = {
        {SoundNames::EarnMoney, "Coin", false, 0.6f}, {SoundNames::LevelUp, "LevelUp", false, 1.0f},
        {SoundNames::Music, "Music", true, 0.4f},     {SoundNames::Upgrade, "Upgrade", false, 0.8f},
        {SoundNames::Tap, "Tap", false, 0.7f},
    };
}

}  // namespace

void ProjectInstaller::Build(Platform::Scene& projectScene, IGameSaveProvider* externalSaveStore) {
    auto& root = projectScene.CreateObject("ProjectContext");
    auto& installer = root.AddComponent<ProjectInstaller>();
    installer.externalSaveStore = externalSaveStore;
    // The file-backed store is created only when no outside store is given, so exactly one of the
    // two pointers is set after Build and SaveProvider does not return null.
    if (!externalSaveStore)
        installer.gameSaveProvider = &root.CreateChild("GameSave").AddComponent<LocalGameSave>();
    installer.appLifecycleStats = &root.CreateChild("AppLifecycleStats").AddComponent<AppLifecycleStats>();
    // Run-long services that later scenes look for through their Instance.
    projectScene.CreateObject("RemoteServicesManager").AddComponent<Services::RemoteServicesManager>();
    projectScene.CreateObject("TimersManager").AddComponent<Timers::TimersManager>();
    ConfigureSounds(projectScene.CreateObject("SoundManager").AddComponent<Sounds::SoundManager>());

    // Both callbacks hold a reference to the installer component, not to a local of Build, so the
    // component must live as long as the project scene can call them.
    projectScene.AddInstaller(
        [&installer](Platform::Scene& scene) { installer.InstallBindings(scene.GetContext()); });
    projectScene.SetInjector([&installer](Platform::GameObject& o) { installer.Inject(o); });
}

IGameSaveProvider* ProjectInstaller::SaveProvider() const {
    if (externalSaveStore)
        return externalSaveStore;
    return gameSaveProvider;
}

void ProjectInstaller::InstallBindings(Platform::Context& context) {
    context.Bind<IGameSaveProvider>(SaveProvider());
    context.Bind<AppLifecycleStats>(appLifecycleStats);
}

void ProjectInstaller::Inject(Platform::GameObject& object) {
    // The store is dereferenced for the statistics below, so one must have been set by the time an
    // object is injected.
    IGameSaveProvider* save = SaveProvider();
    if (auto* stats = object.GetComponent<AppLifecycleStats>())
        stats->Construct(*save);
    if (auto* timers = object.GetComponent<Timers::TimersManager>())
        timers->Construct(save);
}

}  // namespace Game
