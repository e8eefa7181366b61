#pragma once

#include <memory>
#include <optional>
#include <string>

#include "boosters/Booster.h"
#include "boosters/IReloadableBooster.h"
#include "boosters/ReloadableBoosterSettings.h"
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

// A booster that cools down after each run: when the inner booster's run ends, a reload of
// ReloadTimeSeconds counts down once a second; when it is over the inner booster is reset and ready.
// The reload's UTC start is kept under the inner id followed by "Reloadable", so a restart resumes it.
// The IBooster members act on the inner booster (the end listeners receive the inner booster); the
// change event is the reloadable's own and carries the reloadable.
class ReloadableBooster final : public IReloadableBooster {
public:
    static constexpr const char* kSaveIdSuffix = "Reloadable";

    struct SaveData {
        static constexpr const char* TypeName = "ReloadableBooster.SaveData";
        std::optional<Platform::DateTime> ReloadStartUtcTime;

        void Write(Platform::RecordWriter& w) const { w.Write("ReloadStartUtcTime", ReloadStartUtcTime); }
        void Read(const Platform::RecordReader& r) { r.Read("ReloadStartUtcTime", ReloadStartUtcTime); }
    };

    // Makes the inner booster (which may resume its run at once), then resumes a reload that still has
    // time left. Must be made on the main loop of a running application.
    ReloadableBooster(const std::string& id, const ReloadableBoosterSettings& settings,
                      IBoosterApplicator* boosterApplicator, IGameSaveProvider* gameSaveProvider);
    ~ReloadableBooster() override;
    ReloadableBooster(const ReloadableBooster&) = delete;
    ReloadableBooster& operator=(const ReloadableBooster&) = delete;

    [[nodiscard]] float LeftTimeSeconds() const override { return booster->LeftTimeSeconds(); }
    [[nodiscard]] const std::string& ID() const override { return booster->ID(); }
    [[nodiscard]] const BoosterData& Data() const override { return booster->Data(); }
    [[nodiscard]] const std::string& Icon() const override { return booster->Icon(); }
    [[nodiscard]] const std::shared_ptr<Game::Notifications::NotificationData>& NotificationData()
        const override {
        return booster->NotificationData();
    }
    [[nodiscard]] bool Active() const override { return booster->Active(); }
    [[nodiscard]] std::optional<Platform::DateTime> StartUtcTime() const override {
        return booster->StartUtcTime();
    }
    [[nodiscard]] std::optional<Platform::DateTime> StopUtcTime() const override {
        return booster->StopUtcTime();
    }

    Platform::EventHandle AddOnEnds(Handler handler) override {
        return booster->AddOnEnds(std::move(handler));
    }
    void RemoveOnEnds(Platform::EventHandle handle) override { booster->RemoveOnEnds(handle); }
    Platform::EventHandle AddOnChanged(Handler handler) override { return onChanged.Add(std::move(handler)); }
    void RemoveOnChanged(Platform::EventHandle handle) override { onChanged.Remove(handle); }

    void Reset() override { booster->Reset(); }
    void Activate() override { booster->Activate(); }
    // Destroys the inner booster only; a reload under way goes on and its record stays.
    void Destroy() override { booster->Destroy(); }
    void MultiplyValue(float multiplier) override { booster->MultiplyValue(multiplier); }
    void AddSeconds(float seconds) override { booster->AddSeconds(seconds); }

    [[nodiscard]] float ReloadLeftTimeSeconds() const override { return reloadLeftTimeSeconds; }
    [[nodiscard]] float ReloadTimeSeconds() const override { return reloadTimeSeconds; }
    [[nodiscard]] bool IsReloading() const override { return isReloading; }
    Platform::EventHandle AddOnReloaded(ReloadedHandler handler) override {
        return onReloaded.Add(std::move(handler));
    }
    void RemoveOnReloaded(Platform::EventHandle handle) override { onReloaded.Remove(handle); }

    // The save id of the reload record.
    [[nodiscard]] const std::string& SaveId() const { return id; }
    [[nodiscard]] std::optional<Platform::DateTime> ReloadStartUtcTime() const { return reloadStartUtcTime; }

private:
    void LoadReload();
    void StartReloading();
    // Every change of the reload time left goes through here; a reload whose time is up ends first.
    void SetReloadLeftTimeSeconds(float value);
    void EndReload();
    void Save();
    void StartTimer();
    void DisposeTimer();
    void OnQuitting();

    std::unique_ptr<Booster> booster;
    std::unique_ptr<Platform::ThreadPoolTimer> timer;
    float reloadLeftTimeSeconds = 0;
    std::string id;
    IGameSaveProvider* gameSaveProvider;
    std::optional<Platform::DateTime> reloadStartUtcTime;
    bool isReloading = false;
    float reloadTimeSeconds = 0;
    Platform::Event<IBooster&> onChanged;
    Platform::Event<IReloadableBooster&> onReloaded;

    Platform::Application* application_ = nullptr;
    Platform::EventHandle quittingHandle_ = 0;
};

}  // namespace Game::Boosters
