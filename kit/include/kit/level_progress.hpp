#pragma once
// The game's progress as the kit screens read it from its store: per-level arrays indexed by
// level - 1 ("levelScore" high scores, "bestScore" targets, "levelCompleted" open flags).
//
// A store entry is used when it is an array of the game's number of levels (the length of the
// profile's own array). A missing store, or an entry of the wrong type or length, reads as the
// profile's array instead, that is as the first-run values, so a damaged store never sends a
// screen past the ends of its arrays.
#include <cstddef>
#include <string_view>

#include "pg/base/value.hpp"

namespace pg {
class SaveStore;
}

namespace kit {

pg::Value progressArray(const pg::SaveStore* store, std::string_view key, const pg::Value& profileArray);

// Whether a level (from 1) has an entry in the array.
bool hasLevel(const pg::Value& array, int level);
// The level's entry as a number; NaN when the array has none.
double levelNumber(const pg::Value& array, int level);
// Whether the level's entry is the value true.
bool levelTrue(const pg::Value& array, int level);

}  // namespace kit
