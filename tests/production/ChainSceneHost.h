#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/host/HeadlessHost.h"
#include "shell/LayoutInitilizeWaiter.h"

namespace ChainTest {

// One frame of the 60 fps host, in seconds; timing assertions allow one frame.
inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr double kOneFrame = kFrame + 1e-6;

// Runs one scene built by the test on the headless host at 60 fps.
class SceneHost {
public:
    using Build = std::function<void(Platform::Scene&)>;

    explicit SceneHost(Build build, bool fastForward = false) : build_(std::move(build)) {
        Platform::HeadlessHostOptions options;
        options.fastForward = fastForward;
        host_ = std::make_unique<Platform::HeadlessHost>(
            options,
            [this](Platform::Application& app) {
                app.RegisterScene("Chain", [this](Platform::Scene& s) {
                    if (build_)
                        build_(s);
                });
            },
            "Chain");
        host_->Start();
    }

    Platform::HeadlessHost& Host() { return *host_; }
    Platform::Application& App() { return host_->App(); }
    Platform::Scene& Scene() { return *host_->App().ActiveScene(); }
    void Frames(std::int64_t frames) { host_->StepFrames(frames); }
    // By frames, or by jumps when the host fast-forwards.
    void Seconds(double seconds) { host_->Advance(seconds); }
    // Until every layout gate made with the scene is open.
    void OpenLayoutGates() { Frames(Game::LayoutInitilizeWaiter::kFramesToWait); }
    static double Now() { return Platform::Time::time(); }
    static double RealNow() { return Platform::Time::realtimeSinceStartup(); }

private:
    Build build_;
    std::unique_ptr<Platform::HeadlessHost> host_;
};

}  // namespace ChainTest
