#pragma once

#include "platform/engine/Component.h"

namespace Game {

// The start scene's loader: waits up to 3 seconds of summed frame time for the remote services, fetches the
// remote configuration when they are ready, then loads the main scene.
class InitialLoading : public Platform::Component {
public:
    static constexpr float kTimeLimit = 3.0f;

    void Start() override;
    [[nodiscard]] bool IsLoadingStarted() const { return loadingStarted; }

private:
    Platform::Task WaitForRemoteServices();
    void LoadMainScene();

    bool loadingStarted = false;
};

}  // namespace Game
