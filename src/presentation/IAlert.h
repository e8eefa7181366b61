#pragma once

#include <functional>

namespace UI::Alerts {

// A modal panel that can be shown; onDisappear (may be empty) runs once it has fully disappeared.
class IAlert {
public:
    virtual ~IAlert() = default;
    virtual void Show(std::function<void()> onDisappear) = 0;
};

}  // namespace UI::Alerts
