/*
 * Sells the floors in list order and ties the buy panel, the elevator and the quests together.
 * When the layout gate opens, Init puts the first inactive floor on offer; each OnBuy then opens
 * that floor and moves the offer to the next. The index floorForSell thus also serves as the
 * number of open floors, which is what the quests are told.
 */
#include "production/FloorsController.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "production/Elevator.h"
#include "production/Floor.h"
#include "production/FloorBuyPanel.h"
#include "progression/QuestManager.h"
#include "services/EventLogger.h"
#include "shell/LayoutInitilizeWaiter.h"

namespace Game {

void FloorsController::Construct(Analytics::EventLogger* logger, Quests::QuestManager* quests) {
    eventLogger = logger;
    questManager = quests;
}

void FloorsController::Awake() {
    // Null entries go first, because the later code dereferences the floors without a check.
    if (std::erase(floors, nullptr) > 0)
        Platform::Log::Error("The floors controller skips empty entries of its floor list");

    buyPanel = scene().FindObjectOfType<FloorBuyPanel>(true);
    if (!buyPanel)
        Platform::Log::Error("No Floor Buy Panel found in hierarchy.");
    elevator = scene().FindObjectOfType<Elevator>(true);
    if (!elevator)
        Platform::Log::Error("No ElevatorController found in hierarchy.");

    if (buyPanel)
        buyHandle = buyPanel->OnBuy.Add([this] { OnFloorBought(); });

    layoutInitilizeWaiter = GetComponent<LayoutInitilizeWaiter>();
    if (!layoutInitilizeWaiter)
        layoutInitilizeWaiter = &gameObject().AddComponent<LayoutInitilizeWaiter>();
    layoutHandle = layoutInitilizeWaiter->AddOnInitializedWithHandle([this] {
        // The callback has now run, so clearing its handle keeps OnDestroy from removing it again.
        layoutHandle = 0;
        Init();
    });
}

// Adds stops only for floors already active; a floor bought later gets its stop in OnFloorBought.
void FloorsController::Start() {
    if (!elevator)
        return;
    for (Floor* floor : floors)
        if (floor->IsActive())
            elevator->AddStops({floor});
}

void FloorsController::OnDestroy() {
    if (buyPanel && !buyPanel->IsDestroyed())
        buyPanel->OnBuy.Remove(buyHandle);
    if (layoutInitilizeWaiter && layoutHandle != 0 && !layoutInitilizeWaiter->IsDestroyed())
        layoutInitilizeWaiter->RemoveOnInitialized(layoutHandle);
    buyHandle = 0;
    layoutHandle = 0;
}

void FloorsController::Init() {
    const auto firstNotOwned =
        std::find_if(floors.begin(), floors.end(), [](const Floor* floor) { return !floor->IsActive(); });
    // With five floors and the first two active this is 2. With all active the search ends at the
    // list's end and gives 5, which RefreshBuyPanel takes as nothing left to sell.
    floorForSell = static_cast<std::int32_t>(firstNotOwned - floors.begin());
    initialized = true;
    RefreshBuyPanel();
    ReportOpenFloors();
}

void FloorsController::SetFloorForSell(std::int32_t value) {
    // The upper limit is the floor count itself, one past the last index, to allow for the state
    // with every floor sold.
    floorForSell = std::clamp(value, 0, FloorCount());
    RefreshBuyPanel();
}

void FloorsController::RefreshBuyPanel() {
    if (!buyPanel)
        return;
    if (floorForSell >= FloorCount()) {
        buyPanel->Disappear();
        return;
    }
    const Floor* floor = floors[static_cast<std::size_t>(floorForSell)];
    buyPanel->SetUp(floor->transform().position(), floor->SellingPrice());
}

void FloorsController::OnFloorBought() {
    // Until Init has run, the index does not yet reflect which floors are owned, so it must not
    // pick the floor to open.
    if (!initialized || floorForSell >= FloorCount()) {
        Platform::Log::Warning("A floor purchase came with no floor on offer; nothing is opened");
        return;
    }
    // Taken before SetFloorForSell moves the index on to the next floor.
    Floor* floor = floors[static_cast<std::size_t>(floorForSell)];
    floor->SetActive(true);
    if (elevator)
        elevator->AddStops({floor});
    SetFloorForSell(floorForSell + 1);
    // The index has already moved on, so buying the floor at index 2 is logged as 3, counting from
    // one.
    if (eventLogger)
        eventLogger->BoughtFloor(floorForSell);
    ReportOpenFloors();
}

void FloorsController::ReportOpenFloors() {
    // Passes the total of open floors, not an increase; Init sends it too, so floors already open
    // at start are included.
    if (questManager)
        questManager->ChangeQuest(Quests::QuestChangeData(Quests::QuestType::OpenFloor, floorForSell));
}

}  // namespace Game
