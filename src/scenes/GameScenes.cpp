#include "scenes/GameScenes.h"

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AlertsManager.h"
#include "presentation/TutorialManager.h"
#include "progression/QuestManager.h"
#include "scenes/ProjectInstaller.h"
#include "scenes/QuestInstaller.h"
#include "scenes/SceneInstaller.h"
#include "shell/Bank.h"
#include "shell/BankUI.h"
#include "shell/InitialLoading.h"
#include "shell/SceneName.h"

namespace Game {

std::string GameScenes::DefaultContentFolder() { return std::string(TYCOON_SOURCE_DIR) + "/content"; }

void GameScenes::Register(Platform::Application& app, const std::string& contentFolder) {
    std::string error;
    if (!app.GetLocalization().LoadFile(contentFolder + "/localization.csv", &error))
        Platform::Log::Error("The localization table could not be loaded: {}", error);
    app.SetProjectInstaller([](Platform::Scene& project) { ProjectInstaller::Build(project); });
    app.RegisterScene(kStartSceneName, [](Platform::Scene& s) { BuildInitScene(s); });
    app.RegisterScene(ToString(SceneName::Level1), [](Platform::Scene& s) { BuildLevel1(s); });
}

void GameScenes::BuildInitScene(Platform::Scene& scene) {
    scene.CreateObject("InitialLoading").AddComponent<InitialLoading>();
}

namespace {

Platform::Text& AddLabel(Platform::GameObject& parent, const char* name, Platform::Vector2 anchor,
                         Platform::Vector2 size) {
    auto& o = parent.CreateChild(name);
    auto& rect = o.AddComponent<Platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSize(size);
    auto& text = o.AddComponent<Platform::Text>();
    text.fontSize = 56;
    text.alignment = Platform::TextAlignment::Center;
    text.color = Platform::Color::White();
    return text;
}

}  // namespace

void GameScenes::BuildLevel1(Platform::Scene& scene) {
    auto& services = scene.CreateObject("SceneContext");
    auto& sceneInstaller = services.AddComponent<SceneInstaller>();
    auto& questInstaller = services.AddComponent<Quests::QuestInstaller>();

    auto& bankObject = scene.CreateObject("Bank");
    sceneInstaller.bank = &bankObject.AddComponent<Bank>();
    questInstaller.questManager = &scene.CreateObject("QuestManager").AddComponent<Quests::QuestManager>();
    sceneInstaller.tutorialManager = &scene.CreateObject("TutorialManager").AddComponent<UI::TutorialManager>();
    sceneInstaller.alertsManager = &scene.CreateObject("AlertsManager").AddComponent<UI::Alerts::AlertsManager>();

    // The top bar with the balances.
    auto& canvas = Platform::Canvas::Create(scene, "MainCanvas");
    auto& topBar = canvas.gameObject().CreateChild("TopBar");
    auto& barRect = topBar.AddComponent<Platform::RectTransform>();
    barRect.SetAnchors({0, 1}, {1, 1});
    barRect.pivot = {0.5f, 1};
    barRect.sizeDelta = {0, 160};  // the canvas's full width, 160 high
    auto& barImage = topBar.AddComponent<Platform::Image>();
    barImage.sprite = "TopBar";
    barImage.color = Platform::Color::FromRgb(0x2E3B63);
    auto& bankUi = topBar.AddComponent<BankUI>();
    bankUi.coinsLabel = &AddLabel(topBar, "Coins", {0.3f, 0.5f}, {480, 120});
    bankUi.gemsLabel = &AddLabel(topBar, "Gems", {0.8f, 0.5f}, {320, 120});

    scene.AddInstaller([&sceneInstaller, &questInstaller](Platform::Scene& s) {
        questInstaller.InstallBindings(s.GetContext());
        sceneInstaller.InstallBindings(s.GetContext());
    });
    scene.SetInjector([&sceneInstaller, &scene](Platform::GameObject& o) { sceneInstaller.Inject(o, scene.GetContext()); });
}

}  // namespace Game
