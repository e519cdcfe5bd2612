#include "root/progress_store.hpp"

#include <cmath>
#include <string>

#include "kit/game_obj.hpp"
#include "pg/base/log.hpp"
#include "pg/services/save_store.hpp"

namespace cupidcam {

namespace {

using kit::GameObj_CC7;

enum class Kind { Number, Bool, Lock };

struct Stored {
    const char* key;
    pg::Value* field;
    Kind kind;
};

// Whether entry i of a stored array is usable.
bool valid(const pg::Value& v, std::size_t i, Kind kind) {
    switch (kind) {
    case Kind::Number: return v.isNumber() && std::isfinite(v.toNumber());
    case Kind::Bool: return v.isBool();
    // Entry 0 is never read; entry 1 is never locked, since nothing locks a level.
    case Kind::Lock: return i == 0 ? v == pg::Value(0) : v.isBool() && (i != 1 || v == pg::Value(false));
    }
    return false;
}

// The stored array itself when all of it is usable, else a repaired copy; `changed` tells which.
pg::Value repaired(const pg::Value& stored, const pg::Value& firstRun, Kind kind, bool& changed) {
    changed = !stored.isArray() || stored.size() != firstRun.size();
    pg::Value out = pg::Value::array();
    for (std::size_t i = 0; i < firstRun.size(); ++i) {
        pg::Value v = stored.at(i);
        if (valid(v, i, kind)) {
            out.push(v);
        } else {
            out.push(firstRun.at(i));
            changed = true;
        }
    }
    return changed ? out : stored;
}

}  // namespace

void initProgress(pg::SaveStore& store) {
    const Stored arrays[] = {
        {"levelScore", &GameObj_CC7::_levelScore, Kind::Number},
        {"bestScore", &GameObj_CC7::_bestScore, Kind::Number},
        {"levelCompleted", &GameObj_CC7::_levelCompleted, Kind::Bool},
        {"levelLockedArray", &GameObj_CC7::levelLockedArray, Kind::Lock},
    };
    if (store.get(GameObj_CC7::kFilledKey) != pg::Value(true)) {
        store.set(GameObj_CC7::kFilledKey, true);
        for (const auto& a : arrays) store.set(a.key, *a.field);
        store.flush();
        return;
    }
    for (const auto& a : arrays) {
        bool changed = false;
        pg::Value v = repaired(store.get(a.key), *a.field, a.kind, changed);
        if (changed) {
            pg::log::warn(std::string("store \"") + store.name() + "\": \"" + a.key + "\" was damaged and has been repaired");
            store.set(a.key, v);
        }
        *a.field = v;
    }
}

bool levelLocked(int level) { return GameObj_CC7::levelLockedArray.at(std::size_t(level)) != pg::Value(false); }

void unlockLevel(int level) { GameObj_CC7::levelLockedArray.setAt(std::size_t(level), false); }

}  // namespace cupidcam
