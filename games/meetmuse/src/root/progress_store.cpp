#include "root/progress_store.hpp"

#include "kit/game_obj.hpp"
#include "pg/services/save_store.hpp"

namespace meetmuse {

namespace {
using Profile = kit::GameObj_MT8;
struct Entry {
    const char* key;
    pg::Value* field;
};
const Entry kArrays[] = {
    {"levelScore", &Profile::_levelScore},
    {"bestScore", &Profile::_bestScore},
    {"levelCompleted", &Profile::_levelCompleted},
};
}  // namespace

void initSharedObjectData(pg::SaveStore& store) {
    if (store.get(Profile::kFilledKey).truthy()) {
        // A damaged entry leaves the profile's default in force rather than an empty field.
        for (const auto& a : kArrays)
            if (pg::Value stored = store.get(a.key); stored.isArray()) *a.field = stored;
        return;
    }
    store.set(Profile::kFilledKey, true);
    for (const auto& a : kArrays) store.set(a.key, *a.field);
    store.flush();
}

}  // namespace meetmuse
