#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Desktop {

// Writes 8-bit RGB or RGBA pictures as PNG files (rows top to bottom, compressed with zlib).
class PngWriter {
public:
    // channels: 3 (RGB) or 4 (RGBA); pixels holds width * height * channels bytes. Empty on bad input.
    [[nodiscard]] static std::vector<std::uint8_t> Encode(std::span<const std::uint8_t> pixels, int width,
                                                          int height, int channels);
    // Writes the file whole (through a temporary file, so a reader never sees half of it).
    static bool Write(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                      int channels, std::string* error = nullptr);
};

}  // namespace Desktop
