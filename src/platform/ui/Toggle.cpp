/*
 * Keeps a toggle's value and group membership in step with its ToggleGroup, which is told whenever
 * a member goes on or joins already on.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace Platform {

Toggle::~Toggle() {
    // The group holds a raw pointer to this toggle, which would dangle without this.
    SetGroup(nullptr);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group == group_)
        return;
    if (group_)
        group_->Unregister(*this);
    group_ = group;
    if (!group_)
        return;
    group_->Register(*this);
    if (isOn_)
        group_->NotifyToggleOn(*this, true);
}

void Toggle::Set(bool value, bool notify) {
    if (value == isOn_)
        return;
    // The last toggle that is on in a group without switch-off cannot turn itself off.
    if (!value && group_ && !group_->allowSwitchOff && group_->ActiveToggle() == this)
        return;
    isOn_ = value;
    // Runs before this toggle's own event, so the others report off before it reports on.
    if (value && group_)
        group_->NotifyToggleOn(*this, notify);
    if (notify)
        onValueChanged.Invoke(value);
}

bool Toggle::Press() {
    if (!CanPress())
        return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace Platform
