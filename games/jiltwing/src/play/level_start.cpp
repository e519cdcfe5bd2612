// A level's start: its state, its couples and the listeners of play.
#include "kit/art_parts.hpp"
#include "kit/host_link.hpp"
#include "flow/input.hpp"
#include "flow/main.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/text_box.hpp"
#include "play/levels.hpp"

namespace jiltwing {

namespace {
// Counts from 1, unlike pair_arr: pair_arr[0] holds pair1_mc.
std::string coupleName(std::size_t k) { return "pair" + std::to_string(k) + "_mc"; }

void makeTransparent(pg::Node& n) {
    n.setTakesPresses(false);
    if (auto* box = dynamic_cast<pg::Container*>(&n)) box->setChildrenTakePresses(false);
}
}  // namespace

// The flag is a property of the watcher's node; bouncerStep turns it on and off, and a strike
// turns it off.
bool main::watching(const pg::Node& watcher) { return watcher.prop("watch").truthy(); }
void main::setWatching(pg::Node& watcher, bool on) { watcher.setProp("watch", on); }

int main::levelNumber() const { return int(level); }

// The order matters: the old level is left first, the new run number makes its late callbacks
// stale, initMain finds the art, and pushCouples and addListeners use that art.
void main::startGame() {
    leaveLevel();
    ++levelRun_;
    initMain();
    initValues();
    pushCouples();
    addListeners();
    const std::string n = pg::formatNumber(level);
    kit::host_link::logEvent("JWG - Start Screen");
    kit::host_link::logEvent("Start Screen");
    kit::host_link::logEvent("JWG - Start Level " + n);
}

void main::initMain() {
    const LevelRules& rules = levelRules(levelNumber());
    pair_arr.clear();
    // Also empties art_.couples, which pushCouples appends to; leftovers would break the match of
    // its indexes with pair_arr.
    art_ = {};
    // Starting the gap now means no girl can strike in a level's first 2500 ms.
    catch_timer = double(pg::Runtime::get().millis());
    art_.geek = kit::need(*this, "enemy1_mc");
    art_.geekBar = kit::need<HealthBar>(*this, "enemy1_mc.enemy1_bar");
    art_.geekBar->initHealth();
    art_.girlMeter = kit::need<HealthBar>(*this, "panel_mc.girl_meter_mc.girl_health_bar");
    art_.girlMeter->initHealth();
    art_.popup = kit::need(*this, "popup_mc");
    art_.popup->setVisible(false);
    art_.popup->showFrame(1);
    // The clock of an earlier level stops with it rather than ticking on unheard.
    if (myTimer) myTimer->stop();
    // Level 1 gets 90 ticks of 1000 ms; main_timer counts the same 90 down to 0 in timerHandler,
    // and onEnterFrame ends the level there.
    myTimer = pg::makeTimer(1000, rules.seconds);
    main_timer = rules.seconds;

    art_.face = kit::need(*this, "panel_mc.girl_face_meter");
    art_.lifeMeter = kit::need(*this, "panel_mc.life_mc");
    art_.timeText = kit::need<pg::TextBox>(*this, "panel_mc.score_mc.time_text");
    // The clock shows its full time until the first tick rather than nothing.
    art_.timeText->setText(pg::formatNumber(main_timer));
    art_.hand = kit::need(*this, "fgirl_mc.girl_hand");
    art_.locker = kit::need<pg::Node>(*this, "locker_key_mc");
    art_.blank = kit::need(*this, "blank1_mc");
    art_.watcher = kit::need(*this, "enemy2_mc");
    // Elsewhere both stay null: onEnterFrame tests the pointer, and timerHandler asks this same
    // rule before it plays them.
    if (rules.principalWalks) {
        art_.principal = kit::need(*art_.watcher, "principal_mc");
        art_.principalShadow = kit::need(*art_.watcher, "principalshadow_mc");
    }
    if (levelNumber() == 3) art_.car = kit::need(*this, "car_mc");
    if (levelNumber() == 4) {
        art_.companion3 = kit::need<pg::Node>(*this, "girl_dmy_mc");
        art_.companion4 = kit::need<pg::Node>(*this, "girl_dmy3_mc");
        art_.hand4 = kit::need<pg::Node>(*this, "g_hand_girl4");
    }
}

void main::initValues() {
    lives = 1;
    // timerHandler takes the tick count modulo this, so it must be 1 or more once the clock runs.
    principal_time = kPrincipalEvery;
    life_lost = locker_open = locker_check = girl_flirt = false;
    // removeListen sets this at a level's end, so a new level has to clear it.
    false_alarm = false;
    bouncer_count = bouncer_halt = geek_bar_init = 0;
    _lookAway = 0;
}

// Fills pair_arr from the level's table, then adds one CoupleArt for each record in the same
// order. The rest of play relies on index i meaning the same couple in both.
void main::pushCouples() {
    const LevelRules& rules = levelRules(levelNumber());
    for (std::size_t k = 1; k <= rules.couples.size(); ++k) {
        const CoupleTiming& t = rules.couples[k - 1];
        pair_arr.emplace_back(kit::need(*this, coupleName(k)), t.lookTime, t.watchLength);
    }
    // pair_arr[2] is there because level 3's row lists three couples.
    if (levelNumber() == 3) {
        makeTransparent(*kit::need<pg::Node>(*pair_arr[2]._mc, "girl_mc"));
        makeTransparent(*kit::need<pg::Node>(*this, "fgirl_mc"));
        makeTransparent(*art_.watcher);
    }
    for (auto& p : pair_arr) {
        CoupleArt c;
        c.boy = kit::need(*p._mc, "boy_mc");
        c.boyEffect = kit::need(*c.boy, "effect_mc");
        c.girl = kit::need(*p._mc, "girl_mc");
        c.bar = kit::need<HealthBar>(*p._mc, "boy_bar_mc");
        c.boyEffect->setVisible(false);
        c.boyEffect->showFrame("start_anim");
        if (levelNumber() == 1) {
            c.shadow = kit::need(*p._mc, "boy_shadow_mc");
            c.shadowEffect = kit::need(*c.shadow, "effect_mc");
            c.shadowEffect->setVisible(false);
        }
        p.boy_watch = p.girl_watch = false;
        p._girl_halt = 0;
        c.bar->initHealth();
        listenToHold(*c.boy, pg::Handler(this, &main::onboyMouseDOWN), pg::Handler(this, &main::onboyMouseUP));
        art_.couples.push_back(std::move(c));
    }
}

// The clock starts after its listener is in place. The geek isn't wired here: timerHandler does
// that, so he can't be held before the first tick.
void main::addListeners() {
    listen(pg::events::frame, pg::Handler(this, &main::onEnterFrame));
    myTimer->listen(pg::events::tick, pg::Handler(this, &main::timerHandler));
    myTimer->start();
    art_.locker->listen(pg::events::tap, pg::Handler(this, &main::onlockerClick));
}

}  // namespace jiltwing
