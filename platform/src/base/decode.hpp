#pragma once
// The decoders behind pg::decodeImage, one per format, for bytes from anywhere: each checks the
// size its library reports (for GIF, the frame's too) against the limit before it takes any
// memory for pixels, and refuses damaged or truncated data rather than showing part of it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pg/base/pixels.hpp"

namespace pg::decode {

struct Limit {
    int maxWidth = 0, maxHeight = 0;   // <= 0: none

    // Empty when an image of w x h may be decoded, else why not (`what` names it in the reason).
    std::string refusal(std::uint64_t w, std::uint64_t h, const char* what = "image") const;
};

// The first frame as straight ARGB, or nullopt with the reason in why.
std::optional<PixelBuffer> png(std::string_view bytes, const Limit& limit, std::string& why);
std::optional<PixelBuffer> gif(std::string_view bytes, const Limit& limit, std::string& why);
std::optional<PixelBuffer> jpeg(std::string_view bytes, const Limit& limit, std::string& why);

}  // namespace pg::decode
