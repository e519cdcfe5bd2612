// Any bytes as a downloaded image, under the loader's default limit: the decoder refuses them or
// returns a picture within the limit, and never allocates beyond it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pg/base/png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr int kLimit = 2048;
    auto px = pg::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size), kLimit, kLimit);
    if (px && (px->width <= 0 || px->height <= 0 || px->width > kLimit || px->height > kLimit ||
               px->pixels.size() != std::size_t(px->width) * std::size_t(px->height)))
        __builtin_trap();
    return 0;
}
