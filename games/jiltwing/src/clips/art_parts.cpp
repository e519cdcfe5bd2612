/*
 * Builds the message for a missing part and throws it, preferring the symbol's name to the
 * instance name when the clip has a symbol.
 */
#include "clips/art_parts.hpp"

#include "pg/display/art.hpp"

namespace jiltwing {

void missingArt(const pg::Container& in, std::string_view path) {
    std::string who = in.name();
    if (auto* clip = dynamic_cast<const pg::Clip*>(&in); clip && clip->symbolDef()) who = clip->symbolDef()->name;
    throw MissingArt("the art \"" + who + "\" has no part \"" + std::string(path) + "\" of the kind the game needs");
}

}  // namespace jiltwing
