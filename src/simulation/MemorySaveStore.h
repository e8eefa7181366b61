#pragma once

#include <map>
#include <memory>
#include <string>

#include "shell/IGameSaveProvider.h"
#include "shell/SaveValue.h"

namespace Game::Simulation {

// A save store that keeps its records in memory and outlives the runs of the simulator, so a restart finds
// what the last run stored without a whole-file write on every change of a balance.
class MemorySaveStore final : public IGameSaveProvider {
public:
    void AddToAutosave(ISaveable&) override {}
    void RemoveFromAutosave(ISaveable&) override {}
    void RemoveSaveData(const std::string& id) override { values.erase(id); }

    [[nodiscard]] bool Has(const std::string& id) const { return values.contains(id); }
    [[nodiscard]] std::size_t Count() const { return values.size(); }
    // Stores so far (each one a whole-file write for the real store).
    [[nodiscard]] std::int64_t Writes() const { return writes; }

protected:
    void StoreValue(const std::string& id, SaveValue data) override;
    bool LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                   std::shared_ptr<void>& object) override;

private:
    std::map<std::string, SaveValue, std::less<>> values;
    std::int64_t writes = 0;
};

}  // namespace Game::Simulation
