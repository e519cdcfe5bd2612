/*
 * Fills the static GameObj fields for one game and ties its progress arrays to the save store.
 * useProfile clears the fields, runs the chosen game's function and then forms the links common to
 * the profiles; the order matters because link builders read the id, name and host code set before
 * them. The array fields then hold first-run values, which setUpStore replaces with stored ones
 * and saveToStore writes back. An array a profile leaves unset stays undefined and is kept out of
 * the store.
 */
#include "kit/game_obj.hpp"

#include <initializer_list>
#include <utility>
#include <vector>

#include "kit/game_obj_links.hpp"
#include "pg/services/save_store.hpp"
#include "kit/progress_setup.hpp"

namespace kit {
namespace {

using links::base;
using links::withQuery;

pg::Value list(std::initializer_list<pg::Value> items) { return pg::Value::array(items); }

pg::Value repeated(int n, const pg::Value& v) {
    pg::Value a = pg::Value::array();
    for (int i = 0; i < n; ++i) a.push(v);
    return a;
}

// Other games of the maker that the end-screen thumbnails and campaign words name.
constexpr const char* kOtherGames[] = {"petal-parade", "moonlit-whispers", "heartline-hop"};
// The second portal's short form, used in campaign names and tags.
constexpr const char* kSecondPortalTag = "rvt";

// i must be 0 to 2, as it indexes kOtherGames unchecked. The tag is appended as it stands, so it
// must already be fit for an address. The path is joined without a slash, so the base has to end
// in one.
std::string portalGamePage(int i, const std::string& tag) {
    return base(setting::portalUrl) + "games/" + kOtherGames[i] + ".html?" + tag;
}

// Thumbnail links to game pages whose whole query is "<prefix>-ls1".."-ls3" / "-gc1".."-gc3".
void taggedThumbs(const std::string& prefix) {
    // i counts from 0 but the tags from 1: with prefix "cupidcam", tag("ls", 0) gives
    // "cupidcam-ls1" and tag("gc", 2) gives "cupidcam-gc3".
    auto tag = [&](const char* kind, int i) { return prefix + "-" + kind + std::to_string(i + 1); };
    GameObj::_loseThumbClick1 = portalGamePage(0, tag("ls", 0));
    GameObj::_loseThumbClick2 = portalGamePage(1, tag("ls", 1));
    GameObj::_loseThumbClick3 = portalGamePage(2, tag("ls", 2));
    GameObj::_winThumbClick1 = portalGamePage(0, tag("gc", 0));
    GameObj::_winThumbClick2 = portalGamePage(1, tag("gc", 1));
    GameObj::_winThumbClick3 = portalGamePage(2, tag("gc", 2));
}

void typedContextLinks(const std::string& type) {
    GameObj::_rightClickLumivoxLink = withQuery(base(setting::portalUrl), {{"type", type}});
    GameObj::_rightClickFBLink = withQuery(base(setting::socialGamesUrl), {{"type", type}});
    GameObj::_rightClickRivetryLink = withQuery(base(setting::secondPortalUrl), {{"type", type}});
}

// The share page of the social network for the game's page on the maker's portal.
std::string portalShare() {
    // Reads _gameName, so names() must have run. For Cupidcam the page ends in
    // games/cupidcam.html?fbshare and is passed whole as the value of u.
    std::string page = base(setting::portalUrl) + "games/" + GameObj::_gameName + ".html?fbshare";
    return withQuery(base(setting::socialUrl) + "sharer/sharer.php", {{"u", page}});
}

// The share page for the game's play page in the maker's games app on the social network.
std::string appShare() {
    // Built from the game id, not the name: Jiltwing's page ends in play/1431.
    std::string page = base(setting::socialGamesUrl) + "play/" + GameObj::_lvxGameId;
    return withQuery(base(setting::socialUrl) + "share.php", {{"u", page}});
}

std::string secondPortalLogo(const std::string& address, const char* otherGame) {
    return withQuery(address, {{"utm_source", otherGame},
                               {"utm_medium", "logo_link"},
                               {"utm_campaign", std::string(kSecondPortalTag) + "_fb"}});
}

std::string portalTracking(const std::string& source, const std::string& content) {
    // source fills both utm_source and utm_campaign, so a caller's placement, such as "lvx_strip",
    // shows up in both; content tells the games apart.
    return withQuery(base(setting::portalUrl),
                     {{"utm_source", source}, {"utm_medium", "post_rolls"}, {"utm_content", content}, {"utm_campaign", source}});
}

// Has to be the first call of a profile: the share, thumbnail and tracking links formed later take
// the id or name from these fields.
void names(const char* id, const char* name, const char* title, const char* partner) {
    GameObj::_lvxGameId = id;
    GameObj::_gameName = name;
    GameObj::_gameTitle = title;
    GameObj::_partnerGameId = partner;
    GameObj::_googleText = title;
}

void stage(double w, double h, bool resolution) {
    GameObj::_gameStageW = w;
    GameObj::_gameStageH = h;
    // Without the flag the text stays empty, as clear() left it; with it, 650 and 490 give
    // "650x490".
    if (resolution) GameObj::_gameResolution = pg::formatNumber(w) + "x" + pg::formatNumber(h);
    // The ad strip sets this to true when it finds itself on a portal, so selecting a profile
    // after that loses the finding.
    GameObj::_gameHostStatus = false;
    GameObj::_gameScoreOrder = "desc";
}

void cupidcam() {
    names("1308", "cupidcam", "Cupidcam", "meetmuse");
    GameObj::_bestScore = repeated(4, 4000);
    GameObj::_levelScore = repeated(4, 0);
    GameObj::_levelCompleted = list({true, false, false, false});
    GameObj::levelLockedArray = list({0, false, true, true, true});
    // Not in kStoredArrays, so the stars are not written by saveToStore; they start at 0 with each
    // useProfile.
    GameObj::_stars = repeated(4, 0);
    GameObj::tutorialPlayed = false;
    stage(650, 480, false);
    GameObj::externalLinkRef = "BOTH";
    taggedThumbs("cupidcam");
    typedContextLinks("cupidcam");
    GameObj::facebookShareURL = portalShare();
}

void meetmuse() {
    names("1542", "meetmuse_2", "Meetmuse 2", "meetmuse2");
    GameObj::_bestScore = list({1000, 4920, 4870, 5100, 6510, 6000});
    GameObj::_levelScore = repeated(6, 0);
    GameObj::_levelCompleted = list({true, false, false, false, false, false});
    stage(650, 490, false);
    std::string portal = base(setting::portalUrl);
    // One tag serves all six thumbnails, so unlike with taggedThumbs the address does not tell
    // which slot was tapped.
    GameObj::_loseThumbClick1 = portalGamePage(0, "meetmuse2");
    GameObj::_loseThumbClick2 = portalGamePage(1, "meetmuse2");
    GameObj::_loseThumbClick3 = portalGamePage(2, "meetmuse2");
    GameObj::_winThumbClick1 = portalGamePage(0, "meetmuse2");
    GameObj::_winThumbClick2 = portalGamePage(1, "meetmuse2");
    GameObj::_winThumbClick3 = portalGamePage(2, "meetmuse2");
    // The tag is the query key itself, with an empty value.
    GameObj::_rightClickLumivoxLink = withQuery(portal, {{"meetmuse2-rclick-lvx", ""}});
    GameObj::_rightClickFBLink = withQuery(base(setting::socialGamesUrl), {{"meetmuse2-rclick-lvx-fb", ""}});
    GameObj::_rightClickRivetryLink =
        withQuery(base(setting::secondPortalUrl), {{std::string("meetmuse2-rclick-") + kSecondPortalTag, ""}});
    GameObj::facebookShareURL = portalShare();
}

// Games Roguebeau and Frisktide: progress of their own flow, links of the second portal too.
void flirtGame(int levels) {
    GameObj::_levelScore = repeated(levels, 0);
    // Only the first level starts as completed: 3 levels give true, false, false. levels must be
    // at least 1 for entry 0 to exist.
    pg::Value open = repeated(levels, false);
    open.setAt(0, true);
    GameObj::_levelCompleted = open;
    GameObj::_totalStarArray = repeated(levels, 0);
    GameObj::_wonLevel = repeated(levels, false);
    stage(650, 490, true);
    // _gameName is the tag prefix here and the type below, so names() has to come before
    // flirtGame.
    taggedThumbs(GameObj::_gameName);
    typedContextLinks(GameObj::_gameName);
    GameObj::_facebookPageURL = links::withoutScheme(base(setting::secondPortalGamesUrl));
    GameObj::facebookShareURL = portalShare();
}

void roguebeau() {
    names("1435", "roguebeau", "Roguebeau", "roguebeau");
    flirtGame(3);
    GameObj::_logoClick_FB = secondPortalLogo(base(setting::secondPortalUrl) + "en/", "heartlinehop");
    GameObj::_gameTrackingStrip = portalTracking("lvx_strip", "petalparade");
}

void frisktide() {
    names("1439", "frisktide", "Frisktide", "frisktide");
    flirtGame(2);
    // Set here because flirtGame leaves _bestScore undefined; Roguebeau keeps it so, and its store
    // handling skips that key.
    GameObj::_bestScore = list({3000, 4000});
    GameObj::_logoClick_FB = secondPortalLogo(base(setting::secondPortalUrl) + "en/", "moonlitwhispers");
    GameObj::_gameTrackingStrip = secondPortalLogo(base(setting::secondPortalGamesUrl), "moonlitwhispers");
}

void snoopwell() {
    names("1430", "game_name", "Game Name", "gamename");
    GameObj::_bestScore = list({1480, 1468, 1388, 1392, 1396, 1388});
    GameObj::_levelScore = repeated(6, 0);
    GameObj::_levelCompleted = list({true, true});
    std::string shortener = base(setting::shortLinkUrl);
    GameObj::_loseThumbClick1 = shortener + "sw7Ls1";
    GameObj::_loseThumbClick2 = shortener + "sw7Ls2";
    GameObj::_loseThumbClick3 = shortener + "sw7Ls3";
    GameObj::_winThumbClick1 = shortener + "sw7Gc1";
    GameObj::_winThumbClick2 = shortener + "sw7Gc2";
    GameObj::_winThumbClick3 = shortener + "sw7Gc3";
    GameObj::facebookShareURL = appShare();
}

void jiltwing() {
    // This profile sets none of the arrays in kStoredArrays, so setUpStore hands on an empty list
    // and saveToStore writes no array.
    names("1431", "jiltwing", "Jiltwing", "jiltwing");
    stage(650, 490, true);
    GameObj::externalLinkRef = "BOTH";
    // Must be set before _gameVideoURL is formed, which joins this id into the page's url key.
    GameObj::_gameVideoId = "Jw7tUtor1al";
    GameObj::relatedGamesTAG = "KSGM";
    std::string portal = base(setting::portalUrl);
    GameObj::_gameTrackingStrip = portalTracking("lvx_strip", GameObj::_gameName);
    GameObj::_gameTrackingThumb = portalTracking("lvx_wrapper", GameObj::_gameName);
    GameObj::_gameSubmitURL = portal + "submit_score.asp";
    GameObj::_gameRegisterURL = portal + "register.asp";
    GameObj::_gameTop10URL = portal + "get_top_scorer.asp";
    // The video page's url key: the video list's fixed id directly followed by the game's.
    GameObj::_gameVideoURL =
        withQuery(portal + "videotutorial.html", {{"url", "Lv0xPlayLst" + GameObj::_gameVideoId}, {"name", GameObj::_gameTitle}});
    GameObj::relatedGamesXML = base(setting::adNetworkUrl) + "partner/lvx/related/gamemenu_tag_kissing_games.xml";
    GameObj::facebookShareURL = appShare();
}

// The links every copy holds, formed from the id and host code.
void commonLinks(bool appLink) {
    // Runs after the game's own function, since the lookup links and the app link carry the id it
    // sets.
    std::string portal = base(setting::portalUrl);
    std::string ads = base(setting::adNetworkUrl);
    GameObj::_logoClick = portal + "en/";
    GameObj::_gameDomainName = links::hostOf(portal);
    GameObj::vantixadStr = withQuery(ads + "lookup.html", {{"type", "strip"}, {"g", GameObj::_lvxGameId}, {"h", GameObj::_host}});
    GameObj::vantixads = withQuery(ads + "lookup.html", {{"g", GameObj::_lvxGameId}, {"h", GameObj::_host}, {"l", ""}});
    // When appLink is false, as for Snoopwell, facebookURL stays empty, and openLink ignores an
    // empty link.
    if (appLink) GameObj::facebookURL = withQuery(base(setting::socialGamesUrl) + "playpage.php", {{"game", GameObj::_lvxGameId}});
}

struct Array {
    const char* key;
    pg::Value* field;
};
// One table serves both loading and saving, so key and field cannot drift apart. Changing a key
// cuts existing players off from what is stored under the old one: set-up finds no entry and takes
// the first-run values.
constexpr Array kStoredArrays[] = {
    {"levelScore", &GameObj::_levelScore},
    {"bestScore", &GameObj::_bestScore},
    {"levelCompleted", &GameObj::_levelCompleted},
    {"levelLockedArray", &GameObj::levelLockedArray},
};

}  // namespace

// The fields are static and each profile sets only some of them, so without this a second
// useProfile would mix two games' values. A new field has to be added here too.
void GameObj::clear() {
    for (std::string* s : {&_host, &_gameName, &_gameTitle, &_gameVideoId, &_lvxGameId, &_partnerGameId, &_gstatus,
                           &_loseThumbClick1, &_loseThumbClick2, &_loseThumbClick3, &_winThumbClick1, &_winThumbClick2,
                           &_winThumbClick3, &_rightClickLumivoxLink, &_rightClickFBLink, &_rightClickRivetryLink,
                           &_googleText, &_gameScoreOrder, &_facebookPageURL, &_logoClick, &_logoClick_FB,
                           &_gameTrackingStrip, &_gameSubmitURL, &_gameRegisterURL, &_gameTop10URL, &_gameDomainName,
                           &_gameVideoURL, &_gameResolution, &relatedGamesXML, &relatedGamesTAG, &_gameTrackingThumb,
                           &vantixadStr, &facebookShareURL, &vantixads, &externalLinkRef, &facebookURL})
        s->clear();
    // Undefined rather than an empty array, because setUpStore and saveToStore use isUndefined()
    // to tell which arrays the game has.
    for (pg::Value* v : {&_bestScore, &_levelScore, &_totalStarArray, &_wonLevel, &_levelCompleted, &levelLockedArray, &_stars})
        *v = pg::Value();
    gameScore = _gameStageW = _gameStageH = 0;
    tutorialPlayed = _gameHostStatus = false;
}

void GameObj::useProfile(Profile p) {
    // Comes first because the profile functions read these settings through base() while they
    // build their links.
    setting::registerLinkDefaults();
    clear();
    // Must be set before commonLinks, which copies the host code into the lookup links; a later
    // change of _host does not reach them.
    _host = "lvx";
    gameScore = 0;
    _gstatus = "gameover";
    switch (p) {
        case Profile::Cupidcam: cupidcam(); break;
        case Profile::Meetmuse: meetmuse(); break;
        case Profile::Roguebeau: roguebeau(); break;
        case Profile::Snoopwell: snoopwell(); break;
        case Profile::Frisktide: frisktide(); break;
        case Profile::Jiltwing: jiltwing(); break;
    }
    commonLinks(p != Profile::Snoopwell);
}

// Looks only at whether the key is present, not at its value.
bool GameObj::storeFilled(const pg::SaveStore& store) { return store.has(kFilledKey); }

// Call after useProfile: the fields must already hold the first-run values, which serve as both
// the defaults and the pattern for the check. No check of its own is given, so entries are
// compared by kind; a text stored in levelScore, for example, is replaced by the first-run 0.
void GameObj::setUpStore(pg::SaveStore& store) {
    std::vector<StoredValue> values;
    for (auto& a : kStoredArrays)
        if (!a.field->isUndefined()) values.push_back({a.key, a.field});
    setUpProgressStore(store, values);
}

// False means either that the store was not set up yet, in which case nothing is written, or that
// the flush failed. Each array is set again before flushing, so one the game replaced whole since
// set-up is saved too.
bool GameObj::saveToStore(pg::SaveStore& store) {
    if (!storeFilled(store)) return false;
    for (auto& a : kStoredArrays)
        if (!a.field->isUndefined()) store.set(a.key, *a.field);
    return store.flush();
}

}  // namespace kit
