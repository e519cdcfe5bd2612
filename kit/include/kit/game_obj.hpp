#pragma once
// The game profile: class-wide values that a module's code, its kit screens and its ad pieces
// read and write by name: the game's id on the maker's portal, its names, stage size, per-level
// progress arrays and outside links. Every module links its own copy of the kit, so the record is
// per module and starts blank at every load; the module's entry picks its game's values once with
// useProfile. A field the game's copy lacks stays empty (text ""; array undefined; 0; false).
//
// Progress arrays are pg::Values, shared by reference: once a game's store is set up, the store's
// entries and these fields are the same arrays, so a change through either is seen by both and
// one flush saves it.
#include <string>

#include "pg/base/value.hpp"

namespace pg {
class SaveStore;
}

namespace kit {

enum class Profile { Cupidcam, Meetmuse, Roguebeau, Snoopwell, Frisktide, Jiltwing };

class GameObj {
public:
    GameObj() = delete;

    // Every field takes the game's initial value; the fields formed from others (links, the
    // resolution) are computed now and do not follow later changes of the fields they name.
    static void useProfile(Profile p);

    static inline std::string _host;
    static inline double gameScore = 0;
    static inline std::string _gameName;
    static inline std::string _gameTitle;
    static inline std::string _gameVideoId;
    static inline std::string _lvxGameId;
    static inline std::string _partnerGameId;
    static inline std::string _gstatus;
    static inline pg::Value _bestScore;        // target per level, index level - 1
    static inline pg::Value _levelScore;       // high score per level
    static inline pg::Value _totalStarArray;
    static inline pg::Value _wonLevel;
    static inline pg::Value _levelCompleted;   // true: the level is open
    static inline pg::Value levelLockedArray;  // index = level; entry 0 unused; true: locked
    static inline pg::Value _stars;
    static inline std::string _loseThumbClick1, _loseThumbClick2, _loseThumbClick3;
    static inline std::string _winThumbClick1, _winThumbClick2, _winThumbClick3;
    static inline std::string _rightClickLumivoxLink, _rightClickFBLink, _rightClickRivetryLink;
    static inline bool tutorialPlayed = false;
    static inline std::string _googleText;
    static inline double _gameStageW = 0, _gameStageH = 0;
    static inline bool _gameHostStatus = false;
    static inline std::string _gameScoreOrder;
    static inline std::string _facebookPageURL;
    static inline std::string _logoClick;
    static inline std::string _logoClick_FB;
    static inline std::string _gameTrackingStrip;
    static inline std::string _gameSubmitURL, _gameRegisterURL, _gameTop10URL;
    static inline std::string _gameDomainName;
    static inline std::string _gameVideoURL;
    static inline std::string _gameResolution;
    static inline std::string relatedGamesXML;
    static inline std::string relatedGamesTAG;
    static inline std::string _gameTrackingThumb;
    static inline std::string vantixadStr;
    static inline std::string facebookShareURL;
    static inline std::string vantixads;
    static inline std::string externalLinkRef;
    static inline std::string facebookURL;

    // The game's progress store: the marker that it has been filled, and the set-up and flush
    // that keep the profile's progress arrays (those of "levelScore", "bestScore",
    // "levelCompleted" and "levelLockedArray" the copy holds) and the store's the same arrays.
    static constexpr const char* kFilledKey = "previouslyViewed";
    static bool storeFilled(const pg::SaveStore& store);
    // The profile's arrays through the kit's one store set-up (progress_setup.hpp): an empty
    // store gets the marker and the arrays and is flushed; a filled one's arrays, repaired entry
    // by entry where damaged, replace the profile's.
    static void setUpStore(pg::SaveStore& store);
    // A filled store gets the profile's arrays again and is flushed; an unfilled one is left
    // alone. Whether the store was written.
    static bool saveToStore(pg::SaveStore& store);

private:
    static void clear();
};

// The names games Cupidcam and Meetmuse give their copy.
using GameObj_CC7 = GameObj;
using GameObj_MT8 = GameObj;

}  // namespace kit
