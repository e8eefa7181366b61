#include "simulation/MemorySaveStore.h"

namespace Game::Simulation {

void MemorySaveStore::StoreValue(const std::string& id, SaveValue data) {
    ++writes;
    values[id] = std::move(data);
}

bool MemorySaveStore::LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                                std::shared_ptr<void>& object) {
    const auto it = values.find(id);
    // A record of another type is no record, as for the save file.
    if (it == values.end() || it->second.IsEmpty() || it->second.Type() != &type)
        return false;
    object = it->second.Object();
    return true;
}

}  // namespace Game::Simulation
