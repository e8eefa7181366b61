#include "scenes/SceneInstaller.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "progression/QuestManager.h"
#include "shell/Bank.h"
#include "shell/BankUI.h"
#include "shell/GemsGUI.h"
#include "shell/IGameSaveProvider.h"

namespace Game {

void SceneInstaller::InstallBindings(Platform::Context& context) { context.Bind<Bank>(bank); }

void SceneInstaller::Inject(Platform::GameObject& object, const Platform::Context& context) {
    auto* save = context.TryResolve<IGameSaveProvider>();
    auto* quests = context.TryResolve<Quests::QuestManager>();
    auto* theBank = context.TryResolve<Bank>();
    if (auto* b = object.GetComponent<Bank>()) b->Construct(save, quests);
    if (auto* ui = object.GetComponent<BankUI>()) ui->Construct(theBank);
    for (auto* gems : object.GetComponents<GemsGUI>()) gems->Construct(theBank);
}

}  // namespace Game
