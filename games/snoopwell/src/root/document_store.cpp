// The progress store "1430", set up by the kit's one rule (kit/progress_setup.hpp): filled with
// the first-run values once, later read back with every damaged key repaired.
#include "kit/game_obj.hpp"
#include "pg/services/save_store.hpp"
#include "kit/progress_setup.hpp"
#include "root/document_class.hpp"

namespace snoopwell {

// Copies the current values into the store without flushing. The keys must match the table in
// initSharedObjectData: one missing here would not be updated by later saves, and one missing
// there would not be read back.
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

void DocumentClass::initSharedObjectData() {
    using kit::GameObj;
    pg::Value case1 = case1solved, case2 = case2solved;
    pg::Value pushId = pushNotificationId, pushShown = pushNotificationShown, pushNum = pushNotificationNum;
    // The keys in the order writeCaseKeys writes them.
    const kit::StoredValue values[] = {
        {"levelScore", &GameObj::_levelScore},
        {"bestScore", &GameObj::_bestScore},
        {"levelCompleted", &GameObj::_levelCompleted},
        {"pushNotificationId", &pushId},
        {"pushNotificationShown", &pushShown},
        {"pushNotificationNum", &pushNum},
        {"CaseLockArray", &CaseLockArray},
        {"animationArray", &animationArray},
        {"case1solved", &case1},
        {"case2solved", &case2},
    };
    kit::setUpProgressStore(*sharedObjectData_, values);
    // Only the two case flags are copied back from their locals; the push values are constants, so
    // what was read for them is dropped.
    case1solved = case1.asBool();
    case2solved = case2.asBool();
}

// Nothing is saved until the store carries the key that marks it as filled, so a save cannot leave
// a store with case keys but no mark.
void DocumentClass::flushSharedObjectData() {
    if (!sharedObjectData_ || !sharedObjectData_->has(kStoreKeyFilled)) return;
    writeCaseKeys(*sharedObjectData_);
    sharedObjectData_->flush();
}

}  // namespace snoopwell
