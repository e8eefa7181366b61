/*
 * Builds a random GUID text from two 64-bit draws, overwriting the version and variant bits before
 * the bytes are written as hexadecimal.
 */
#include "platform/core/Guid.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/core/Random.h"

namespace Platform {

std::string Guid::NewV4(IRandom& random) {
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t half = 0; half < 2; ++half) {
        std::uint64_t bits = random.NextBits();
        for (std::size_t i = 0; i < 8; ++i) {
            // Shifting takes the lowest byte first on any machine, so equal draws give equal ids
            // whatever the byte order.
            bytes[half * 8 + i] = static_cast<std::uint8_t>(bits & 0xFFu);
            bits >>= 8;
        }
    }
    // Version 4 in the high nibble of byte 6, the variant 10xx in the top bits of byte 8.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0Fu) | 0x40u);
    // Six random bits remain: 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3Fu) | 0x80u);

    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens before these bytes give the 8-4-4-4-12 grouping.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0Fu]);
    }
    return text;
}

}  // namespace Platform
