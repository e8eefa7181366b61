/*
 * Seals Start and forwards it to OnStart, an empty hook for subclasses.
 */
#include "presentation/AppearAnimation.h"

namespace UI {

void AppearAnimation::Start() {
    OnStart();
}

void AppearAnimation::OnStart() {}

}  // namespace UI
