#pragma once
// The end screens of a level. Each logs the game's end-of-level analytics when it first joins
// the stage and tells the host (promotion sticker, interstitial count, rating count); Play
// Again (and Next, on the win screen) lead back into play through bubbling events the flow
// handles.
#include <string>

#include "gamecore/end_screen.hpp"

namespace frisktide {

// After a lost level: `cause_mc` shows "Out of time" (cause 1) or "Out of Life" (any other).
class GameOverScreen : public gamecore::EndScreen {
public:
    static constexpr const char* kSymbol = "GameOverScreen";
    GameOverScreen(unsigned level, unsigned cause);

    unsigned _level;
    std::string _incompCause;

protected:
    void open() override;

private:
    void onPlayAgain();
};

// After a won level: `next_btn` shows its frame 2 after level 2, where Next leads to level 1.
class LevelWinScreen : public gamecore::EndScreen {
public:
    static constexpr const char* kSymbol = "LevelWinScreen";
    explicit LevelWinScreen(int level);

    int _level;

protected:
    void open() override;

private:
    void onNext();
    void onPlayAgain();
};

}  // namespace frisktide
