/*
 * Loads saved progress into the game's variables through a table of keys and value pointers. The
 * first run writes the variables' present values to the store; later runs read each one back,
 * replace what is missing or damaged by its first-run value, and write only the repairs. It
 * therefore has to run while the variables still hold their first-run values.
 */
#include "kit/progress_setup.hpp"

#include <cmath>
#include <string>

#include "kit/game_obj.hpp"
#include "pg/base/log.hpp"
#include "pg/services/save_store.hpp"

namespace kit {
namespace {

// A value's own check, when it has one, replaces the comparison by kind.
bool keeps(const StoredValue& v, const pg::Value& entry, const pg::Value& firstRun, std::size_t index) {
    return v.valid ? v.valid(entry, index) : sameKindAs(entry, firstRun);
}

// The stored value itself when all of it may be kept, else a repaired one; `repaired` tells.
pg::Value restored(const StoredValue& v, const pg::Value& stored, bool& repaired) {
    const pg::Value& firstRun = *v.value;
    if (!firstRun.isArray()) {
        repaired = !keeps(v, stored, firstRun, 0);
        return repaired ? firstRun : stored;
    }
    // Repairs entry by entry, so good ones survive: with [0, 0, 0] as first run and no check of
    // its own, a stored [5, "x", 2] comes back as [5, 0, 2].
    repaired = !stored.isArray() || stored.size() != firstRun.size();
    pg::Value out = pg::Value::array();
    for (std::size_t i = 0; i < firstRun.size(); ++i) {
        pg::Value entry = stored.isArray() ? stored.at(i) : pg::Value();
        bool ok = keeps(v, entry, firstRun.at(i), i);
        out.push(ok ? entry : firstRun.at(i));
        repaired = repaired || !ok;
    }
    return repaired ? out : stored;
}

}  // namespace

bool sameKindAs(const pg::Value& entry, const pg::Value& firstRun) {
    if (entry.type() != firstRun.type()) return false;
    // NaN and infinity count as damaged numbers.
    return !entry.isNumber() || std::isfinite(entry.toNumber());
}

void setUpProgressStore(pg::SaveStore& store, std::span<const StoredValue> values) {
    if (!store.get(GameObj::kFilledKey).truthy()) {
        store.set(GameObj::kFilledKey, true);
        for (const auto& v : values) store.set(v.key, *v.value);
        store.flush();
        return;
    }
    bool anyRepaired = false;
    for (const auto& v : values) {
        bool repaired = false;
        pg::Value kept = restored(v, store.get(v.key), repaired);
        if (repaired) {
            pg::log::warn("store \"" + store.name() + "\": \"" + v.key + "\" was missing or damaged and has been repaired");
            store.set(v.key, kept);
            anyRepaired = true;
        }
        *v.value = kept;
    }
    if (anyRepaired) store.flush();
}

}  // namespace kit
