#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DesktopTest {

// A decoded 8-bit RGB or RGBA picture, rows top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;

    struct Rgb {
        int r, g, b;
    };
    [[nodiscard]] Rgb At(int x, int y) const;
};

// Reads the PNG files our own writer makes (8-bit RGB or RGBA, not interlaced), checking the signature,
// every chunk's checksum and the filters. False and a reason for anything else.
bool DecodePng(const std::vector<std::uint8_t>& file, Picture& picture, std::string& error);
bool ReadPng(const std::string& path, Picture& picture, std::string& error);

}  // namespace DesktopTest
