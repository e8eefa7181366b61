/*
 * Builds a small level in code and runs it in a headless host, so tests can tap, advance time and
 * restart without scene files. The constructor only hands callbacks to the host; Start leads to
 * Setup, which registers BuildLevel, which creates the objects and sets Inject to hand them their
 * services. Pointers to the current scene are gathered in run and replaced whenever the level is
 * built. The in-memory saves and the quest reports belong to this object instead, so they outlive
 * a rebuilt scene.
 */
#include "TestBuilding.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Text.h"
#include "production/BankCollector.h"
#include "production/ClickableStats.h"
#include "production/ClickableUIBase.h"
#include "production/Collector.h"
#include "production/Customer.h"
#include "production/CustomersController.h"
#include "production/Doctor.h"
#include "production/Elevator.h"
#include "production/ElevatorUI.h"
#include "production/ElevatorVisualUpgrader.h"
#include "production/Floor.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorUI.h"
#include "production/FloorVisualUpgrader.h"
#include "production/FloorsController.h"
#include "production/Movement.h"
#include "progression/QuestManager.h"
#include "scenes/ProjectInstaller.h"
#include "shell/Bank.h"
#include "shell/LayoutInitilizeWaiter.h"
#include "shell/SceneName.h"

namespace TestSupport {

// A later value replaces the earlier one under the same id. Each call counts as a write, even when
// nothing changed.
void MemorySaveStore::StoreValue(const std::string& id, Game::SaveValue data) {
    ++writes;
    values[id] = std::move(data);
}

bool MemorySaveStore::LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                                std::shared_ptr<void>& object) {
    const auto it = values.find(id);
    // Types are compared by the address of their descriptor. A value stored under the id with
    // another type is treated like a missing one, and the caller's object is left untouched.
    if (it == values.end() || it->second.Type() != &type)
        return false;
    object = it->second.Object();
    return true;
}

std::shared_ptr<Game::FloorSettings> TestBuilding::MakeFloorSettings(const std::string& id,
                                                                     double sellingPrice,
                                                                     float profitUpdateTime,
                                                                     double baseProfit,
                                                                     std::int32_t customers, float cycles) {
    auto settings = std::make_shared<Game::FloorSettings>();
    settings->id = id;
    settings->name = id;
    settings->sellingPrice = sellingPrice;
    settings->profitUpdateTime = profitUpdateTime;
    settings->amountOfCyclesPerCustomer = cycles;
    settings->baseProfit = baseProfit;
    settings->baseCustomersAmount = customers;
    settings->upgradeSettings.basePrice = 20;
    settings->upgradeSettings.priceMultiplierPerLevel = 1.1f;
    settings->upgradeSettings.profitMultiplierPerLevel = 1.2f;
    return settings;
}

// The speed limit is ten times the base speed, which leaves room for upgrades: steps of 1.1 that
// compound need 25 to pass it, since 1.1^24 is about 9.85.
std::shared_ptr<Game::ElevatorSettings> TestBuilding::MakeElevatorSettings(float moveSpeed, double capacity,
                                                                           double loadingSpeed) {
    auto settings = std::make_shared<Game::ElevatorSettings>();
    settings->id = "elevator";
    settings->name = "Elevator";
    settings->baseMoveSpeed = moveSpeed;
    settings->maxMoveSpeed = moveSpeed * 10;
    settings->baseCapacity = capacity;
    settings->baseLoadingSpeedPerSecond = loadingSpeed;
    settings->elevatorUpgradeSettings.basePrice = 30;
    settings->elevatorUpgradeSettings.priceMultiplierPerLevel = 1.15f;
    settings->elevatorUpgradeSettings.moveSpeedMultiplier = 1.1f;
    settings->elevatorUpgradeSettings.capacityMultiplier = 1.2f;
    settings->elevatorUpgradeSettings.loadingSpeedMultiplier = 1.2f;
    return settings;
}

// Prices grow tenfold and profits by ten: three floors cost 50, 500 and 5000 and have base profits
// of 10, 20 and 30, all with a 2 second cycle. The elevator's capacity of 100 at a loading speed
// of 50 a second makes a full load last two seconds.
TestBuildingConfig TestBuilding::DefaultConfig(int floorCount) {
    TestBuildingConfig config;
    double price = 50;
    for (int i = 0; i < floorCount; ++i) {
        config.floors.push_back(
            MakeFloorSettings("floor-" + std::to_string(i + 1), price, 2.0f, 10.0 * (i + 1)));
        price *= 10;
    }
    config.elevator = MakeElevatorSettings(4, 100, 50);
    return config;
}

TestBuilding::TestBuilding(TestBuildingConfig buildingConfig, Platform::HeadlessHostOptions options)
    : config(std::move(buildingConfig)) {
    // The host is made in the body, when config is already in place, because Setup and BuildLevel
    // read it. Both callbacks hold this, so the object must stay at its address for as long as the
    // host exists.
    host = std::make_unique<Platform::HeadlessHost>(
        std::move(options), [this](Platform::Application& app) { Setup(app); },
        Game::ToString(Game::SceneName::Level1));
}

TestBuilding::~TestBuilding() {
    // The run ends while this object's services are still alive.
    host.reset();
}

void TestBuilding::Setup(Platform::Application& app) {
    if (config.loadLocalization) {
        std::string error;
        // A table that cannot be loaded is only logged, and the level still starts.
        if (!app.GetLocalization().LoadFile(std::string(TYCOON_SOURCE_DIR) + "/content/localization.csv",
                                            &error))
            Platform::Log::Error("The test building could not load the localization table: {}", error);
    }
    // The project installer is needed only for file saves: BuildLevel later asks the scene's
    // context for the save store it provides. With in-memory saves no project context is set up
    // here.
    if (config.fileSave)
        app.SetProjectInstaller([](Platform::Scene& project) { Game::ProjectInstaller::Build(project); });
    app.RegisterScene(Game::ToString(Game::SceneName::Level1), [this](Platform::Scene& s) { BuildLevel(s); });
}

void TestBuilding::Start() {
    host->Start();
}

// Runs as many frames as LayoutInitilizeWaiter waits for. The floors, their controller and the
// elevator's carrier all have such a waiter, so tests call this before they rely on anything that
// happens after the wait.
void TestBuilding::OpenLayoutGates() {
    host->StepFrames(Game::LayoutInitilizeWaiter::kFramesToWait);
}

void TestBuilding::StepFrames(std::int64_t frames) {
    host->StepFrames(frames);
}

void TestBuilding::Advance(double seconds) {
    host->Advance(seconds);
}

void TestBuilding::Restart(Platform::TimeSpan closedFor) {
    host->Restart(closedFor);
}

// Before the level is built run.save is null, and the in-memory store is returned. Once it is
// built with file saves, the same call gives the store from the project context.
Game::IGameSaveProvider& TestBuilding::Save() {
    if (run.save)
        return *run.save;
    return memorySave;
}

// Writes a worker's state into the in-memory store, so it has to be called before the level loads
// that worker. A level with file saves reads another store and does not see it.
void TestBuilding::SeedWorker(const std::string& id, std::int32_t level, double balance) {
    Game::ClickableStats::SaveData data;
    data.Level = level;
    data.Balance = balance;
    memorySave.SaveState(id, data);
}

// An index beyond the floors built throws out_of_range, so it cannot be mistaken for a tap that
// was refused.
bool TestBuilding::TapFloor(std::size_t index) {
    return run.floorButtons.at(index)->Press();
}

// Gives false both when the level has no elevator and when the button refuses the press.
bool TestBuilding::TapElevator() {
    return run.elevatorButton && run.elevatorButton->Press();
}

// The amounts keep the order in which they were reported. Building the level again does not clear
// the reports, so amounts from before a restart are included.
std::vector<double> TestBuilding::QuestAmounts(Game::Quests::QuestType type) const {
    std::vector<double> amounts;
    for (const auto& report : questReports)
        if (report.Type == type)
            amounts.push_back(report.Amount);
    return amounts;
}

Game::FloorStats& TestBuilding::FloorStatsAt(std::size_t index) const {
    Game::FloorStats* stats = FloorAt(index).Stats();
    // Throwing stops the test with a readable message, where a null reference would be undefined
    // behaviour.
    if (!stats)
        throw std::logic_error("the floor has no stats");
    return *stats;
}

Game::ElevatorStats& TestBuilding::ElevatorStatsOf() const {
    Game::ElevatorStats* stats = GetElevator().Stats();
    if (!stats)
        throw std::logic_error("the elevator has no stats");
    return *stats;
}

// Depths are distances downwards, while the y axis points up, hence the minus. With a first depth
// of 2 and a spacing of 3, index 2 lies at -(2 + 2 * 3) = -8.
float TestBuilding::FloorDepth(std::size_t index) const {
    return -(config.firstFloorDepth + config.floorSpacing * static_cast<float>(index));
}

// The order matters. The old pointers are dropped first, then the save store is chosen, because
// the stats factories receive it. The bank, the quest manager and the factories follow, then the
// workers, and the injector comes last.
void TestBuilding::BuildLevel(Platform::Scene& scene) {
    run = Run{};
    if (config.fileSave) {
        // If the context has no store, the error is logged and run.save stays null. The factories
        // and the components then receive null, while Save() falls back to the in-memory store.
        run.save = scene.GetContext().TryResolve<Game::IGameSaveProvider>();
        if (!run.save)
            Platform::Log::Error("The test building found no save store in the project context");
    } else {
        run.save = &memorySave;
    }

    run.bank = &scene.CreateObject("Bank").AddComponent<Game::Bank>();
    run.bank->baseCoins = config.bankBaseCoins;
    run.questManager = &scene.CreateObject("QuestManager").AddComponent<Game::Quests::QuestManager>();
    // The handler writes into this object and not into run, which is how reports survive a rebuilt
    // level.
    run.questManager->OnQuestChange.Add(
        [this](Game::Quests::QuestChangeData data) { questReports.push_back(data); });
    run.floorStatsFactory =
        std::make_unique<Game::FloorStats::Factory>(run.save, &eventLogger, run.questManager);
    run.elevatorStatsFactory =
        std::make_unique<Game::ElevatorStats::Factory>(run.save, &eventLogger, run.questManager);

    auto& controllerObject = scene.CreateObject("FloorsController");
    controllerObject.AddComponent<Game::LayoutInitilizeWaiter>();
    run.controller = &controllerObject.AddComponent<Game::FloorsController>();

    auto& building = scene.CreateObject("Building");
    for (std::size_t i = 0; i < config.floors.size(); ++i)
        BuildFloor(scene, building, i);
    // The list is complete only after the loop, so the controller gets it here, in the order of
    // config.floors.
    run.controller->floors = run.floors;

    if (config.withElevator)
        BuildElevator(scene);
    if (config.withBuyPanel)
        BuildBuyPanel(scene);

    // Inject reads its services from run, so all of them have to exist before the scene can call
    // it.
    scene.SetInjector([this](Platform::GameObject& o) { Inject(o); });
}

void TestBuilding::BuildFloor(Platform::Scene& /*scene*/, Platform::GameObject& building, std::size_t index) {
    // Object names count from 1 while indexes count from 0: index 0 is Floor1.
    auto& o = building.CreateChild("Floor" + std::to_string(index + 1));
    // The room lies right of the shaft; its collection point is on the shaft's axis.
    o.transform().SetLocalPosition({2, FloorDepth(index), 0});
    o.AddComponent<Game::LayoutInitilizeWaiter>();
    auto& floor = o.AddComponent<Game::Floor>();
    floor.settings = config.floors[index];
    floor.startCoins = config.floorStartCoins;
    auto& point = o.CreateChild("CollectionPoint");
    point.transform().SetLocalPosition({-2, 0, 0});
    floor.collectionPoint = &point.transform();

    auto& upgrader = o.AddComponent<Game::FloorVisualUpgrader>();
    upgrader.spawnAreaForUpgrades = &o.CreateChild("Decorations");

    auto& customers = o.AddComponent<Game::CustomersController>();
    auto& area = o.CreateChild("WalkingArea");
    auto& spawn = o.CreateChild("Entrance");
    spawn.transform().SetLocalPosition({0.5f, 0, 0});
    auto& doctorObject = o.CreateChild("Doctor");
    doctorObject.transform().SetLocalPosition({3, 0, 0});
    auto& doctor = doctorObject.AddComponent<Game::Doctor>();
    doctor.patientPosition = &doctorObject.transform();
    customers.walkingArea = &area.transform();
    customers.customersSpawnPoint = &spawn.transform();
    customers.doctor = &doctor;
    const float speed = config.customerSpeed;
    // Each template is a function that builds a new customer under the given parent. It runs after
    // BuildFloor has returned, so the name and the speed are captured by value.
    for (int t = 0; t < config.customerTemplates; ++t) {
        const std::string name = "Customer" + std::to_string(t + 1);
        customers.customerPrefabs.push_back([name, speed](Platform::GameObject& parent) {
            auto& c = parent.CreateChild(name);
            auto& customer = c.AddComponent<Game::Customer>();
            auto& movement = c.AddComponent<Game::Movement>();
            movement.direction = Game::MoveDirection::Horizontal;
            customer.movement = &movement;
            customer.speed = speed;
            auto& bar = c.CreateChild("Progress");
            // The bar is switched off before its components are added, so a new customer starts
            // without a visible progress bar.
            bar.SetActive(false);
            auto& progress = bar.AddComponent<Platform::ProgressBar>();
            progress.fillImage = &bar.AddComponent<Platform::Image>();
            customer.progressBar = &progress;
            return &customer;
        });
    }

    auto& panel = o.AddComponent<Game::FloorUI>();
    auto& label = o.CreateChild("Balance").AddComponent<Platform::Text>();
    panel.profitLabel = &label;
    auto& tap = o.CreateChild("Tap").AddComponent<Platform::Button>();
    // The reference leads to the component itself and not to a local variable, so it stays usable
    // after this method ends. The button is a child of the floor's object.
    tap.onClick.Add([&floor] { floor.Click(); });

    // These five lists grow together, one entry per floor, so one index means the same floor in
    // all of them. An early return before this point would shift them against the config.
    run.floors.push_back(&floor);
    run.floorPanels.push_back(&panel);
    run.floorLabels.push_back(&label);
    run.floorButtons.push_back(&tap);
    run.customers.push_back(&customers);
}

void TestBuilding::BuildElevator(Platform::Scene& scene) {
    auto& o = scene.CreateObject("Elevator");
    auto& elevator = o.AddComponent<Game::Elevator>();
    elevator.settings = config.elevator;
    auto& upgrader = o.AddComponent<Game::ElevatorVisualUpgrader>();
    upgrader.spawnAreaForUpgrades = &o.CreateChild("Decorations");
    // Without the collector run.bankCollector stays null, so tests that use it need
    // withBankCollector.
    if (config.withBankCollector)
        run.bankCollector = &o.AddComponent<Game::BankCollector>();

    // The carrier is an object of its own with vertical movement, so it can travel while the
    // elevator's root, with its labels and button, stays in place.
    auto& carrierObject = o.CreateChild("Carrier");
    carrierObject.AddComponent<Game::LayoutInitilizeWaiter>();
    auto& movement = carrierObject.AddComponent<Game::Movement>();
    movement.direction = Game::MoveDirection::Vertical;
    auto& carrier = carrierObject.AddComponent<Game::Collector>();
    carrier.cargoLabel = &carrierObject.CreateChild("Cargo").AddComponent<Platform::Text>();
    // The field elevator holds the moving carrier, not the Elevator component that owns it.
    elevator.elevator = &carrier;

    run.elevatorPanel = &o.AddComponent<Game::ElevatorUI>();
    run.elevatorPanel->profitLabel = &o.CreateChild("Balance").AddComponent<Platform::Text>();
    auto& tap = o.CreateChild("Tap").AddComponent<Platform::Button>();
    tap.onClick.Add([&elevator] { elevator.Click(); });

    run.elevator = &elevator;
    run.carrier = &carrier;
    run.elevatorButton = &tap;
}

void TestBuilding::BuildBuyPanel(Platform::Scene& scene) {
    auto& o = scene.CreateObject("FloorBuyPanel");
    auto& panel = o.AddComponent<Game::FloorBuyPanel>();
    panel.priceLabel = &o.CreateChild("Price").AddComponent<Platform::Text>();
    panel.titleLabel = &o.CreateChild("Title").AddComponent<Platform::Text>();
    auto& buttonObject = o.CreateChild("BuyButton");
    panel.buyButton = &buttonObject.AddComponent<Platform::Button>();
    panel.buyLabel = &buttonObject.CreateChild("Label").AddComponent<Platform::Text>();

    // The panel's parts are also kept in run, so tests can press the button and read the labels
    // directly. Without withBuyPanel they are all null.
    run.buyPanel = &panel;
    run.buyButton = panel.buyButton;
    run.priceLabel = panel.priceLabel;
    run.titleLabel = panel.titleLabel;
}

// Works on one object at a time. A component the object lacks comes back as null and is skipped,
// so the same function serves every object of the level and a new kind of component needs its own
// branch here.
void TestBuilding::Inject(Platform::GameObject& o) {
    Game::IGameSaveProvider* save = run.save;
    if (auto* bank = o.GetComponent<Game::Bank>())
        bank->Construct(save, run.questManager);
    if (auto* floor = o.GetComponent<Game::Floor>())
        floor->Construct(save, run.floorStatsFactory.get());
    if (auto* elevator = o.GetComponent<Game::Elevator>())
        elevator->Construct(save, run.elevatorStatsFactory.get());
    if (auto* controller = o.GetComponent<Game::FloorsController>())
        controller->Construct(&eventLogger, run.questManager);
    if (auto* panel = o.GetComponent<Game::FloorBuyPanel>())
        panel->Construct(run.bank);
    if (auto* collector = o.GetComponent<Game::BankCollector>())
        collector->Construct(run.bank);
    // An object can have several panels, so they are collected through their common base. This
    // building has no service to give them and passes null.
    for (auto* panel : o.GetComponents<Game::ClickableUIBase>())
        panel->Construct(nullptr);
}

}  // namespace TestSupport
