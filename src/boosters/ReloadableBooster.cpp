/*
 * Adds a cooldown to an inner booster by reacting to its end event: the end stamps and saves a
 * start time, and a repeating timer then lowers the time left until the inner booster is reset and
 * the reloaded listeners are told. While the object lives, ticks measure the reload; the clock is
 * read only to stamp a start and, at construction, to work out how much of a saved reload remains.
 * Quitting stops the countdown but leaves the saved record.
 */
#include "boosters/ReloadableBooster.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "shell/IGameSaveProvider.h"

namespace Game::Boosters {

namespace {

// Both the timer's period and the amount each tick takes off, so the countdown keeps pace with
// real seconds.
constexpr float kTickSeconds = 1.0f;

Platform::DateTime UtcNow() {
    auto* app = Platform::Application::Current();
    return app ? app->Clock().UtcNow() : Platform::DateTime{};
}

float SecondsSince(const Platform::DateTime& start, const Platform::DateTime& now) {
    return static_cast<float>((now - start).TotalSeconds());
}

}  // namespace

ReloadableBooster::ReloadableBooster(const std::string& id, const ReloadableBoosterSettings& settings,
                                     IBoosterApplicator* boosterApplicator,
                                     IGameSaveProvider* gameSaveProvider)
    : id(id + kSaveIdSuffix),
      gameSaveProvider(gameSaveProvider),
      reloadTimeSeconds(settings.ReloadTimeSeconds()) {
    // Here id is the bare constructor argument, not the suffixed member, so the inner booster's
    // record and the reload's record do not share a key.
    booster = std::make_unique<Booster>(id, settings, boosterApplicator, gameSaveProvider);
    // Must be set before LoadReload, whose StartTimer needs it to resume a countdown.
    application_ = Platform::Application::Current();
    // The inner booster dies with this object, so its handlers never outlive it.
    booster->AddOnEnds([this](IBooster&) { StartReloading(); });
    booster->AddOnChanged([this](IBooster&) { onChanged.Invoke(*this); });
    LoadReload();
    if (application_)
        quittingHandle_ = application_->OnQuitting.Add([this] { OnQuitting(); });
}

ReloadableBooster::~ReloadableBooster() {
    DisposeTimer();
    if (application_)
        application_->OnQuitting.Remove(quittingHandle_);
}

void ReloadableBooster::LoadReload() {
    SaveData record;
    if (!gameSaveProvider || !gameSaveProvider->TryLoadState(id, record) || !record.ReloadStartUtcTime)
        return;
    reloadStartUtcTime = record.ReloadStartUtcTime;
    const Platform::DateTime now = UtcNow();
    float elapsed = SecondsSince(*reloadStartUtcTime, now);
    if (elapsed < 0) {
        // The clock was set back before the reload began: counting from that start would make the reload
        // longer than it is. It starts over from now instead.
        reloadStartUtcTime = now;
        elapsed = 0;
        Save();
    }
    // With a reload of 300 seconds and 120 elapsed, 180 are left and the countdown resumes; at 300
    // or more nothing starts and the booster is not reloading.
    if (reloadTimeSeconds > elapsed) {
        SetReloadLeftTimeSeconds(reloadTimeSeconds - elapsed);
        isReloading = true;
        StartTimer();
    }
}

void ReloadableBooster::StartReloading() {
    reloadStartUtcTime = UtcNow();
    // The time is set while the flag is still down; raised first, a reload time of 0 would end
    // inside this call, before its timer and record exist.
    SetReloadLeftTimeSeconds(reloadTimeSeconds);
    isReloading = true;
    StartTimer();
    Save();
    onChanged.Invoke(*this);
}

void ReloadableBooster::SetReloadLeftTimeSeconds(float value) {
    // Only a reload in progress can end, so a reload of no length still ends once, on its first tick.
    if (value <= 0 && isReloading)
        EndReload();
    reloadLeftTimeSeconds = value;
    onChanged.Invoke(*this);
}

void ReloadableBooster::EndReload() {
    isReloading = false;
    DisposeTimer();
    // The reset comes before the events, so a reloaded listener finds the inner booster ready for
    // a new run.
    booster->Reset();
    onChanged.Invoke(*this);
    onReloaded.Invoke(*this);
}

void ReloadableBooster::Save() {
    if (gameSaveProvider)
        gameSaveProvider->SaveState(id, SaveData{reloadStartUtcTime});
}

void ReloadableBooster::StartTimer() {
    DisposeTimer();
    if (!application_) {
        Platform::Log::Warning("Booster {} cannot count its reload down: its application run is over", ID());
        return;
    }
    timer = application_->Timers().Start(kTickSeconds, kTickSeconds, [this] {
        SetReloadLeftTimeSeconds(reloadLeftTimeSeconds - kTickSeconds);
    });
}

void ReloadableBooster::DisposeTimer() {
    if (!timer)
        return;
    timer->Dispose();
    timer.reset();
}

void ReloadableBooster::OnQuitting() {
    DisposeTimer();
    if (application_) {
        application_->OnQuitting.Remove(quittingHandle_);
        // Clearing the pointer keeps the destructor from removing the handler again and makes a
        // later StartTimer only log a warning.
        application_ = nullptr;
        quittingHandle_ = 0;
    }
}

}  // namespace Game::Boosters
