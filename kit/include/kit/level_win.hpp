#pragma once
// The kit's standard screen for a won level. init records a new high score, opens the next
// level, saves the game's progress through the document, shows the points and a half-star
// rating against the level's target, and offers play again, next level (continue after the
// last level) and level select, each a call of the document (screen_protocol.hpp).
//
// The art (kit_screens.json) has three frames that stop; two carry the labels "high" and the
// copy's lower-score label. Its parts stand on every frame: scoreText, highScoreText, starClip
// and bestStarClip (7 frames: k + 1 shows k half-stars) and the buttons btn_playAgain,
// btn_nextLevel, btn_continue and btn_levelSelect.
#include <memory>
#include <string>

#include "kit/star_rating.hpp"
#include "pg/display/clip.hpp"

namespace kit {

class LevelWin : public pg::Clip {
public:
    struct Copy {
        const char* symbol;
        StarRule rule;
        const char* lowerScoreFrame;   // shown when the score is below the old high score
        bool ratesOldHighScore;        // bestStarClip shows the old high score's rating
    };
    static constexpr Copy kCupidcam{"LVXLevelWin_CC7", kCupidcamLevelWinRule, "normal", false};
    static constexpr Copy kMeetmuse{"LVXLevelWin_MT8", kKitStarRule, "custom", true};

    explicit LevelWin(const Copy& copy);

    // Runs again on a screen the document reuses: a new high-score check, a new flush, and still
    // one handler per button. A level outside the game's arrays records and opens nothing. A
    // score that is not a finite number counts as 0.
    void init(double score, int level);

    int currentLevelPlayed() const { return currentLevelPlayed_; }

private:
    void clickHandler(pg::Event& e);

    Copy copy_;
    int currentLevelPlayed_ = 0;
};

class LVXLevelWin_CC7 : public LevelWin {
public:
    LVXLevelWin_CC7() : LevelWin(kCupidcam) {}
};

class LVXLevelWin_MT8 : public LevelWin {
public:
    LVXLevelWin_MT8() : LevelWin(kMeetmuse) {}
};

}  // namespace kit
