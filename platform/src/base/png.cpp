#include "pg/base/png.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstdint>
#include <cstring>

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

struct Size {
    std::uint32_t width = 0, height = 0;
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
            return Size{be16(b, i + 7), be16(b, i + 5)};
        }
        if (marker == 0xDA || len < 2) return std::nullopt;   // image data before any frame header
        i += 2 + len;
    }
    return std::nullopt;
}

// The size an image's header claims, or the reason it is not an image we read.
std::optional<Size> headerSize(std::string_view b, std::string& why) {
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    std::optional<Size> size;
    if (b.size() >= 8 && std::memcmp(b.data(), kPng, 8) == 0) {
        if (b.size() >= 24 && b.substr(12, 4) == "IHDR") size = Size{be32(b, 16), be32(b, 20)};
        else why = "PNG without a header";
    } else if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
        if (b.size() >= 10) size = Size{le16(b, 6), le16(b, 8)};
        else why = "GIF without a header";
    } else if (b.size() >= 3 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8 && byteAt(b, 2) == 0xFF) {
        size = jpegSize(b);
        if (!size) why = "JPEG without a frame header";
    } else {
        why = "not a PNG, JPEG or GIF image";
    }
    return size;
}

bool tooBig(std::uint32_t w, std::uint32_t h, int maxWidth, int maxHeight) {
    return (maxWidth > 0 && w > std::uint32_t(maxWidth)) || (maxHeight > 0 && h > std::uint32_t(maxHeight));
}

std::string sizeText(std::uint32_t w, std::uint32_t h) { return std::to_string(w) + "x" + std::to_string(h); }

std::string limitText(int maxWidth, int maxHeight) {
    auto one = [](int v) { return v > 0 ? std::to_string(v) : std::string("any"); };
    return one(maxWidth) + "x" + one(maxHeight);
}

}  // namespace

bool writePng(const PixelBuffer& px, const std::filesystem::path& file, std::string* error) {
    if (px.empty()) return fail(error, "cannot write an empty image to " + file.string());
    // Argb values in memory are exactly SDL's ARGB8888 layout.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Argb*>(px.pixels.data()), px.width, px.height,
                                                        32, px.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return fail(error, std::string("cannot wrap the pixels: ") + SDL_GetError());
    int rc = IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) return fail(error, "cannot write " + file.string() + ": " + IMG_GetError());
    return true;
}

std::optional<PixelBuffer> decodeImage(std::string_view bytes, int maxWidth, int maxHeight, std::string* error) {
    std::string why;
    auto claimed = headerSize(bytes, why);
    if (!claimed) return refuse(error, why);
    if (tooBig(claimed->width, claimed->height, maxWidth, maxHeight))
        return refuse(error, "image is " + sizeText(claimed->width, claimed->height) + ", over the limit of " +
                                 limitText(maxWidth, maxHeight));
    if (bytes.size() > std::size_t(INT_MAX)) return refuse(error, "image data too large");

    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!raw) return refuse(error, std::string("cannot decode the image: ") + IMG_GetError());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return refuse(error, std::string("cannot convert the image: ") + SDL_GetError());

    std::optional<PixelBuffer> out;
    if (s->w <= 0 || s->h <= 0 || tooBig(std::uint32_t(s->w), std::uint32_t(s->h), maxWidth, maxHeight)) {
        fail(error, "decoded image is " + sizeText(std::uint32_t(s->w), std::uint32_t(s->h)) +
                        ", over the limit of " + limitText(maxWidth, maxHeight));
    } else {
        out.emplace(s->w, s->h);
        for (int y = 0; y < s->h; ++y)
            std::memcpy(&out->pixels[std::size_t(y) * std::size_t(s->w)],
                        static_cast<const std::uint8_t*>(s->pixels) + std::size_t(y) * std::size_t(s->pitch),
                        std::size_t(s->w) * 4);
        // Keep the raster's rule that a fully transparent pixel is 0.
        for (Argb& p : out->pixels)
            if ((p >> 24) == 0) p = 0;
    }
    SDL_FreeSurface(s);
    return out;
}

}  // namespace pg
