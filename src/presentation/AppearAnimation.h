#pragma once

#include <functional>

#include "platform/engine/Component.h"

namespace UI {

// Shows and hides a panel. Users call Appear() to open it and Disappear(callback) to close it; callback
// (may be empty) runs once the animation has ended.
//
// Both animate from whatever state the panel is in. A new Appear or Disappear replaces one still running:
// the replaced animation never ends, so its callback does not run.
class AppearAnimation : public Platform::Component {
public:
    using Callback = std::function<void()>;

    void Start() final;

    virtual void OnStart();
    virtual void Appear(Callback callback = nullptr) = 0;
    virtual void Disappear(Callback callback = nullptr) = 0;
    // Puts the panel into its hidden state at once, without animation.
    virtual void ResetView() = 0;
};

}  // namespace UI
