#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

enum class FileReadStatus { Ok, NotFound, Failed };

struct FileReadResult {
    FileReadStatus status = FileReadStatus::Failed;
    std::vector<std::uint8_t> bytes;
    std::string error;  // why it failed
};

struct FileWriteOptions {
    // Flush the data and the folder entry to the disk before returning (slower; survives power loss).
    bool durable = false;
    // Where the previous content of the file is kept when the write replaces it (empty: nowhere).
    std::string backupPath;
};

// File access for state that must survive crashes: whole-file reads, replacement that is atomic at
// every moment (the file holds either its old or its new content, never a mix), and moving a damaged
// file aside without ever overwriting anything.
class File {
public:
    static FileReadResult ReadAll(const std::string& path, std::size_t maxBytes);

    // Writes to `path + ".tmp"`, then renames it over `path`. With a backup path, the previous content
    // first becomes the backup (a hard link, so `path` never goes missing; where the file system has no
    // links, a rename, which leaves a short moment with only the backup present). On failure the
    // temporary file is removed, `path` is untouched and `error` tells why.
    static bool WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                            const FileWriteOptions& options, std::string* error = nullptr);

    // Renames `path` to `path + "." + tag`, or to `path + "." + tag + "-N"` when that name is taken; never
    // replaces an existing file. Returns the new path, or nullopt and the reason.
    static std::optional<std::string> MoveAside(const std::string& path, const std::string& tag,
                                                std::string* error = nullptr);

    static bool Exists(const std::string& path);
    static bool Remove(const std::string& path);
    // Creates the folder and its parents when missing.
    static bool EnsureDirectory(const std::string& path, std::string* error = nullptr);
    static std::string TempPathFor(const std::string& path) { return path + ".tmp"; }

    // The per-user folder for an application's data: $XDG_DATA_HOME/<app>, else ~/.local/share/<app>,
    // else a folder under the system's temporary folder.
    static std::string UserDataFolder(const std::string& applicationName);
};

}  // namespace Platform
