/*
 * Writes and decodes images and checks both the pixels and the error messages. Written PNGs are
 * read back or compared byte for byte with a freshly written file, and that includes a pipe and an
 * older, larger file as targets. Damaged, oversized and foreign input is built in memory or read
 * from fixture files, and each refusal must name its cause. The remaining tests check where GIF
 * rows and frames land and how near a JPEG colour comes.
 */
#include "pg/base/png.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>
#include <utility>

namespace pg {
namespace {

// Reads to the end in binary. A file that cannot be opened gives an empty string, which callers
// have to check for where it matters.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path tempFile(const char* name) {
    // The process id keeps test processes running side by side apart; within one process the same
    // name gives the same path.
    return std::filesystem::temp_directory_path() / (std::string("pg_png_test_") + std::to_string(::getpid()) + name);
}

// A small image is written in one piece, a tall one in strips compressed apart and joined.
TEST(RenderPng, WriteThenDecodeKeepsEveryPixel) {
    for (auto [w, h] : {std::pair{7, 5}, std::pair{333, 517}}) {
        PixelBuffer px(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                px.set(x, y, Argb((((x * 40) & 0xFF) << 24) | ((y * 50) & 0xFF) << 16 | ((x * 30 + y) & 0xFF) << 8 | 200));
        // The pattern's alpha is x * 40 modulo 256, which is 0 at x = 0, 32, 64 and so on. Those
        // pixels are cleared whole, so the comparison does not depend on colour under zero alpha.
        for (Argb& p : px.pixels)
            if ((p >> 24) == 0) p = 0;
        px.set(w - 1, h - 1, 0xFFFFFFFF);
        auto file = tempFile("roundtrip.png");
        std::string error;
        ASSERT_TRUE(writePng(px, file, &error)) << error;
        // The limits equal the image's own size, so a size exactly at the limit must pass.
        auto back = decodeImage(readFile(file), w, h, &error);
        // Removed before the assertion, which would leave the test and the file behind.
        std::filesystem::remove(file);
        ASSERT_TRUE(back) << w << "x" << h << ": " << error;
        EXPECT_EQ(back->width, w);
        EXPECT_EQ(back->height, h);
        EXPECT_EQ(back->pixels, px.pixels) << w << "x" << h;
    }
}

// A screenshot taken again over a larger one leaves no byte of the old file behind.
TEST(RenderPng, WritingOverALargerFileLeavesOnlyTheNewImage) {
    PixelBuffer large(300, 200), small(3, 2);
    // The multiplication scatters the colours so that they compress badly, which makes this file
    // much longer than the small one. The OR keeps each pixel opaque.
    for (std::size_t i = 0; i < large.pixels.size(); ++i) large.pixels[i] = Argb(0xFF000000u | (i * 2654435761u >> 8));
    small.set(1, 1, 0xFF102030);
    const auto over = tempFile("over.png"), fresh = tempFile("fresh.png");
    ASSERT_TRUE(writePng(large, over));
    ASSERT_TRUE(writePng(small, over));
    ASSERT_TRUE(writePng(small, fresh));
    // Bytes are compared and not decoded pixels, because a decoder may ignore what follows the
    // image's end.
    EXPECT_EQ(readFile(over), readFile(fresh));
    std::filesystem::remove(over);
    std::filesystem::remove(fresh);
}

// A pipe takes the same bytes as a file.
TEST(RenderPng, WritesToAPipe) {
    PixelBuffer px(4, 3);
    px.set(2, 1, 0xFF405060);
    const auto pipe = tempFile("pipe"), fresh = tempFile("pipe_fresh.png");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string received;
    // Opening a pipe for writing waits until someone reads, so the reader needs its own thread. It
    // ends when the writer closes the pipe.
    std::thread reader([&] { received = readFile(pipe); });
    std::string error;
    // An expectation and not an assertion: returning here would destroy a thread not yet joined,
    // which ends the program.
    EXPECT_TRUE(writePng(px, pipe, &error)) << error;
    reader.join();
    ASSERT_TRUE(writePng(px, fresh));
    EXPECT_EQ(received, readFile(fresh));
    std::filesystem::remove(pipe);
    std::filesystem::remove(fresh);
}

TEST(RenderPng, WriteFailuresAreReported) {
    std::string error;
    EXPECT_FALSE(writePng(PixelBuffer(), tempFile("empty.png"), &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(writePng(PixelBuffer(2, 2), "/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
    // A device that refuses the bytes fails the write; the name that led to it is not removed.
    const auto full = tempFile("full.png");
    // On Linux this device opens normally and fails writes as if the disk were full, so the error
    // comes after the file is open.
    std::filesystem::create_symlink("/dev/full", full);
    error.clear();
    EXPECT_FALSE(writePng(PixelBuffer(2, 2), full, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_symlink(full));
    std::filesystem::remove(full);
}

TEST(RenderPng, DecodesGif) {
    // 1x1, one red pixel.
    const unsigned char gif[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0,
                                 ',', 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0, ';'};
    std::string error;
    auto img = decodeImage(std::string_view(reinterpret_cast<const char*>(gif), sizeof gif), 16, 16, &error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 1);
    EXPECT_EQ(img->pixels.at(0), 0xFFFF0000u);
}

std::string pngHeader(std::uint32_t w, std::uint32_t h) {
    // The length is given because the text contains zero bytes, at the first of which a plain C
    // string would end.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first: 100000 is written as 00 01 86 A0.
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 255);
    // What follows the header cannot be decoded, so an error naming the size shows that the limit
    // was checked first.
    return s + std::string("\x08\x06\0\0\0", 5) + "garbage that is no image data";
}

TEST(RenderPng, RejectsGarbageAndOversize) {
    PixelBuffer px(40, 30, 0xFF112233);
    auto file = tempFile("limit.png");
    ASSERT_TRUE(writePng(px, file));
    std::string real = readFile(file);
    std::filesystem::remove(file);

    // A JPEG frame header gives the height before the width: 10 00 is 4096 and 20 00 is 8192. A
    // short segment stands before it and has to be skipped.
    std::string jpegHeader("\xFF\xD8\xFF\xE0\0\x04xx\xFF\xC0\0\x11\x08\x10\0\x20\0", 17);   // 8192x4096
    struct Case {
        const char* name;
        std::string bytes;
        int maxWidth, maxHeight;
        const char* inError;
    };
    // Each side has its own limit: the 40x30 image fails on a width of 32 although its height is
    // far below 4096. Formats differ in byte order, so the GIF's 00 40 reads as 0x4000, or 16384.
    const Case cases[] = {
        {"garbage", "definitely not an image", 64, 64, "not a PNG"},
        {"empty", "", 64, 64, "not a PNG"},
        {"truncated png", real.substr(0, real.size() / 2), 64, 64, "decode"},
        {"png header says too wide", pngHeader(100000, 10), 4096, 4096, "100000x10"},
        {"real png over the limit", real, 32, 4096, "40x30"},
        {"gif header too tall", std::string("GIF89a\x10\0\x00\x40", 10), 4096, 4096, "16x16384"},
        {"jpeg frame too large", jpegHeader, 4096, 4096, "8192x4096"},
    };
    for (const auto& t : cases) {
        std::string error;
        EXPECT_FALSE(decodeImage(t.bytes, t.maxWidth, t.maxHeight, &error)) << t.name;
        EXPECT_NE(error.find(t.inError), std::string::npos) << t.name << ": " << error;
    }
    EXPECT_TRUE(decodeImage(real, 0, 0)) << "limits <= 0 mean none";
}

std::string fixture(const char* name) { return readFile(std::filesystem::path(PG_FIXTURE_DIR) / "images" / name); }

TEST(RenderPng, DamagedFilesAreRefusedWithoutTakingMoreThanTheLimit) {
    const struct {
        const char* file;
        const char* inError;
    } cases[] = {
        // A frame of 65535x65535 on a 1x1 screen: the header alone passes the limit.
        {"gif_frame_over_screen.gif", "GIF frame is 65535x65535, over the limit of 2048x2048"},
        // Once made a decoder free memory it never had.
        {"gif_bad_free.gif", "GIF image without a colour table"},
        {"gif_truncated.gif", "cannot decode the GIF"},
        {"png_truncated.png", "cannot decode the PNG"},
        // libjpeg would fill the missing part with grey.
        {"jpeg_truncated.jpg", "cannot decode the JPEG"},
    };
    for (const auto& t : cases) {
        std::string bytes = fixture(t.file);
        // A missing fixture reads as empty and would be refused too, so it is ruled out before the
        // decoder is asked.
        ASSERT_FALSE(bytes.empty()) << t.file;
        std::string error;
        EXPECT_FALSE(decodeImage(bytes, 2048, 2048, &error)) << t.file;
        EXPECT_NE(error.find(t.inError), std::string::npos) << t.file << ": " << error;
    }
}

TEST(RenderPng, GifFrameSitsOnItsScreenWithItsTransparentColourClear) {
    // Screen 4x3; a 2x2 frame at (1, 1) of red, transparent, green, blue.
    const std::string onScreen = fixture("gif_offset_frame.gif");
    std::string noScreen = onScreen;
    // The screen's width and height are the four bytes after the six-byte signature. The frame
    // starts at 1 and is 2 wide and high, so the screen grows to 3x3.
    noScreen.replace(6, 4, std::string(4, '\0'));   // a 0x0 screen grows to hold the frame
    for (const auto& [bytes, width, height] : {std::tuple{onScreen, 4, 3}, std::tuple{noScreen, 3, 3}}) {
        std::string error;
        auto img = decodeImage(bytes, 16, 16, &error);
        ASSERT_TRUE(img) << error;
        ASSERT_EQ(img->width, width);
        ASSERT_EQ(img->height, height);
        // The pixel at (2, 1) is left unset, as it is the frame's transparent one; the border
        // outside the frame stays unset too.
        PixelBuffer want(width, height);
        want.set(1, 1, 0xFFFF0000);
        want.set(1, 2, 0xFF00FF00);
        want.set(2, 2, 0xFF0000FF);
        EXPECT_EQ(img->pixels, want.pixels) << width << "x" << height;
    }
}

TEST(RenderPng, InterlacedGifRowsLandWhereAPlainOnesDo) {
    std::string error;
    auto plain = decodeImage(fixture("gif_plain.gif"), 16, 16, &error);
    ASSERT_TRUE(plain) << error;
    auto interlaced = decodeImage(fixture("gif_interlaced.gif"), 16, 16, &error);
    ASSERT_TRUE(interlaced) << error;
    // Interlaced rows come in four passes. With 11 rows these are 0 and 8, then 4, then 2, 6 and
    // 10, then the odd rows, so no pass is empty.
    ASSERT_EQ(plain->height, 11);
    EXPECT_NE(plain->at(0, 0), plain->at(0, 10)) << "a gradient, so misplaced rows show";
    EXPECT_EQ(interlaced->pixels, plain->pixels);
}

TEST(RenderPng, DecodesJpeg) {
    // 3x2 of #336699, lossy.
    std::string error;
    auto img = decodeImage(fixture("jpeg_solid.jpg"), 16, 16, &error);
    ASSERT_TRUE(img) << error;
    ASSERT_EQ(img->width, 3);
    ASSERT_EQ(img->height, 2);
    // JPEG has no alpha, so pixels must come out opaque, and lossy coding is allowed to move a
    // channel by 3.
    for (Argb p : img->pixels) {
        EXPECT_EQ(p >> 24, 0xFFu);
        EXPECT_NEAR(int(p >> 16 & 255), 0x33, 3);
        EXPECT_NEAR(int(p >> 8 & 255), 0x66, 3);
        EXPECT_NEAR(int(p & 255), 0x99, 3);
    }
}

}  // namespace
}  // namespace pg
