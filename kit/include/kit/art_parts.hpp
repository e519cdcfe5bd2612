#pragma once
// Parts of a module's art found by name. A part the logic needs and the art lacks is a fault of
// the art file: it is reported by an exception naming the clip and the part (the runtime logs it
// and the script or handler stops there, before it registered anything), never followed by a
// null pointer.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pg/display/clip.hpp"

namespace kit {

struct MissingArt : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void missingArt(const pg::Container& in, std::string_view path);

// A named child (or dotted path) of the given type.
template <class T = pg::Clip>
std::shared_ptr<T> need(const pg::Container& in, std::string_view path) {
    if (auto found = in.get<T>(path)) return found;
    missingArt(in, path);
}

// A clip of the art's symbol, made by its linkage name and named after it.
std::shared_ptr<pg::Clip> makeArt(std::string_view linkageName);

}  // namespace kit
