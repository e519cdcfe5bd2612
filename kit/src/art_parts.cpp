/*
 * Turns absent art into a MissingArt error that names it, so callers of makeArt get a clip and
 * never a null.
 */
#include "kit/art_parts.hpp"

#include "pg/display/art.hpp"

namespace kit {

void missingArt(const pg::Container& in, std::string_view path) {
    std::string who = in.name();
    if (auto* clip = dynamic_cast<const pg::Clip*>(&in); clip && clip->symbolDef()) who = clip->symbolDef()->name;
    throw MissingArt("the art \"" + who + "\" has no part \"" + std::string(path) + "\" of the kind the game needs");
}

std::shared_ptr<pg::Clip> makeArt(std::string_view linkageName) {
    auto clip = std::dynamic_pointer_cast<pg::Clip>(pg::makeSymbol(linkageName));
    // Also reached when the symbol exists but is not a clip, since the cast then gives null.
    if (!clip) throw MissingArt("the art library has no clip \"" + std::string(linkageName) + "\"");
    clip->setName(std::string(linkageName));
    return clip;
}

}  // namespace kit
