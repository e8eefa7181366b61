/*
 * Runs the normal content load and turns its result into text and an exit code. The set is touched
 * only after Ok(), since it is null when there are faults.
 */
#include "content/ContentCheck.h"

#include <fmt/format.h>

#include <memory>

#include "boosters/ReloadableBoosterSettings.h"
#include "content/ContentSet.h"

namespace Game::Content {

int CheckContent(const std::string& folder, std::ostream& out) {
    const ContentLoadResult result = ContentSet::Load(folder);
    if (!result.Ok()) {
        for (const ContentError& error : result.errors)
            out << error.ToString() << '\n';
        out << fmt::format("{} fault(s) in the content of {}\n", result.errors.size(), folder);
        return 1;
    }
    const ContentSet& content = *result.content;
    std::size_t reloadable = 0;
    // The cast gives null for plain boosters, so only the reloadable ones are counted; they are
    // included in the booster total as well.
    for (const auto& booster : content.boosters)
        if (std::dynamic_pointer_cast<Boosters::ReloadableBoosterSettings>(booster))
            ++reloadable;
    out << fmt::format(
        "The content of {} is valid: {} floor(s), {} elevator, {} booster(s) ({} reloadable), {} reward(s), "
        "{} "
        "localization key(s)\n",
        folder, content.floors.size(), content.elevator ? 1 : 0, content.boosters.size(), reloadable,
        content.rewards.size(), content.localization.Keys().size());
    return 0;
}

}  // namespace Game::Content
