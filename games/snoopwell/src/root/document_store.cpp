// The progress store "1430": filled with the first-run values once, later read back key by key.
// A stored value of the wrong shape is never used: its key takes the first-run value again.
#include <functional>

#include "kit/game_obj.hpp"
#include "pg/base/log.hpp"
#include "pg/services/save_store.hpp"
#include "root/document_class.hpp"

namespace snoopwell {

namespace {

using Check = std::function<bool(const pg::Value&)>;

bool isBool(const pg::Value& v) { return v.isBool(); }
bool isNumber(const pg::Value& v) { return v.isNumber(); }
bool isText(const pg::Value& v) { return v.isText(); }

// An array of exactly n entries, those from `from` on passing `entry`.
Check arrayOf(std::size_t n, bool (*entry)(const pg::Value&), std::size_t from = 0) {
    return [=](const pg::Value& v) {
        if (!v.isArray() || v.size() != n) return false;
        for (std::size_t i = from; i < n; ++i)
            if (!entry(v.at(i))) return false;
        return true;
    };
}

// The stored value of key when it passes the check; otherwise the first-run value, which the
// store takes in its place.
pg::Value keep(pg::SaveStore& store, const char* key, const Check& ok, const pg::Value& firstRun, bool& repaired) {
    pg::Value stored = store.get(key);
    if (ok(stored)) return stored;
    pg::log::warn(std::string("store \"") + store.name() + "\": key " + key + " is missing or malformed; using its first-run value");
    store.set(key, firstRun);
    repaired = true;
    return firstRun;
}

}  // namespace

void DocumentClass::writeCaseKeys(pg::SaveStore& store) {
    store.set("levelScore", kit::GameObj::_levelScore);
    store.set("bestScore", kit::GameObj::_bestScore);
    store.set("levelCompleted", kit::GameObj::_levelCompleted);
    store.set("pushNotificationId", pushNotificationId);
    store.set("pushNotificationShown", pushNotificationShown);
    store.set("pushNotificationNum", pushNotificationNum);
    store.set("CaseLockArray", CaseLockArray);
    store.set("animationArray", animationArray);
    store.set("case1solved", case1solved);
    store.set("case2solved", case2solved);
}

void DocumentClass::writeFirstRun(pg::SaveStore& store) {
    store.set(kStoreKeyFilled, true);
    writeCaseKeys(store);
    store.flush();
}

void DocumentClass::takeStored(pg::SaveStore& store) {
    using kit::GameObj;
    bool repaired = false;
    GameObj::_levelScore = keep(store, "levelScore", arrayOf(6, isNumber), GameObj::_levelScore, repaired);
    GameObj::_bestScore = keep(store, "bestScore", arrayOf(6, isNumber), GameObj::_bestScore, repaired);
    GameObj::_levelCompleted = keep(store, "levelCompleted", arrayOf(2, isBool), GameObj::_levelCompleted, repaired);
    // Entry 0 of the case arrays is never read.
    CaseLockArray = keep(store, "CaseLockArray", arrayOf(3, isBool, 1), CaseLockArray, repaired);
    animationArray = keep(store, "animationArray", arrayOf(3, isBool, 1), animationArray, repaired);
    case1solved = keep(store, "case1solved", isBool, case1solved, repaired).asBool();
    case2solved = keep(store, "case2solved", isBool, case2solved, repaired).asBool();
    keep(store, "pushNotificationId", isText, pushNotificationId, repaired);
    keep(store, "pushNotificationShown", isBool, pushNotificationShown, repaired);
    keep(store, "pushNotificationNum", isText, pushNotificationNum, repaired);
    if (repaired) store.flush();
}

void DocumentClass::initSharedObjectData() {
    auto& store = *sharedObjectData_;
    if (store.get(kStoreKeyFilled).truthy())
        takeStored(store);
    else
        writeFirstRun(store);
}

void DocumentClass::flushSharedObjectData() {
    if (!sharedObjectData_ || !sharedObjectData_->has(kStoreKeyFilled)) return;
    writeCaseKeys(*sharedObjectData_);
    sharedObjectData_->flush();
}

}  // namespace snoopwell
