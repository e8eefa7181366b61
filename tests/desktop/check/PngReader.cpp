/*
 * Decodes a PNG in three stages: the chunks are walked and verified while their compressed data is
 * gathered, that data is inflated in one go, and each row's filter is undone using pixels already
 * decoded. ReadPng only loads the file and passes it to DecodePng. The picture is filled in along
 * the way, so after a false result it may hold a size or some rows and must not be used.
 */
#include "PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace DesktopTest {
namespace {

// PNG stores numbers with the high byte first. The caller must make sure that four bytes are
// there.
std::uint32_t U32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// Picks whichever of left (a), above (b) and upper-left (c) lies closest to a + b - c. With 50, 60
// and 52 the estimate is 58, the distances are 8, 2 and 6, and b wins. Ties must go to a, then b,
// because the encoder chose in that order.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

}  // namespace

// Does no range check, so callers must keep x and y inside the picture. Alpha is skipped: at width
// 10 with four channels, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Picture::Rgb Picture::At(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
        static_cast<std::size_t>(channels);
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
}

bool DecodePng(const std::vector<std::uint8_t>& file, Picture& picture, std::string& error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    std::vector<std::uint8_t> idat;
    bool header = false;
    bool end = false;
    std::size_t at = 8;
    // Twelve bytes are the smallest chunk: length, type and checksum around no data. Anything
    // after the end chunk is ignored.
    while (at + 12 <= file.size() && !end) {
        const std::uint32_t length = U32(&file[at]);
        // The loop condition keeps this subtraction from going below zero, and comparing with what
        // remains avoids adding an untested length to the position.
        if (length > file.size() - at - 12) {
            error = "a chunk runs past the end of the file";
            return false;
        }
        const std::uint8_t* type = &file[at + 4];
        const std::uint8_t* data = &file[at + 8];
        // The checksum covers the type and the data but not the length field, hence the start at
        // type and the four extra bytes.
        const uLong crc = crc32(0L, type, static_cast<uInt>(length + 4));
        if (crc != U32(data + length)) {
            error = "a chunk's checksum is wrong";
            return false;
        }
        // The exact length makes the reads up to data[12] valid; a header of another length counts
        // as no header.
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            picture.width = static_cast<int>(U32(data));
            picture.height = static_cast<int>(U32(data + 4));
            const int depth = data[8];
            const int color = data[9];
            // Colour types 2 and 6 are RGB and RGBA, and data[12] is the interlace method. The
            // limit of 16384 a side bounds the buffers allocated below, and a size too big for an
            // int turns negative and is refused too.
            if (depth != 8 || (color != 2 && color != 6) || data[12] != 0 || picture.width <= 0 ||
                picture.height <= 0 || picture.width > 1 << 14 || picture.height > 1 << 14) {
                error = "an unsupported kind of PNG";
                return false;
            }
            picture.channels = color == 6 ? 4 : 3;
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The data chunks are pieces of a single zlib stream, so they are joined before
            // inflating.
            idat.insert(idat.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            end = true;
        }
        at += 12 + length;
    }
    if (!header || !end) {
        error = header ? "no end chunk" : "no header chunk";
        return false;
    }
    const std::size_t rowBytes =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.channels);
    // Each row is preceded by its filter byte: a row of 10 RGB pixels takes 31 bytes.
    std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(picture.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the capacity and comes back as the bytes written. A stream that is too
    // short still returns Z_OK, so the size needs its own check.
    if (uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = "the picture data does not inflate to the picture's size";
        return false;
    }
    picture.pixels.assign(rowBytes * static_cast<std::size_t>(picture.height), 0);
    const auto bpp = static_cast<std::size_t>(picture.channels);
    for (std::size_t y = 0; y < static_cast<std::size_t>(picture.height); ++y) {
        const std::uint8_t filter = raw[y * (rowBytes + 1)];
        const std::uint8_t* in = &raw[y * (rowBytes + 1) + 1];
        std::uint8_t* out = &picture.pixels[y * rowBytes];
        // Points into the decoded output, not the raw data, because filters predict from finished
        // values. Neighbours outside the picture count as 0.
        const std::uint8_t* up = y > 0 ? out - rowBytes : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Stepping back by a whole pixel compares a channel with the same channel of the pixel
            // to the left.
            const int a = i >= bpp ? out[i - bpp] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= bpp ? up[i - bpp] : 0;
            int v = in[i];
            switch (filter) {
                case 0:
                    break;
                case 1:
                    v += a;
                    break;
                case 2:
                    v += b;
                    break;
                case 3:
                    // The sum is taken as int so that it cannot wrap: 200 and 100 average to 150.
                    v += (a + b) / 2;
                    break;
                case 4:
                    v += Paeth(a, b, c);
                    break;
                default:
                    error = "an unknown row filter";
                    return false;
            }
            // Filters work modulo 256, so 250 + 10 becomes 4.
            out[i] = static_cast<std::uint8_t>(v & 0xFF);
        }
    }
    return true;
}

bool ReadPng(const std::string& path, Picture& picture, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    return DecodePng(file, picture, error);
}

}  // namespace DesktopTest
