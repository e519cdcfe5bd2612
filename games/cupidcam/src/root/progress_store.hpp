#pragma once
// The game's progress in its store "1308": which levels are locked, plus the kit's score and
// open-level arrays that the game keeps but never changes. Once set up, the profile's arrays and
// the store's entries are the same arrays, so an unlock written into the profile is saved by the
// next flush.
namespace pg {
class SaveStore;
}

namespace cupidcam {

// The kit's store set-up (kit/progress_setup.hpp) for the four arrays; in the lock array, entry 0
// must be the number 0 and entry 1 false (level 1 always stays open).
void initProgress(pg::SaveStore& store);

// Entry `level` of the lock array: only an entry that is exactly false counts as open.
bool levelLocked(int level);
void unlockLevel(int level);

}  // namespace cupidcam
