#include <png.h>

#include <memory>

#include "decode.hpp"

namespace pg::decode {

std::optional<PixelBuffer> png(std::string_view bytes, const Limit& limit, std::string& why) {
    // libpng's simplified reader keeps its error jumps inside the library.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::unique_ptr<png_image, void (*)(png_image*)> release(&image, png_image_free);
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        why = std::string("cannot decode the PNG: ") + image.message;
        return std::nullopt;
    }
    why = limit.refusal(image.width, image.height);
    if (!why.empty()) return std::nullopt;
    // Bytes B, G, R, A in memory are the 0xAARRGGBB words of a little-endian PixelBuffer.
    image.format = PNG_FORMAT_BGRA;
    PixelBuffer px(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, px.pixels.data(), 0, nullptr)) {
        why = std::string("cannot decode the PNG: ") + image.message;
        return std::nullopt;
    }
    return px;
}

}  // namespace pg::decode
