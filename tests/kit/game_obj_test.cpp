/*
 * Checks the static state of GameObj in two settings: after useProfile alone, and after setUpStore
 * has joined it to a save store on disk. The first group compares the fields with a table of
 * expected values and with links built from the settings. The second group needs a fixed order:
 * useProfile, then open with the game id the profile brought, then setUpStore, and only then
 * saveToStore. Because the fields are static, a value written in one test stays until the next
 * useProfile call.
 */
#include "kit/game_obj.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "kit/game_obj_links.hpp"
#include "pg/base/log.hpp"
#include "pg/base/url.hpp"
#include "pg/services/save_store.hpp"
#include "pg/services/settings.hpp"
#include "kit/progress_setup.hpp"

namespace {

namespace fs = std::filesystem;
using kit::GameObj;
using kit::Profile;

// One row of expected values. The array fields are compared as joined text, so a single string
// checks length, order and entries at once.
struct Values {
    Profile profile;
    const char *id, *name, *title, *partner;
    const char *bestScore, *levelScore, *levelCompleted;   // as text; "undefined" where the copy lacks it
    double stageW, stageH;
    const char *resolution, *scoreOrder, *externalLinkRef;
};

// Array lengths can differ within one row: Snoopwell has six best scores but two completion flags,
// and Roguebeau has three level scores but no best scores. Do not derive one length from another.
const Values kProfiles[] = {
    {Profile::Cupidcam, "1308", "cupidcam", "Cupidcam", "meetmuse", "4000,4000,4000,4000", "0,0,0,0",
     "true,false,false,false", 650, 480, "", "desc", "BOTH"},
    {Profile::Meetmuse, "1542", "meetmuse_2", "Meetmuse 2", "meetmuse2", "1000,4920,4870,5100,6510,6000", "0,0,0,0,0,0",
     "true,false,false,false,false,false", 650, 490, "", "desc", ""},
    {Profile::Roguebeau, "1435", "roguebeau", "Roguebeau", "roguebeau", "undefined", "0,0,0", "true,false,false", 650, 490,
     "650x490", "desc", ""},
    {Profile::Snoopwell, "1430", "game_name", "Game Name", "gamename", "1480,1468,1388,1392,1396,1388", "0,0,0,0,0,0",
     "true,true", 0, 0, "", "", ""},
    {Profile::Frisktide, "1439", "frisktide", "Frisktide", "frisktide", "3000,4000", "0,0", "true,false", 650, 490,
     "650x490", "desc", ""},
    {Profile::Jiltwing, "1431", "jiltwing", "Jiltwing", "jiltwing", "undefined", "undefined", "undefined", 650, 490,
     "650x490", "desc", "BOTH"},
};

// The undefined case is caught before toText, so a row can ask for an absent field by that word,
// whatever toText would give for it.
std::string text(const pg::Value& v) { return v.isUndefined() ? "undefined" : v.toText(); }

// With a start position of 0, rfind can match only at index 0, so the rest of a long link is not
// searched.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

class GameObjTest : public ::testing::Test {
protected:
    // Runs even after a failed expectation, so a host override set by one test does not reach the
    // next. It resets the settings only, not GameObj.
    ~GameObjTest() override { pg::Settings::instance().reset(); }
    // Read afresh at each call, so the expected links follow the setting in force. The tests
    // append paths such as "en/" directly, so they rely on base ending in a slash even when the
    // setting has none.
    std::string portal() { return kit::links::base(kit::setting::portalUrl); }
};

TEST_F(GameObjTest, EachProfileTakesItsGamesValues) {
    // The profiles follow one another without a reset, so a value left over from the row before
    // would show. Roguebeau's best score, for example, must go back to undefined after Meetmuse's
    // six numbers.
    for (const auto& v : kProfiles) {
        GameObj::useProfile(v.profile);
        SCOPED_TRACE(v.name);
        EXPECT_EQ(GameObj::_lvxGameId, v.id);
        EXPECT_EQ(GameObj::_gameName, v.name);
        EXPECT_EQ(GameObj::_gameTitle, v.title);
        EXPECT_EQ(GameObj::_googleText, v.title);
        EXPECT_EQ(GameObj::_partnerGameId, v.partner);
        EXPECT_EQ(text(GameObj::_bestScore), v.bestScore);
        EXPECT_EQ(text(GameObj::_levelScore), v.levelScore);
        EXPECT_EQ(text(GameObj::_levelCompleted), v.levelCompleted);
        EXPECT_EQ(GameObj::_gameStageW, v.stageW);
        EXPECT_EQ(GameObj::_gameStageH, v.stageH);
        EXPECT_EQ(GameObj::_gameResolution, v.resolution);
        EXPECT_EQ(GameObj::_gameScoreOrder, v.scoreOrder);
        EXPECT_EQ(GameObj::externalLinkRef, v.externalLinkRef);
        EXPECT_EQ(GameObj::_host, "lvx");
        EXPECT_EQ(GameObj::gameScore, 0);
        EXPECT_EQ(GameObj::_gstatus, "gameover");
        EXPECT_FALSE(GameObj::_gameHostStatus);
        EXPECT_EQ(GameObj::_logoClick, portal() + "en/");
        EXPECT_EQ(GameObj::vantixads, kit::links::base(kit::setting::adNetworkUrl) + "lookup.html?g=" + v.id + "&h=lvx&l=");
        EXPECT_EQ(GameObj::vantixadStr, kit::links::base(kit::setting::adNetworkUrl) + "lookup.html?type=strip&g=" + v.id + "&h=lvx");
    }
}

TEST_F(GameObjTest, CopiesHoldOnlyTheirOwnExtras) {
    GameObj::useProfile(Profile::Cupidcam);
    // Entry 0 is a number and the four after it are booleans, so this array has five entries of
    // mixed kinds where levelScore has four numbers.
    EXPECT_EQ(text(GameObj::levelLockedArray), "0,false,true,true,true");
    EXPECT_EQ(text(GameObj::_stars), "0,0,0,0");
    EXPECT_FALSE(GameObj::tutorialPlayed);
    EXPECT_EQ(GameObj::_loseThumbClick2, portal() + "games/moonlit-whispers.html?cupidcam-ls2");
    EXPECT_EQ(GameObj::_winThumbClick3, portal() + "games/heartline-hop.html?cupidcam-gc3");
    EXPECT_EQ(GameObj::_rightClickLumivoxLink, portal() + "?type=cupidcam");
    // The page address travels as the value of the u parameter, so it is encoded whole, while the
    // address of the share page in front of it is not.
    EXPECT_EQ(GameObj::facebookShareURL, kit::links::base(kit::setting::socialUrl) + "sharer/sharer.php?u=" +
                                             pg::url::percentEncode(portal() + "games/cupidcam.html?fbshare"));
    EXPECT_TRUE(GameObj::_gameTrackingStrip.empty());

    GameObj::useProfile(Profile::Jiltwing);   // nothing of the last profile stays
    EXPECT_TRUE(GameObj::levelLockedArray.isUndefined());
    EXPECT_TRUE(GameObj::_loseThumbClick1.empty());
    // Only the length of the id is fixed here. The check on _gameVideoURL below ties the same id
    // to the link, directly followed by the name parameter.
    EXPECT_EQ(GameObj::_gameVideoId.size(), 11u);
    EXPECT_EQ(GameObj::relatedGamesTAG, "KSGM");
    EXPECT_EQ(GameObj::_gameTrackingThumb,
              portal() + "?utm_source=lvx_wrapper&utm_medium=post_rolls&utm_content=jiltwing&utm_campaign=lvx_wrapper");
    EXPECT_TRUE(startsWith(GameObj::_gameVideoURL, portal() + "videotutorial.html?url="));
    EXPECT_NE(GameObj::_gameVideoURL.find(GameObj::_gameVideoId + "&name=Jiltwing"), std::string::npos);
    EXPECT_EQ(GameObj::_gameSubmitURL, portal() + "submit_score.asp");

    GameObj::useProfile(Profile::Meetmuse);
    EXPECT_EQ(GameObj::_winThumbClick1, portal() + "games/petal-parade.html?meetmuse2");
    EXPECT_EQ(GameObj::_rightClickLumivoxLink, portal() + "?meetmuse2-rclick-lvx=");

    GameObj::useProfile(Profile::Frisktide);
    EXPECT_EQ(text(GameObj::_totalStarArray), "0,0");
    EXPECT_EQ(text(GameObj::_wonLevel), "false,false");
    EXPECT_TRUE(startsWith(GameObj::_logoClick_FB, kit::links::base(kit::setting::secondPortalUrl) + "en/?utm_source="));

    GameObj::useProfile(Profile::Snoopwell);
    EXPECT_TRUE(GameObj::facebookURL.empty());
    EXPECT_TRUE(startsWith(GameObj::_loseThumbClick1, kit::links::base(kit::setting::shortLinkUrl)));
    // Unlike Cupidcam's link, which shares a portal page by game name, this one shares a page on
    // the social games host by game id, 1430.
    EXPECT_EQ(GameObj::facebookShareURL, kit::links::base(kit::setting::socialUrl) + "share.php?u=" +
                                             pg::url::percentEncode(kit::links::base(kit::setting::socialGamesUrl) + "play/1430"));
}

TEST_F(GameObjTest, HostsComeFromTheSettingsAndTheProfileStartsAfreshOnEachUse) {
    // The override has to be in place before useProfile, which builds the links from the settings
    // it finds. _logoClick keeps the scheme and path, while _gameDomainName is the bare host.
    pg::Settings::instance().set(kit::setting::portalUrl, "https://portal.test");
    GameObj::useProfile(Profile::Roguebeau);
    EXPECT_EQ(GameObj::_logoClick, "https://portal.test/en/");
    EXPECT_EQ(GameObj::_gameDomainName, "portal.test");

    // Arrays are held by reference, so if useProfile handed out one shared default array, this
    // true at entry 1 would still be there after the second call.
    GameObj::_levelCompleted.setAt(1, true);
    GameObj::_gameStageW = 800;
    // The resolution is text of its own and is not worked out from the width: it stays 650x490
    // while the width is 800.
    EXPECT_EQ(GameObj::_gameResolution, "650x490");
    GameObj::useProfile(Profile::Roguebeau);
    EXPECT_EQ(text(GameObj::_levelCompleted), "true,false,false");
    EXPECT_EQ(GameObj::_gameStageW, 650);
}

// Gives each test its own data directory, so no test can read a store file written by another.
class GameObjStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer and not
        // a literal. The finished name is then read back from the same string.
        std::string pattern = (fs::temp_directory_path() / "kit-profile-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        pg::SaveStore::setDataDirectory(dir);
    }
    void TearDown() override {
        // Stores are closed before the directory is deleted, so that none is left open on a file
        // that is gone.
        pg::SaveStore::closeAll();
        pg::SaveStore::setDataDirectory({});
        fs::remove_all(dir);
    }
    // What a module load does: a fresh profile and the store opened by the game id.
    std::shared_ptr<pg::SaveStore> load() {
        // Closing first keeps the open below from meeting a store still open from an earlier load.
        // The profile comes next because the store is opened by its game id.
        pg::SaveStore::closeAll();
        GameObj::useProfile(Profile::Cupidcam);
        return pg::SaveStore::open(GameObj::_lvxGameId);
    }
    fs::path dir;
};

TEST_F(GameObjStoreTest, AfterSetUpTheStoreAndTheProfileHoldTheSameArrays) {
    auto store = load();
    EXPECT_FALSE(GameObj::saveToStore(*store));   // not set up yet: nothing written
    EXPECT_FALSE(fs::exists(store->file()));

    // Opening alone created no file, so set-up is the first step to write one. It also sets
    // previouslyViewed, which the repair tests below set by hand.
    GameObj::setUpStore(*store);
    EXPECT_TRUE(fs::exists(store->file()));
    EXPECT_TRUE(store->get("previouslyViewed").asBool());
    // Compares identity, not content. Two equal copies would pass an equality check here and drift
    // apart at the first setAt.
    for (auto [key, field] : {std::pair{"levelScore", &GameObj::_levelScore}, {"bestScore", &GameObj::_bestScore},
                              {"levelCompleted", &GameObj::_levelCompleted}, {"levelLockedArray", &GameObj::levelLockedArray}})
        EXPECT_TRUE(store->get(key).sameRef(*field)) << key;
    // Set-up adds no key for totalStarArray, an array that belongs to Frisktide's profile.
    EXPECT_FALSE(store->has("totalStarArray"));

    // A screen writes the profile and reads the store; one flush saves both.
    GameObj::_levelScore.setAt(0, 2500);
    GameObj::_levelCompleted.setAt(1, true);
    EXPECT_EQ(store->get("levelScore").at(0).toNumber(), 2500);
    EXPECT_TRUE(GameObj::saveToStore(*store));

    // The next load takes the stored arrays, targets included, over the build's own.
    store = load();
    // Makes the fresh profile's target differ from the stored 4000, so the check below can tell
    // which of the two won.
    GameObj::_bestScore.setAt(0, 1);
    GameObj::setUpStore(*store);
    EXPECT_EQ(text(GameObj::_levelScore), "2500,0,0,0");
    EXPECT_EQ(text(GameObj::_levelCompleted), "true,true,false,false");
    EXPECT_EQ(text(GameObj::_bestScore), "4000,4000,4000,4000");
    EXPECT_TRUE(store->get("bestScore").sameRef(GameObj::_bestScore));
}

TEST_F(GameObjStoreTest, DamagedStoredArraysAreRepairedEntryByEntryKeepingEveryValidValue) {
    struct Case { const char* what; pg::Value levelScore; const char* expect; bool repaired; };
    // Each stored entry is kept if it has the kind of the default at the same index and, for a
    // number, is finite; otherwise the default comes in. The length is the profile's four: {5, 6}
    // becomes 5,6,0,0 and a fifth entry is dropped. The text "2" is replaced by 0, although it
    // could be read as a number.
    const Case cases[] = {
        {"not an array", pg::Value("damaged"), "0,0,0,0", true},
        {"missing", pg::Value(), "0,0,0,0", true},
        {"too short", pg::Value::array({5, 6}), "5,6,0,0", true},
        {"too long", pg::Value::array({1, 2, 3, 4, 5}), "1,2,3,4", true},
        {"wrong kinds of entry", pg::Value::array({1, "2", pg::Value(), true}), "1,0,0,0", true},
        {"a number that is not finite", pg::Value::array({1, 2, INFINITY, 4}), "1,2,0,4", true},
        {"valid", pg::Value::array({1, 2, 3, 4}), "1,2,3,4", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto store = load();
        // Marks the store as used before, the state in which stored arrays are taken over and so
        // need checking.
        store->set("previouslyViewed", true);
        // The cases share one data directory, so a file from the case before may be loaded here.
        // Overwriting levelScore in each case keeps them independent.
        store->set("levelScore", c.levelScore);
        // A repair line from the case before would otherwise satisfy the search below.
        pg::log::clearRecent();
        GameObj::setUpStore(*store);
        EXPECT_EQ(text(GameObj::_levelScore), c.expect);
        // The repaired array has to be in the store too, or later scores would reach the profile
        // and never be saved.
        EXPECT_TRUE(store->get("levelScore").sameRef(GameObj::_levelScore));
        auto log = pg::log::recent();
        // Both the quoted key and the word must stand in the same line, so the repair of a
        // different array does not count.
        const bool logged = std::any_of(log.begin(), log.end(), [](const std::string& l) {
            return l.find("\"levelScore\"") != std::string::npos && l.find("repaired") != std::string::npos;
        });
        // Works in both directions: a valid array must leave no repair line.
        EXPECT_EQ(logged, c.repaired);
        EXPECT_EQ(text(GameObj::_levelCompleted), "true,false,false,false") << "its other arrays are untouched";
    }
}

TEST_F(GameObjStoreTest, SingleValuesAndAGamesOwnEntryRuleRepairAlike) {
    auto store = load();
    store->set("previouslyViewed", true);
    // Text where the default is a boolean. It is replaced by false and not converted to true.
    store->set("solved", "yes");
    store->set("locks", pg::Value::array({0, true, false}));
    pg::Value solved = false;
    pg::Value locks = pg::Value::array({0, false, true});
    // Each variable supplies the default and receives the result. The rule for locks refuses true
    // at entry 1, so the stored 0,true,false takes the default false there. Entry 2 stays false,
    // because it is valid although the default is true.
    const kit::StoredValue values[] = {
        {"solved", &solved},
        {"locks", &locks, [](const pg::Value& v, std::size_t i) { return i != 1 || v == pg::Value(false); }},
    };
    kit::setUpProgressStore(*store, values);
    EXPECT_EQ(solved, pg::Value(false));
    EXPECT_EQ(store->get("solved"), pg::Value(false));
    EXPECT_EQ(text(locks), "0,false,false");
}

}  // namespace
