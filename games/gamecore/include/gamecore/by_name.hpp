#pragma once
// Creating the flow's screens and levels by class name ("src.bottom.levels.Level2").
#include <memory>
#include <string>

#include "pg/base/log.hpp"
#include "pg/display/domain.hpp"

namespace gamecore {

// An instance of the class of that name, looked up in the current domain and then the host's;
// null, with a warning naming the class, when there is none of that name and kind.
template <class T>
std::shared_ptr<T> createByName(const std::string& name) {
    auto made = pg::Domain::current().createAs<T>(name);
    if (!made) pg::log::warn("no class \"" + name + "\" of the expected kind to create");
    return made;
}

}  // namespace gamecore
