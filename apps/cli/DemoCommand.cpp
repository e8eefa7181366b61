#include "DemoCommand.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"

namespace {

class DemoTicker final : public Platform::Component {
public:
    void Start() override { StartTask(Run()); }

private:
    Platform::Task Run() {
        for (int i = 1;; ++i) {
            co_await Platform::WaitSeconds{1.0f};
            Platform::Log::Info("Demo scene: {} s of game time, frame {}", i, Platform::Time::frameCount());
        }
    }
};

}  // namespace

int RunDemo(const DemoOptions& options) {
    std::printf("The desktop build does not exist yet: running the headless host for %.0f seconds of a demo scene.\n",
                options.seconds);
    Platform::HeadlessHostOptions hostOptions;
    hostOptions.fastForward = true;
    Platform::HeadlessHost host(
        hostOptions,
        [](Platform::Application& app) {
            app.RegisterScene("Demo",
                              [](Platform::Scene& scene) { scene.CreateObject("Ticker").AddComponent<DemoTicker>(); });
        },
        "Demo");
    host.Start();
    host.Advance(options.seconds);
    host.Quit();
    std::printf("Done: %lld frames executed.\n", static_cast<long long>(host.ExecutedFrames()));
    return 0;
}
