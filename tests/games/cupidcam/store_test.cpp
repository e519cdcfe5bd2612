// The progress store "1308" as the title frame reads it: first-run values, stored unlocks kept,
// and damaged entries repaired one by one.
#include "cupidcam_fixture.hpp"

namespace {

using pg::Value;

// Seeds the progress store on disk, brings the game up to its title or level select, and checks
// how the saved arrays were read and repaired. Values go from a test's entries through the file
// into the static arrays of kit::GameObj_CC7, which the game's open store then shares. Seeding has
// to come before the game reads the store, so a test that seeds twice first removes the root and
// closes the stores.
class CupidcamStore : public ccr_test::Game {
protected:
    // Writes the store as a previous run (or a damaged file) left it.
    void stored(std::initializer_list<std::pair<const char*, Value>> entries) {
        auto store = pg::SaveStore::open("1308");
        for (const auto& [k, v] : entries) store->set(k, v);
        // A fatal assertion leaves only this helper: a failed flush marks the test as failed, but
        // the caller still runs on.
        ASSERT_TRUE(store->flush());
        store->close();
    }
    std::string locks() {
        std::string s;
        // Character n - 1 stands for level n, so "--LL" means levels 1 and 2 are open and 3 and 4
        // locked.
        for (int n = 1; n <= 4; ++n) s += cupidcam::levelLocked(n) ? 'L' : '-';
        return s;
    }
    static Value arr(std::initializer_list<Value> v) { return Value::array(v); }
};

TEST_F(CupidcamStore, TheFirstRunWritesTheProfilesArraysAndTheMarker) {
    toTitle();
    EXPECT_EQ(onDisk("previouslyViewed"), Value(true));
    EXPECT_EQ(onDisk("levelScore").toText(), "0,0,0,0");
    EXPECT_EQ(onDisk("bestScore").toText(), "4000,4000,4000,4000");
    EXPECT_EQ(onDisk("levelCompleted").toText(), "true,false,false,false");
    EXPECT_EQ(onDisk("levelLockedArray").toText(), "0,false,true,true,true");
    // The store must hold the same array object as the game, not an equal copy, so that a lock
    // changed in one is seen in the other.
    EXPECT_TRUE(cupidcam::DocumentClass_CC7::store()->get("levelLockedArray").sameRef(kit::GameObj_CC7::levelLockedArray));
}

TEST_F(CupidcamStore, StoredLocksAreValidatedKeepingEveryValidUnlock) {
    struct Case {
        const char* what;
        Value locks;
        const char* expected;
        const char* arrayAfter;
    };
    // The rule behind the expected values: entry 0 becomes 0, level 1 is opened, and levels 2 to 4
    // stay open only if their entry is a real false. In "wrong kinds", null and 1 both turn into
    // true; in "level 1 locked", level 3 stays open although level 2 is locked.
    const Case cases[] = {
        {"valid", arr({0, false, false, true, true}), "--LL", "0,false,false,true,true"},
        {"too short", arr({0, false, false}), "--LL", "0,false,false,true,true"},
        {"too long", arr({0, false, false, false, false, false, true}), "----", "0,false,false,false,false"},
        {"wrong kinds", arr({0, "yes", false, nullptr, 1}), "--LL", "0,false,false,true,true"},
        {"level 1 locked", arr({0, true, true, false, true}), "-L-L", "0,false,true,false,true"},
        {"entry 0 not 0", arr({"x", false, false, true, true}), "--LL", "0,false,false,true,true"},
        {"not an array", Value("hello"), "-LLL", "0,false,true,true,true"},
        {"missing", Value(), "-LLL", "0,false,true,true,true"},
    };
    for (const auto& c : cases) {
        // An undefined value means the key is left out altogether, while the marker still makes
        // this a later run.
        if (c.locks.isUndefined())
            stored({{"previouslyViewed", true}});
        else
            stored({{"previouslyViewed", true}, {"levelLockedArray", c.locks}});
        toLevelSelect();
        EXPECT_EQ(locks(), c.expected) << c.what;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(node("lock_" + std::to_string(n))->visible(), c.expected[n - 1] == 'L') << c.what << " " << n;
        auto store = cupidcam::DocumentClass_CC7::store();
        EXPECT_EQ(store->get("levelLockedArray").toText(), c.arrayAfter) << c.what;
        EXPECT_TRUE(store->get("levelLockedArray").sameRef(kit::GameObj_CC7::levelLockedArray)) << c.what;
        root->removeFromParent();
        pg::SaveStore::closeAll();
        std::filesystem::remove_all(dataDir());
    }
}

TEST_F(CupidcamStore, TheOtherArraysAreRepairedTooAndAnUnmarkedStoreStartsAfresh) {
    stored({{"previouslyViewed", true},
            {"levelScore", Value("oops")},
            {"bestScore", arr({4000, "x", 3000})},
            {"levelCompleted", arr({true, 3, true, false})},
            {"levelLockedArray", arr({0, false, false, true, true})}});
    toTitle();
    EXPECT_EQ(kit::GameObj_CC7::_levelScore.toText(), "0,0,0,0");
    EXPECT_EQ(kit::GameObj_CC7::_bestScore.toText(), "4000,4000,3000,4000");
    EXPECT_EQ(kit::GameObj_CC7::_levelCompleted.toText(), "true,false,true,false");
    EXPECT_EQ(locks(), "--LL");

    root->removeFromParent();
    pg::SaveStore::closeAll();
    // All four levels are stored as open, so only the false marker can explain locks that come
    // back as "-LLL".
    stored({{"previouslyViewed", false}, {"levelLockedArray", arr({0, false, false, false, false})}});
    toTitle();
    EXPECT_EQ(locks(), "-LLL") << "without the marker the store is written afresh";
    EXPECT_EQ(onDisk("previouslyViewed"), Value(true));
}

TEST_F(CupidcamStore, AFileThatIsNotJsonStartsTheGameAsOnItsFirstRun) {
    toTitle();
    // The path is taken while the store is open, because the file is damaged only after closeAll.
    auto file = cupidcam::DocumentClass_CC7::store()->file();
    root->removeFromParent();
    pg::SaveStore::closeAll();
    {
        // The inner block closes the stream, so the cut-off text is on disk before the game starts
        // again.
        std::ofstream out(file, std::ios::trunc);
        out << "{\"previouslyViewed\": tr";
    }
    toLevelSelect();
    EXPECT_EQ(locks(), "-LLL");
    EXPECT_EQ(onDisk("levelLockedArray").toText(), "0,false,true,true,true");
}

}  // namespace
