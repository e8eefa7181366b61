/*
 * Stores the pause flag, then notifies listeners even if it is unchanged.
 */
#include "presentation/TutorialManager.h"

namespace UI {

void TutorialManager::SetPause(bool value) {
    pause = value;
    OnPauseSet.Invoke(value);
}

}  // namespace UI
