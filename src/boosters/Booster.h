#pragma once

#include <memory>
#include <optional>
#include <string>

#include "boosters/BoosterData.h"
#include "boosters/BoosterSettings.h"
#include "boosters/IBooster.h"
#include "platform/core/Event.h"
#include "platform/io/Serialization.h"
#include "platform/threading/ThreadPoolTimer.h"
#include "platform/time/DateTime.h"

namespace Platform {
class Application;
}

namespace Game {
class IGameSaveProvider;
}

namespace Game::Boosters {

class IBoosterApplicator;

// A timed effect that counts down once a second on a thread-pool timer whose ticks run on the main loop.
// It keeps its data and the UTC start of its run under its id, so a restart resumes the run with the
// time that is left, or, when the run ran out while the game was closed, knows when it stopped.
//
// The applicator is told when a run starts (Apply) and when its effect must go (Cancel); Cancel comes only
// for an effect that was applied, exactly once per run, whichever of the end, Reset or Destroy is first.
class Booster final : public IBooster {
public:
    struct SaveData {
        static constexpr const char* TypeName = "Booster.SaveData";
        BoosterData Data;
        std::optional<Platform::DateTime> StartUtcTime;

        void Write(Platform::RecordWriter& w) const {
            w.Write("Data", Data);
            w.Write("StartUtcTime", StartUtcTime);
        }
        void Read(const Platform::RecordReader& r) {
            r.Read("Data", Data);
            r.Read("StartUtcTime", StartUtcTime);
        }
    };

    // Loads the record under `id` and resumes a run that still has time left. Must be made on the main
    // loop of a running application. The applicator and the store are not owned and may be null.
    Booster(std::string id, const BoosterSettings& settings, IBoosterApplicator* boosterApplicator,
            IGameSaveProvider* saveProvider);
    ~Booster() override;
    Booster(const Booster&) = delete;
    Booster& operator=(const Booster&) = delete;

    [[nodiscard]] float LeftTimeSeconds() const override { return leftTimeSeconds; }
    [[nodiscard]] const std::string& ID() const override { return id; }
    [[nodiscard]] const BoosterData& Data() const override { return data; }
    [[nodiscard]] const std::string& Icon() const override { return icon; }
    [[nodiscard]] const std::shared_ptr<Game::Notifications::NotificationData>& NotificationData()
        const override {
        return notificationData;
    }
    [[nodiscard]] bool Active() const override { return active; }
    [[nodiscard]] std::optional<Platform::DateTime> StartUtcTime() const override { return startUtcTime; }
    [[nodiscard]] std::optional<Platform::DateTime> StopUtcTime() const override { return stopUtcTime; }

    Platform::EventHandle AddOnEnds(Handler handler) override { return onEnds.Add(std::move(handler)); }
    void RemoveOnEnds(Platform::EventHandle handle) override { onEnds.Remove(handle); }
    Platform::EventHandle AddOnChanged(Handler handler) override { return onChanged.Add(std::move(handler)); }
    void RemoveOnChanged(Platform::EventHandle handle) override { onChanged.Remove(handle); }

    void Reset() override;
    void Activate() override;
    void Destroy() override;
    void MultiplyValue(float multiplier) override;
    void AddSeconds(float seconds) override;

    // Whether the applicator's effect of the current run is in place.
    [[nodiscard]] bool IsEffectApplied() const { return effectApplied_; }
    [[nodiscard]] bool IsDestroyed() const { return destroyed_; }

private:
    void Load(const BoosterSettings& settings);
    // Every change of the time left goes through here; a running booster whose time is up ends first,
    // while the old value is still visible to the end listeners.
    void SetLeftTimeSeconds(float value);
    void End();
    void Save();
    void StartTimer();
    void DisposeTimer();
    void CancelEffect();
    void OnQuitting();

    IGameSaveProvider* saveProvider;
    IBoosterApplicator* boosterApplicator;
    float leftTimeSeconds = 0;
    std::unique_ptr<Platform::ThreadPoolTimer> timer;
    std::string id;
    BoosterData data;
    std::string icon;
    std::shared_ptr<Game::Notifications::NotificationData> notificationData;
    bool active = false;
    std::optional<Platform::DateTime> startUtcTime;
    // Not persisted: a restart knows it only for a run that ran out while the game was closed.
    std::optional<Platform::DateTime> stopUtcTime;
    Platform::Event<IBooster&> onEnds;
    Platform::Event<IBooster&> onChanged;

    bool effectApplied_ = false;
    bool destroyed_ = false;
    // The run this booster belongs to, until it quits; its ticks and quit notification come from there.
    Platform::Application* application_ = nullptr;
    Platform::EventHandle quittingHandle_ = 0;
};

}  // namespace Game::Boosters
