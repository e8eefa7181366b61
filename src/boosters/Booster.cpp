#include "boosters/Booster.h"

#include <utility>

#include "boosters/IBoosterApplicator.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "shell/IGameSaveProvider.h"

namespace Game::Boosters {

namespace {

constexpr float kTickSeconds = 1.0f;

Platform::DateTime UtcNow() {
    auto* app = Platform::Application::Current();
    return app ? app->Clock().UtcNow() : Platform::DateTime{};
}

// Single precision, as the countdown itself is kept.
float SecondsSince(const Platform::DateTime& start, const Platform::DateTime& now) {
    return static_cast<float>((now - start).TotalSeconds());
}

}  // namespace

Booster::Booster(std::string id, const BoosterSettings& settings, IBoosterApplicator* boosterApplicator,
                 IGameSaveProvider* saveProvider)
    : saveProvider(saveProvider), boosterApplicator(boosterApplicator), id(std::move(id)) {
    application_ = Platform::Application::Current();
    if (!application_)
        Platform::Log::Error("Booster {} was made outside a running application; it cannot run", this->id);
    Load(settings);
    if (application_)
        quittingHandle_ = application_->OnQuitting.Add([this] { OnQuitting(); });
}

Booster::~Booster() {
    DisposeTimer();
    if (application_)
        application_->OnQuitting.Remove(quittingHandle_);
}

void Booster::Load(const BoosterSettings& settings) {
    icon = settings.Icon();
    notificationData = settings.NotificationData();
    SaveData record;
    if (!saveProvider || !saveProvider->TryLoadState(id, record)) {
        data = settings.Data();
        return;
    }
    // The stored data wins over the settings: a multiplied value or a lengthened run survives.
    data = record.Data;
    startUtcTime = record.StartUtcTime;
    if (!startUtcTime)
        return;
    if (SecondsSince(*startUtcTime, UtcNow()) < data.DurationSeconds) {
        Activate();
    } else {
        // Ran out while the game was closed; nobody hears of it as an end, but offline profit needs to
        // know when the boost stopped.
        stopUtcTime = *startUtcTime + Platform::TimeSpan::FromSeconds(data.DurationSeconds);
    }
}

void Booster::Activate() {
    if (destroyed_) {
        Platform::Log::Warning("Booster {} was destroyed and cannot be activated", id);
        return;
    }
    if (active)
        return;
    if (!application_) {
        Platform::Log::Warning("Booster {} cannot be activated: its application run is over", id);
        return;
    }
    active = true;
    const Platform::DateTime now = UtcNow();
    bool resumes = false;
    float left = 0;
    if (startUtcTime) {
        const float elapsed = SecondsSince(*startUtcTime, now);
        const float rest = data.DurationSeconds - elapsed;
        // A start ahead of the clock (the clock was set back) tells nothing about the time already used,
        // and resuming from it would run longer than the booster lasts.
        if (elapsed >= 0 && rest > 0) {
            resumes = true;
            left = rest;
        }
    }
    if (!resumes) {
        startUtcTime = now;
        left = data.DurationSeconds;
    }
    SetLeftTimeSeconds(left);
    if (leftTimeSeconds <= 0)
        return;  // a run of no length ended at once, before its effect was applied
    StartTimer();
    Save();
    // Counted as applied before the call, so a Cancel the applicator provokes from inside Apply pairs up.
    effectApplied_ = true;
    if (boosterApplicator)
        boosterApplicator->Apply(*this);
}

void Booster::SetLeftTimeSeconds(float value) {
    // Only a run in progress can end: an idle booster whose figures drop to 0 has nothing to end.
    if (value <= 0 && active)
        End();
    leftTimeSeconds = value;
    onChanged.Invoke(*this);
}

void Booster::End() {
    // A listener may destroy the booster here.
    onEnds.Invoke(*this);
    stopUtcTime = UtcNow();
    Save();  // with the run's start still in it
    DisposeTimer();
    CancelEffect();
    active = false;
}

void Booster::Reset() {
    if (destroyed_)
        return;
    active = false;
    startUtcTime.reset();
    DisposeTimer();
    SetLeftTimeSeconds(data.DurationSeconds);
    CancelEffect();
    Save();
}

void Booster::AddSeconds(float seconds) {
    if (destroyed_)
        return;
    data.DurationSeconds += seconds;
    SetLeftTimeSeconds(leftTimeSeconds + seconds);
    Save();
}

void Booster::MultiplyValue(float multiplier) {
    if (destroyed_)
        return;
    // Not saved here: the value reaches the store with the next save, normally the activation.
    data.Value *= multiplier;
}

void Booster::Destroy() {
    if (destroyed_)
        return;
    // Flagged first, so nothing the applicator triggers below can store the record again.
    destroyed_ = true;
    if (saveProvider)
        saveProvider->RemoveSaveData(id);
    DisposeTimer();
    CancelEffect();
    active = false;
}

void Booster::Save() {
    if (destroyed_ || !saveProvider)
        return;
    saveProvider->SaveState(id, SaveData{data, startUtcTime});
}

void Booster::StartTimer() {
    DisposeTimer();
    // The timer service hands each tick to the main loop and drops ticks of a timer disposed before their
    // turn, so an ended run never counts down again.
    timer = application_->Timers().Start(kTickSeconds, kTickSeconds,
                                         [this] { SetLeftTimeSeconds(leftTimeSeconds - kTickSeconds); });
}

void Booster::DisposeTimer() {
    if (!timer)
        return;
    timer->Dispose();
    timer.reset();
}

void Booster::CancelEffect() {
    if (!effectApplied_)
        return;
    effectApplied_ = false;
    if (boosterApplicator)
        boosterApplicator->Cancel(*this);
}

void Booster::OnQuitting() {
    DisposeTimer();
    // The run is over: its application is not to be touched from here on.
    if (application_) {
        application_->OnQuitting.Remove(quittingHandle_);
        application_ = nullptr;
        quittingHandle_ = 0;
    }
}

}  // namespace Game::Boosters
