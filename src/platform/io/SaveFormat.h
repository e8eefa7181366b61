#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/SaveNode.h"

namespace Platform {

// The binary encoding of a save file: a 16-byte header (magic "TSAV", format version, flags, payload
// length and the CRC-32 of the payload), then one tagged value tree in little-endian order.
// Binary keeps numbers exact bit for bit and loads fast; `tycoon save dump` shows it as text.
class SaveFormat {
public:
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 16;
    // Limits that keep a damaged or hostile file from exhausting memory or the stack; a real save is
    // a few tens of kilobytes.
    static constexpr std::size_t kMaxPayload = 16u * 1024u * 1024u;
    static constexpr std::size_t kMaxNodes = 1'000'000;
    static constexpr int kMaxDepth = 64;

    struct Header {
        std::uint16_t version = 0;
        std::uint16_t flags = 0;
        std::uint32_t payloadSize = 0;
        std::uint32_t checksum = 0;
    };

    // Fails (with a reason) when the tree nests too deep or does not fit the payload limit. sizeHint: the
    // expected size in bytes (e.g. the previous write's), to allocate once.
    static std::optional<std::vector<std::uint8_t>> Encode(const SaveNode& root, std::string* error = nullptr,
                                                           std::size_t sizeHint = 0);
    // A file holding a map, encoded straight from the entries (no tree is built); names must be unique.
    struct MapEntry {
        std::string_view key;
        const SaveNode* value;
    };
    static std::optional<std::vector<std::uint8_t>> EncodeMap(std::span<const MapEntry> entries,
                                                              std::string* error = nullptr,
                                                              std::size_t sizeHint = 0);
    // Never trusts the bytes: any damage gives nullopt and the reason.
    static std::optional<SaveNode> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    // The header alone, for tools that report on a file.
    static std::optional<Header> ReadHeader(std::span<const std::uint8_t> bytes,
                                            std::string* error = nullptr);
    // Encodes or decodes the value tree without the header.
    static bool EncodePayload(const SaveNode& root, std::vector<std::uint8_t>& out,
                              std::string* error = nullptr);
    static std::optional<SaveNode> DecodePayload(std::span<const std::uint8_t> payload,
                                                 std::string* error = nullptr);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
};

}  // namespace Platform
