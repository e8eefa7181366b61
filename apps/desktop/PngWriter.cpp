/*
 * Turns raw 8-bit pixel rows into a complete PNG in memory and, on request, a file. Encode checks
 * the size against the buffer, filters the rows into one block, deflates it in a single call and
 * wraps the result in chunks. Write relies on Encode returning an empty vector for failure, and no
 * state is kept between calls.
 */
#include "desktop/PngWriter.h"

#include <zlib.h>

#include <array>
#include <cstring>

#include "platform/io/File.h"

namespace Desktop {
namespace {

// PNG stores its numbers high byte first, so 258 goes out as 0, 0, 1, 2 whatever the machine's
// byte order.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], std::span<const std::uint8_t> data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, because the length counts the data alone and is left out
    // of the checksum.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data.
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(std::span<const std::uint8_t> pixels, int width, int height,
                                            int channels) {
    // With the sides capped at 2^24, the largest product below is 2^50 bytes, which a 64-bit size
    // cannot overflow.
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || width > (1 << 24) ||
        height > (1 << 24))
        return {};
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    if (pixels.size() != rowBytes * static_cast<std::size_t>(height))
        return {};

    // Each row starts with its filter: "Up" (the difference to the row above) squeezes the large flat
    // areas of a game screen best for the least work.
    std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        const std::uint8_t* src = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        // The filter byte is 0 (none) for the first row, which has no row above it, and 2 (Up) for
        // the others.
        row[0] = y == 0 ? 0 : 2;
        if (y == 0) {
            std::memcpy(row + 1, src, rowBytes);
        } else {
            const std::uint8_t* above = src - rowBytes;
            // The difference wraps modulo 256: 10 under 250 is stored as 16, and a decoder gets 10
            // back from 16 + 250.
            for (std::size_t i = 0; i < rowBytes; ++i)
                row[1 + i] = static_cast<std::uint8_t>(src[i] - above[i]);
        }
    }
    // The worst-case size goes in as the buffer's capacity; compress2 replaces it with the length
    // really used.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    if (compress2(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return {};
    compressed.resize(compressedSize);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header, static_cast<std::uint32_t>(height));
    header.push_back(8);                      // bits per channel
    header.push_back(channels == 4 ? 6 : 2);  // colour type: RGBA or RGB
    header.insert(header.end(), {0, 0, 0});   // deflate, adaptive filters, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", compressed);
    PutChunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                      int channels, std::string* error) {
    const std::vector<std::uint8_t> png = Encode(pixels, width, height, channels);
    // A finished picture holds at least its signature, so empty can only mean failure.
    if (png.empty()) {
        if (error)
            *error = "the picture could not be encoded";
        return false;
    }
    return Platform::File::WriteAtomic(path, png, {}, error);
}

}  // namespace Desktop
