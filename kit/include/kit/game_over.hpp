#pragma once
// The kit's standard end screen of a game: a lose face with try again (and next level when the
// game allows skipping) and a win face with play again, both with three links to other games of
// the maker and the maker's logo. Every button reaches the game through its document
// (screen_protocol.hpp); links open in the browser and leave the screen in place.
//
// Art (kit_screens.json): frame 1 until init, frame 2 the lose face, frame 3 the win face, each
// stopping. Lose face: mc_playAgainAll (frame 1 btn_tryAgain and btn_nextLevel, frame 2
// btn_tryAgain), lose_thumb1..3, lvx_logo. Win face: btn_playAgain, win_thumb1..3, lvx_logo.
#include <cstdint>
#include <string>
#include <string_view>

#include "pg/display/clip.hpp"

namespace kit {

class GameOver : public pg::Clip {
public:
    struct Copy {
        const char* symbol;
        bool opensNextLevel;          // next level first opens it in the profile and flushes
        bool freshThumbnailHolder;    // init puts a fresh empty clip into thumbnail_load_clip
    };
    static constexpr Copy kSnoopwell{"LVXGameOver", false, false};
    static constexpr Copy kCupidcam{"LVXGameOver_CC7", false, false};
    static constexpr Copy kMeetmuse{"LVXGameOver_MT8", true, true};

    explicit GameOver(const Copy& copy);

    // gType "gamecomplete", "gameComplete" or "GameComplete" shows the win face, any other text
    // the lose face; val offers next level there. lvl is the level just played (only game
    // Meetmuse's copy uses it).
    void init(const std::string& gType, bool val, std::int32_t lvl = 0);

    static bool isGameComplete(std::string_view gType);

    bool skipStatus() const { return skipStatus_; }
    bool winStatus() const { return winStatus_; }
    std::int32_t levelNum() const { return levelNum_; }

private:
    void frame2Script();
    void frame3Script();
    void wireLinks(const char* thumbPrefix);
    void levelBtnListener(pg::Event& e);
    void openNextLevel();

    Copy copy_;
    bool skipStatus_ = false;
    bool winStatus_ = false;
    std::int32_t levelNum_ = 0;
};

class LVXGameOver : public GameOver {
public:
    LVXGameOver() : GameOver(kSnoopwell) {}
};

class LVXGameOver_CC7 : public GameOver {
public:
    LVXGameOver_CC7() : GameOver(kCupidcam) {}
    // Sets the profile's externalLinkRef from the module's load address (panel_game_over.hpp).
    void checkDomainStatus();
};

class LVXGameOver_MT8 : public GameOver {
public:
    LVXGameOver_MT8() : GameOver(kMeetmuse) {}
};

}  // namespace kit
