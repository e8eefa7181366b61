#pragma once

#include <string>

#include "shell/SaveValue.h"

namespace Game {

// Something the autosave captures on each tick: its state is stored under its id.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    [[nodiscard]] virtual std::string Id() const = 0;
    // The record to store under Id(), e.g. SaveValue::Copy(data) or SaveValue::Share(dataPointer).
    virtual SaveValue CaptureState() = 0;
};

}  // namespace Game
