/*
 * Turns change notifications from a running level into a lasting log of events and samples. Attach
 * takes the present state as a baseline and hooks handlers to the bank and the stats; these
 * compare new values with the remembered ones and add to the events or to the earned total. Detach
 * silences them until the next Attach, while events, samples and the total carry on. Samples are
 * taken when TakeSample or Checkpoint is called, and income rates are worked out from them.
 */
#include "simulation/ProgressionRecorder.h"

#include <algorithm>

#include "production/ClickableStats.h"
#include "production/Elevator.h"
#include "production/Floor.h"
#include "shell/Bank.h"

namespace Game::Simulation {

void ProgressionRecorder::Attach(const Level1Objects& objects) {
    Detach();
    level = objects;
    if (!level.IsComplete())
        return;
    attached = true;
    // A new number for this run makes handlers from an earlier Attach fail their check, even
    // though attached is true again.
    ++generation;
    watched.clear();
    watched.reserve(level.floors.size() + 1);
    for (std::size_t i = 0; i < level.floors.size(); ++i)
        Watch(level.floors[i]->Stats(), static_cast<std::int32_t>(i + 1));
    Watch(level.elevator->Stats(), 0);
    // Coins already in the bank are the baseline, so a balance carried into the run does not count
    // as earned.
    lastCoins = level.bank->Coins();
    // The handlers live with the bank and the stats, which end with the run.
    level.bank->OnCoinsChanged.Add([this, run = generation] {
        if (attached && run == generation)
            OnCoinsChanged();
    });
}

void ProgressionRecorder::Watch(ClickableStats* stats, std::int32_t floorNumber) {
    if (!stats)
        return;
    // The handler keeps an index, not a pointer, so it still finds its entry if the vector moves
    // its elements.
    const std::size_t index = watched.size();
    watched.push_back({stats, stats->ID(), floorNumber, stats->Level(), stats->LastBigUpgrade()});
    stats->AddOnStatsChanged([this, index, run = generation] {
        if (attached && run == generation)
            OnStatsChanged(index);
    });
}

void ProgressionRecorder::Detach() {
    attached = false;
    watched.clear();
    level = {};
}

std::int32_t ProgressionRecorder::OwnedFloors() const {
    // Counted from the floors themselves: a purchase is news before the floors controller has moved on.
    std::int32_t owned = 0;
    for (const Floor* floor : level.floors)
        if (floor->IsActive())
            ++owned;
    return owned;
}

ProgressionRecorder::Event ProgressionRecorder::Now(EventKind kind) const {
    Event event;
    event.kind = kind;
    event.time = now();
    event.earned = earned;
    // With no level to ask, as between two runs, the last sample supplies the coins and the floor
    // count.
    if (attached) {
        event.coins = level.bank->Coins();
        event.floorsOwned = OwnedFloors();
    } else if (!samples.empty()) {
        event.coins = samples.back().coins;
        event.floorsOwned = samples.back().floorsOwned;
    }
    return event;
}

void ProgressionRecorder::OnStatsChanged(std::size_t index) {
    if (index >= watched.size())
        return;
    Watched& w = watched[index];
    // Most changes are balances: the level and the last milestone tell what is news.
    const std::int32_t newLevel = w.stats->Level();
    const BigUpgradeSettings* bigUpgrade = w.stats->LastBigUpgrade();
    // A purchase is a floor rising from level 0. The remembered level is still 0 here, so the
    // upgrade test below does not report the same change twice.
    if (w.floorNumber > 0 && w.level <= 0 && newLevel > 0) {
        Event event = Now(EventKind::FloorBought);
        event.worker = w.id;
        event.floorNumber = w.floorNumber;
        event.level = newLevel;
        events.push_back(event);
    }
    // A jump of several levels is one event: from 4 to 14 it records level 14 once.
    if (w.level > 0 && newLevel > w.level) {
        Event event = Now(EventKind::Upgrade);
        event.worker = w.id;
        event.floorNumber = w.floorNumber;
        event.level = newLevel;
        events.push_back(event);
    }
    // Milestones are compared by address, so a change that leaves the same one in place adds
    // nothing.
    if (bigUpgrade && bigUpgrade != w.lastBigUpgrade) {
        Event event = Now(EventKind::BigUpgrade);
        event.worker = w.id;
        event.floorNumber = w.floorNumber;
        event.level = bigUpgrade->requiredLevel;
        events.push_back(event);
    }
    w.level = newLevel;
    w.lastBigUpgrade = bigUpgrade;
}

void ProgressionRecorder::OnCoinsChanged() {
    const double coins = level.bank->Coins();
    // Only rises count: balances of 100, 150, 30 and 40 add 50 and then 10, so spending never
    // lowers the total.
    if (coins > lastCoins)
        earned += coins - lastCoins;
    lastCoins = coins;
}

void ProgressionRecorder::TakeSample() {
    Sample sample;
    sample.time = now();
    sample.earned = earned;
    if (attached) {
        sample.coins = level.bank->Coins();
        sample.floorsOwned = OwnedFloors();
    } else if (!samples.empty()) {
        sample.coins = samples.back().coins;
        sample.floorsOwned = samples.back().floorsOwned;
    }
    // Samples stay in time order; a second one at the same moment replaces the first.
    if (!samples.empty() && samples.back().time >= sample.time)
        samples.back() = sample;
    else
        samples.push_back(sample);
}

const ProgressionRecorder::Sample* ProgressionRecorder::SampleAtOrBefore(double time) const {
    // Finds the first sample later than the time and steps back one. With samples at 0, 60 and
    // 120, a time of 60 gives the one at 60 and 59 gives the one at 0; the small margin absorbs
    // rounding.
    const auto after = std::upper_bound(samples.begin(), samples.end(), time + 1e-6,
                                        [](double t, const Sample& s) { return t < s.time; });
    return after == samples.begin() ? nullptr : &*(after - 1);
}

double ProgressionRecorder::IncomeBetween(double from, double to) const {
    // A window that opens before the first sample (the start scene's seconds) starts with it.
    const Sample* a = SampleAtOrBefore(from);
    if (!a && !samples.empty())
        a = &samples.front();
    const Sample* b = SampleAtOrBefore(to);
    // Both ends can fall on the same sample, which leaves no span to divide by. Otherwise 100
    // earned at 60 s and 700 at 120 s give 10 a second.
    if (!a || !b || !(b->time > a->time))
        return 0;
    return (b->earned - a->earned) / (b->time - a->time);
}

void ProgressionRecorder::Checkpoint(double window) {
    // Sampling first gives the window an end at this moment; without it the rate would stop at an
    // older sample.
    TakeSample();
    Event event = Now(EventKind::Checkpoint);
    event.coinsPerSecond = IncomeBetween(event.time - window, event.time);
    events.push_back(event);
}

void ProgressionRecorder::RecordRestart(double closedFor) {
    Event event = Now(EventKind::Restart);
    event.closedFor = closedFor;
    events.push_back(event);
}

}  // namespace Game::Simulation
