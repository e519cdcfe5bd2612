/*
 * Chooses between saved and in-memory progress arrays and reads their entries by level number,
 * counted from 1.
 */
#include "kit/level_progress.hpp"

#include <limits>

#include "pg/services/save_store.hpp"

namespace kit {

pg::Value progressArray(const pg::SaveStore* store, std::string_view key, const pg::Value& profileArray) {
    if (!store) return profileArray;
    pg::Value stored = store->get(key);
    if (!stored.isArray()) return profileArray;
    // A saved array of another length is passed over, so level numbers keep fitting the profile's
    // array.
    if (profileArray.isArray() && stored.size() != profileArray.size()) return profileArray;
    return stored;
}

bool hasLevel(const pg::Value& array, int level) { return level >= 1 && std::size_t(level) <= array.size(); }

double levelNumber(const pg::Value& array, int level) {
    // NaN marks a missing level; callers test with isfinite().
    if (!hasLevel(array, level)) return std::numeric_limits<double>::quiet_NaN();
    return array.at(std::size_t(level - 1)).toNumber();
}

bool levelTrue(const pg::Value& array, int level) {
    return hasLevel(array, level) && array.at(std::size_t(level - 1)) == pg::Value(true);
}

}  // namespace kit
