/*
 * A selectable that tells its listeners about each accepted press.
 */
#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace Platform {

class Button : public Selectable {
public:
    Event<> onClick;

    bool Press() override;
};

}  // namespace Platform
