/*
 * Publishes the quest manager in the context, from which the scene installer resolves it.
 */
#include "scenes/QuestInstaller.h"

#include "platform/engine/Context.h"
#include "progression/QuestManager.h"

namespace Game::Quests {

void QuestInstaller::InstallBindings(Platform::Context& context) {
    context.Bind<QuestManager>(questManager);
}

}  // namespace Game::Quests
