#pragma once
// Caches of drawing work (rendered text, open fonts, shape coverage, spare layers) pay while the
// same pictures come back and are dead weight once the art that made them has gone. Each cache
// registers how to empty itself; unloading a module empties them all and hands the freed memory
// back to the system, so the menu after a game costs what it did before. Main thread only.
#include <cstdint>
#include <functional>

namespace pg::caches {

std::uint64_t add(std::function<void()> empty);
void remove(std::uint64_t id);
void releaseAll();

}  // namespace pg::caches
