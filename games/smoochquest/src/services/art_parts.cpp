/*
 * The clip takes its linkage name as its own name; a symbol of another kind throws instead of
 * yielding null.
 */
#include "services/art_parts.hpp"

#include "pg/display/art.hpp"

namespace smoochquest {

std::shared_ptr<pg::Clip> makeArt(std::string_view linkageName) {
    auto clip = std::dynamic_pointer_cast<pg::Clip>(pg::makeSymbol(linkageName));
    if (!clip) throw MissingArt("the art library has no clip \"" + std::string(linkageName) + "\"");
    clip->setName(std::string(linkageName));
    return clip;
}

}  // namespace smoochquest
