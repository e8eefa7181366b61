/*
 * Drives an application through simulated frames. Start builds new timers, a new random source and
 * a new Application for each run, while the clock and the backend carry over from run to run. All
 * stepping ends up in Run, which moves the wall clock first and then lets the application execute
 * the frame, so code in a frame sees the time at its end.
 */
#include "platform/host/HeadlessHost.h"

#include <algorithm>
#include <cmath>

namespace Platform {

HeadlessHost::HeadlessHost(HeadlessHostOptions options, Setup setup, std::string firstScene)
    : options_(std::move(options)),
      setup_(std::move(setup)),
      firstScene_(std::move(firstScene)),
      clock_(options_.startUtc, options_.localOffset) {}

HeadlessHost::~HeadlessHost() { Quit(); }

std::int64_t HeadlessHost::FrameStepNs() const {
    const int fps = std::max(1, options_.frameRate);
    return static_cast<std::int64_t>(std::llround(1e9 / fps));
}

void HeadlessHost::Start() {
    if (IsRunning()) return;
    // The old application holds pointers to the timers and the random source, so it has to go
    // before they are replaced.
    app_.reset();
    timers_ = std::make_unique<VirtualTimerService>();
    // Each run gets its own repeatable sequence: with seed 1 the first run uses 1, the second 2.
    random_ = std::make_unique<SeededRandom>(options_.seed + static_cast<std::uint64_t>(runCount_));
    ApplicationServices services;
    services.clock = &clock_;
    services.random = random_.get();
    services.backend = &backend_;
    services.timers = timers_.get();
    services.persistentDataPath = options_.dataFolder;
    app_ = std::make_unique<Application>(services);
    ++runCount_;
    if (setup_) setup_(*app_);
    app_->Start(firstScene_);
}

void HeadlessHost::Run(std::int64_t frames, bool fast) {
    const std::int64_t step = FrameStepNs();
    while (frames > 0 && IsRunning()) {
        std::int64_t k = 1;
        if (fast && !app_->NeedsFrameByFrame()) {
            const auto next = app_->FramesUntilNextEvent(step);
            // With 100 frames left and the next event 30 frames away, one call covers 30; with no
            // event it covers all 100.
            k = next ? std::min(*next, frames) : frames;
        }
        // The wall clock moves in whole microseconds; carry the remainder so no time is lost.
        clockCarryNs_ += step * k;
        clock_.Advance(TimeSpan(clockCarryNs_ / 1000));
        // At 60 fps a step is 16666667 ns: the first frame moves the clock 16666 us and carries
        // 667 ns, the second moves it 16667 us and carries 334.
        clockCarryNs_ %= 1000;
        app_->Frame(step, k);
        ++executedFrames_;
        frames -= k;
        if (app_->QuitRequested()) Quit();
    }
}

void HeadlessHost::StepFrames(std::int64_t frames) { Run(frames, false); }

void HeadlessHost::Advance(double seconds) {
    if (options_.fastForward)
        FastForward(seconds);
    else
        AdvanceFrameByFrame(seconds);
}

void HeadlessHost::AdvanceFrameByFrame(double seconds) {
    // Rounds to whole frames: at 60 fps, 0.25 s is 15 frames and 0.008 s is none.
    Run(static_cast<std::int64_t>(std::llround(seconds * std::max(1, options_.frameRate))), false);
}

void HeadlessHost::FastForward(double seconds) {
    Run(static_cast<std::int64_t>(std::llround(seconds * std::max(1, options_.frameRate))), true);
}

void HeadlessHost::LoseFocus() {
    if (IsRunning()) app_->SetFocus(false);
}

void HeadlessHost::GainFocus() {
    if (IsRunning()) app_->SetFocus(true);
}

void HeadlessHost::Quit() {
    if (IsRunning()) app_->Quit();
}

void HeadlessHost::Restart(TimeSpan closedFor) {
    Quit();
    app_.reset();
    clock_.Advance(closedFor);
    Start();
}

}  // namespace Platform
