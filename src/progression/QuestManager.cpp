/*
 * Passes quest progress straight on to the event's listeners, storing nothing.
 */
#include "progression/QuestManager.h"

namespace Game::Quests {

void QuestManager::ChangeQuest(QuestChangeData questChangeData) { OnQuestChange.Invoke(questChangeData); }

}  // namespace Game::Quests
