/*
 * Checks how the game fills, repairs and flushes its saved store by comparing the JSON on disk
 * with a fixed first-run picture. A test seeds a store file or leaves none, starts the game in
 * process and then reads the file back. Expected contents are patches over the first-run store, so
 * a test names just the keys that differ. Arrays are also checked for identity with the game's
 * static arrays, because a change made in place has to reach the store without being copied.
 */
#include "kit/game_obj.hpp"
#include "snoopwell_fixture.hpp"

namespace {

using kit::GameObj;
using snoopwell::DocumentClass;
using nlohmann::json;

// The comparisons take the whole object, so a key the game adds or drops fails them too. In
// CaseLockArray and animationArray entry 0 is the number 0; the flags for the two cases are
// entries 1 and 2.
const json kFirstRun = {
    {"previouslyViewed", true},
    {"levelScore", {0, 0, 0, 0, 0, 0}},
    {"bestScore", {1480, 1468, 1388, 1392, 1396, 1388}},
    {"levelCompleted", {true, true}},
    {"pushNotificationId", "1"},
    {"pushNotificationShown", true},
    {"pushNotificationNum", "1"},
    {"CaseLockArray", {0, false, false}},
    {"animationArray", {0, false, false}},
    {"case1solved", false},
    {"case2solved", false},
};

struct Store : sw_test::Fixture {
    // Writes the store "1430" as a file on the disk holds it.
    void seed(const json& keys) {
        auto store = pg::SaveStore::open("1430");
        for (auto& [k, v] : keys.items()) store->set(k, toValue(v));
        store->close();
    }
    // Nested arrays are converted recursively and integers become doubles. That does not disturb
    // the comparisons, since the JSON library treats 7 and 7.0 as equal. A null or an object
    // yields an empty value.
    static pg::Value toValue(const json& j) {
        if (j.is_boolean()) return j.get<bool>();
        if (j.is_number()) return j.get<double>();
        if (j.is_string()) return j.get<std::string>();
        if (j.is_array()) {
            auto a = pg::Value::array();
            for (auto& e : j) a.push(toValue(e));
            return a;
        }
        return {};
    }
    json onDisk() { return Fixture::onDisk("1430"); }
    // Lays a patch over the first-run store. An array replaces the earlier one as a whole, entry
    // by entry merging does not happen, and null is reserved for removing a key.
    static json merged(json patch) {
        json out = kFirstRun;
        for (auto& [k, v] : patch.items()) {
            if (v.is_null())
                out.erase(k);
            else
                out[k] = v;
        }
        return out;
    }
};

TEST_F(Store, AFirstRunWritesEveryKeyAndFlushesBeforeTheLoadingFrame) {
    startInProcess();
    EXPECT_EQ(rootClip()->frame(), 1);
    EXPECT_EQ(onDisk(), kFirstRun);
    // Identity matters here, not equality: an equal copy would pass the disk check above but miss
    // later changes through setAt.
    EXPECT_TRUE(DocumentClass::store()->get("levelCompleted").sameRef(GameObj::_levelCompleted));
    EXPECT_TRUE(DocumentClass::store()->get("CaseLockArray").sameRef(DocumentClass::CaseLockArray));
}

TEST_F(Store, StoredValuesAreKeptAndMalformedOnesRepaired) {
    struct Case {
        const char* what;
        json stored;    // over the first-run store (null removes a key)
        json expected;  // the store afterwards, over the first-run store
    };
    // An empty expected object means full repair to the first-run values. A wrong length is mended
    // by entry: five flags are cut to the first two, and {0, true} gains a third entry, false. A
    // wrong type costs the whole array: {0, false, "true"} comes back as {0, false, false}, while
    // case2solved beside it stays true.
    const Case cases[] = {
        {"a solved case comes back", {{"CaseLockArray", {0, true, false}}, {"case1solved", true}, {"animationArray", {0, true, false}}},
         {{"CaseLockArray", {0, true, false}}, {"case1solved", true}, {"animationArray", {0, true, false}}}},
        {"stored targets and scores win", {{"bestScore", {1, 2, 3, 4, 5, 6}}, {"levelScore", {9, 0, 0, 0, 0, 1}}},
         {{"bestScore", {1, 2, 3, 4, 5, 6}}, {"levelScore", {9, 0, 0, 0, 0, 1}}}},
        {"missing keys", {{"CaseLockArray", nullptr}, {"case2solved", nullptr}, {"levelCompleted", nullptr}}, json::object()},
        {"ill-typed keys", {{"case1solved", "yes"}, {"animationArray", {0, "x", 1}}, {"bestScore", "high"}},
         json::object()},
        {"arrays of the wrong length keep their valid entries",
         {{"levelCompleted", {false, true, true, true, true}}, {"CaseLockArray", {0, true}}},
         {{"levelCompleted", {false, true}}, {"CaseLockArray", {0, true, false}}}},
        {"the never-read keys too", {{"pushNotificationId", 7}, {"pushNotificationNum", nullptr}}, json::object()},
        {"a bad key beside good ones", {{"case2solved", true}, {"CaseLockArray", {0, false, "true"}}},
         {{"case2solved", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // seed() sets keys but erases none, so a row with a removed key depends on the previous
        // row's store being gone.
        freshStores();
        seed(merged(c.stored));
        startInProcess();
        json expected = merged(c.expected);
        EXPECT_EQ(onDisk(), expected);
        EXPECT_EQ(DocumentClass::case1solved, expected["case1solved"].get<bool>());
        EXPECT_EQ(DocumentClass::case2solved, expected["case2solved"].get<bool>());
        // Starts at 1 because entry 0 is a number, and reading it as a bool would throw.
        for (int k : {1, 2})
            EXPECT_EQ(DocumentClass::CaseLockArray.at(std::size_t(k)), pg::Value(expected["CaseLockArray"][k].get<bool>()));
        EXPECT_TRUE(DocumentClass::store()->get("levelCompleted").sameRef(GameObj::_levelCompleted));
        EXPECT_TRUE(DocumentClass::store()->get("animationArray").sameRef(DocumentClass::animationArray));
        EXPECT_TRUE(DocumentClass::store()->get("bestScore").sameRef(GameObj::_bestScore));
        drop();
    }
}

TEST_F(Store, AStoreNotMarkedAsFilledStartsAgain) {
    // The other values are well formed, yet they are dropped with the rest: the marker decides for
    // the whole store.
    seed(merged({{"previouslyViewed", false}, {"CaseLockArray", {0, true, true}}, {"case1solved", true}}));
    startInProcess();
    EXPECT_EQ(onDisk(), kFirstRun);
    EXPECT_FALSE(DocumentClass::case1solved);
}

TEST_F(Store, FlushWritesTheCurrentValuesOnlyIntoAFilledStore) {
    startInProcess();
    DocumentClass::CaseLockArray.setAt(2, true);
    DocumentClass::case2solved = true;
    GameObj::_levelCompleted.setAt(0, false);
    root().flushSharedObjectData();
    EXPECT_EQ(onDisk(), merged({{"CaseLockArray", {0, false, true}}, {"case2solved", true}, {"levelCompleted", {false, true}}}));

    // The marker's removal is flushed first, so the following call meets an unfilled store and
    // must leave case1solved on the disk as it was.
    DocumentClass::store()->erase("previouslyViewed");
    DocumentClass::store()->flush();
    DocumentClass::case1solved = true;
    root().flushSharedObjectData();
    EXPECT_EQ(onDisk()["case1solved"], false);
}

}  // namespace
