/*
 * Estimates what each possible purchase would add to the building's coin rate and picks the one
 * that pays back soonest. Figures takes a snapshot of the level, and RatesOf turns a snapshot into
 * production and carrying rates under the player's limited taps. Candidates changes a copy of the
 * snapshot for each purchase, runs RatesOf again and scores the difference against the cost; Best
 * takes the lowest score. Nothing is bought here and the level is only read, so the result holds
 * only until levels, prices or coins change.
 */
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

// The score of a purchase that cannot be afforded while nothing is earned; a finite score beats
// it.
constexpr double kNever = std::numeric_limits<double>::infinity();

// A floor's figures after levels more, as the stats will compute them: the per-level growth in single
// precision, then each milestone reached replacing its level's factor.
PurchasePlanner::FloorFigures FloorAfter(const FloorStats& stats, PurchasePlanner::FloorFigures figures,
                                         std::int32_t levels) {
    const float m = stats.GetFloorSettings().upgradeSettings.ProfitMultiplierPerLevel();
    figures.profitPerCycle *= static_cast<double>(ClickableStats::LevelPower(m, levels));
    const std::int32_t reached = stats.Level() + levels;
    // Stopping at the first milestone out of reach relies on the list being in rising order of
    // requiredLevel.
    for (const auto& bigUpgrade : stats.AvailableBigUpgrades()) {
        if (bigUpgrade->requiredLevel > reached)
            break;
        if (const auto* floorUpgrade = dynamic_cast<const FloorBigUpgradeSettings*>(bigUpgrade.get())) {
            // One level's growth is taken out again before the milestone's factor goes in. With m
            // 1.5, three levels turn 100 into 337.5; a milestone of factor 2 among them makes it
            // 337.5 / 1.5 * 2 = 450.
            figures.profitPerCycle = figures.profitPerCycle / static_cast<double>(m) *
                                     static_cast<double>(floorUpgrade->profitMultiplier);
            figures.cycleTime *= floorUpgrade->profitUpdateTimeMultiplier;
            figures.cyclesPerTap += static_cast<float>(floorUpgrade->addCyclysCount);
        }
    }
    figures.owned = reached > 0;
    return figures;
}

// The elevator's counterpart of FloorAfter, with one difference: a milestone's factors come on top
// of the level's growth and replace none of it.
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
    // The cap comes last, after levels and milestones. Once the car is at full speed, further
    // levels gain only through capacity and loading.
    figures.moveSpeed = std::min(figures.moveSpeed, static_cast<double>(settings.maxMoveSpeed));
    return figures;
}

// The level steps the upgrade shop's buttons offer that the player uses: one, ten, and up to the next
// big upgrade.
std::vector<std::int32_t> LevelSteps(const ClickableStats& stats) {
    std::vector<std::int32_t> steps{1, 10};
    // The added one makes the step land on the milestone: a count of 4 offers steps 1, 5 and 10. A
    // count of 0 needs no entry, as the single step already covers it.
    if (const std::int32_t toNext = stats.LevelsForNextBigUpgrade(); toNext >= 1)
        steps.push_back(toNext + 1);
    std::sort(steps.begin(), steps.end());
    // unique drops only neighbours that are equal, so the sort must come first; a count of 9 would
    // otherwise list 10 twice.
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    return steps;
}

// The price of the whole step, with each level dearer than the one before by the stats'
// multiplier.
double PriceOf(const ClickableStats& stats, std::int32_t levels) {
    return Shop::UpgradeShop::PriceForLevels(stats.CurrentUpgradePrice(),
                                             stats.UpgradePriceMultiplierPerLevel(), levels);
}

}  // namespace

PurchasePlanner::Building PurchasePlanner::Figures(const Level1Objects& level) {
    Building building;
    // Depths are measured from the elevator's starting height, or from 0 when there is no carrier
    // or it has no Movement.
    double restY = 0;
    const Collector* carrier = level.elevator ? level.elevator->elevator : nullptr;
    if (carrier) {
        if (const auto* movement = carrier->GetComponent<Movement>())
            restY = movement->StartPointWorld().y;
    }
    for (const Floor* floor : level.floors) {
        FloorFigures figures;
        // A floor without stats is still added with default figures, because Candidates uses the
        // same index for level.floors and building.floors.
        if (const FloorStats* stats = floor->Stats()) {
            figures.owned = stats->IsActive();
            figures.profitPerCycle = stats->CurrentProfitPerTime();
            figures.cycleTime = stats->CurrentProfitUpdateTime();
            figures.cyclesPerTap = stats->AmountOfCyclesPerCustomer();
        }
        // With a start at 2 and a collection point at -4 the depth is 6; a point above the start
        // counts as 0.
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

// Production and carrying are kept apart so that the caller can see which one holds the income
// back. Both are scaled down when the player has too few taps to keep everything busy.
PurchasePlanner::Rates PurchasePlanner::RatesOf(const Building& building) const {
    struct Served {
        double rate;
        double tapsNeeded;
        double profitPerTap;
    };
    std::vector<Served> floors;
    double fullProduction = 0;
    double depth = 0;
    for (const FloorFigures& floor : building.floors) {
        // Skips floors that make nothing yet and keeps a zero cycle time out of the divisions
        // below.
        if (!floor.owned || !(floor.cycleTime > 0))
            continue;
        const double cycles = std::max(1.0f, floor.cyclesPerTap);
        const double rate = floor.profitPerCycle / static_cast<double>(floor.cycleTime);
        // A profit of 10 every 2 s with 5 cycles per tap gives a rate of 5, a need of 0.1 taps a
        // second and 50 coins per tap.
        floors.push_back(
            {rate, 1.0 / (static_cast<double>(floor.cycleTime) * cycles), floor.profitPerCycle * cycles});
        fullProduction += rate;
        depth = std::max(depth, floor.depth);
    }
    const ElevatorFigures& e = building.elevator;
    Rates rates;
    // With no production or an elevator that cannot work, the rates stay at their defaults, and
    // the divisions below never meet a zero.
    if (fullProduction <= 0 || !(e.capacity > 0) || !(e.loadingSpeed > 0) || !(e.moveSpeed > 0))
        return rates;
    // A trip goes down to the deepest floor and back, loading and unloading its cargo; the car carries at
    // most its capacity per trip, and a full trip takes the longest.
    const double travel = 2 * depth / e.moveSpeed;
    // Capacity 100, loading speed 50, depth 10 and move speed 5 give 4 s of travel and 4 s of
    // loading and unloading, so 100 / 8 = 12.5 coins a second.
    const double carrying = e.capacity / (travel + 2 * e.capacity / e.loadingSpeed);
    // The player sends the car when the coins waiting are worth a tap, so it needs about one tap per
    // carload of what it carries.
    const double elevatorTaps = std::min(fullProduction, carrying) / e.capacity;
    // The taps go to the elevator first, then to the floors that pay most per tap.
    double budget = tapsPerSecond;
    // With 2 taps a second and 4 needed, the share is 0.5: carrying is halved and no taps are left
    // for the floors.
    const double elevatorShare = elevatorTaps > 0 ? std::min(1.0, budget / elevatorTaps) : 1.0;
    budget -= elevatorTaps * elevatorShare;
    rates.carrying = carrying * elevatorShare;
    std::sort(floors.begin(), floors.end(),
              [](const Served& a, const Served& b) { return a.profitPerTap > b.profitPerTap; });
    for (const Served& floor : floors) {
        // The floor at which the taps run out works part of the time. With 0.3 left and two floors
        // needing 0.2 each, the first gets a share of 1 and the second 0.5.
        const double share = budget > 0 ? std::min(1.0, budget / floor.tapsNeeded) : 0.0;
        rates.production += floor.rate * share;
        budget -= floor.tapsNeeded * share;
    }
    return rates;
}

std::vector<PurchasePlanner::Purchase> PurchasePlanner::Candidates(const Level1Objects& level,
                                                                   double coins) const {
    std::vector<Purchase> candidates;
    if (!level.floorsController)
        return candidates;
    // The snapshot and its rates are the common baseline; each candidate below alters its own
    // copy.
    const Building now = Figures(level);
    const Rates rates = RatesOf(now);
    const double income = rates.Income();
    // While the elevator is the limit, more production would wait on the floors.
    const bool carryingLimits = rates.carrying < rates.production;
    const auto consider = [&](Purchase purchase, const Building& after) {
        const Rates next = RatesOf(after);
        // An elevator step is judged by the rise in income, a floor by the rise in production,
        // even where that goes beyond what the elevator can carry.
        purchase.gain = purchase.kind == Kind::UpgradeElevator ? next.Income() - income
                                                               : next.production - rates.production;
        // Leaves out purchases that bring nothing, which also keeps a zero gain out of the
        // division below, and those without a finite price.
        if (!(purchase.gain > 0) || !std::isfinite(purchase.cost))
            return;
        // The score is in seconds: time to save up plus time to pay back. With 100 coins, an
        // income of 10, a cost of 300 and a gain of 2 it is 20 + 150 = 170.
        const double saving =
            purchase.cost <= coins ? 0 : (income > 0 ? (purchase.cost - coins) / income : kNever);
        purchase.score = saving + purchase.cost / purchase.gain;
        candidates.push_back(purchase);
    };

    // A negative index would become a huge number here and fail the size check below.
    const auto forSale = static_cast<std::size_t>(level.floorsController->FloorForSell());
    // The order matters: the index and the panel pointer are checked before anything uses them. An
    // offer that is not on screen cannot be bought and is left out.
    if (!carryingLimits && forSale < level.floors.size() && level.buyPanel && level.buyPanel->HasOffer() &&
        level.buyPanel->gameObject().activeInHierarchy()) {
        if (const FloorStats* stats = level.floors[forSale]->Stats()) {
            // A new floor is worth what it makes once it has the cheap levels up to its first big upgrade,
            // which the player buys next; the floor alone could be too weak to be worth its taps.
            Building after = now;
            after.floors[forSale] = FloorAfter(*stats, now.floors[forSale], 1);
            double cost = level.buyPanel->Price();
            if (const std::int32_t toFirst = stats->LevelsForNextBigUpgrade(); toFirst > 1) {
                const std::int32_t levels = toFirst;  // from level 1, the shop's step up to the big upgrade
                // Judged with the purchase and the levels after it: a count of 9 gives the figures
                // at 10 levels.
                after.floors[forSale] = FloorAfter(*stats, now.floors[forSale], 1 + levels);
                // The purchase itself is the first level, so the levels after it start one price step up.
                const double factor = stats->UpgradePriceMultiplierPerLevel();
                cost +=
                    Shop::UpgradeShop::PriceForLevels(stats->CurrentUpgradePrice() * factor, factor, levels);
            }
            // The step is a single level, but the cost covers the cheap levels too, so saving time
            // and payback are those of the whole bundle, not of the floor's own price.
            Purchase purchase{Kind::BuyFloor, forSale, 1, cost, 0, 0};
            consider(purchase, after);
        }
    }
    for (std::size_t i = 0; i < level.floors.size() && !carryingLimits; ++i) {
        const FloorStats* stats = level.floors[i]->Stats();
        // Floors not yet owned are left to the sale branch above.
        if (!stats || !stats->IsActive())
            continue;
        for (const std::int32_t levels : LevelSteps(*stats)) {
            Building after = now;
            after.floors[i] = FloorAfter(*stats, now.floors[i], levels);
            consider({Kind::UpgradeFloor, i, levels, PriceOf(*stats, levels), 0, 0}, after);
        }
    }
    // The elevator is considered whichever side is the limit. Its index of 0 has no meaning, as
    // the kind already names the target.
    if (const ElevatorStats* stats = level.elevator ? level.elevator->Stats() : nullptr) {
        for (const std::int32_t levels : LevelSteps(*stats)) {
            Building after = now;
            after.elevator = ElevatorAfter(*stats, now.elevator, levels);
            consider({Kind::UpgradeElevator, 0, levels, PriceOf(*stats, levels), 0, 0}, after);
        }
    }
    return candidates;
}

// The winner may cost more than the coins at hand, when saving for it beats a cheaper purchase
// now, so the caller must compare its cost with the balance. On equal scores the earlier candidate
// wins: the new floor, then floor upgrades, then the elevator.
std::optional<PurchasePlanner::Purchase> PurchasePlanner::Best(const Level1Objects& level,
                                                               double coins) const {
    const std::vector<Purchase> candidates = Candidates(level, coins);
    const auto best =
        std::min_element(candidates.begin(), candidates.end(),
                         [](const Purchase& a, const Purchase& b) { return a.score < b.score; });
    // With no candidates the search returns the end, which must not be dereferenced.
    if (best == candidates.end())
        return std::nullopt;
    return *best;
}

}  // namespace Game::Simulation
