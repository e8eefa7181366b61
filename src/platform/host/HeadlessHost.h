#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Random.h"
#include "platform/engine/Application.h"
#include "platform/host/HeadlessBackend.h"
#include "platform/threading/VirtualTimerService.h"
#include "platform/time/Clock.h"

namespace Platform {

struct HeadlessHostOptions {
    std::string dataFolder;
    std::uint64_t seed = 1;
    int frameRate = 60;
    DateTime startUtc = DateTime::FromCivil(2026, 1, 1, 12, 0, 0);
    TimeSpan localOffset = TimeSpan::Zero();
    // Jump over frames in which nothing has work (same results as stepping every frame).
    bool fastForward = false;
};

// Runs the application without a window, on a manual clock, virtual-time timers and a seeded random
// source, so that tests and the simulator are deterministic. A restart ends the run as quitting does,
// moves the clock on and starts a fresh run on the same data folder.
class HeadlessHost {
public:
    // Registers the scenes and the project installer of each new run.
    using Setup = std::function<void(Application&)>;

    HeadlessHost(HeadlessHostOptions options, Setup setup, std::string firstScene);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    void Start();
    void StepFrames(std::int64_t frames);
    // Advances by seconds at the host's frame rate, fast-forwarding when the options say so.
    void Advance(double seconds);
    void AdvanceFrameByFrame(double seconds);
    void FastForward(double seconds);
    void LoseFocus();
    void GainFocus();
    void Quit();
    // Quits (if running), moves the clock on by closedFor, and starts a new run.
    void Restart(TimeSpan closedFor = TimeSpan::Zero());

    [[nodiscard]] bool IsRunning() const { return app_ && app_->IsRunning(); }
    [[nodiscard]] Application& App() { return *app_; }
    [[nodiscard]] ManualClock& Clock() { return clock_; }
    [[nodiscard]] HeadlessBackend& Backend() { return backend_; }
    [[nodiscard]] VirtualTimerService& Timers() { return *timers_; }
    [[nodiscard]] SeededRandom& Random() { return *random_; }
    [[nodiscard]] const HeadlessHostOptions& Options() const { return options_; }
    [[nodiscard]] int RunCount() const { return runCount_; }
    [[nodiscard]] std::int64_t FrameStepNs() const;
    // Frames actually executed by the main loop (fewer than frames simulated when fast-forwarding).
    [[nodiscard]] std::int64_t ExecutedFrames() const { return executedFrames_; }

private:
    void Run(std::int64_t frames, bool fast);

    HeadlessHostOptions options_;
    Setup setup_;
    std::string firstScene_;
    ManualClock clock_;
    HeadlessBackend backend_;
    std::unique_ptr<VirtualTimerService> timers_;
    std::unique_ptr<SeededRandom> random_;
    std::unique_ptr<Application> app_;
    int runCount_ = 0;
    std::int64_t executedFrames_ = 0;
    std::int64_t clockCarryNs_ = 0;
};

}  // namespace Platform
