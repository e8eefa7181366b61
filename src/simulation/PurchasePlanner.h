#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Game {
class Level1Objects;
}

namespace Game::Simulation {

// How the scripted player judges what to buy. The building earns what its floors produce or what the
// elevator carries, whichever is less, and no more than the player's taps keep going. While the elevator
// carries less than the floors make, only its levels add income; otherwise the next floor and the levels of
// the floors (in the steps the upgrade shop offers) are worth the production they add, on the understanding
// that the elevator is raised as it becomes the limit. The best purchase is the one that pays for itself
// soonest, counting the time needed to save up for it.
class PurchasePlanner {
public:
    enum class Kind { BuyFloor, UpgradeFloor, UpgradeElevator };

    struct Purchase {
        Kind kind = Kind::BuyFloor;
        // The floor bought or upgraded.
        std::size_t floor = 0;
        std::int32_t levels = 0;
        double cost = 0;
        // Income per second added.
        double gain = 0;
        // Seconds until it has paid for itself: the saving up plus cost / gain.
        double score = 0;
    };

    // The figures the income is computed from.
    struct FloorFigures {
        bool owned = false;
        double profitPerCycle = 0;
        float cycleTime = 0;
        float cyclesPerTap = 1;
        // How far below the car's rest the car stops for the floor.
        double depth = 0;
    };
    struct ElevatorFigures {
        double capacity = 0;
        double loadingSpeed = 0;
        double moveSpeed = 0;
    };
    struct Building {
        std::vector<FloorFigures> floors;
        ElevatorFigures elevator;
    };

    // The player can tap this often.
    explicit PurchasePlanner(double tapsPerSecond) : tapsPerSecond(tapsPerSecond) {}

    // What the building earns, in coins per second.
    struct Rates {
        // What the floors make while the taps keep them going.
        double production = 0;
        // What the elevator can carry to the bank.
        double carrying = 0;

        [[nodiscard]] double Income() const { return production < carrying ? production : carrying; }
    };

    [[nodiscard]] static Building Figures(const Level1Objects& level);
    [[nodiscard]] Rates RatesOf(const Building& building) const;
    [[nodiscard]] double Income(const Building& building) const { return RatesOf(building).Income(); }

    // Every purchase on offer that adds income, with its score for the coins at hand.
    [[nodiscard]] std::vector<Purchase> Candidates(const Level1Objects& level, double coins) const;
    // The candidate with the lowest score; nothing when no purchase adds income.
    [[nodiscard]] std::optional<Purchase> Best(const Level1Objects& level, double coins) const;

private:
    double tapsPerSecond;
};

}  // namespace Game::Simulation
