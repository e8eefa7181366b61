#pragma once

#include <string>
#include <vector>

namespace Game::Content {

// One fault of the content: where it is and what is wrong, in words a content author can act on.
struct ContentError {
    // The file within the content folder, e.g. "floors.json".
    std::string file;
    // The entry at fault, e.g. "floor_03.bigUpgrades[1]" (an entry without a usable id is named by its
    // position, "floors[2]"); empty when the file as a whole is at fault.
    std::string entry;
    std::string problem;

    // "floors.json: floor_03.bigUpgrades[1]: <problem>".
    [[nodiscard]] std::string ToString() const;

    bool operator==(const ContentError&) const = default;
};

using ContentErrors = std::vector<ContentError>;

}  // namespace Game::Content
