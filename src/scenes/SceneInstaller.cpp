/*
 * Wires the main scene in two steps. InstallBindings puts the scene's own objects into the context
 * by type, together with a logger and three factories that the context owns. Inject then looks at
 * one object at a time and calls Construct on the receivers it finds there, with services resolved
 * from the same context. The bindings must therefore be in place before the first object is
 * injected.
 */
#include "scenes/SceneInstaller.h"

#include <memory>

#include "boosters/BoosterFactory.h"
#include "boosters/BoostersInventory.h"
#include "boosters/GlobalActiveBoostersHandler.h"
#include "boosters/GlobalBoosterApplicator.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "presentation/Alert.h"
#include "presentation/AlertsManager.h"
#include "presentation/TutorialManager.h"
#include "production/BankCollector.h"
#include "production/ClickableUIBase.h"
#include "production/Elevator.h"
#include "production/ElevatorStats.h"
#include "production/Floor.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorStats.h"
#include "production/FloorsController.h"
#include "production/UpgradeButtonHandler.h"
#include "production/UpgradeShop.h"
#include "progression/QuestManager.h"
#include "services/EventLogger.h"
#include "shell/Bank.h"
#include "shell/BankUI.h"
#include "shell/GemsGUI.h"
#include "shell/IGameSaveProvider.h"

namespace Game {

void SceneInstaller::InstallBindings(Platform::Context& context) {
    // The save store and the quest manager are not bound here but resolved, because the factories
    // below take them as constructor arguments. Both must be bound before this call.
    auto* save = context.TryResolve<IGameSaveProvider>();
    auto* quests = context.TryResolve<Quests::QuestManager>();
    context.Bind<FloorsController>(floorsController);
    context.Bind<Bank>(bank);
    // The logger is bound before the stats factories because they take its address; the context
    // owns it. It is made without a level source, so its events carry level 0 until SetLevelSource
    // is called.
    auto& eventLogger = context.BindOwned<Analytics::EventLogger>(std::make_unique<Analytics::EventLogger>());
    context.Bind<Boosters::GlobalActiveBoostersHandler>(globalBoostersHandler);
    context.Bind<UI::TutorialManager>(tutorialManager);
    context.Bind<UI::Alerts::AlertsManager>(alertsManager);
    context.Bind<Shop::UpgradeShop>(upgradeShop);
    context.BindOwned<FloorStats::Factory>(std::make_unique<FloorStats::Factory>(save, &eventLogger, quests));
    context.BindOwned<ElevatorStats::Factory>(
        std::make_unique<ElevatorStats::Factory>(save, &eventLogger, quests));
    context.BindOwned<Boosters::BoosterFactory>(std::make_unique<Boosters::BoosterFactory>(save));
}

void SceneInstaller::Inject(Platform::GameObject& object, const Platform::Context& context) {
    // Most objects receive nothing; the lookups below are cheap enough for the few hundred of a scene.
    auto* save = context.TryResolve<IGameSaveProvider>();
    // These services are resolved afresh on each call and shared by several receivers below; those
    // with a single receiver are resolved only once that receiver is found.
    auto* quests = context.TryResolve<Quests::QuestManager>();
    auto* theBank = context.TryResolve<Bank>();
    auto* shop = context.TryResolve<Shop::UpgradeShop>();
    auto* eventLogger = context.TryResolve<Analytics::EventLogger>();

    // The checks are independent rather than exclusive: an object that carries several receivers
    // gets a Construct call for each. A new receiver type needs its own check here, or its
    // Construct is not called by this installer.
    if (auto* b = object.GetComponent<Bank>())
        b->Construct(save, quests);
    if (auto* ui = object.GetComponent<BankUI>())
        ui->Construct(theBank);
    // Types fetched with GetComponents may occur several times on one object, and each instance is
    // constructed. Types fetched with GetComponent get one call per object.
    for (auto* gems : object.GetComponents<GemsGUI>())
        gems->Construct(theBank);
    if (auto* floor = object.GetComponent<Floor>())
        floor->Construct(save, context.TryResolve<FloorStats::Factory>());
    if (auto* elevator = object.GetComponent<Elevator>())
        elevator->Construct(save, context.TryResolve<ElevatorStats::Factory>());
    if (auto* controller = object.GetComponent<FloorsController>())
        controller->Construct(eventLogger, quests);
    if (auto* collector = object.GetComponent<BankCollector>())
        collector->Construct(theBank);
    if (auto* buyPanel = object.GetComponent<FloorBuyPanel>())
        buyPanel->Construct(theBank);
    if (auto* upgradeShopObject = object.GetComponent<Shop::UpgradeShop>())
        upgradeShopObject->Construct(theBank);
    for (auto* handler : object.GetComponents<UI::UpgradeButtonHandler>())
        handler->Construct(theBank, shop);
    // The lookup goes by the base class, so Construct is called through ClickableUIBase whatever
    // the concrete panel is.
    for (auto* panel : object.GetComponents<ClickableUIBase>())
        panel->Construct(shop);
    if (auto* boosters = object.GetComponent<Boosters::GlobalActiveBoostersHandler>())
        boosters->Construct(save, context.TryResolve<Boosters::BoosterFactory>());
    if (auto* applicator = object.GetComponent<Boosters::GlobalBoosterApplicator>())
        applicator->Construct(theBank);
    if (auto* inventory = object.GetComponent<Boosters::BoostersInventory>())
        inventory->Construct(save);
    auto* tutorial = context.TryResolve<UI::TutorialManager>();
    auto* alerts = context.TryResolve<UI::Alerts::AlertsManager>();
    for (auto* alert : object.GetComponents<UI::Alerts::Alert>())
        alert->Construct(tutorial, alerts);
}

}  // namespace Game
