#include "simulation/PurchasePlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "production/Collector.h"
#include "production/Elevator.h"
#include "production/ElevatorBigUpgradeSettings.h"
#include "production/ElevatorStats.h"
#include "production/Floor.h"
#include "production/FloorBigUpgradeSettings.h"
#include "production/FloorBuyPanel.h"
#include "production/FloorStats.h"
#include "production/FloorsController.h"
#include "production/Movement.h"
#include "production/UpgradeShop.h"
#include "scenes/Level1Objects.h"

namespace Game::Simulation {

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// A floor's figures after levels more, as the stats will compute them: the per-level growth in single
// precision, then each milestone reached replacing its level's factor.
PurchasePlanner::FloorFigures FloorAfter(const FloorStats& stats, PurchasePlanner::FloorFigures figures,
                                         std::int32_t levels) {
    const float m = stats.GetFloorSettings().upgradeSettings.ProfitMultiplierPerLevel();
    figures.profitPerCycle *= static_cast<double>(ClickableStats::LevelPower(m, levels));
    const std::int32_t reached = stats.Level() + levels;
    for (const auto& bigUpgrade : stats.AvailableBigUpgrades()) {
        if (bigUpgrade->requiredLevel > reached)
            break;
        if (const auto* floorUpgrade = dynamic_cast<const FloorBigUpgradeSettings*>(bigUpgrade.get())) {
            figures.profitPerCycle = figures.profitPerCycle / static_cast<double>(m) *
                                     static_cast<double>(floorUpgrade->profitMultiplier);
            figures.cycleTime *= floorUpgrade->profitUpdateTimeMultiplier;
            figures.cyclesPerTap += static_cast<float>(floorUpgrade->addCyclysCount);
        }
    }
    figures.owned = reached > 0;
    return figures;
}

PurchasePlanner::ElevatorFigures ElevatorAfter(const ElevatorStats& stats,
                                               PurchasePlanner::ElevatorFigures figures,
                                               std::int32_t levels) {
    const ElevatorSettings& settings = stats.GetElevatorSettings();
    const ElevatorUpgradeSettings& upgrades = settings.elevatorUpgradeSettings;
    figures.capacity *=
        static_cast<double>(ClickableStats::LevelPower(upgrades.CapacityMultiplier(), levels));
    figures.loadingSpeed *=
        static_cast<double>(ClickableStats::LevelPower(upgrades.LoadingSpeedMultiplier(), levels));
    figures.moveSpeed *=
        static_cast<double>(ClickableStats::LevelPower(upgrades.MoveSpeedMultiplier(), levels));
    const std::int32_t reached = stats.Level() + levels;
    for (const auto& bigUpgrade : stats.AvailableBigUpgrades()) {
        if (bigUpgrade->requiredLevel > reached)
            break;
        if (const auto* elevatorUpgrade = dynamic_cast<const ElevatorBigUpgradeSettings*>(bigUpgrade.get())) {
            figures.capacity *= elevatorUpgrade->capacityMultiplier;
            figures.loadingSpeed *= elevatorUpgrade->loadingSpeedMultiplier;
            figures.moveSpeed *= static_cast<double>(elevatorUpgrade->moveSpeedMultiplier);
        }
    }
    figures.moveSpeed = std::min(figures.moveSpeed, static_cast<double>(settings.maxMoveSpeed));
    return figures;
}

// The level steps the upgrade shop's buttons offer that the player uses: one, ten, and up to the next
// big upgrade.
std::vector<std::int32_t> LevelSteps(const ClickableStats& stats) {
    std::vector<std::int32_t> steps{1, 10};
    if (const std::int32_t toNext = stats.LevelsForNextBigUpgrade(); toNext >= 1)
        steps.push_back(toNext + 1);
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    return steps;
}

double PriceOf(const ClickableStats& stats, std::int32_t levels) {
    return Shop::UpgradeShop::PriceForLevels(stats.CurrentUpgradePrice(),
                                             stats.UpgradePriceMultiplierPerLevel(), levels);
}

}  // namespace

PurchasePlanner::Building PurchasePlanner::Figures(const Level1Objects& level) {
    Building building;
    double restY = 0;
    const Collector* carrier = level.elevator ? level.elevator->elevator : nullptr;
    if (carrier) {
        if (const auto* movement = carrier->GetComponent<Movement>())
            restY = movement->StartPointWorld().y;
    }
    for (const Floor* floor : level.floors) {
        FloorFigures figures;
        if (const FloorStats* stats = floor->Stats()) {
            figures.owned = stats->IsActive();
            figures.profitPerCycle = stats->CurrentProfitPerTime();
            figures.cycleTime = stats->CurrentProfitUpdateTime();
            figures.cyclesPerTap = stats->AmountOfCyclesPerCustomer();
        }
        figures.depth = std::max(0.0, restY - static_cast<double>(floor->CollectionPoint().y));
        building.floors.push_back(figures);
    }
    if (const ElevatorStats* stats = level.elevator ? level.elevator->Stats() : nullptr) {
        building.elevator.capacity = stats->Capacity();
        building.elevator.loadingSpeed = stats->LoadingSpeed();
        building.elevator.moveSpeed = stats->MoveSpeed();
    }
    return building;
}

double PurchasePlanner::Income(const Building& building) const {
    double production = 0;
    double floorTaps = 0;
    double depth = 0;
    for (const FloorFigures& floor : building.floors) {
        if (!floor.owned || !(floor.cycleTime > 0))
            continue;
        production += floor.profitPerCycle / static_cast<double>(floor.cycleTime);
        floorTaps += 1.0 / (static_cast<double>(floor.cycleTime) * std::max(1.0f, floor.cyclesPerTap));
        depth = std::max(depth, floor.depth);
    }
    const ElevatorFigures& e = building.elevator;
    if (production <= 0 || !(e.capacity > 0) || !(e.loadingSpeed > 0) || !(e.moveSpeed > 0))
        return 0;
    // A trip goes down to the deepest floor and back, loading and unloading its cargo; a full car carries
    // its capacity, a car that empties the floors carries what they made while it travelled.
    const double travel = 2 * depth / e.moveSpeed;
    const double carried = e.capacity / (travel + 2 * e.capacity / e.loadingSpeed);
    const double cargo = std::min(e.capacity, production * std::max(travel, 1e-3));
    const double elevatorTaps = 1.0 / (travel + 2 * cargo / e.loadingSpeed);
    const double taps = floorTaps + elevatorTaps;
    const double attention = taps > tapsPerSecond ? tapsPerSecond / taps : 1.0;
    return std::min(production, carried) * attention;
}

std::vector<PurchasePlanner::Purchase> PurchasePlanner::Candidates(const Level1Objects& level,
                                                                   double coins) const {
    std::vector<Purchase> candidates;
    if (!level.floorsController)
        return candidates;
    const Building now = Figures(level);
    const double income = Income(now);
    const auto consider = [&](Purchase purchase, const Building& after) {
        purchase.gain = Income(after) - income;
        if (!(purchase.gain > 0) || !std::isfinite(purchase.cost))
            return;
        const double saving =
            purchase.cost <= coins ? 0 : (income > 0 ? (purchase.cost - coins) / income : kNever);
        purchase.score = saving + purchase.cost / purchase.gain;
        candidates.push_back(purchase);
    };

    const auto forSale = static_cast<std::size_t>(level.floorsController->FloorForSell());
    if (forSale < level.floors.size() && level.buyPanel && level.buyPanel->HasOffer() &&
        level.buyPanel->gameObject().activeInHierarchy()) {
        if (const FloorStats* stats = level.floors[forSale]->Stats()) {
            Building after = now;
            after.floors[forSale] = FloorAfter(*stats, now.floors[forSale], 1);
            consider({Kind::BuyFloor, forSale, 1, level.buyPanel->Price(), 0, 0}, after);
        }
    }
    for (std::size_t i = 0; i < level.floors.size(); ++i) {
        const FloorStats* stats = level.floors[i]->Stats();
        if (!stats || !stats->IsActive())
            continue;
        for (const std::int32_t levels : LevelSteps(*stats)) {
            Building after = now;
            after.floors[i] = FloorAfter(*stats, now.floors[i], levels);
            consider({Kind::UpgradeFloor, i, levels, PriceOf(*stats, levels), 0, 0}, after);
        }
    }
    if (const ElevatorStats* stats = level.elevator ? level.elevator->Stats() : nullptr) {
        for (const std::int32_t levels : LevelSteps(*stats)) {
            Building after = now;
            after.elevator = ElevatorAfter(*stats, now.elevator, levels);
            consider({Kind::UpgradeElevator, 0, levels, PriceOf(*stats, levels), 0, 0}, after);
        }
    }
    return candidates;
}

std::optional<PurchasePlanner::Purchase> PurchasePlanner::Best(const Level1Objects& level,
                                                               double coins) const {
    const std::vector<Purchase> candidates = Candidates(level, coins);
    const auto best =
        std::min_element(candidates.begin(), candidates.end(),
                         [](const Purchase& a, const Purchase& b) { return a.score < b.score; });
    if (best == candidates.end())
        return std::nullopt;
    return *best;
}

}  // namespace Game::Simulation
