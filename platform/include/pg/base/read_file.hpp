#pragma once
// Reading a whole file that comes from outside (settings, stores, art) with a bound on its size.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace pg {

// The file's bytes, at most maxBytes of them. A file that is larger, or that is not a regular file
// (a device such as /dev/zero, a pipe, a directory), is refused before anything is read: nullopt,
// and *error (when given) says why without quoting the file.
std::optional<std::string> readFileLimited(const std::filesystem::path& file, std::size_t maxBytes,
                                           std::string* error = nullptr);

}  // namespace pg
