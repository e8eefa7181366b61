#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/host/HeadlessHost.h"

namespace {

// A small scene that shows the runtime working until the game itself exists.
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

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::puts("The desktop build does not exist yet: running the headless host for 5 seconds of a demo scene.");
    Platform::HeadlessHostOptions options;
    options.fastForward = true;
    Platform::HeadlessHost host(
        options,
        [](Platform::Application& app) {
            app.RegisterScene("Demo", [](Platform::Scene& scene) {
                scene.CreateObject("Ticker").AddComponent<DemoTicker>();
            });
        },
        "Demo");
    host.Start();
    host.Advance(5.0);
    host.Quit();
    std::printf("Done: %lld frames simulated, %lld executed.\n", static_cast<long long>(5 * options.frameRate),
                static_cast<long long>(host.ExecutedFrames()));
    return 0;
}
