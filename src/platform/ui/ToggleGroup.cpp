/*
 * Enforces a single active toggle by switching the others off when one reports that it went on.
 * Group and toggle point at each other without ownership, so whichever is destroyed first clears
 * the other's pointer.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace Platform {

ToggleGroup::~ToggleGroup() {
    for (Toggle* toggle : toggles_)
        toggle->group_ = nullptr;
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* toggle : toggles_)
        if (toggle->isOn())
            return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, since Toggle::Set refuses to switch off the group's active toggle while
    // this is false.
    allowSwitchOff = true;
    // A copy: handlers may move toggles between groups.
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* toggle : toggles)
        if (toggle->group_ == this)
            toggle->Set(false, notify);
    allowSwitchOff = allowed;
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.push_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase(toggles_, &toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    const std::vector<Toggle*> toggles = toggles_;
    for (Toggle* other : toggles) {
        if (other == &toggle || other->group_ != this || !other->isOn())
            continue;
        // Written directly rather than through Set, which could take other for the active toggle
        // and refuse.
        other->isOn_ = false;
        if (notify)
            other->onValueChanged.Invoke(false);
    }
}

}  // namespace Platform
