/*
 * Encodes made-up pixels with PngWriter and decodes them again with the reader from PngReader.h,
 * so that size, channels and every byte can be compared. Other tests cover the size of a flat
 * picture, refused input, and what Write leaves on disk.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "PngReader.h"
#include "desktop/PngWriter.h"
#include "support/TempFolder.h"

namespace {

using Desktop::PngWriter;

// The same size gives the same bytes on each run, so a failure repeats. The i / 7 term shifts the
// sequence: byte 7 is (259 + 1) & 0xFF = 4.
std::vector<std::uint8_t> Pattern(int width, int height, int channels) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * channels));
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 37 + i / 7) & 0xFF);
    return pixels;
}

TEST(PngWriter, PicturesComeBackPixelForPixel) {
    struct Case {
        int width, height, channels;
    };
    // From a single pixel to 192000 bytes, more than the 65535 that one stored deflate block can
    // hold.
    for (const Case c : {Case{1, 1, 3}, Case{7, 3, 3}, Case{5, 9, 4}, Case{320, 200, 3}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.channels);
        const auto pixels = Pattern(c.width, c.height, c.channels);
        const auto png = PngWriter::Encode(pixels, c.width, c.height, c.channels);
        DesktopTest::Picture picture;
        std::string error;
        ASSERT_TRUE(DesktopTest::DecodePng(png, picture, error)) << error;
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_EQ(picture.channels, c.channels);
        EXPECT_EQ(picture.pixels, pixels);
    }
}

TEST(PngWriter, FlatScreensCompressWell) {
    // 2764800 bytes of one value must shrink below 27648.
    std::vector<std::uint8_t> pixels(720 * 1280 * 3, 0x33);
    const auto png = PngWriter::Encode(pixels, 720, 1280, 3);
    EXPECT_LT(png.size(), pixels.size() / 100);
}

TEST(PngWriter, BadInputGivesNoFile) {
    const auto pixels = Pattern(4, 4, 3);
    // The pattern has 4 x 4 x 3 = 48 bytes, while this size needs 60.
    EXPECT_TRUE(PngWriter::Encode(pixels, 4, 5, 3).empty()) << "too few pixels for the size";
    EXPECT_TRUE(PngWriter::Encode(pixels, 0, 4, 3).empty());
    EXPECT_TRUE(PngWriter::Encode(pixels, 4, 4, 2).empty());
    TestSupport::TempFolder folder;
    const std::string path = folder.String() + "/bad.png";
    std::string error;
    EXPECT_FALSE(PngWriter::Write(path, pixels, 4, 5, 3, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::ifstream(path).good());
}

TEST(PngWriter, WritesTheFileWhole) {
    TestSupport::TempFolder folder;
    const std::string path = folder.String() + "/shot.png";
    const auto pixels = Pattern(16, 8, 3);
    ASSERT_TRUE(PngWriter::Write(path, pixels, 16, 8, 3));
    DesktopTest::Picture picture;
    std::string error;
    ASSERT_TRUE(DesktopTest::ReadPng(path, picture, error)) << error;
    EXPECT_EQ(picture.pixels, pixels);
    // No temporary neighbour may be left once the write has succeeded.
    EXPECT_FALSE(std::ifstream(path + ".tmp").good());

    // A reader notices a damaged file.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // One flipped bit is enough, since each PNG chunk carries a checksum.
    bytes[bytes.size() / 2] ^= 0x40;
    EXPECT_FALSE(DesktopTest::DecodePng(bytes, picture, error));
}

}  // namespace
