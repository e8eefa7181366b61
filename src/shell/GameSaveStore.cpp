/*
 * Keeps save records in a map by id and writes the whole map to one file. The file is read on
 * first use by EnsureLoaded, which falls back to the backup and then to an empty store. A record
 * stays an undecoded node until LoadValue first asks for it; from then on the live object stands
 * in its place and is converted back on each write. StoreValue and Autosave write at once, and
 * Write refuses to replace an unreadable file that could not be moved aside.
 */
#include "shell/GameSaveStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/io/File.h"
#include "platform/io/SaveFormat.h"

namespace Game {
namespace {

// Limit for both the main file and the backup: the header plus the largest payload of the format.
constexpr std::size_t kMaxFileBytes = Platform::SaveFormat::kHeaderSize + Platform::SaveFormat::kMaxPayload;

// UTC keeps the tags independent of the local time zone, and zero padding makes them sort by time.
std::string CorruptTag(const Platform::IClock& clock) {
    const Platform::DateTime now = clock.UtcNow();
    return fmt::format("corrupt-{:04}{:02}{:02}T{:02}{:02}{:02}Z", now.Year(), now.Month(), now.Day(),
                       now.Hour(), now.Minute(), now.Second());
}

}  // namespace

GameSaveStore::GameSaveStore(std::string savePath, const Platform::IClock& clock)
    : savePath_(std::move(savePath)), clock_(clock) {}

// Only the address is kept, so the entity has to be removed before it is destroyed.
void GameSaveStore::AddToAutosave(ISaveable& saveableEntity) {
    autosaveableEntities_.push_back(&saveableEntity);
}

void GameSaveStore::RemoveFromAutosave(ISaveable& saveableEntity) {
    // Erases all equal pointers, so one call also undoes a repeated registration.
    std::erase(autosaveableEntities_, &saveableEntity);
}

void GameSaveStore::StoreValue(const std::string& id, SaveValue data) {
    EnsureLoaded();
    // The new value replaces both forms of the record, live object and file node. If the write
    // then fails, Write logs it and the value stays in memory for the next one.
    saveData_[id] = Entry{std::move(data), Platform::SaveNode::Null()};
    Write(durableChangeWrites_);
}

bool GameSaveStore::LoadValue(const std::string& id, const Platform::SaveTypeInfo& type,
                              std::shared_ptr<void>& object) {
    EnsureLoaded();
    const auto it = saveData_.find(id);
    if (it == saveData_.end())
        return false;
    Entry& entry = it->second;
    if (!entry.live.IsEmpty()) {
        // A live object is handed out only under the type it was stored or first loaded with;
        // another type gets false and the record stays as it is.
        if (entry.live.Type()->type != type.type)
            return false;
        object = entry.live.Object();
        return true;
    }
    std::shared_ptr<void> made;
    try {
        // The entry changes only after the conversion succeeds. A record that cannot be read
        // therefore keeps its node, and later writes carry it on unchanged.
        made = type.fromNode(entry.node);
    } catch (const std::exception& e) {
        Platform::Log::Error("Save record \"{}\" could not be read: {}", id, e.what());
        return false;
    }
    if (!made)
        return false;
    // From now on the object is what the map holds, so changes to it reach the next write.
    entry.live = SaveValue::Adopt(type, made);
    entry.node = Platform::SaveNode::Null();
    object = std::move(made);
    return true;
}

// Changes memory only; the removal reaches the file with the next write.
void GameSaveStore::RemoveSaveData(const std::string& id) {
    EnsureLoaded();
    const auto it = saveData_.find(id);
    if (it != saveData_.end())
        saveData_.erase(it);
}

bool GameSaveStore::HasState(const std::string& id) {
    EnsureLoaded();
    return saveData_.contains(id);
}

std::vector<std::string> GameSaveStore::Ids() {
    EnsureLoaded();
    std::vector<std::string> ids;
    ids.reserve(saveData_.size());
    for (const auto& [id, entry] : saveData_)
        ids.push_back(id);
    return ids;
}

void GameSaveStore::Autosave() {
    EnsureLoaded();
    // A copy: an entity may unregister itself while it captures.
    const std::vector<ISaveable*> entities = autosaveableEntities_;
    for (ISaveable* entity : entities) {
        try {
            // The right side is evaluated before the map is touched, so an entity that throws
            // keeps its previous record and the remaining entities are still captured.
            saveData_[entity->Id()] = Entry{entity->CaptureState(), Platform::SaveNode::Null()};
        } catch (const std::exception& e) {
            Platform::Log::Error("Autosave could not capture a state: {}", e.what());
        }
    }
    Write(true);
}

bool GameSaveStore::Write(bool durable) {
    EnsureLoaded();
    // The move is tried again on each write until it succeeds; until then no write reaches the
    // path, and the records stay in memory.
    if (damagedFileInPlace_) {
        std::string movedTo;
        std::string error;
        if (!MoveAside(savePath_, movedTo, error)) {
            Platform::Log::Error(
                "Save file {} could not be written: the unreadable file in its place could not be "
                "moved aside ({})",
                savePath_, error);
            return false;
        }
        damagedFileInPlace_ = false;
    }
    std::string error;
    try {
        // Values read from the file are encoded where they are; live objects are converted first.
        std::vector<Platform::SaveNode> converted;
        // The entries hold pointers into this vector, so it must not reallocate. There is at most
        // one converted node per record, which makes this capacity enough.
        converted.reserve(saveData_.size());
        std::vector<Platform::SaveFormat::MapEntry> entries;
        entries.reserve(saveData_.size());
        for (const auto& [id, entry] : saveData_) {
            const Platform::SaveNode* node = &entry.node;
            if (!entry.live.IsEmpty()) {
                converted.push_back(entry.live.ToNode());
                node = &converted.back();
            }
            entries.push_back({id, node});
        }
        const auto bytes = Platform::SaveFormat::EncodeMap(entries, &error, lastFileSize_);
        if (bytes) {
            Platform::FileWriteOptions options;
            options.durable = durable;
            options.backupPath = BackupPath();
            lastFileSize_ = bytes->size();
            if (Platform::File::WriteAtomic(savePath_, *bytes, options, &error))
                return true;
        }
    } catch (const std::exception& e) {
        // A live object that cannot be converted ends the whole write before the file is touched,
        // and is logged like any other failed write.
        error = e.what();
    }
    Platform::Log::Error("Save file {} could not be written: {}", savePath_, error);
    return false;
}

bool GameSaveStore::LoadFrom(const std::string& path, std::string& error) {
    const Platform::FileReadResult file = Platform::File::ReadAll(path, kMaxFileBytes);
    if (file.status != Platform::FileReadStatus::Ok) {
        error = file.error;
        return false;
    }
    auto root = Platform::SaveFormat::Decode(file.bytes, &error);
    if (!root)
        return false;
    if (!root->Is(Platform::SaveNodeKind::Map)) {
        error = "the file does not hold a map of records";
        return false;
    }
    // Reached only after the content has been decoded and checked, so a failed load leaves the
    // records as they were.
    saveData_.clear();
    for (auto& [id, node] : root->Entries())
        saveData_[id] = Entry{SaveValue(), std::move(node)};
    return true;
}

bool GameSaveStore::MoveAside(const std::string& path, std::string& movedTo, std::string& error) {
    const auto target = Platform::File::MoveAside(path, CorruptTag(clock_), &error);
    if (!target)
        return false;
    movedTo = *target;
    return true;
}

void GameSaveStore::EnsureLoaded() {
    if (isInitialized_)
        return;
    // Whatever happens below, the store is usable afterwards: at worst it starts empty.
    isInitialized_ = true;
    const std::string backup = BackupPath();

    std::string mainError;
    const Platform::FileReadResult file = Platform::File::ReadAll(savePath_, kMaxFileBytes);
    if (file.status == Platform::FileReadStatus::NotFound) {
        // Only a backup: a replacement was cut short on a file system without hard links.
        if (!Platform::File::Exists(backup))
            return;
        std::string backupError;
        // Restoring fills memory only; the main file appears again with the next successful write.
        if (LoadFrom(backup, backupError)) {
            Platform::Log::Warning("Save file {} was missing; the save was restored from the backup",
                                   savePath_);
            return;
        }
        std::string movedTo;
        std::string moveError;
        const std::string where = MoveAside(backup, movedTo, moveError)
                                      ? "it was moved to " + movedTo
                                      : "it could not be moved aside (" + moveError + ")";
        Platform::Log::Error(
            "Save file {} was missing and its backup could not be read ({}); {}; starting with an "
            "empty save",
            savePath_, backupError, where);
        return;
    }

    if (file.status == Platform::FileReadStatus::Ok) {
        auto root = Platform::SaveFormat::Decode(file.bytes, &mainError);
        if (root && root->Is(Platform::SaveNodeKind::Map)) {
            for (auto& [id, node] : root->Entries())
                saveData_[id] = Entry{SaveValue(), std::move(node)};
            return;
        }
        // A failed decode has already put its reason in mainError; this covers content that
        // decodes but is not a map.
        if (root)
            mainError = "the file does not hold a map of records";
    } else {
        mainError = file.error;
    }

    std::string movedTo;
    std::string moveError;
    // Moved before the backup is tried, so the unreadable content is kept under its own name and
    // the path is free for the next write. The flag records a failed move for Write.
    damagedFileInPlace_ = !MoveAside(savePath_, movedTo, moveError);
    const std::string where =
        damagedFileInPlace_ ? "it could not be moved aside (" + moveError + ") and will not be written over"
                            : "it was moved to " + movedTo;
    // This text stays in the final message when no backup exists; otherwise LoadFrom replaces it
    // with its own reason.
    std::string backupError = "there is none";
    if (Platform::File::Exists(backup)) {
        if (LoadFrom(backup, backupError)) {
            Platform::Log::Error(
                "Save file {} could not be read ({}); {}; the save was restored from the backup", savePath_,
                mainError, where);
            return;
        }
        std::string backupMovedTo;
        std::string backupMoveError;
        if (MoveAside(backup, backupMovedTo, backupMoveError))
            backupError += ", moved to " + backupMovedTo;
    }
    Platform::Log::Error(
        "Save file {} could not be read ({}); {}; the backup could not be used ({}); starting with "
        "an empty save",
        savePath_, mainError, where, backupError);
}

}  // namespace Game
