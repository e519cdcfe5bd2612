#pragma once
// A character clip with frame steps of its own. It reaches its level through its parents (the
// level is its parent, or its parent's parent for a figure inside another clip) and writes the
// watching flag as the level's Main_mc.canKiss. A clip placed outside a level skips the steps
// that need one.
#include <string_view>

#include "pg/display/clip.hpp"
#include "top/main_level.hpp"

namespace frisktide {

class CharacterClip : public pg::Clip {
protected:
    explicit CharacterClip(std::string_view symbol) : pg::Clip(symbol) {}

    template <class L>
    L* level(int up) const {
        const pg::Node* n = this;
        for (int i = 0; i < up && n; ++i) n = n->parent();
        return n ? dynamic_cast<L*>(const_cast<pg::Node*>(n)) : nullptr;
    }
    void setCanKiss(int up, bool unseen) const {
        if (auto* l = level<MainLevel>(up); l && l->Main_mc) l->Main_mc->canKiss = unseen;
    }
};

}  // namespace frisktide
