#pragma once
// The screens after a level. Both tell the host that an end screen is up ("CHECKINTERSTITIAL",
// "RATEAPP", "SHOWYOYO") when they are placed on the stage, and offer more games, rate us and
// feedback any number of times. The win screen offers play again and next (on level 3's win
// screen `next_btn` shows its frame 2; next still leads on, to level 1); the lose screen
// offers play again and shows the cause on `cause_mc` (frame 1 hearts, frame 2 time).
#include "gamecore/end_screen.hpp"

namespace roguebeau {

class LevelWinScreen : public gamecore::EndScreen {
public:
    static constexpr const char* kSymbol = "LevelWinScreen";
    static constexpr int kLastLevel = 3;
    explicit LevelWinScreen(int level);

    const int _level;

private:
    void open() override;
    void onPlayAgain();
    void onNext();
};

class GameOverScreen : public gamecore::EndScreen {
public:
    static constexpr const char* kSymbol = "GameOverScreen";
    // cause: 1 when the time ran out, 0 when the hearts ran out.
    GameOverScreen(int cause, unsigned level);

    const int _incompCause;
    const unsigned _level;

private:
    void open() override;
    void onPlayAgain();
};

}  // namespace roguebeau
