#pragma once

#include <memory>
#include <string>

#include "platform/math/Vector.h"
#include "platform/time/DateTime.h"
#include "production/Clickable.h"
#include "production/FloorSettings.h"
#include "production/FloorStats.h"
#include "production/ICollectable.h"

namespace Platform {
class Transform;
}
namespace UI {
class IAppearAnimation;
}

namespace Game {

class CustomersController;
class IGameSaveProvider;
class LayoutInitilizeWaiter;

// One room of the building. Once bought, a tap runs a work cycle: customers come in for T x c seconds
// (T the cycle time, c the cycles per tap) and the floor adds its profit per cycle to its balance every T
// seconds, the last time when the customers have left. The elevator takes the coins from the balance.
//
// Besides its stats record, the floor stores the UTC time of its last tap under "LastClick" + the
// settings id, for the offline profit of the next start.
class Floor final : public Clickable, public ICollectable {
public:
    static constexpr const char* ClickTimeSavePrefix = "LastClick";

    // Played when the floor appears (bought, or at start when already bought); may be null.
    UI::IAppearAnimation* appearAnimation = nullptr;
    // Where the carrier picks the coins up; the floor's own position when null.
    Platform::Transform* collectionPoint = nullptr;
    // The balance a newly bought floor starts with.
    float startCoins = 0;
    // Must be set before the floor receives its services.
    std::shared_ptr<FloorSettings> settings;

    // Keeps the store and makes the stats at once (they load their record and set their figures).
    void Construct(IGameSaveProvider* gameSaveProvider, FloorStats::Factory* floorStatsFactory);

    // Shows the floor: a floor not bought yet is bought first (level 1, then its start coins). Then the
    // appear animation plays and the floor reports itself available. False does nothing.
    void SetActive(bool value);

    // Starts a work cycle. Ignored while one runs and for a floor not bought. Before the layout gate is
    // open, the floor only reports itself available again half a second (real time) later.
    void Click() override;

    // Null when the floor got no stats (no factory or no settings).
    [[nodiscard]] FloorStats* Stats() const override { return stats.get(); }
    [[nodiscard]] double SellingPrice() const;
    // Profit per second of the current figures.
    [[nodiscard]] double CoinsPerSecond() const override;
    // With a hired manager, the stored time of the last tap; now otherwise (the floor did not work).
    [[nodiscard]] Platform::DateTime LastClickTime() const override;
    // Adds the offline earnings and starts the offline time afresh now.
    void SetOfflineRemainder(double amount) override;

    [[nodiscard]] Platform::Vector3 CollectionPoint() const override;
    double CollectAll() override;
    double Collect(double capacity) override;

    // Profit, cycle time and upgrade sale boosters.
    [[nodiscard]] bool IsBoosterValid(const Boosters::IBooster& booster) const override;

    [[nodiscard]] bool IsCustomersInside() const { return isCustomersInside; }
    [[nodiscard]] bool IsOfflineProfitCalculated() const { return isOfflineProfitCalculated; }
    [[nodiscard]] std::string ClickTimeSaveId() const;

    void Awake() override;
    void Start() override;

protected:
    void ApplyBooster(Boosters::IBooster& booster) override;
    void CancelBoosterEffect(Boosters::IBooster& booster) override;

private:
    void AddProfit();
    void OnCustomersLeft();
    void SaveClickTime();
    // Multiplies (or divides) the figure the booster acts on.
    void ChangeByBooster(Boosters::IBooster& booster, bool apply);

    std::unique_ptr<FloorStats> stats;
    bool isCustomersInside = false;
    CustomersController* customersController = nullptr;
    bool isOfflineProfitCalculated = false;
    IGameSaveProvider* gameSaveProvider = nullptr;
    LayoutInitilizeWaiter* layoutInitilizeWaiter = nullptr;
    // Callbacks handed to other components check it, so that a floor removed alone is never called back.
    std::shared_ptr<char> lifeToken = std::make_shared<char>();
};

}  // namespace Game
