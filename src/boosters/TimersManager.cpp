/*
 * Keeps the registry of named timers, ticks them from one endless coroutine and stores their
 * definitions as a single list. Both Create overloads go through Register, which hooks a timer's
 * events back to the registry: an extension saves the list, and a stop may remove the timer. Those
 * hooks capture the manager, so Detach must run before an entry is dropped. The save store has to
 * be supplied before Awake, which restores the stored timers and then starts the ticking.
 */
#include "boosters/TimersManager.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Singleton.h"
#include "shell/IGameSaveProvider.h"

namespace Timers {

TimersManager* TimersManager::Instance() {
    return Platform::Singleton<TimersManager>::Instance();
}

void TimersManager::Construct(Game::IGameSaveProvider* saveProvider) {
    gameSaveProvider = saveProvider;
}

void TimersManager::Awake() {
    // An instance that fails the claim neither loads nor ticks, so two managers do not drive the
    // same stored list.
    if (!Platform::Singleton<TimersManager>::Claim(*this))
        return;
    LoadTimers();
    tickCoroutine = StartTask(TickTimers());
}

void TimersManager::OnDestroy() {
    Platform::Singleton<TimersManager>::Release(*this);
    // Timers may be held elsewhere after the registry is gone; they must not call back into it.
    for (Entry& entry : timers)
        Detach(entry);
    timers.clear();
}

std::shared_ptr<Timer> TimersManager::Create(const std::string& key, Platform::TimeSpan time,
                                             bool destroyIfStopsOffline) {
    // A key already in use gives back its timer unchanged: the requested duration and flag are
    // ignored, and a countdown under way is not restarted.
    if (auto existing = GetTimer(key))
        return existing;
    TimerData data;
    data.startDate = App().Clock().UtcNow();
    data.time = time;
    data.key = key;
    data.destroyIfStopsOffline = destroyIfStopsOffline;
    return Register(data, destroyIfStopsOffline, true);
}

std::shared_ptr<Timer> TimersManager::Create(const TimerData& data) {
    if (auto existing = GetTimer(data.key))
        return existing;
    // Unlike a newly created timer, one made from a definition leaves the registry on its stop
    // whatever its flag says; here the flag decides only whether to save at once. A definition
    // already over gives a timer that never raises its stop, so it stays registered until
    // DeleteTimer.
    return Register(data, true, data.destroyIfStopsOffline);
}

std::shared_ptr<Timer> TimersManager::Register(const TimerData& data, bool removeWhenStopped, bool saveNow) {
    Entry entry;
    entry.timer = std::make_shared<Timer>(data);
    if (removeWhenStopped)
        entry.stopHandle = entry.timer->OnStop.Add([this](Timer& stopped, double) { OnTimerStop(stopped); });
    // Extending a timer changes its stored duration, so the list is written again; otherwise a
    // restart would bring back the shorter one.
    entry.dataChangedHandle = entry.timer->OnDataChanged.Add([this] { Save(); });
    timers.push_back(entry);
    if (saveNow)
        Save();
    return entry.timer;
}

std::shared_ptr<Timer> TimersManager::GetTimer(const std::string& key) const {
    const auto it = Find(key);
    return it != timers.end() ? it->timer : nullptr;
}

void TimersManager::DeleteTimer(const std::string& key) {
    const auto it = Find(key);
    if (it == timers.end())
        return;
    // The timer is not stopped, and other owners may still hold it; detaching keeps its later
    // events from reaching the registry.
    Detach(*it);
    timers.erase(it);
    Save();
}

void TimersManager::OnTimerStop(Timer& timer) {
    const auto it = Find(timer.Name());
    // A timer deleted earlier may share its name with a newer one; only the registered timer itself leaves.
    if (it == timers.end() || it->timer.get() != &timer)
        return;
    // Erasing drops the registry's share of a timer that is still raising its stop; the timer and
    // the tick pass hold their own.
    Detach(*it);
    timers.erase(it);
    Save();
}

void TimersManager::Detach(Entry& entry) {
    entry.timer->OnStop.Remove(entry.stopHandle);
    entry.timer->OnDataChanged.Remove(entry.dataChangedHandle);
    entry.stopHandle = 0;
    entry.dataChangedHandle = 0;
}

void TimersManager::Save() {
    // LoadTimers calls Create in a loop, and writing then would replace the stored list with the
    // part restored so far. The request is remembered and met once after the loop.
    if (loading) {
        saveRequested = true;
        return;
    }
    if (!gameSaveProvider) {
        ReportMissingStore();
        return;
    }
    std::vector<TimerData> list;
    list.reserve(timers.size());
    for (const Entry& entry : timers)
        list.push_back(entry.timer->Data());
    gameSaveProvider->SaveState(saveId, list);
}

void TimersManager::ReportMissingStore() {
    if (missingStoreReported)
        return;
    missingStoreReported = true;
    Platform::Log::Error("TimersManager has no save store: timers are neither restored nor saved");
}

void TimersManager::LoadTimers() {
    if (!gameSaveProvider) {
        ReportMissingStore();
        return;
    }
    std::vector<TimerData> list;
    if (!gameSaveProvider->TryLoadState(saveId, list))
        return;
    // One moment is used for the whole list, so each definition is judged against the same time.
    const Platform::DateTime now = App().Clock().UtcNow();
    loading = true;
    saveRequested = false;
    for (const TimerData& data : list) {
        // Ran out while the application was closed: gone, and left out of the next save.
        if (data.destroyIfStopsOffline && data.EndDate() < now)
            continue;
        Create(data);
    }
    loading = false;
    if (saveRequested)
        Save();
}

Platform::Task TimersManager::TickTimers() {
    while (true) {
        // The wait sets only how often listeners hear from a timer: each tick recomputes from the
        // clock, so a late pass loses no time.
        co_await Platform::WaitSeconds{updateTime};
        // Stop handlers change the registry during the pass.
        std::vector<std::shared_ptr<Timer>> snapshot = RegisteredTimers();
        // The snapshot shares ownership, so a timer deleted by an earlier listener in this pass is
        // still alive and may get one last tick.
        for (const auto& timer : snapshot) {
            // A failing listener of one timer must not end the ticking of all of them.
            try {
                timer->Tick();
            } catch (const std::exception& e) {
                Platform::Log::Error("Timer \"{}\" tick failed: {}", timer->Name(), e.what());
            } catch (...) {
                Platform::Log::Error("Timer \"{}\" tick failed", timer->Name());
            }
        }
    }
}

std::vector<std::shared_ptr<Timer>> TimersManager::RegisteredTimers() const {
    std::vector<std::shared_ptr<Timer>> out;
    out.reserve(timers.size());
    for (const Entry& entry : timers)
        out.push_back(entry.timer);
    return out;
}

std::vector<TimersManager::Entry>::iterator TimersManager::Find(const std::string& key) {
    // At most one entry can match, since both Create overloads look the key up before registering.
    return std::find_if(timers.begin(), timers.end(), [&](const Entry& e) { return e.timer->Name() == key; });
}

std::vector<TimersManager::Entry>::const_iterator TimersManager::Find(const std::string& key) const {
    return std::find_if(timers.begin(), timers.end(), [&](const Entry& e) { return e.timer->Name() == key; });
}

}  // namespace Timers
