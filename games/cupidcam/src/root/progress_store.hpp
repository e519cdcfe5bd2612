#pragma once
// The game's progress in its store "1308": which levels are locked, plus the kit's score and
// open-level arrays that the game keeps but never changes. Once set up, the profile's arrays and
// the store's entries are the same arrays, so an unlock written into the profile is saved by the
// next flush.
namespace pg {
class SaveStore;
}

namespace cupidcam {

// First run (the store's "previouslyViewed" is not true): the marker and the profile's
// first-run arrays are written and flushed. Later runs: the profile takes the stored arrays.
// A stored array of the wrong size or with entries of the wrong kind is repaired entry by
// entry from the first-run values, keeping every entry that is valid (level 1 always stays
// open); the repaired array replaces it in the store too.
void initProgress(pg::SaveStore& store);

// Entry `level` of the lock array: only an entry that is exactly false counts as open.
bool levelLocked(int level);
void unlockLevel(int level);

}  // namespace cupidcam
