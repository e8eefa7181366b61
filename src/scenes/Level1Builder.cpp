/*
 * Builds the playable level in code: the world's objects, the interface over them and the pointers
 * that tie their components together. Each step creates objects in the scene and leaves what later
 * steps need in members: the camera and the canvases for the panels, the boosters window for the
 * top bar, the services in the scene installer. The steps therefore run in the order Build gives
 * them. The last one hands the collected services to the scene through an installer and an
 * injector that no longer need the builder.
 */
#include "scenes/Level1Builder.h"

#include <memory>
#include <string>

#include "boosters/BoostersInventory.h"
#include "boosters/BoostersInventoryGUI.h"
#include "boosters/GlobalActiveBoostersHandler.h"
#include "boosters/GlobalBoosterApplicator.h"
#include "content/ContentSet.h"
#include "platform/core/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/input/WorldClickable.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "presentation/AlertsManager.h"
#include "presentation/ScaleAppearAnimation.h"
#include "presentation/TutorialManager.h"
#include "production/BankCollector.h"
#include "production/Collector.h"
#include "production/CollectorUpgradeShop.h"
#include "production/Customer.h"
#include "production/CustomersController.h"
#include "production/Doctor.h"
#include "production/Elevator.h"
#include "production/ElevatorAnimatorUpgrader.h"
#include "production/ElevatorUI.h"
#include "production/ElevatorVisualUpgrader.h"
#include "production/Floor.h"
#include "production/FloorAnimatorUpgrader.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorUI.h"
#include "production/FloorVisualUpgrader.h"
#include "production/FloorsController.h"
#include "production/FloorsUpgradeShop.h"
#include "production/Movement.h"
#include "production/SimpleCollectorAnimation.h"
#include "production/StatUI.h"
#include "production/UpgradeButtonHandler.h"
#include "production/UpgradeShop.h"
#include "progression/QuestManager.h"
#include "scenes/CameraScroller.h"
#include "scenes/Level1Layout.h"
#include "scenes/QuestInstaller.h"
#include "scenes/SceneInstaller.h"
#include "scenes/ScreenFollower.h"
#include "scenes/UiBuilder.h"
#include "scenes/UpgradeShopControls.h"
#include "scenes/WorkerView.h"
#include "shell/Bank.h"
#include "shell/BankUI.h"
#include "shell/LayoutInitilizeWaiter.h"

namespace Game {

using Platform::Color;
using Platform::GameObject;
using Platform::TextAlignment;
using Platform::Vector2;
using Platform::Vector3;
using L = Level1Layout;

namespace {

// The interface's colours.
constexpr Color kPanelColor = Color::FromRgb(0x253050, 0.92f);
constexpr Color kButtonColor = Color::FromRgb(0x3FA34D);
constexpr Color kCloseColor = Color::FromRgb(0xB34848);
constexpr Color kCountColor = Color::FromRgb(0x3A6EA5);
constexpr Color kGainColor = Color::FromRgb(0x7CE08A);
constexpr Color kTopBarColor = Color::FromRgb(0x2E3B63);
constexpr Color kMarkerColor = Color::FromRgb(0xFF5A4E);

// The sort orders of the world's pictures, back to front.
constexpr int kShaftOrder = 0;
// The bank's picture shares this order. A room's tap area uses it as well, so that taps are ranked
// as the pictures are; the car does the same with its own, higher order.
constexpr int kRoomOrder = 1;
// One above the rooms, so the sign covers the picture of the floor it stands on.
constexpr int kSaleSignOrder = 2;
constexpr int kDoctorOrder = 3;
constexpr int kCustomerOrder = 4;
constexpr int kCarOrder = 5;

// The looks of the customers a floor draws its visitors from.
constexpr Color kCustomerTints[] = {Color::FromRgb(0xF2B880), Color::FromRgb(0x9FC8F0),
                                    Color::FromRgb(0xD7A6E8)};

// The pivot is the point of the picture that sits on the object's position: the default is its
// centre, {0.5, 0} lets a figure stand on the position, and {0.5, 1} lets the shaft hang from it.
Platform::SpriteRenderer& AddSprite(GameObject& object, const std::string& sprite, Vector2 size, int order,
                                    Vector2 pivot = {0.5f, 0.5f}, Color color = Color::White()) {
    auto& renderer = object.AddComponent<Platform::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.size = size;
    renderer.sortingOrder = order;
    renderer.pivot = pivot;
    renderer.color = color;
    return renderer;
}

// A carrier's or customer's animator: one boolean parameter per state, declared by being set.
Platform::Animator& AddStateAnimator(GameObject& object, const std::string& controller) {
    auto& animator = object.AddComponent<Platform::Animator>();
    animator.SetController(controller);
    // Idle starts true and the other three false, so exactly one state holds from the beginning.
    for (const auto state :
         {AnimationState::Idle, AnimationState::Moving, AnimationState::Loading, AnimationState::Unloading})
        animator.SetBool(std::string(AnimationStateName(state)), state == AnimationState::Idle);
    return animator;
}

// Returns a recipe, not a customer: each call builds a new one under the parent it is given. Name
// and tint are captured by value because the recipe is stored and used after this function has
// returned. The pointers set inside lead to components of the same object or to its child.
Customer::Template CustomerTemplate(const std::string& name, Color tint) {
    return [name, tint](GameObject& parent) {
        auto& object = parent.CreateChild(name);
        object.transform().SetLocalPosition({L::kEntranceX, L::kFloorStandY, 0});
        auto& movement = object.AddComponent<Movement>();
        movement.direction = MoveDirection::Horizontal;
        movement.moveType = Platform::Ease::Type::Linear;
        AddSprite(object, "customer", L::kCustomerSize, kCustomerOrder, {0.5f, 0}, tint);
        AddStateAnimator(object, "customer");
        auto& animation = object.AddComponent<SimpleCollectorAnimation>();
        auto& customer = object.AddComponent<Customer>();
        customer.movement = &movement;
        customer.collectorAnimation = &animation;
        customer.speed = L::kCustomerSpeed;
        auto& done = object.CreateChild("Done");
        // The customer's picture stands on its position, so its head is at the sprite's height.
        // The mark is 0.5 tall and centred 0.3 above that, which leaves a gap of 0.05.
        done.transform().SetLocalPosition({0, L::kCustomerSize.y + 0.3f, 0});
        AddSprite(done, "customer_done", {0.5f, 0.5f}, kCustomerOrder);
        done.SetActive(false);
        customer.completeAnimation = &done;
        return &customer;
    };
}

// A higher order lies on top. The level uses 0 for the worker panels, 1 for the buy panel and 10
// for the main interface.
Platform::Canvas& MakeCanvas(GameObject& object, int sortingOrder) {
    object.AddComponent<Platform::RectTransform>();
    auto& canvas = object.AddComponent<Platform::Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

// A row of the upgrade shop's figures: its name, the figure now and what the selected levels add.
Shop::StatUI& StatRow(GameObject& parent, const std::string& name, const std::string& key, float top) {
    // `top` counts downwards from the parent's upper edge. The row is 70 tall and 80 narrower than
    // the parent, 40 on either side; callers place rows 80 apart, which leaves 10 between them.
    auto& row = UiBuilder::Rect(parent, name, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-80, 70}});
    auto& stat = row.gameObject().AddComponent<Shop::StatUI>();
    UiBuilder::LocalizedLabel(row.gameObject(), "Name",
                              UiPlacement::At({0, 0.5f}, {0, 0.5f}, {0, 0}, {400, 70}), key, 40,
                              TextAlignment::Left);
    stat.currentLabel = &UiBuilder::Label(row.gameObject(), "Current",
                                          UiPlacement::At({0.6f, 0.5f}, {1, 0.5f}, {0, 0}, {260, 70}), 44,
                                          TextAlignment::Right);
    stat.deltaLabel =
        &UiBuilder::Label(row.gameObject(), "Gain", UiPlacement::At({1, 0.5f}, {1, 0.5f}, {0, 0}, {300, 70}),
                          44, TextAlignment::Right, kGainColor);
    return stat;
}

}  // namespace

// Creates nothing yet; the scene stays as it is until Build runs.
Level1Builder::Level1Builder(Platform::Scene& theScene, const Content::ContentSet& theContent)
    : scene(theScene), content(theContent) {}

// Meant to run once per builder: a second run would create the objects again and append to the
// same list of floors. The camera and the canvases must come before the floors, the elevator and
// the panels. The boosters need to exist before their panel, and that panel before the top bar,
// whose button takes a copy of the window's pointer. Install comes last, after the other steps
// have filled in the installer.
void Level1Builder::Build() {
    BuildServices();
    BuildCamera();
    BuildCanvases();
    BuildBank();
    BuildBoosters();
    BuildFloors();
    BuildElevator();
    BuildBuyPanel();
    BuildBoostersPanel();
    BuildTopBar();
    BuildUpgradeShop();
    Install();
}

// Runs first because the later steps store the bank, the boosters handler, the floors controller
// and the shop in the scene installer created here.
void Level1Builder::BuildServices() {
    auto& services = scene.CreateObject("SceneContext");
    sceneInstaller = &services.AddComponent<SceneInstaller>();
    questInstaller = &services.AddComponent<Quests::QuestInstaller>();
    questInstaller->questManager = &scene.CreateObject("QuestManager").AddComponent<Quests::QuestManager>();
    sceneInstaller->tutorialManager =
        &scene.CreateObject("TutorialManager").AddComponent<UI::TutorialManager>();
    sceneInstaller->alertsManager =
        &scene.CreateObject("AlertsManager").AddComponent<UI::Alerts::AlertsManager>();
}

void Level1Builder::BuildCamera() {
    auto& object = scene.CreateObject("Main Camera");
    // The world's objects lie at z 0, so the camera stands 10 off their plane. It starts at the
    // upper scroll limit, with the top of the building in view.
    object.transform().SetLocalPosition({0, L::CameraTopY(), -10});
    camera = &object.AddComponent<Platform::Camera>();
    camera->orthographicSize = L::kCameraSize;
    auto& scroller = object.AddComponent<CameraScroller>();
    scroller.maxY = L::CameraTopY();
    // The lower limit follows from the number of floors in the content, whether or not the player
    // owns them yet.
    scroller.minY = L::CameraBottomY(content.floors.size());
}

void Level1Builder::BuildCanvases() {
    // The worker panels lie under the rest of the interface, which the top bar and the shop cover.
    buildingCanvas = &MakeCanvas(scene.CreateObject("BuildingCanvas"), 0);
    hudCanvas = &MakeCanvas(scene.CreateObject("MainCanvas"), 10);
}

void Level1Builder::BuildBank() {
    auto& object = scene.CreateObject("Bank");
    // The bank takes up the heights from 0 to kBankHeight, so its centre lies at half of that. Its
    // picture is 0.2 shorter, which leaves a strip of 0.1 above and below.
    object.transform().SetLocalPosition({L::kRoomCenterX, L::kBankHeight / 2, 0});
    auto& bank = object.AddComponent<Bank>();
    bank.baseCoins = content.bank.baseCoins;
    AddSprite(object, "bank", {L::kRoomSize.x, L::kBankHeight - 0.2f}, kRoomOrder);
    sceneInstaller->bank = &bank;
}

void Level1Builder::BuildBoosters() {
    auto& object = scene.CreateObject("GlobalBoosters");
    boostersHandler = &object.AddComponent<Boosters::GlobalActiveBoostersHandler>();
    boostersHandler->boosterSettings = content.boosters;
    object.AddComponent<Boosters::GlobalBoosterApplicator>();
    sceneInstaller->globalBoostersHandler = boostersHandler;

    boostersInventory = &scene.CreateObject("BoostersInventory").AddComponent<Boosters::BoostersInventory>();
    // The handler and the inventory get the same list of settings, so both work with the same
    // boosters.
    boostersInventory->boosterSettings = content.boosters;
    boostersInventory->activeBoostersHandler = boostersHandler;
}

void Level1Builder::BuildFloors() {
    auto& controllerObject = scene.CreateObject("FloorsController");
    controllerObject.AddComponent<LayoutInitilizeWaiter>();
    floorsController = &controllerObject.AddComponent<FloorsController>();
    sceneInstaller->floorsController = floorsController;

    auto& building = scene.CreateObject("Building");
    for (std::size_t i = 0; i < content.floors.size(); ++i)
        BuildFloor(building, i);
    // Handed over only after the loop: a copy taken earlier would lack the floors still to be
    // built. Its order is the order of the content.
    floorsController->floors = floors;
}

// Builds one floor with its room, doctor, customers and worker panel, and appends it to `floors`.
// The index counts from 0 and must be below the number of floors in the content; the names count
// from 1, so index 0 becomes "Floor1" with "Floor1Panel".
void Level1Builder::BuildFloor(GameObject& building, std::size_t index) {
    const Content::FloorContent& floorContent = content.floors[index];
    auto& o = building.CreateChild("Floor" + std::to_string(index + 1));
    o.transform().SetLocalPosition(L::FloorCenter(index));
    o.AddComponent<LayoutInitilizeWaiter>();

    auto& floor = o.AddComponent<Floor>();
    floor.settings = floorContent.settings;
    floor.startCoins = floorContent.startCoins;
    auto& point = o.CreateChild("CollectionPoint");
    // FloorStop and FloorCenter are both measured in the building, while a child's position is
    // relative to its floor, hence the difference. With a stop at y -7 on a floor centred at y -8,
    // say, the point gets a local y of 1.
    point.transform().SetLocalPosition(L::FloorStop(index) - L::FloorCenter(index));
    floor.collectionPoint = &point.transform();

    // Each floor starts with the locked picture. The WorkerView below receives this renderer along
    // with the names of both sprites.
    auto& picture = AddSprite(o, "floor_locked", L::kRoomSize, kRoomOrder);
    auto& tap = o.AddComponent<Platform::WorldClickable>();
    tap.sortingOrder = kRoomOrder;
    // The captured floor sits on the same object as the tap area, so the reference stays valid as
    // long as the handler can be reached through it.
    tap.onClick.Add([&floor] { floor.Click(); });

    auto& decorations = o.CreateChild("Decorations");
    auto& walkingArea = o.CreateChild("WalkingArea");
    // The customers' look as a whole; visual upgrades switch its animation set.
    auto& customersLook = walkingArea.AddComponent<Platform::Animator>();
    customersLook.SetController("customers_v1");
    auto& animatorUpgrader = o.AddComponent<FloorAnimatorUpgrader>();
    // Files the walking area's animator under the id Customers. It is separate from the animators
    // of the single customers, which the templates create for themselves.
    animatorUpgrader.upgradables.push_back({FloorUpgradableAnimatorId::Customers, &customersLook});
    auto& visualUpgrader = o.AddComponent<FloorVisualUpgrader>();
    // Decorations get a child object of their own. Without a spawn area the upgrader would log an
    // error in place of adding them.
    visualUpgrader.spawnAreaForUpgrades = &decorations;
    visualUpgrader.animatorUpgrader = &animatorUpgrader;

    auto& entrance = o.CreateChild("Entrance");
    entrance.transform().SetLocalPosition({L::kEntranceX, L::kFloorStandY, 0});
    auto& patientPoint = o.CreateChild("PatientPoint");
    patientPoint.transform().SetLocalPosition({L::kPatientX, L::kFloorStandY, 0});
    auto& doctorObject = o.CreateChild("Doctor");
    doctorObject.transform().SetLocalPosition({L::kDoctorX, L::kFloorStandY, 0});
    AddSprite(doctorObject, "doctor", L::kDoctorSize, kDoctorOrder, {0.5f, 0});
    auto& doctorAnimator = doctorObject.AddComponent<Platform::Animator>();
    doctorAnimator.SetController("doctor");
    // Setting the parameter declares it; the doctor starts out not working.
    doctorAnimator.SetBool(std::string(Doctor::WorkingParameter), false);
    auto& doctor = doctorObject.AddComponent<Doctor>();
    doctor.animator = &doctorAnimator;
    doctor.patientPosition = &patientPoint.transform();

    auto& customers = o.AddComponent<CustomersController>();
    // The walking area has no offset from the floor. A customer built under it therefore starts
    // exactly at the Entrance point, as the template uses the same coordinates.
    customers.walkingArea = &walkingArea.transform();
    customers.customersSpawnPoint = &entrance.transform();
    customers.doctor = &doctor;
    // One template per tint, "Customer1" to "Customer3"; they differ in nothing but name and
    // colour.
    for (std::size_t t = 0; t < std::size(kCustomerTints); ++t)
        customers.customerPrefabs.push_back(
            CustomerTemplate("Customer" + std::to_string(t + 1), kCustomerTints[t]));

    auto& panel = o.AddComponent<FloorUI>();
    // A floor's settings may be null. The panel is still built then, with an empty title key.
    const std::string title = floorContent.settings ? floorContent.settings->name : std::string();
    GameObject& panelObject = BuildWorkerPanel("Floor" + std::to_string(index + 1) + "Panel", o.transform(),
                                               L::kPanelX, 0, title, panel);

    auto& view = o.AddComponent<WorkerView>();
    view.tap = &tap;
    view.picture = &picture;
    view.ownedSprite = "floor_room";
    view.lockedSprite = "floor_locked";
    // The button is looked up by the name that BuildWorkerPanel gives it, and the result is used
    // without a check. Renaming it there means renaming it here and in BuildElevator.
    view.upgradeButton = panelObject.FindChild("UpgradeButton")->GetComponent<Platform::Button>();
    // The panel lies on the building canvas and not under the floor, so it has to be listed here
    // to be shown and hidden along with the floor's ownership.
    view.shownWhenOwned = {&panelObject, &doctorObject};

    floors.push_back(&floor);
}

// Builds the panel of one worker on the shared building canvas and returns its object, so that the
// caller can reach the button in it. The panel component comes in as its base class, which lets
// the floors and the elevator share this code; it receives the balance label here. The offsets are
// in world units from the target. The camera and the building canvas must already exist.
GameObject& Level1Builder::BuildWorkerPanel(const std::string& name, Platform::Transform& target,
                                            float offsetX, float offsetY, const std::string& titleKey,
                                            ClickableUIBase& panel) {
    auto& image = UiBuilder::Picture(buildingCanvas->gameObject(), name,
                                     UiPlacement::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, L::kWorkerPanelSize),
                                     "Panel", kPanelColor);
    GameObject& o = image.gameObject();
    // The canvas is not part of the world, so the follower has to keep the panel at its worker
    // while the camera scrolls.
    auto& follower = o.AddComponent<ScreenFollower>();
    follower.target = &target;
    follower.worldOffset = {offsetX, offsetY, 0};
    follower.camera = camera;

    UiBuilder::LocalizedLabel(o, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 60}}, titleKey, 34);
    // The icon reaches from x 16 to 64 and the balance starts at 70. Both are centred 110 below
    // the panel's top: 86 plus half of 48, and 80 plus half of 60.
    UiBuilder::Picture(o, "CoinIcon", UiPlacement::At({0, 1}, {0, 1}, {16, -86}, {48, 48}), "Coin");
    panel.profitLabel = &UiBuilder::Label(o, "Balance", {{0, 1}, {1, 1}, {0, 1}, {70, -80}, {-80, 60}}, 44,
                                          TextAlignment::Left);

    auto& button = UiBuilder::MakeButton(o, "UpgradeButton", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 16}, {-32, 150}},
                                         "Button", kButtonColor);
    GameObject& buttonObject = button.gameObject();
    UiBuilder::LocalizedLabel(buttonObject, "Caption", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -8}, {0, 56}},
                              "Panels.Upgrade", 34);
    auto& handler = buttonObject.AddComponent<UI::UpgradeButtonHandler>();
    handler.clickableUI = &panel;
    handler.level =
        &UiBuilder::Label(buttonObject, "Level", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 70}}, 52);
    // The marker's centre sits on the button's upper right corner, so half of its 44 units stick
    // out on either side. It starts hidden and is handed to the button's handler.
    auto& marker =
        UiBuilder::Picture(buttonObject, "NewUpgrades",
                           UiPlacement::At({1, 1}, {0.5f, 0.5f}, {0, 0}, {44, 44}), "Marker", kMarkerColor);
    marker.gameObject().SetActive(false);
    handler.newUpgradesIcon = &marker.gameObject();
    return o;
}

void Level1Builder::BuildElevator() {
    // Not fatal: the elevator is still built, with null settings and an empty title key, and the
    // rest of the level is unaffected.
    if (!content.elevator)
        Platform::Log::Error("The content has no elevator; the building's coins stay on its floors");
    auto& o = scene.CreateObject("Elevator");
    // The object stays at y 0, so the heights of its children, the shaft and the car, can be given
    // as heights in the building.
    o.transform().SetLocalPosition({L::kShaftX, 0, 0});
    auto& elevator = o.AddComponent<Elevator>();
    elevator.settings = content.elevator;

    auto& shaft = o.CreateChild("Shaft");
    shaft.transform().SetLocalPosition({0, L::kBankHeight, 0});
    // The shaft hangs from the bank's upper edge down to the building's lower end. With a bank 3
    // high and the lower end at y -20, say, it is 23 tall. The pivot at the top makes it grow
    // downwards as floors are added to the content.
    const float shaftHeight = L::kBankHeight - L::BuildingBottom(content.floors.size());
    AddSprite(shaft, "elevator_shaft", {L::kShaftWidth, shaftHeight}, kShaftOrder, {0.5f, 1});

    auto& car = o.CreateChild("Car");
    car.transform().SetLocalPosition({0, L::kCarRestY, 0});
    car.AddComponent<LayoutInitilizeWaiter>();
    auto& movement = car.AddComponent<Movement>();
    // The car moves up and down, whereas the customers use the same component to walk sideways.
    movement.direction = MoveDirection::Vertical;
    AddSprite(car, "elevator_car", L::kCarSize, kCarOrder);
    auto& carAnimator = AddStateAnimator(car, "collector_v1");
    auto& carAnimation = car.AddComponent<SimpleCollectorAnimation>();
    auto& carrier = car.AddComponent<Collector>();
    carrier.collectorAnimation = &carAnimation;
    // The tap, the cargo label and the decorations belong to the car, while the Elevator component
    // sits on the parent object, which does not move. This pointer joins the two.
    elevator.elevator = &carrier;
    auto& tap = car.AddComponent<Platform::WorldClickable>();
    tap.sortingOrder = kCarOrder;
    tap.onClick.Add([&elevator] { elevator.Click(); });

    auto& animatorUpgrader = o.AddComponent<ElevatorAnimatorUpgrader>();
    // Here the registered animator is the one that also carries the car's state parameters; a
    // floor registers a separate animator for its customers' look.
    animatorUpgrader.upgradables.push_back({ElevatorUpgradableAnimatorId::Collector, &carAnimator});
    auto& visualUpgrader = o.AddComponent<ElevatorVisualUpgrader>();
    // Placed under the car, so that the decorations travel with it.
    visualUpgrader.spawnAreaForUpgrades = &car.CreateChild("Decorations");
    visualUpgrader.animatorUpgrader = &animatorUpgrader;
    o.AddComponent<BankCollector>();

    // The cargo text lies on the building canvas and follows the car from there. The car's picture
    // is centred on its position, so half its height plus 0.3 puts the text just above the roof.
    auto& cargo = UiBuilder::Label(buildingCanvas->gameObject(), "Cargo",
                                   UiPlacement::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 60}), 38);
    auto& cargoFollower = cargo.gameObject().AddComponent<ScreenFollower>();
    cargoFollower.target = &car.transform();
    cargoFollower.worldOffset = {0, L::kCarSize.y / 2 + 0.3f, 0};
    cargoFollower.camera = camera;
    carrier.cargoLabel = &cargo;

    auto& panel = o.AddComponent<ElevatorUI>();
    const std::string title = content.elevator ? content.elevator->name : std::string();
    // Over the bank, right of the shaft's top.
    GameObject& panelObject =
        BuildWorkerPanel("ElevatorPanel", o.transform(), 1.7f, L::kBankHeight / 2, title, panel);
    // No picture or sprites are set, as the car looks the same either way. Only the panel depends
    // on ownership.
    auto& view = o.AddComponent<WorkerView>();
    view.tap = &tap;
    view.upgradeButton = panelObject.FindChild("UpgradeButton")->GetComponent<Platform::Button>();
    view.shownWhenOwned = {&panelObject};
}

// Builds the single panel that offers a floor for sale: a sign in the world and, on a canvas of
// its own, a window with title, price and buy button. The texts are left blank here; the
// FloorBuyPanel component gets pointers to the labels.
void Level1Builder::BuildBuyPanel() {
    auto& o = scene.CreateObject("FloorBuyPanel");
    // The floors controller moves it onto the floor for sale once the layout is ready.
    o.transform().SetLocalPosition(L::FloorCenter(0));
    auto& panel = o.AddComponent<FloorBuyPanel>();
    AddSprite(o, "floor_for_sale", L::kRoomSize, kSaleSignOrder);

    auto& canvasObject = o.CreateChild("BuyPanelCanvas");
    // Order 1 puts the window over the worker panels at 0 and under the main interface at 10.
    MakeCanvas(canvasObject, 1);
    auto& window = UiBuilder::Picture(canvasObject, "Window",
                                      UiPlacement::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, L::kBuyPanelSize),
                                      "Panel", kPanelColor);
    auto& follower = window.gameObject().AddComponent<ScreenFollower>();
    follower.target = &o.transform();
    follower.camera = camera;
    GameObject& w = window.gameObject();
    panel.titleLabel = &UiBuilder::Label(w, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -14}, {-20, 70}}, 48);
    // Icon and price are both placed from the window's middle: the icon ends 120 to the left of it
    // and the price starts 100 to the left, which leaves a gap of 20 whatever the window's width.
    UiBuilder::Picture(w, "CoinIcon", UiPlacement::At({0.5f, 1}, {1, 1}, {-120, -100}, {56, 56}), "Coin");
    panel.priceLabel = &UiBuilder::Label(
        w, "Price", UiPlacement::At({0.5f, 1}, {0, 1}, {-100, -96}, {320, 64}), 52, TextAlignment::Left);
    panel.buyButton = &UiBuilder::MakeButton(
        w, "BuyButton", UiPlacement::At({0.5f, 0}, {0.5f, 0}, {0, 20}, {320, 110}), "Button", kButtonColor);
    panel.buyLabel = &UiBuilder::Label(panel.buyButton->gameObject(), "Label", UiPlacement::Fill(), 48);
}

void Level1Builder::BuildTopBar() {
    auto& bar = UiBuilder::Picture(hudCanvas->gameObject(), "TopBar",
                                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, L::kTopBarHeight}}, "TopBar",
                                   kTopBarColor);
    GameObject& o = bar.gameObject();
    auto& bankUi = o.AddComponent<BankUI>();
    // The icon covers x 30 to 110 and the coins start at 125. The gems are laid out the same way
    // from the middle of the bar, so the two figures keep apart on wide screens.
    UiBuilder::Picture(o, "CoinIcon", UiPlacement::At({0, 0.5f}, {0, 0.5f}, {30, 0}, {80, 80}), "Coin");
    bankUi.coinsLabel = &UiBuilder::Label(
        o, "Coins", UiPlacement::At({0, 0.5f}, {0, 0.5f}, {125, 0}, {400, 120}), 60, TextAlignment::Left);
    UiBuilder::Picture(o, "GemIcon", UiPlacement::At({0.5f, 0.5f}, {0, 0.5f}, {40, 0}, {72, 72}), "Gem");
    bankUi.gemsLabel = &UiBuilder::Label(
        o, "Gems", UiPlacement::At({0.5f, 0.5f}, {0, 0.5f}, {125, 0}, {220, 120}), 56, TextAlignment::Left);
    auto& boosters = UiBuilder::MakeButton(o, "BoostersButton",
                                           UiPlacement::At({1, 0.5f}, {1, 0.5f}, {-24, 0}, {150, 110}),
                                           "Button", kCountColor);
    UiBuilder::LocalizedLabel(boosters.gameObject(), "Label", UiPlacement::Fill(), "Panels.Boosters", 30);
    // The pointer is copied into a local so that the handler does not hold on to the builder,
    // which is gone once the scene is built. BuildBoostersPanel must have run by now: with a null
    // copy the button would do nothing.
    GameObject* window = boostersWindow;
    boosters.onClick.Add([window] {
        if (window)
            window->SetActive(!window->activeSelf());
    });
}

// Builds the upgrade shop. Its component and its animation sit on a root object that stays active;
// only the sheet below the root is hidden and shown. The shop gets pointers to what it displays,
// while the count and close buttons go to UpgradeShopControls.
void Level1Builder::BuildUpgradeShop() {
    auto& root = UiBuilder::Rect(hudCanvas->gameObject(), "UpgradeShop", UiPlacement::Fill());
    GameObject& o = root.gameObject();
    auto& shop = o.AddComponent<Shop::UpgradeShop>();
    upgradeShop = &shop;
    sceneInstaller->upgradeShop = &shop;

    auto& sheetImage = UiBuilder::Picture(
        o, "Sheet", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, L::kShopHeight}}, "Panel", kPanelColor);
    GameObject& sheet = sheetImage.gameObject();
    auto& animation = o.AddComponent<UI::ScaleAppearAnimation>();
    animation.alert = &sheet;
    animation.scaleX = false;
    animation.appearDuration = 0.3f;
    shop.appearAnimation = &animation;
    // Hidden until a worker's panel opens it.
    sheet.transform().SetLocalScale(animation.HiddenScale());
    sheet.SetActive(false);

    shop.icon =
        &UiBuilder::Picture(sheet, "Icon", UiPlacement::At({0, 1}, {0, 1}, {30, -24}, {120, 120}), "");
    shop.title = &UiBuilder::Label(sheet, "Title", UiPlacement::At({0, 1}, {0, 1}, {170, -24}, {560, 70}), 52,
                                   TextAlignment::Left);
    UiBuilder::LocalizedLabel(sheet, "LevelCaption", UiPlacement::At({0, 1}, {0, 1}, {170, -96}, {200, 56}),
                              "UpgradeShop.Level", 40, TextAlignment::Left);
    // The caption before it runs from x 170 to 370, where the value begins.
    shop.currentLevel = &UiBuilder::Label(
        sheet, "LevelValue", UiPlacement::At({0, 1}, {0, 1}, {370, -96}, {200, 56}), 44, TextAlignment::Left);
    auto& close = UiBuilder::MakeButton(
        sheet, "CloseButton", UiPlacement::At({1, 1}, {1, 1}, {-24, -24}, {110, 110}), "Button", kCloseColor);
    UiBuilder::Label(close.gameObject(), "Label", UiPlacement::Fill(), 56).text = "X";

    // The floor's and the elevator's figures take the same place on the sheet, and both start
    // hidden, so just one of them may be shown at a time. The height of 240 holds three rows: the
    // last starts at 160 and ends at 230. The area ends 420 below the sheet's top, 20 above the
    // next reward.
    auto& floorFigures =
        UiBuilder::Rect(sheet, "FloorFigures", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -180}, {0, 240}});
    auto& floorsShop = floorFigures.gameObject().AddComponent<Shop::FloorsUpgradeShop>();
    floorsShop.profit = &StatRow(floorFigures.gameObject(), "Profit", "UpgradeShop.Profit", 0);
    floorsShop.workers = &StatRow(floorFigures.gameObject(), "Customers", "UpgradeShop.Customers", 80);
    floorFigures.gameObject().SetActive(false);
    shop.floorsUpgradeShop = &floorsShop;

    auto& elevatorFigures =
        UiBuilder::Rect(sheet, "ElevatorFigures", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -180}, {0, 240}});
    auto& collectorShop = elevatorFigures.gameObject().AddComponent<Shop::CollectorUpgradeShop>();
    collectorShop.capacity = &StatRow(elevatorFigures.gameObject(), "Capacity", "UpgradeShop.Capacity", 0);
    collectorShop.loadingSpeed =
        &StatRow(elevatorFigures.gameObject(), "LoadingSpeed", "UpgradeShop.LoadingSpeed", 80);
    collectorShop.moveSpeed =
        &StatRow(elevatorFigures.gameObject(), "MoveSpeed", "UpgradeShop.MoveSpeed", 160);
    elevatorFigures.gameObject().SetActive(false);
    shop.collectorUpgradeShop = &collectorShop;

    auto& reward = UiBuilder::Rect(sheet, "NextReward", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -440}, {-80, 120}});
    shop.nextRewardPanel = &reward.gameObject();
    shop.nextRewardDescription = &UiBuilder::Label(reward.gameObject(), "Description",
                                                   {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 56}}, 36);
    UiBuilder::Picture(reward.gameObject(), "BarBackground", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}},
                       "Bar", Color::FromRgb(0x141A2E));
    // The fill has the same placement as the background, so a full bar covers it exactly.
    auto& barFill = UiBuilder::Picture(reward.gameObject(), "BarFill",
                                       {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 40}}, "Bar", kGainColor);
    auto& bar = reward.gameObject().AddComponent<Platform::ProgressBar>();
    bar.fillImage = &barFill;
    shop.nextRewardProgressBar = &bar;

    // The row lies 200 to 310 above the sheet's lower edge. The buy button below it ends at 180.
    auto& counts = UiBuilder::Rect(sheet, "Counts", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 200}, {-40, 110}});
    auto& controls = o.AddComponent<UpgradeShopControls>();
    // The two arrays run in parallel: the label at an index names the amount at the same index.
    // The loop below covers three entries, so adding one means changing both arrays, the loop's
    // bound and the slots of the buttons after it.
    const char* const labels[] = {"x1", "x10", "x50"};
    const std::int32_t amounts[] = {1, 10, 50};
    constexpr float kCountWidth = 190;
    constexpr float kCountGap = 12;
    // Five slots centred on slot 2. Neighbours are 190 + 12 = 202 apart, so slots 0 to 4 lie at x
    // -404, -202, 0, 202 and 404, and the row is 998 wide in all.
    const auto countPlacement = [&](int slot) {
        const float x = (static_cast<float>(slot) - 2.0f) * (kCountWidth + kCountGap);
        return UiPlacement::At({0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {kCountWidth, 100});
    };
    for (int i = 0; i < 3; ++i) {
        auto& button = UiBuilder::MakeButton(counts.gameObject(), std::string("Count") + labels[i],
                                             countPlacement(i), "Button", kCountColor);
        UiBuilder::Label(button.gameObject(), "Label", UiPlacement::Fill(), 44).text = labels[i];
        // The button is only paired with its amount here; no click handler is attached to it in
        // this method.
        controls.countButtons.emplace_back(amounts[i], &button);
    }
    auto& max =
        UiBuilder::MakeButton(counts.gameObject(), "CountMax", countPlacement(3), "Button", kCountColor);
    UiBuilder::LocalizedLabel(max.gameObject(), "Label", UiPlacement::Fill(), "UpgradeShop.Max", 40);
    controls.maxLevelsButton = &max;
    // Takes slot 4, the last one, after the three fixed counts and the button for the most levels
    // in slot 3.
    auto& next =
        UiBuilder::MakeButton(counts.gameObject(), "CountNext", countPlacement(4), "Button", kCountColor);
    UiBuilder::LocalizedLabel(next.gameObject(), "Label", UiPlacement::Fill(), "UpgradeShop.NextBigUpgrade",
                              34);
    controls.nextBigUpgradeButton = &next;
    controls.closeButton = &close;

    shop.buy =
        &UiBuilder::MakeButton(sheet, "BuyButton", UiPlacement::At({0.5f, 0}, {0.5f, 0}, {0, 40}, {560, 140}),
                               "Button", kButtonColor);
    GameObject& buy = shop.buy->gameObject();
    shop.levelsAmountLabel =
        &UiBuilder::Label(buy, "LevelsAmount", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -6}, {0, 60}}, 40);
    // The icon ends 90 left of the button's middle and the price starts 80 left of it, so they
    // stay side by side.
    UiBuilder::Picture(buy, "CoinIcon", UiPlacement::At({0.5f, 0}, {1, 0}, {-90, 14}, {52, 52}), "Coin");
    shop.price = &UiBuilder::Label(buy, "Price", UiPlacement::At({0.5f, 0}, {0, 0}, {-80, 8}, {300, 64}), 48,
                                   TextAlignment::Left);
    // The only button of the shop wired directly here. It lies below the object that carries the
    // shop, so the captured reference does not outlive its target while the tree is intact.
    shop.buy->onClick.Add([&shop] { shop.Buy(); });
}

// Needs the main canvas and the inventory, and leaves the window in `boostersWindow` for the top
// bar's button. The root with the list component stays active; what opens and closes is the window
// inside it.
void Level1Builder::BuildBoostersPanel() {
    auto& root = UiBuilder::Rect(hudCanvas->gameObject(), "BoostersPanel", UiPlacement::Fill());
    // The list listens to the inventory from the start, so it is filled before it is first shown.
    auto& gui = root.gameObject().AddComponent<Boosters::BoostersInventoryGUI>();
    gui.inventory = boostersInventory;
    // Hangs from the middle of the screen's upper edge, 20 below the top bar, so the button that
    // toggles it stays uncovered.
    auto& window =
        UiBuilder::Picture(root.gameObject(), "Window",
                           UiPlacement::At({0.5f, 1}, {0.5f, 1}, {0, -L::kTopBarHeight - 20}, {960, 1000}),
                           "Panel", kPanelColor);
    GameObject& w = window.gameObject();
    UiBuilder::LocalizedLabel(w, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-200, 80}},
                              "Panels.Boosters", 52);
    auto& close = UiBuilder::MakeButton(
        w, "CloseButton", UiPlacement::At({1, 1}, {1, 1}, {-20, -20}, {100, 100}), "Button", kCloseColor);
    UiBuilder::Label(close.gameObject(), "Label", UiPlacement::Fill(), 52).text = "X";
    // `w` is itself a reference, so the handler refers to the window object and not to a local of
    // this method; it still works after the method has returned.
    close.onClick.Add([&w] { w.SetActive(false); });
    // The large margin of 130 keeps the list clear of the title and of the close button, which
    // reaches down to 120.
    auto& list = UiBuilder::Rect(w, "List", UiPlacement::Fill(30, 30, 30, 130));
    gui.itemsRoot = &list.gameObject();
    w.SetActive(false);
    boostersWindow = &w;
}

// Hands the scene two callbacks: one binds the services, the other injects them into objects. Both
// run after this method, so they capture copies of the component pointers and the scene's address
// in place of `this`; the builder is a temporary in GameScenes::BuildLevel1 and does not live that
// long.
void Level1Builder::Install() {
    SceneInstaller* installer = sceneInstaller;
    Quests::QuestInstaller* quests = questInstaller;
    // The quest bindings go into the scene's context first, ahead of those of the scene installer.
    // Both write to the same context, which the injector below reads.
    scene.AddInstaller([installer, quests](Platform::Scene& s) {
        quests->InstallBindings(s.GetContext());
        installer->InstallBindings(s.GetContext());
    });
    Platform::Scene* target = &scene;
    scene.SetInjector([installer, target](GameObject& o) { installer->Inject(o, target->GetContext()); });
}

}  // namespace Game
