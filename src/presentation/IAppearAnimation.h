#pragma once

#include <functional>

namespace UI {

// Opens and closes a panel that is not a modal alert (the in-app shop, the prize wheel, timer progress
// panels). The callback, if any, runs once the animation has ended.
class IAppearAnimation {
public:
    virtual ~IAppearAnimation() = default;
    virtual void Appear(std::function<void()> callback = nullptr) = 0;
    virtual void Disappear(std::function<void()> callback = nullptr) = 0;
};

}  // namespace UI
