// The player's hands in a level: holding a boy, holding the geek, the locker.
#include <limits>

#include "flow/input.hpp"
#include "flow/main.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/tweens.hpp"
#include "play/levels.hpp"

namespace jiltwing {

namespace {
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr double kFaceHeld = 51;

// Moves a won couple (or a level-4 companion) off over a second, then runs the win test.
void moveOff(pg::Tweens& tweens, const std::shared_ptr<pg::Node>& n, double x, double alpha, std::function<void()> then) {
    pg::TweenTo to;
    to.x = x;
    to.y = 142;
    to.alpha = alpha;
    pg::TweenOptions opts;
    opts.onComplete = std::move(then);
    tweens.to(n, 1, to, std::move(opts));
}
}  // namespace

std::size_t main::coupleOfBoy(const pg::Event& e) const {
    for (std::size_t i = 0; i < art_.couples.size(); ++i)
        if (art_.couples[i].boy.get() == e.currentTarget()) return i;
    return kNone;
}

void main::onboyMouseDOWN(pg::Event& e) {
    if (!running()) return;
    std::size_t i = coupleOfBoy(e);
    if (i == kNone) return;
    CoupleArt& c = art_.couples[i];
    c.boy->listen(pg::events::frame, pg::Handler(this, &main::onboyDownEnter));
    girl_flirt = true;
    if (levelNumber() != 2 && art_.hand->frame() == 1) art_.hand->playFrom(2);
    if (c.shadow) c.shadow->showFrame("flirt_girl");
    c.boy->showFrame("flirt_girl");
    art_.face->showFrame(int(kFaceHeld));
    c.boyEffect->setVisible(true);
    c.boyEffect->playFrom("start_anim");
    pair_arr[i].boy_watch = true;
}

// Runs on each frame of a hold. The bars are sampled and the win tested before this frame's
// growth, so the girl meter already counts a winning bar in full when winCouple removes this
// listener and the meter stops following.
void main::onboyDownEnter(pg::Event& e) {
    if (!running()) return;
    std::size_t i = coupleOfBoy(e);
    if (i == kNone) return;
    double sum = 0;
    for (std::size_t k = 0; k < pair_arr.size(); ++k) {
        pair_arr[k]._healthbar = art_.couples[k].bar->getHealth();
        sum += pair_arr[k]._healthbar;
    }
    art_.girlMeter->sameHealth(sum / double(pair_arr.size()));
    HealthBar& bar = *art_.couples[i].bar;
    if (bar.getHealth() > kCoupleWon) winCouple(i);
    // A strike during the hold stops the growth; onboyMouseUP clears life_lost, so the player must
    // let go and press again.
    if (!life_lost) bar.addHealth(levelRules(levelNumber()).growth);
}

// Takes the boy out of play as his couple leaves: without the hold listeners he can't be pressed
// again, and with boy_watch false he draws no strikes. The win test waits for the end of the move.
void main::winCouple(std::size_t i) {
    CoupleArt& c = art_.couples[i];
    const int n = levelNumber();
    unlistenHold(*c.boy, pg::Handler(this, &main::onboyMouseDOWN), pg::Handler(this, &main::onboyMouseUP));
    c.girl->showFrame(1);
    auto& tweens = domain()->tweens();
    auto win = [this, run = levelRun_] {
        if (run == levelRun_) gameWin();
    };
    moveOff(tweens, pair_arr[i]._mc, 750, 0, win);
    pair_arr[i].boy_watch = false;
    // Couples 3 and 4 of level 4 have a companion, who stays opaque and calls the same test, so
    // gameWin may run twice for one couple.
    if (n == 4 && (i == 2 || i == 3)) {
        moveOff(tweens, i == 2 ? art_.companion3 : art_.companion4, 850, 1, win);
        art_.hand4->setVisible(false);
    }
    // The locker acts on couple 1 alone, so it goes when that couple is won.
    if (n == 3 && i == 0) art_.locker->setVisible(false);
    c.boy->unlisten(pg::events::frame, pg::Handler(this, &main::onboyDownEnter));
}

void main::onboyMouseUP(pg::Event& e) {
    if (!running()) return;
    std::size_t i = coupleOfBoy(e);
    if (i == kNone) return;
    // Only the boy being held is let go (not one the pointer merely passes or is released over).
    if (!pair_arr[i].boy_watch) return;
    CoupleArt& c = art_.couples[i];
    life_lost = false;
    c.boy->unlisten(pg::events::frame, pg::Handler(this, &main::onboyDownEnter));
    girl_flirt = false;
    // c.shadow is filled in level 1 alone, so its use must stay inside this test.
    if (levelNumber() == 1) {
        art_.hand->playFrom("flirtdone");
        c.shadow->showFrame("look_girl");
    }
    c.boyEffect->setVisible(false);
    c.boyEffect->showFrame("start_anim");
    art_.face->showFrame(1);
    c.boy->showFrame("look_girl");
    pair_arr[i].boy_watch = false;
}

void main::ongeek1MouseDown() {
    if (!running()) return;
    art_.geek->listen(pg::events::frame, pg::Handler(this, &main::ongeekEnter));
}

// Each held frame takes back one tick's rise of 5: from 100, twenty frames bring the bar to its
// first frame, where showValue holds it.
void main::ongeekEnter() {
    if (!running()) return;
    art_.geekBar->subtractHealth(5);
}

void main::ongeek1MouseUp() {
    if (!running()) return;
    art_.geek->unlisten(pg::events::frame, pg::Handler(this, &main::ongeekEnter));
    geek_bar_init = art_.geekBar->getHealth();
}

// Works once per level, as it drops its own listener. locker_open keeps lookCycle from turning
// couple 1's girl by the counter, and locker_check holds back the hint.
void main::onlockerClick() {
    if (!running()) return;
    const int n = levelNumber();
    art_.locker->unlisten(pg::events::tap, pg::Handler(this, &main::onlockerClick));
    art_.popup->setVisible(false);
    locker_open = locker_check = true;
    pg::Clip& girl = *art_.couples[0].girl;
    girl.playFrom(4);
    pair_arr[0].girl_watch = false;
    // This counter is shared, so the wait of the other girls starts again too.
    _lookAway = 0;
    if (n == 2) girl.showFrame(4);
    if (n == 3) {
        art_.car->playFrom(2);
        girl.playFrom("power_up");
    }
    if (n == 4) girl.showFrame("power_up");
}

}  // namespace jiltwing
