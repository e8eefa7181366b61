#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"

namespace Game {

class Elevator;
class Floor;
class FloorBuyPanel;
class LayoutInitilizeWaiter;
namespace Analytics {
class EventLogger;
}
namespace Quests {
class QuestManager;
}

// Knows the building's floors in the order they are sold, of which the player owns a prefix. It gives
// the owned floors to the elevator as stops, offers the first floor not owned on the buy panel and, when
// it is bought, opens it, adds it to the stops and moves the offer on to the next floor. Ownership is the
// floors' own level; the controller stores nothing.
class FloorsController final : public Platform::Component {
public:
    // Every floor of the building, in the order they are offered.
    std::vector<Floor*> floors;

    void Construct(Analytics::EventLogger* eventLogger, Quests::QuestManager* questManager);

    // Index of the floor on offer; the number of floors once all are owned. With owned floors a prefix of
    // the list, it is the number of owned floors.
    [[nodiscard]] std::int32_t FloorForSell() const { return floorForSell; }
    // Also refreshes the buy panel; kept within 0 and the number of floors.
    void SetFloorForSell(std::int32_t value);

    [[nodiscard]] FloorBuyPanel* BuyPanel() const { return buyPanel; }
    [[nodiscard]] Elevator* GetElevator() const { return elevator; }
    // True once the layout gate has opened and the offer is placed.
    [[nodiscard]] bool IsInitialized() const { return initialized; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Init();
    void RefreshBuyPanel();
    void OnFloorBought();
    void ReportOpenFloors();
    [[nodiscard]] std::int32_t FloorCount() const { return static_cast<std::int32_t>(floors.size()); }

    FloorBuyPanel* buyPanel = nullptr;
    Elevator* elevator = nullptr;
    std::int32_t floorForSell = 0;
    bool initialized = false;
    Analytics::EventLogger* eventLogger = nullptr;
    Quests::QuestManager* questManager = nullptr;
    LayoutInitilizeWaiter* layoutInitilizeWaiter = nullptr;
    std::size_t layoutHandle = 0;
    Platform::EventHandle buyHandle = 0;
};

}  // namespace Game
