// One beat of the level clock: the time left, the hint, the geek's rise, the girls' look cycle,
// the watchers, and the geek's input from the first tick on.
#include "kit/art_parts.hpp"
#include "flow/input.hpp"
#include "flow/main.hpp"
#include "pg/display/text_box.hpp"
#include "play/levels.hpp"

namespace jiltwing {

namespace {
// The bouncer turns to the room after this many ticks away, and turns back after this many.
constexpr double kBouncerAway = 12;
constexpr double kBouncerTurned = 5;
}  // namespace

void main::timerHandler() {
    if (!running()) return;
    main_timer -= 1;
    bouncer_count += 1;

    if (!locker_check && main_timer == kHintSeconds && art_.couples[0].bar->getHealth() < kHintBelow) {
        art_.popup->setVisible(true);
        art_.popup->playFrom(2);
    }
    if (art_.geekBar->getHealth() <= kGeekLimit) art_.geekBar->addHealth(5);

    lookCycle();

    if (levelRules(levelNumber()).principalWalks && myTimer->count() % int(principal_time) == 0) {
        art_.principal->playFrom("enemy2start");
        art_.principalShadow->playFrom("enemy2start");
    }
    if (levelNumber() == 2) bouncerStep();

    listenToHold(*art_.geek, pg::Handler(this, &main::ongeek1MouseDown), pg::Handler(this, &main::ongeek1MouseUp));
    art_.timeText->setText(pg::formatNumber(main_timer));
}

void main::lookCycle() {
    _lookAway += 1;
    for (std::size_t j = 0; j < pair_arr.size(); ++j) {
        Pairs& p = pair_arr[j];
        pg::Clip& girl = *art_.couples[j].girl;
        if (_lookAway == p._girl_time && !p.girl_watch && !(j == 0 && locker_open)) {
            girl.showFrame("girl_warning");
            p.girl_watch = true;
            p._girl_halt = 0;
        }
        if (p.girl_watch) {
            p._girl_halt += 1;
            if (p._girl_halt >= p._girl_after_time) {
                girl.showFrame("look_away");
                _lookAway = 0;
                p.girl_watch = false;
            }
        }
        const std::string label = girl.label();
        if (label == "girl_warning") p.girl_watch = false;
        else if (label == "look_boy") p.girl_watch = true;
    }
}

// The bouncer of level 2: away for 12 ticks, then turned to the room for 5. His head, drawn on
// turning, faces the couples half the time; then he watches from the tick after the turn, so
// the player always has a second's warning, until he turns away again.
void main::bouncerStep() {
    pg::Clip& bouncer = *art_.watcher;
    if (bouncer.label() != "warning") {
        if (bouncer_count >= kBouncerAway) {
            bouncer.showFrame("warning");
            bouncer_count = bouncer_halt = 0;
        }
        return;
    }
    bouncer_halt += 1;
    if (bouncer_halt == 1 && kit::need(bouncer, "head_mc")->frame() == 2) setWatching(bouncer, true);
    if (bouncer_halt >= kBouncerTurned) {
        bouncer.showFrame("away");
        setWatching(bouncer, false);
        bouncer_count = bouncer_halt = 0;
    }
}

}  // namespace jiltwing
