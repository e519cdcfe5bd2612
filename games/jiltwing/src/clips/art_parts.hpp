#pragma once
// Named parts of the art. A part the logic needs and the art lacks is a fault of the art file:
// it is reported by an exception naming the clip and the part (the runtime logs it and the
// script or handler stops there), never followed by a null pointer.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pg/display/clip.hpp"

namespace jiltwing {

struct MissingArt : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void missingArt(const pg::Container& in, std::string_view path);

template <class T = pg::Clip>
std::shared_ptr<T> need(const pg::Container& in, std::string_view path) {
    if (auto found = in.get<T>(path)) return found;
    missingArt(in, path);
}

}  // namespace jiltwing
