/*
 * Ties four arrays of the kit's profile to the save store, handing over lockEntry as the test for
 * the lock array, and reads and writes locks in the profile itself.
 */
#include "root/progress_store.hpp"

#include "kit/game_obj.hpp"
#include "kit/progress_setup.hpp"

namespace cupidcam {

namespace {

using kit::GameObj_CC7;

// Entry 0 is never read; entry 1 is never locked, since nothing locks a level.
bool lockEntry(const pg::Value& v, std::size_t i) {
    // Entry 1 passes only as false, while entry 2 passes as true or false; a number there fails.
    return i == 0 ? v == pg::Value(0) : v.isBool() && (i != 1 || v == pg::Value(false));
}

}  // namespace

void initProgress(pg::SaveStore& store) {
    const kit::StoredValue arrays[] = {
        {"levelScore", &GameObj_CC7::_levelScore},
        {"bestScore", &GameObj_CC7::_bestScore},
        {"levelCompleted", &GameObj_CC7::_levelCompleted},
        {"levelLockedArray", &GameObj_CC7::levelLockedArray, lockEntry},
    };
    kit::setUpProgressStore(store, arrays);
}

bool levelLocked(int level) { return GameObj_CC7::levelLockedArray.at(std::size_t(level)) != pg::Value(false); }

void unlockLevel(int level) { GameObj_CC7::levelLockedArray.setAt(std::size_t(level), false); }

}  // namespace cupidcam
