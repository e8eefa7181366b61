/*
 * Raises onClick when CanPress allows it and reports whether it did.
 */
#include "platform/ui/Button.h"

namespace Platform {

bool Button::Press() {
    if (!CanPress())
        return false;
    onClick.Invoke();
    return true;
}

}  // namespace Platform
