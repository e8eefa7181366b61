#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/time/DateTime.h"
#include "platform/tween/Tween.h"
#include "scenes/Level1Objects.h"
#include "simulation/PurchasePlanner.h"
#include "simulation/SleepSchedule.h"

namespace Game {
class Clickable;
}

namespace Game::Simulation {

// A player for the simulator, inside the running "Level1": taps every idle floor and the elevator as soon
// as its tap rate allows, the way a finger would (through their tap areas; when several are free, the one
// whose tap brings most), and now and then buys what pays back soonest through the buy panel and the
// upgrade shop's buttons. While its sleep schedule says it is away it neither taps nor buys. Nothing here
// runs every frame: taps and decisions are delayed calls, so the fast-forwarding host jumps straight from
// one to the next.
class ScriptedPlayer : public Platform::Component {
public:
    struct Settings {
        double tapsPerSecond = 5;
        SleepSchedule sleep;
        // Seconds between looks at what to buy.
        float decisionPeriod = 1;
        // The moment of simulated time 0; the schedule is read against it.
        Platform::DateTime startUtc;
    };

    // What the player did, for the report.
    struct Counters {
        std::int64_t taps = 0;
        std::int64_t floorsBought = 0;
        std::int64_t upgradesBought = 0;
        std::int64_t levelsBought = 0;
    };

    Settings settings;
    // Counts into an object that outlives the run, if given.
    Counters* counters = nullptr;

    // Seconds of simulated time now.
    [[nodiscard]] double Now() const;
    [[nodiscard]] bool IsAsleep() const { return settings.sleep.IsAsleep(Now()); }
    // Looks at the purchases once, and makes the best one as long as the coins cover it.
    void Decide();

    void Start() override;
    void OnDestroy() override;

private:
    void Listen(Clickable& worker);
    void OnAvailable(Clickable& worker);
    void ScheduleTap();
    void Tap();
    void ScheduleDecision(double delay);
    [[nodiscard]] bool IsIdle(const Clickable& worker) const;
    // Coins a tap on the worker brings: a floor's profit per tap, or what the car would fetch.
    [[nodiscard]] double TapValue(const Clickable& worker) const;
    bool Make(const PurchasePlanner::Purchase& purchase);
    bool Upgrade(Clickable& worker, std::int32_t levels);
    Counters& Count() { return counters ? *counters : ownCounters; }

    Level1Objects level;
    // Workers free to be tapped, in the order they became free.
    std::vector<Clickable*> idle;
    std::vector<std::pair<Clickable*, Platform::EventHandle>> subscriptions;
    Platform::Tween pendingTap;
    Platform::Tween pendingDecision;
    double nextTapAt = 0;
    Counters ownCounters;
};

}  // namespace Game::Simulation
