#pragma once
// The base of the two levels and the tutorial: the level countdown (kept in a static, so the
// flow can hold it for the host's pauses), the countdown and catch displays, the fields the
// scenes share, the end events "LevelWon" and "LevelLoose", and what the flow asks of a level.
//
// Each subclass is a scene of the art library bound to its class. Its constructor runs
// initValues and then its own initMain, so the level is ready and waiting when the flow adds it.
#include <memory>
#include <string>
#include <string_view>

#include "gamecore/level_timer.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/timer.hpp"
#include "pg/services/save_store.hpp"

namespace frisktide {

class MainLevel : public pg::Clip {
public:
    ~MainLevel() override;

    // The countdown of the most recently created level; null before the first level of a load.
    static inline std::shared_ptr<gamecore::LevelTimer> timer1;

    static constexpr double kMeterX = 0, kMeterY = 675;
    static constexpr int kMeterFull = 100;

    std::shared_ptr<pg::Clip> _tim;     // countdown display, text timer_txt
    std::shared_ptr<pg::Clip> _heart;   // catch display, heart_meter_1..3 (frame 2: lost)
    int TIME = 120;
    int timerem = 120;                  // seconds left after the last tick
    bool isTimerOver = false;
    bool isTimerStart = true;
    int finalscore = 0;
    int star = 0;
    MainLevel* Main_mc = nullptr;       // the level itself: the character clips write canKiss through it
    bool canKiss;                       // true while the pair may flirt unseen
    int girlCounter = 0, boyCounter = 0;
    int barCount = 0;                   // love meter steps
    int slow = 0;                       // frames held since the last step
    std::string gameState;
    std::string popupStr;               // the hint panel's label
    std::shared_ptr<pg::SaveStore> shared;
    bool listRemove = true;
    bool withFlower = false;
    std::shared_ptr<pg::Clip> barMc;    // the love meter

    void initValues();
    virtual void initMain();
    virtual void onTimer1(pg::Event& e);
    virtual void pauseGame() {}
    virtual void resumeGame() {}
    void doLevelWin();
    void doLevelLose();
    virtual unsigned getIncompleteCause() { return 1; }
    int getScore();
    virtual int getStars() { return star; }

protected:
    explicit MainLevel(std::string_view symbol);

    // This level's own countdown (timer1 moves on to the next level's).
    std::shared_ptr<gamecore::LevelTimer> countdown;

    std::shared_ptr<pg::Clip> part(std::string_view path) const { return get<pg::Clip>(path); }

    // The love meter, just below the countdown display.
    void addMeter();
    // One frame of an unseen hold, stepping every `period` frames; true once the meter is full.
    bool meterFrame(int period);
    void showTime(const std::string& text);
    // The lose delay: two ticks of 1000 ms, then "LevelLoose".
    void onLoose();
    void onLoseClick();

private:
    std::shared_ptr<pg::Timer> loseDelay_;
};

}  // namespace frisktide
