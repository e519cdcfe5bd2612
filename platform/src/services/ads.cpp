/*
 * Simulates banner ads: a banner loads after a zero delay, succeeds or fails by a session setting,
 * and is drawn as a labelled grey strip over the stage. Position and size are kept in screen
 * pixels, and each change of them or of visibility ends in one method that rebuilds or removes the
 * strip. Each step is also written to a session log. A banner belongs to the domain it was created
 * in, whose teardown cancels its load and takes the strip away.
 */
#include "pg/services/ads.hpp"

#include <algorithm>
#include <cmath>

#include "ads_session.hpp"
#include "dialog_layers.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"

namespace pg {

namespace ads {

// The session is replaced when the overlay generation changes, which empties the log and restores
// the defaults. It is assigned in place and never destroyed, so the reference stays valid, though
// its contents may be reset by a later call.
Session& session() {
    static Session& s = *new Session;
    std::uint64_t g = overlay::generation();
    if (s.generation != g) s = Session{g};
    return s;
}

void note(std::string line) { session().log.push_back(std::move(line)); }

}  // namespace ads

const std::vector<std::string>& AdLog::lines() { return ads::session().log; }
void AdLog::clear() { ads::session().log.clear(); }

namespace {

struct Dp {
    int w, h;
};

// Sizes in units of 1/160 inch, which the constructor scales by the screen density. The return
// after the switch covers values outside the enumeration.
Dp nominal(BannerSize size) {
    switch (size) {
    case BannerSize::Standard: return {320, 50};
    case BannerSize::Large: return {320, 100};
    case BannerSize::Rectangle: return {300, 250};
    case BannerSize::Leaderboard: return {728, 90};
    }
    return {320, 50};
}

double density() {
    // A 320 dpi screen gives 2, so a Standard banner measures 640x100 pixels. An unknown dpi
    // counts as 160.
    double dpi = App::get().screenDpi();
    return dpi > 0 ? dpi / 160.0 : 1.0;
}

std::string size(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

std::shared_ptr<BannerAd> BannerAd::create(std::string unitId, BannerSize size) {
    std::shared_ptr<BannerAd> b(new BannerAd(std::move(unitId), size));
    std::weak_ptr<BannerAd> weak = b;
    b->domain_ = &Domain::current();
    // The domain's callback holds the banner weakly, so being owned does not keep it alive. It
    // clears domain_ before detaching, so the destructor will not try to disown from a domain that
    // has been torn down.
    b->ownId_ = b->domain_->own([weak] {
        if (auto banner = weak.lock()) {
            banner->domain_ = nullptr;
            banner->detach();
        }
    });
    return b;
}

BannerAd::BannerAd(std::string unitId, BannerSize size) : unit_(std::move(unitId)), size_(size) {
    Dp dp = nominal(size);
    nominalW_ = w_ = int(std::lround(dp.w * density()));
    nominalH_ = h_ = int(std::lround(dp.h * density()));
    strip_ = std::make_shared<Container>();
    strip_->setName("banner");
    strip_->setHandCursor(true);
    strip_->listen(events::tap, Handler(this, &BannerAd::onTap));
    ads::note("banner[" + unit_ + "] created " + pg::size(w_, h_));
}

BannerAd::~BannerAd() {
    // Detaches by itself, because the domain's callback can no longer lock a banner that is being
    // destroyed.
    detach();
    if (domain_ && !domain_->tornDown()) domain_->disown(ownId_);
}

void BannerAd::load() {
    ads::note("banner[" + unit_ + "] load");
    // A second call while a load is waiting is logged but starts nothing, so one load gives one
    // loaded or failed event.
    if (pending_) return;
    std::weak_ptr<BannerAd> weak = std::static_pointer_cast<BannerAd>(shared_from_this());
    // Remembered so that detach() can tell whether the runtime that holds the timer still has the
    // same stage.
    loadStage_ = Runtime::get().stage().selfPtr();
    // The banner's domain owns the load, whoever asked for it.
    Domain::Scope owner(domain_ ? *domain_ : Domain::current());
    // Even with no delay the result comes through the runtime's timer, so listeners added right
    // after load() still hear it. The weak reference lets a banner vanish in between.
    pending_ = Runtime::get().after(0, [weak] {
        if (auto b = weak.lock()) {
            // Cleared before finishing, so that a listener for the outcome can call load() again
            // at once.
            b->pending_ = 0;
            b->finishLoad();
        }
    });
}

void BannerAd::finishLoad() {
    // A missing unit is reported ahead of a missing fill. An empty reason means success.
    std::string why = unit_.empty() ? "no ad unit" : !ads::session().bannerFills ? "no fill" : "";
    if (!why.empty()) {
        ads::note("banner[" + unit_ + "] failed: " + why);
        Event e(events::failed);
        e.text = why;
        emit(e);
        return;
    }
    loaded_ = true;
    ads::note("banner[" + unit_ + "] loaded " + pg::size(nominalW_, nominalH_));
    sync();
    emit(events::loaded);
}

void BannerAd::show() {
    // May come before the load is done: the strip then appears when finishLoad() syncs.
    shown_ = true;
    ads::note("banner[" + unit_ + "] shown at " + std::to_string(x_) + "," + std::to_string(y_) + " " + pg::size(w_, h_));
    sync();
}

void BannerAd::hide() {
    shown_ = false;
    ads::note("banner[" + unit_ + "] hidden");
    sync();
}

void BannerAd::setX(int x) {
    x_ = x;
    placed();
}

void BannerAd::setY(int y) {
    y_ = y;
    placed();
}

void BannerAd::moveTo(int x, int y) {
    x_ = x;
    y_ = y;
    placed();
}

void BannerAd::setWidth(int w) {
    // Negative sizes become zero, and zero takes the strip off the stage until the size is
    // positive again.
    w_ = std::max(0, w);
    placed();
}

void BannerAd::setHeight(int h) {
    h_ = std::max(0, h);
    placed();
}

void BannerAd::align(HorizontalAlign h, VerticalAlign v) {
    // Computes the position once from the current size: on a screen 1080 wide, a banner of 640 is
    // centred at 220. A later change of size does not align it again.
    const int sw = App::get().screenWidth(), sh = App::get().screenHeight();
    switch (h) {
    case HorizontalAlign::Left: x_ = 0; break;
    case HorizontalAlign::Center: x_ = int((sw - w_) * 0.5); break;
    case HorizontalAlign::Right: x_ = sw - w_; break;
    }
    switch (v) {
    case VerticalAlign::Top: y_ = 0; break;
    case VerticalAlign::Middle: y_ = int((sh - h_) * 0.5); break;
    case VerticalAlign::Bottom: y_ = sh - h_; break;
    }
    placed();
}

void BannerAd::setFills(bool on) { ads::session().bannerFills = on; }

void BannerAd::placed() {
    ads::note("banner[" + unit_ + "] placed at " + std::to_string(x_) + "," + std::to_string(y_) + " " + pg::size(w_, h_));
    sync();
}

// Draws the strip where the banner stands, mapping the screen onto the whole stage.
void BannerAd::sync() {
    // The strip is on the stage only while the banner is shown, loaded and not empty in either
    // direction; otherwise it comes off if it is there.
    if (!(shown_ && loaded_ && w_ > 0 && h_ > 0)) {
        if (strip_->parent()) overlay::removeAd(*strip_);
        return;
    }
    const Stage& stage = Runtime::get().stage();
    // Stage units per screen pixel: a stage 960 wide on a screen of 480 gives 2, so a 320 pixel
    // banner spans 640 units. The floor of 1 avoids dividing by a screen size of zero.
    const double sx = stage.stageWidth() / std::max(1, App::get().screenWidth());
    const double sy = stage.stageHeight() / std::max(1, App::get().screenHeight());
    const double w = w_ * sx, h = h_ * sy;
    strip_->setPosition(x_ * sx, y_ * sy);
    // The old drawing and label are dropped first, since each sync builds them anew for the
    // current size.
    strip_->drawing().clear();
    strip_->drawing().fill(Path::rect(0, 0, w, h), 0xFF7D8798);
    strip_->drawing().stroke(Path::rect(0, 0, w, h), 1, 0xFF4A5363);
    strip_->removeAllChildren();
    // A strip 25 units high gets text of 15 in a line of 18, placed (25 - 18) / 2 = 3.5 from the
    // top; from about 33 units up the text stays at 20.
    const double text = std::min(20.0, h * 0.6);
    auto label = overlay::label("Ad", {0, (h - text * 1.2) / 2, w, text * 1.2}, text, 0xFFF2F4F7, true);
    label->setName("label");
    strip_->addChild(label);
    overlay::addAd(strip_);
}

void BannerAd::onTap() {
    ads::note("banner[" + unit_ + "] clicked");
    emit(events::adClicked);
}

// Touches the runtime only while the stage the work belongs to still exists: a banner may outlive
// the runtime when the program exits.
void BannerAd::detach() {
    // The timer is cancelled only if the stage of the load still exists; the short-circuit keeps
    // Runtime::get() from being called otherwise.
    if (pending_ && !loadStage_.expired()) Runtime::get().cancel(pending_);
    pending_ = 0;
    shown_ = false;
    if (strip_->stage()) overlay::removeAd(*strip_);
}

}  // namespace pg
