#pragma once
// Image files: PNG out (screenshots), PNG/JPEG/GIF in (downloaded or packaged images).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "pg/base/pixels.hpp"

namespace pg {

// false (with the reason in error) when the buffer is empty or the file cannot be written.
bool writePng(const PixelBuffer& px, const std::filesystem::path& file, std::string* error = nullptr);

// Decodes a PNG, JPEG or GIF (first frame) held in memory. An image larger than maxWidth x
// maxHeight is refused from its header, before it is decoded; a limit <= 0 means none.
// Oversize, unknown or undecodable data gives nullopt and the reason in error.
std::optional<PixelBuffer> decodeImage(std::string_view bytes, int maxWidth, int maxHeight,
                                       std::string* error = nullptr);

}  // namespace pg
