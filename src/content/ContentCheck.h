#pragma once

#include <ostream>
#include <string>

namespace Game::Content {

// Loads and validates the content folder as start-up would, and writes the verdict: one line per fault
// ("floors.json: floor_03.bigUpgrades[1]: ..."), or a summary of what was loaded. Returns 0 when the content
// is valid and 1 when it has faults.
int CheckContent(const std::string& folder, std::ostream& out);

}  // namespace Game::Content
