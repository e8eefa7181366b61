#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/SaveNode.h"
#include "platform/time/Clock.h"
#include "shell/IGameSaveProvider.h"

namespace Game {

// The save map and its file, without the application around it: lazy loading, whole-map writes,
// recovery from a damaged file. LocalGameSave runs one of these inside the application; tools and
// tests can use one directly.
//
// Files: `savePath` itself, `savePath + ".bak"` (the content before the last write) and
// `savePath + ".tmp"` (a write in progress). A main file that cannot be read is renamed to
// `savePath + ".corrupt-<UTC time>"` and never written over; the map then comes from the backup when
// that loads, or starts empty. Each such event logs one error.
class GameSaveStore final : public IGameSaveProvider {
public:
    // The clock names moved-aside files; it must outlive the store.
    GameSaveStore(std::string savePath, const Platform::IClock& clock);

    void AddToAutosave(ISaveable& saveableEntity) override;
    void RemoveFromAutosave(ISaveable& saveableEntity) override;
    void RemoveSaveData(const std::string& id) override;

    // Writes the whole map now (loading it first if needed). Durable writes are flushed to the disk.
    // False when the write failed; the failure is logged and the map keeps every value.
    bool Write(bool durable);
    // The autosave tick: stores what each registered entity captures, in registration order, then
    // writes durably.
    void Autosave();

    // Whether the id holds a value (loading the map if needed).
    [[nodiscard]] bool HasState(const std::string& id);
    [[nodiscard]] std::vector<std::string> Ids();
    [[nodiscard]] bool IsLoaded() const { return isInitialized_; }
    [[nodiscard]] const std::string& SavePath() const { return savePath_; }
    [[nodiscard]] std::string BackupPath() const { return savePath_ + ".bak"; }
    // Whether SaveState writes durably too (off: per-change writes rely on the atomic rename).
    void SetDurableChangeWrites(bool value) { durableChangeWrites_ = value; }
    [[nodiscard]] std::size_t AutosaveCount() const { return autosaveableEntities_.size(); }

protected:
    friend class LocalGameSave;
    void StoreValue(const std::string& id, SaveValue data) override;
    bool LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                   std::shared_ptr<void>& object) override;

private:
    // A value from the file stays a node until an owner asks for it as a type.
    struct Entry {
        SaveValue live;
        Platform::SaveNode node;
    };

    void EnsureLoaded();
    bool LoadFrom(const std::string& path, std::string& error);
    bool MoveAside(const std::string& path, std::string& movedTo, std::string& error);

    std::string savePath_;
    const Platform::IClock& clock_;
    std::map<std::string, Entry, std::less<>> saveData_;
    std::vector<ISaveable*> autosaveableEntities_;
    std::size_t lastFileSize_ = 0;
    bool isInitialized_ = false;
    bool durableChangeWrites_ = false;
    // A damaged main file that could not be moved aside yet: it must not be written over.
    bool damagedFileInPlace_ = false;
};

}  // namespace Game
