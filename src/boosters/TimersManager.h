#pragma once

#include <memory>
#include <string>
#include <vector>

#include "boosters/Timer.h"
#include "boosters/TimerData.h"
#include "platform/core/Event.h"
#include "platform/engine/Component.h"
#include "platform/time/DateTime.h"

namespace Game {
class IGameSaveProvider;
}

namespace Timers {

// The registry of all named timers, one for the whole run: it creates them, ticks them once per second of
// game time on the main loop, keeps their definitions in the save store and restores them at start-up.
// The first registry stays for the whole run and survives scene changes; a later copy destroys its own
// object.
class TimersManager : public Platform::Component {
public:
    // Seconds of game time between ticks.
    float updateTime = 1.0f;
    std::string saveId = "Timers";

    // The live registry of this run, or null.
    static TimersManager* Instance();

    void Construct(Game::IGameSaveProvider* gameSaveProvider);

    // Starts a new named timer now, or returns the timer already registered under the key unchanged (its
    // start, duration and flag stay).
    std::shared_ptr<Timer> Create(const std::string& key, Platform::TimeSpan time,
                                  bool destroyIfStopsOffline);
    // Registers a timer from a stored definition, or returns the one already registered under its key.
    std::shared_ptr<Timer> Create(const TimerData& data);
    // The registered timer, or null.
    [[nodiscard]] std::shared_ptr<Timer> GetTimer(const std::string& key) const;
    // Unregisters the timer and saves; nothing when no timer has that name.
    void DeleteTimer(const std::string& key);
    // Writes the definitions of all registered timers, in registry order, to the save store.
    void Save();

    // The registered timers in registry (creation) order.
    [[nodiscard]] std::vector<std::shared_ptr<Timer>> RegisteredTimers() const;
    [[nodiscard]] std::size_t Count() const { return timers.size(); }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Entry {
        std::shared_ptr<Timer> timer;
        Platform::EventHandle stopHandle = 0;
        Platform::EventHandle dataChangedHandle = 0;
    };

    std::shared_ptr<Timer> Register(const TimerData& data, bool removeWhenStopped, bool saveNow);
    void OnTimerStop(Timer& timer);
    void Detach(Entry& entry);
    void LoadTimers();
    void ReportMissingStore();
    Platform::Task TickTimers();
    [[nodiscard]] std::vector<Entry>::iterator Find(const std::string& key);
    [[nodiscard]] std::vector<Entry>::const_iterator Find(const std::string& key) const;

    // Few timers exist at a time; a list keeps the ticking order deterministic.
    std::vector<Entry> timers;
    Platform::TaskId tickCoroutine = 0;
    Game::IGameSaveProvider* gameSaveProvider = nullptr;
    // While the stored timers are restored, saves wait for the whole list: a save in between would write
    // a partial registry.
    bool loading = false;
    bool saveRequested = false;
    bool missingStoreReported = false;
};

}  // namespace Timers
