/*
 * Holds what the levels and the tutorial have in common: the clock, the meter, the score and the
 * events that report a win or a loss. initValues has to run before addMeter and showTime, which
 * both rely on _tim.
 */
#include "top/main_level.hpp"

#include "main/game_core.hpp"
#include "pg/base/log.hpp"
#include "pg/display/art.hpp"
#include "pg/display/text_box.hpp"

namespace frisktide {

MainLevel::MainLevel(std::string_view symbol) : pg::Clip(symbol), canKiss(GameCore::canKiss) {}

MainLevel::~MainLevel() {
    // The delay's listener names this level, so it is taken off before the level goes away.
    if (loseDelay_) {
        loseDelay_->stop();
        loseDelay_->unlistenAll();
    }
}

void MainLevel::initValues() {
    isTimerOver = false;
    _tim = std::dynamic_pointer_cast<pg::Clip>(pg::makeSymbol("timerMovie"));
    _heart = std::dynamic_pointer_cast<pg::Clip>(pg::makeSymbol("heart"));
    if (!_tim) _tim = std::make_shared<pg::Clip>();
    if (!_heart) _heart = std::make_shared<pg::Clip>();
    _tim->setName("_tim");
    _tim->setPosition(600, 735);
    _heart->setName("_heart");
    _heart->setPosition(860, 725);
    addChild(_tim);
    addChild(_heart);
}

void MainLevel::initMain() {
    countdown = std::make_shared<gamecore::LevelTimer>(1000, TIME);
    countdown->timer().listen(pg::events::tick, pg::Handler(this, &MainLevel::onTimer1));
    timer1 = countdown;
}

void MainLevel::onTimer1(pg::Event&) {
    int count = countdown ? countdown->count() : 0;
    if (count == TIME) isTimerOver = true;
    timerem = TIME - count;
}

void MainLevel::doLevelWin() { emit("LevelWon", true); }

void MainLevel::doLevelLose() { emit("LevelLoose", true); }

int MainLevel::getScore() {
    // With the clock at 40 ticks, elapsed is 40 whatever TIME is, and level 2 scores (300 - 40) *
    // 10 * 2 = 5200.
    int elapsed = TIME - timerem;
    finalscore = (300 - elapsed) * 10 * GameCore::currentlevel;
    return finalscore;
}

void MainLevel::addMeter() {
    barMc = std::dynamic_pointer_cast<pg::Clip>(pg::makeSymbol("bar"));
    if (!barMc) barMc = std::make_shared<pg::Clip>();
    barMc->setName("barMc");
    barMc->setPosition(kMeterX, kMeterY);
    int at = indexOf(_tim.get());
    // Taking _tim's index puts the meter directly beneath it; without _tim the meter goes on top.
    addChildAt(barMc, at < 0 ? childCount() : std::size_t(at));
}

bool MainLevel::meterFrame(int period) {
    ++slow;
    // period must not be 0. If it changes during a step, the step ends at the next multiple: with
    // slow at 4, a change from 5 to 3 ends it at 6.
    if (slow % period == 0) {
        slow = 0;
        ++barCount;
        barMc->showFrame(barCount);
    }
    return barCount >= kMeterFull;
}

void MainLevel::showTime(const std::string& text) {
    if (auto t = _tim->get<pg::TextBox>("timer_txt")) t->setText(text);
}

void MainLevel::onLoose() {
    // Further calls are ignored while a delay exists, so a loss is reported once, after two ticks
    // of 1000.
    if (loseDelay_) return;
    loseDelay_ = pg::makeTimer(1000, 2);
    loseDelay_->listen(pg::events::ticksDone, pg::Handler(this, &MainLevel::onLoseClick));
    loseDelay_->start();
}

void MainLevel::onLoseClick() { doLevelLose(); }

}  // namespace frisktide
