#include "scenes/SceneInstaller.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "boosters/BoosterFactory.h"
#include "presentation/Alert.h"
#include "presentation/AlertsManager.h"
#include "presentation/TutorialManager.h"
#include "progression/QuestManager.h"
#include "services/EventLogger.h"
#include "shell/Bank.h"
#include "shell/BankUI.h"
#include "shell/GemsGUI.h"
#include "shell/IGameSaveProvider.h"

namespace Game {

void SceneInstaller::InstallBindings(Platform::Context& context) {
    context.Bind<Bank>(bank);
    context.Bind<UI::TutorialManager>(tutorialManager);
    context.Bind<UI::Alerts::AlertsManager>(alertsManager);
    context.BindOwned<Analytics::EventLogger>(std::make_unique<Analytics::EventLogger>());
    context.BindOwned<Boosters::BoosterFactory>(
        std::make_unique<Boosters::BoosterFactory>(context.TryResolve<IGameSaveProvider>()));
}

void SceneInstaller::Inject(Platform::GameObject& object, const Platform::Context& context) {
    auto* save = context.TryResolve<IGameSaveProvider>();
    auto* quests = context.TryResolve<Quests::QuestManager>();
    auto* theBank = context.TryResolve<Bank>();
    if (auto* b = object.GetComponent<Bank>()) b->Construct(save, quests);
    if (auto* ui = object.GetComponent<BankUI>()) ui->Construct(theBank);
    for (auto* gems : object.GetComponents<GemsGUI>()) gems->Construct(theBank);
    auto* tutorial = context.TryResolve<UI::TutorialManager>();
    auto* alerts = context.TryResolve<UI::Alerts::AlertsManager>();
    for (auto* alert : object.GetComponents<UI::Alerts::Alert>()) alert->Construct(tutorial, alerts);
}

}  // namespace Game
