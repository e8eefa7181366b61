#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class ToggleGroup;

// An on/off switch. In a group that does not allow switching off, the toggle that is on stays on
// until another one of the group is turned on.
class Toggle : public Selectable {
public:
    Event<bool> onValueChanged;

    ~Toggle() override;

    [[nodiscard]] bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    [[nodiscard]] ToggleGroup* group() const { return group_; }
    // Joins the group (null: leaves it); a toggle that is on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    // Flips the value.
    bool Press() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace Platform
