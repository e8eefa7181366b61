#pragma once

#include "presentation/AppearAnimation.h"

namespace Platform {
class GameObject;
}

namespace UI {

// Shows and hides a panel at once. Callbacks run inside Appear and Disappear.
class SetActiveAppearAnimation : public AppearAnimation {
public:
    Platform::GameObject* target = nullptr;

    void Appear(Callback callback = nullptr) override;
    void Disappear(Callback callback = nullptr) override;
    void ResetView() override;
};

}  // namespace UI
