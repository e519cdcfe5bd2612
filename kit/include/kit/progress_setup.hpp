#pragma once
// First-run set-up and repair of a game's progress store, one rule for every game that keeps
// progress. A store whose marker "previouslyViewed" is missing or not a true value gets the
// marker and the game's first-run values and is flushed. A marked store gives its values back: each stored value
// replaces the game's, and from then on the store's entry and the game's value are the same
// value. What is damaged is repaired, and each repaired key is logged as a warning:
// - an array keeps every valid stored entry; an entry that is missing or invalid takes the
//   first-run entry, and entries past the first-run length are dropped;
// - a single value that is invalid takes the first-run value.
// A store that needed a repair is flushed, so the damage does not stay on the device.
#include <cstddef>
#include <span>

#include "pg/base/value.hpp"

namespace pg {
class SaveStore;
}

namespace kit {

// Whether a stored entry may be kept; index is the entry's place in its array (0 for a single
// value).
using EntryCheck = bool (*)(const pg::Value& entry, std::size_t index);

// The default check: the kind of the first-run entry at the same place, and a finite number
// where that is a number.
bool sameKindAs(const pg::Value& entry, const pg::Value& firstRun);

struct StoredValue {
    const char* key;
    pg::Value* value;            // holds the first-run value; gets the stored one
    EntryCheck valid = nullptr;  // nullptr: sameKindAs the first-run entry
};

void setUpProgressStore(pg::SaveStore& store, std::span<const StoredValue> values);

}  // namespace kit
