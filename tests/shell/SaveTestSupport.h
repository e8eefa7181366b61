/*
 * Shared fixtures for the save tests: small record types that between them use the supported kinds
 * of field, and two helpers that read a save file from disk. A record names its type in TypeName
 * and lists its fields in Write and Read; SaveTraits turns it into a node and back through these.
 * A field has to appear in both methods under the same name, or it comes back as its default.
 */
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/io/File.h"
#include "platform/io/SaveFormat.h"
#include "platform/io/Serialization.h"

namespace SaveTest {

// Saved as its number, so Speed is stored as an int32 3. Changing a value here changes what the
// tests find in the node.
enum class Kind : std::int32_t { Profit = 0, Speed = 3 };

struct Stats {
    static constexpr const char* TypeName = "Test.Stats";
    // The record tests expect this 1 when a stored level cannot be used.
    std::int32_t level = 1;
    double balance = 0;
    std::string id;

    void Write(Platform::RecordWriter& w) const {
        w.Write("level", level);
        w.Write("balance", balance);
        w.Write("id", id);
    }
    void Read(const Platform::RecordReader& r) {
        r.Read("level", level);
        r.Read("balance", balance);
        r.Read("id", id);
    }
    // Compares member by member, so a field added later is included without a change here.
    bool operator==(const Stats&) const = default;
};

struct Booster {
    static constexpr const char* TypeName = "Test.Booster";
    Kind kind = Kind::Profit;
    Platform::DateTime startUtc;
    Platform::TimeSpan duration;
    float multiplier = 1;
    bool active = false;

    void Write(Platform::RecordWriter& w) const {
        w.Write("kind", kind);
        w.Write("startUtc", startUtc);
        w.Write("duration", duration);
        w.Write("multiplier", multiplier);
        w.Write("active", active);
    }
    void Read(const Platform::RecordReader& r) {
        r.Read("kind", kind);
        r.Read("startUtc", startUtc);
        r.Read("duration", duration);
        r.Read("multiplier", multiplier);
        r.Read("active", active);
    }
    bool operator==(const Booster&) const = default;
};

// Combines lists, maps, a nested record, an optional and a list of lists, so one round trip covers
// the containers and their nesting.
struct Everything {
    static constexpr const char* TypeName = "Test.Everything";
    std::int64_t big = 0;
    // Starts as a local time, unlike startUtc in Booster, which the tests use for UTC.
    Platform::DateTime installLocal{0, Platform::DateTimeKind::Local};
    std::vector<Booster> boosters;
    std::map<std::string, std::int32_t> progress;
    std::map<std::string, Stats> statsById;
    Stats nested;
    std::optional<double> maybe;
    std::vector<std::vector<std::string>> grid;

    void Write(Platform::RecordWriter& w) const {
        w.Write("big", big);
        w.Write("installLocal", installLocal);
        w.Write("boosters", boosters);
        w.Write("progress", progress);
        w.Write("statsById", statsById);
        w.Write("nested", nested);
        w.Write("maybe", maybe);
        w.Write("grid", grid);
    }
    void Read(const Platform::RecordReader& r) {
        r.Read("big", big);
        r.Read("installLocal", installLocal);
        r.Read("boosters", boosters);
        r.Read("progress", progress);
        r.Read("statsById", statsById);
        r.Read("nested", nested);
        r.Read("maybe", maybe);
        r.Read("grid", grid);
    }
    bool operator==(const Everything&) const = default;
};

// The map in a save file, or nullopt when it does not load.
inline std::optional<Platform::SaveNode> ReadSaveFile(const std::string& path) {
    const auto file = Platform::File::ReadAll(path, 1 << 26);
    // A file that cannot be read and one that does not decode both give nullopt. A caller that
    // must tell a missing file apart has to check for it first.
    if (file.status != Platform::FileReadStatus::Ok)
        return std::nullopt;
    return Platform::SaveFormat::Decode(file.bytes);
}

// The bytes as they are on disk, not decoded, so a test can alter them and write them back. The
// read status is not passed on.
inline std::vector<std::uint8_t> FileBytes(const std::string& path) {
    return Platform::File::ReadAll(path, 1 << 26).bytes;
}

}  // namespace SaveTest
