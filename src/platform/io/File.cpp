/*
 * Reads whole files up to a limit and replaces, moves or removes them through POSIX calls,
 * reporting failure by return value and message instead of by throwing errno along. WriteAtomic
 * builds the new content under a temporary name and renames it into place as its last change to
 * the path. The temporary name is fixed for a given path, so two writes to one path must not
 * overlap. MoveAside relies on RenameNoReplace to find a free name, and both it and WriteAtomic
 * use SyncFolder, because a rename is recorded in the folder and not in the file.
 */
#include "platform/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Platform {
namespace {

// Takes the error number as an argument because errno may change with the next library call;
// callers pass it or save it straight after the failure.
void SetError(std::string* error, const std::string& what, int err) {
    if (error)
        *error = what + ": " + std::strerror(err);
}

// A bare name such as "a.sav" has an empty parent, which open and create_directories cannot use,
// so it becomes ".".
std::string ParentOf(const std::string& path) {
    std::string parent = std::filesystem::path(path).parent_path().string();
    return parent.empty() ? std::string(".") : parent;
}

bool WriteAllTo(int fd, std::span<const std::uint8_t> bytes, int& err) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may accept fewer bytes than asked, so the loop goes on from done. A signal before
        // any byte was written gives EINTR, and the same range is tried again.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::string& folder, int& err) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    if (!ok)
        err = errno;
    ::close(fd);
    return ok;
}

// Renames without replacing: fails with EEXIST when `to` exists.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    // EINVAL and ENOSYS mean that the file system or kernel lacks this flag or call, and the code
    // below takes over. Any other error, EEXIST included, is the answer itself.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
#endif
    // Without kernel support: a hard link cannot replace either.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    // link can also fail because the file system has no hard links. lstat looks at the name
    // itself, so even a symbolic link that leads nowhere counts as taken.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

// The status starts as Failed, so the early returns need only set the error text; just a missing
// file gets NotFound, which lets callers tell "no file yet" from a real failure.
FileReadResult File::ReadAll(const std::string& path, std::size_t maxBytes) {
    FileReadResult result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        result.status = err == ENOENT ? FileReadStatus::NotFound : FileReadStatus::Failed;
        SetError(&result.error, "cannot open", err);
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        SetError(&result.error, "cannot inspect", errno);
        ::close(fd);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.error = "not a regular file";
        ::close(fd);
        return result;
    }
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        result.error = "the file is larger than " + std::to_string(maxBytes) + " bytes";
        ::close(fd);
        return result;
    }
    result.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    for (;;) {
        // A full buffer does not prove the end of the file; only a read of 0 does. For 100 bytes
        // and a limit of 1000, the first read fills 100, the buffer grows to 1000, the next read
        // returns 0 and the final resize cuts it back to 100.
        if (done == result.bytes.size()) {
            // The file may have grown since fstat: read on in steps, within the limit.
            if (done >= maxBytes) {
                // At the limit there is no room to grow, so one byte read on the side tells a file
                // of exactly maxBytes from a longer one.
                std::uint8_t probe;
                const ssize_t n = ::read(fd, &probe, 1);
                if (n > 0) {
                    result.error = "the file is larger than " + std::to_string(maxBytes) + " bytes";
                    ::close(fd);
                    result.bytes.clear();
                    return result;
                }
                break;
            }
            result.bytes.resize(std::min(maxBytes, done + 4096));
        }
        const ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            SetError(&result.error, "cannot read", errno);
            ::close(fd);
            result.bytes.clear();
            return result;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    result.bytes.resize(done);
    ::close(fd);
    result.status = FileReadStatus::Ok;
    return result;
}

bool File::WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes,
                       const FileWriteOptions& options, std::string* error) {
    const std::string folder = ParentOf(path);
    if (!EnsureDirectory(folder, error))
        return false;

    const std::string temp = TempPathFor(path);
    // O_TRUNC clears whatever an interrupted earlier write left under this name.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot create " + temp, errno);
        return false;
    }
    int err = 0;
    bool ok = WriteAllTo(fd, bytes, err);
    if (!ok)
        SetError(error, "cannot write " + temp, err);
    // The data must reach the disk before the rename does; otherwise a power loss could leave the
    // final name on incomplete content.
    if (ok && options.durable && ::fsync(fd) != 0) {
        ok = false;
        SetError(error, "cannot flush " + temp, errno);
    }
    // Some file systems report a failed write only when the file is closed.
    if (::close(fd) != 0 && ok) {
        ok = false;
        SetError(error, "cannot close " + temp, errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }

    if (!options.backupPath.empty() && Exists(path)) {
        // link refuses an existing target, so a leftover is removed first. The link then gets
        // renamed over the older backup, which stays in place until that moment.
        const std::string backupTemp = TempPathFor(options.backupPath);
        ::unlink(backupTemp.c_str());
        if (::link(path.c_str(), backupTemp.c_str()) == 0) {
            // If this fails the older backup stays, which is still a good file.
            if (::rename(backupTemp.c_str(), options.backupPath.c_str()) != 0)
                ::unlink(backupTemp.c_str());
        } else {
            // No hard links here: move the old file instead. Should that fail too, the save goes on
            // without a new backup rather than fail.
            (void)::rename(path.c_str(), options.backupPath.c_str());
        }
    }

    if (::rename(temp.c_str(), path.c_str()) != 0) {
        SetError(error, "cannot replace " + path, errno);
        ::unlink(temp.c_str());
        return false;
    }
    if (options.durable && !SyncFolder(folder, err)) {
        // The new content is in place; only its durability is in doubt.
        SetError(error, "cannot flush the folder " + folder, err);
        return false;
    }
    return true;
}

std::optional<std::string> File::MoveAside(const std::string& path, const std::string& tag,
                                           std::string* error) {
    const std::string base = path + "." + tag;
    // For "a.sav" and the tag "bad" the names tried are a.sav.bad, a.sav.bad-1 and so on up to
    // a.sav.bad-999. Only EEXIST leads to the next name.
    for (int n = 0; n < 1000; ++n) {
        const std::string target = n == 0 ? base : base + "-" + std::to_string(n);
        const int err = RenameNoReplace(path, target);
        if (err == 0) {
            int syncErr = 0;
            // The file has already moved, so a failed folder flush does not change the result.
            SyncFolder(ParentOf(path), syncErr);
            return target;
        }
        if (err != EEXIST) {
            SetError(error, "cannot rename " + path + " to " + target, err);
            return std::nullopt;
        }
    }
    if (error)
        *error = "no free name to move " + path + " to";
    return std::nullopt;
}

bool File::Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool File::Remove(const std::string& path) {
    // A file that is already gone counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool File::EnsureDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return true;
    std::filesystem::create_directories(path, ec);
    std::error_code again;
    // Another process may have created the folder in the meantime, so an error counts only if the
    // folder is still absent. The second error code keeps the first reason for the message.
    if (ec && !std::filesystem::is_directory(path, again)) {
        if (error)
            *error = "cannot create the folder " + path + ": " + ec.message();
        return false;
    }
    return true;
}

std::string File::UserDataFolder(const std::string& applicationName) {
    // Only absolute paths are accepted, so an unset, empty or relative variable falls through to
    // the next choice.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/" + applicationName;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return std::string(home) + "/.local/share/" + applicationName;
    return (std::filesystem::temp_directory_path() / applicationName).string();
}

}  // namespace Platform
