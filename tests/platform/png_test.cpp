#include "pg/base/png.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pg {
namespace {

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("pg_png_test_") + std::to_string(::getpid()) + name);
}

TEST(RenderPng, WriteThenDecodeKeepsEveryPixel) {
    PixelBuffer px(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) px.set(x, y, Argb(((x * 40) << 24) | (y * 50 << 16) | (x * 30 << 8) | 200));
    for (Argb& p : px.pixels)
        if ((p >> 24) == 0) p = 0;
    px.set(6, 4, 0xFFFFFFFF);
    auto file = tempFile("roundtrip.png");
    std::string error;
    ASSERT_TRUE(writePng(px, file, &error)) << error;
    auto back = decodeImage(readFile(file), 7, 5, &error);
    std::filesystem::remove(file);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 5);
    EXPECT_EQ(back->pixels, px.pixels);
}

TEST(RenderPng, WriteFailuresAreReported) {
    std::string error;
    EXPECT_FALSE(writePng(PixelBuffer(), tempFile("empty.png"), &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(writePng(PixelBuffer(2, 2), "/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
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
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += char((v >> shift) & 255);
    return s + std::string("\x08\x06\0\0\0", 5) + "garbage that is no image data";
}

TEST(RenderPng, RejectsGarbageAndOversize) {
    PixelBuffer px(40, 30, 0xFF112233);
    auto file = tempFile("limit.png");
    ASSERT_TRUE(writePng(px, file));
    std::string real = readFile(file);
    std::filesystem::remove(file);

    std::string jpegHeader("\xFF\xD8\xFF\xE0\0\x04xx\xFF\xC0\0\x11\x08\x10\0\x20\0", 17);   // 8192x4096
    struct Case {
        const char* name;
        std::string bytes;
        int maxWidth, maxHeight;
        const char* inError;
    };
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

}  // namespace
}  // namespace pg
