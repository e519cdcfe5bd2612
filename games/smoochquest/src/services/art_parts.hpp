#pragma once
// The art a screen needs, found by name. Missing art is a fault of the module's art file: it is
// reported by an exception that names what is missing, before the screen registers anything.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pg/display/clip.hpp"

namespace smoochquest {

struct MissingArt : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A library symbol made by its linkage name.
std::shared_ptr<pg::Clip> makeArt(std::string_view linkageName);

// A named child (or dotted path) of the given type.
template <class T>
std::shared_ptr<T> artPart(const pg::Container& in, std::string_view path) {
    if (auto found = in.get<T>(path)) return found;
    throw MissingArt("art \"" + in.name() + "\" has no " + std::string(path) + " of the expected kind");
}

}  // namespace smoochquest
