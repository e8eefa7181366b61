/*
 * Declares the group side of the toggle link; Toggle, as a friend, calls the private methods when
 * it joins, leaves or goes on.
 */
#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace Platform {

class Toggle;

// Keeps at most one of its toggles on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    ~ToggleGroup() override;

    [[nodiscard]] const std::vector<Toggle*>& Toggles() const { return toggles_; }
    [[nodiscard]] bool AnyTogglesOn() const;
    // The first one that is on, in joining order, or null.
    [[nodiscard]] Toggle* ActiveToggle() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Toggle*> toggles_;
};

}  // namespace Platform
