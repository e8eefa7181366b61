/*
 * Prepares an application to run the game: it loads the content, fills the localization table, and
 * registers the project installer and the two scenes. The overloads that take a folder end in the
 * one that takes loaded content. That one only hands over lambdas, which do the building when they
 * are called.
 */
#include "scenes/GameScenes.h"

#include "content/ContentSet.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "scenes/Level1Builder.h"
#include "scenes/ProjectInstaller.h"
#include "shell/InitialLoading.h"
#include "shell/SceneName.h"

namespace Game {

std::string GameScenes::DefaultContentFolder() {
    return std::string(TYCOON_SOURCE_DIR) + "/content";
}

bool GameScenes::Register(Platform::Application& app, const std::string& contentFolder) {
    Options options;
    options.contentFolder = contentFolder;
    return Register(app, options);
}

bool GameScenes::Register(Platform::Application& app, const Options& options) {
    std::shared_ptr<const Content::ContentSet> content =
        Content::ContentSet::LoadOrLog(options.contentFolder);
    // The application has not been touched yet, so a failed load leaves it as it was.
    if (!content)
        return false;
    Register(app, std::move(content), options.saveStore);
    return true;
}

void GameScenes::Register(Platform::Application& app, std::shared_ptr<const Content::ContentSet> content,
                          IGameSaveProvider* saveStore) {
    if (!content) {
        Platform::Log::Error("The game's scenes cannot be registered without content");
        return;
    }
    std::string error;
    // A table that fails to load is only logged; the scenes are registered all the same.
    if (!app.GetLocalization().LoadCsv(content->localizationCsv, &error))
        Platform::Log::Error("The localization table could not be loaded: {}", error);
    app.SetProjectInstaller(
        [saveStore](Platform::Scene& project) { ProjectInstaller::Build(project, saveStore); });
    app.RegisterScene(kStartSceneName, [](Platform::Scene& s) { BuildInitScene(s); });
    // The lambda holds a share of the content, which keeps it alive for builds after this call has
    // returned.
    app.RegisterScene(ToString(SceneName::Level1),
                      [content](Platform::Scene& s) { BuildLevel1(s, *content); });
}

void GameScenes::BuildInitScene(Platform::Scene& scene) {
    scene.CreateObject("InitialLoading").AddComponent<InitialLoading>();
}

void GameScenes::BuildLevel1(Platform::Scene& scene, const Content::ContentSet& content) {
    Level1Builder(scene, content).Build();
}

}  // namespace Game
