#include "pg/base/png.hpp"

#include <png.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <system_error>

#include "c_jump.hpp"
#include "decode.hpp"

namespace pg {

namespace {

bool fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::optional<PixelBuffer> refuse(std::string* error, std::string why) {
    fail(error, std::move(why));
    return std::nullopt;
}

std::uint32_t byteAt(std::string_view b, std::size_t i) { return static_cast<unsigned char>(b[i]); }
std::uint32_t be16(std::string_view b, std::size_t i) { return byteAt(b, i) << 8 | byteAt(b, i + 1); }
std::uint32_t be32(std::string_view b, std::size_t i) { return be16(b, i) << 16 | be16(b, i + 2); }
std::uint32_t le16(std::string_view b, std::size_t i) { return byteAt(b, i) | byteAt(b, i + 1) << 8; }

enum class Format { Png, Gif, Jpeg };

struct Size {
    std::uint32_t width = 0, height = 0;
    Format format = Format::Png;
};

// The frame size from a JPEG's start-of-frame segment, scanning the segments before it.
std::optional<Size> jpegSize(std::string_view b) {
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (byteAt(b, i) != 0xFF) return std::nullopt;
        std::uint32_t marker = byteAt(b, i + 1);
        if (marker == 0xFF) {   // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {   // no length field
            i += 2;
            continue;
        }
        std::uint32_t len = be16(b, i + 2);
        bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (i + 9 > b.size()) return std::nullopt;
            return Size{be16(b, i + 7), be16(b, i + 5), Format::Jpeg};
        }
        if (marker == 0xDA || len < 2) return std::nullopt;   // image data before any frame header
        i += 2 + len;
    }
    return std::nullopt;
}

// The format and the size an image's header claims, or the reason it is not an image we read;
// enough to refuse most oversize images before a decoder sees them.
std::optional<Size> headerSize(std::string_view b, std::string& why) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::optional<Size> size;
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) {
        if (b.size() >= 24 && b.substr(12, 4) == "IHDR") size = Size{be32(b, 16), be32(b, 20)};
        else why = "PNG without a header";
    } else if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
        if (b.size() >= 10) size = Size{le16(b, 6), le16(b, 8), Format::Gif};
        else why = "GIF without a header";
    } else if (b.size() >= 3 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8 && byteAt(b, 2) == 0xFF) {
        size = jpegSize(b);
        if (!size) why = "JPEG without a frame header";
    } else {
        why = "not a PNG, JPEG or GIF image";
    }
    return size;
}

struct PngWrite {
    const PixelBuffer* px = nullptr;
    std::FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::jmp_buf jump{};
    char message[256] = {};
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message) {
    auto* w = static_cast<PngWrite*>(png_get_error_ptr(png));
    std::snprintf(w->message, sizeof w->message, "%s", message);
    std::longjmp(w->jump, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

void writeRows(void* context) {
    auto* w = static_cast<PngWrite*>(context);
    w->info = png_create_info_struct(w->png);
    if (!w->info) png_error(w->png, "out of memory");
    png_init_io(w->png, w->file);
    png_set_IHDR(w->png, w->info, png_uint_32(w->px->width), png_uint_32(w->px->height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Screenshots are written while the player waits: the fastest compression, unfiltered (on
    // our screens a filter costs half as much time again and saves nothing).
    png_set_compression_level(w->png, 1);
    png_set_filter(w->png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_write_info(w->png, w->info);
    png_set_bgr(w->png);   // the B, G, R, A bytes of each little-endian pixel
    for (int y = 0; y < w->px->height; ++y)
        png_write_row(w->png, reinterpret_cast<png_const_bytep>(&w->px->pixels[std::size_t(y) * w->px->width]));
    png_write_end(w->png, w->info);
}

}  // namespace

bool writePng(const PixelBuffer& px, const std::filesystem::path& file, std::string* error) {
    static_assert(std::endian::native == std::endian::little, "pixels are handed to the codecs as B, G, R, A bytes");
    if (px.empty()) return fail(error, "cannot write an empty image to " + file.string());
    PngWrite w;
    w.px = &px;
    w.file = std::fopen(file.c_str(), "wb");
    if (!w.file) return fail(error, "cannot write " + file.string() + ": " + std::strerror(errno));
    w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &w, onPngError, onPngWarning);
    bool written = w.png && runGuarded(w.jump, writeRows, &w);
    png_destroy_write_struct(w.png ? &w.png : nullptr, w.info ? &w.info : nullptr);
    bool closed = std::fclose(w.file) == 0;
    if (written && closed) return true;
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return fail(error, "cannot write " + file.string() + ": " + (w.message[0] ? w.message : "write error"));
}

std::optional<PixelBuffer> decodeImage(std::string_view bytes, int maxWidth, int maxHeight, std::string* error) {
    std::string why;
    auto claimed = headerSize(bytes, why);
    if (!claimed) return refuse(error, why);
    const decode::Limit limit{maxWidth, maxHeight};
    // A header without a size (a GIF's screen may be 0x0) leaves the check to the decoder.
    if (claimed->width > 0 && claimed->height > 0) why = limit.refusal(claimed->width, claimed->height);
    if (!why.empty()) return refuse(error, why);

    std::optional<PixelBuffer> px;
    try {
        switch (claimed->format) {
        case Format::Png: px = decode::png(bytes, limit, why); break;
        case Format::Gif: px = decode::gif(bytes, limit, why); break;
        case Format::Jpeg: px = decode::jpeg(bytes, limit, why); break;
        }
    } catch (const std::bad_alloc&) {
        why = "not enough memory to decode the image";
    }
    if (!px) return refuse(error, why);
    // Keep the raster's rule that a fully transparent pixel is 0.
    for (Argb& p : px->pixels)
        if ((p >> 24) == 0) p = 0;
    return px;
}

namespace decode {

std::string Limit::refusal(std::uint64_t w, std::uint64_t h, const char* what) const {
    std::string size = std::to_string(w) + "x" + std::to_string(h);
    if (w == 0 || h == 0) return std::string(what) + " is " + size + ", with no pixels";
    bool over = (maxWidth > 0 && w > std::uint64_t(maxWidth)) || (maxHeight > 0 && h > std::uint64_t(maxHeight)) ||
                w > std::uint64_t(INT_MAX) || h > std::uint64_t(INT_MAX);
    if (!over) return {};
    auto one = [](int v) { return v > 0 ? std::to_string(v) : std::string("any"); };
    return std::string(what) + " is " + size + ", over the limit of " + one(maxWidth) + "x" + one(maxHeight);
}

}  // namespace decode

}  // namespace pg
