// The stage events game modules send to ask for the host's services, and the host's key-up rule.
#include "package_class.hpp"

#include "ad_helper.hpp"
#include "feed_back_popup.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"

namespace host {

// Turns named stage events into host actions, so a game module needs no reference to the host to
// ask for a banner, a link, the sticker or feedback. The listeners registered here mostly ignore
// the event object and forward to a plain method, which host code can also call directly. The
// banner requests end in AdHelper, while feedback adds a pop-up to the host clip. The key-up
// listener feeds back into the same path by emitting an event of its own.
void PackageClass::listenToGames() {
    auto& stage = pg::Runtime::get().stage();
    stage.listen("SHOWTOPBANNER", pg::Handler(this, &PackageClass::showTopBanner));
    stage.listen("SHOWBOTBANNER", pg::Handler(this, &PackageClass::showBottomBanner));
    stage.listen("HIDEBANNER", pg::Handler(this, &PackageClass::onHideBanner));
    stage.listen("CHECKINTERSTITIAL", pg::Handler(this, &PackageClass::onCheckInterstitial));
    stage.listen("SHOWMOREGAMES", pg::Handler(this, &PackageClass::onMoreGames));
    stage.listen("RATEUS", pg::Handler(this, &PackageClass::onRateUs));
    stage.listen("FEEDBACK", pg::Handler(this, &PackageClass::onFeedBack));
    stage.listen("RATEAPP", pg::Handler(this, &PackageClass::onRateApp));
    stage.listen("HIDEYOYO", pg::Handler(this, &PackageClass::onHideYoYo));
    stage.listen("SHOWYOYO", pg::Handler(this, &PackageClass::onShowYoYo));
    stage.listen(pg::events::keyUp, pg::Handler(this, &PackageClass::onKeyup));
}

// True puts the banner at the bottom and false at the top, centred horizontally both ways. It is
// aligned before it is shown, so it comes up in its new place.
void PackageClass::showAdBanner(bool alignPosition) {
    AdHelper::alignBanner(alignPosition ? AdHelper::ALIGN_BOTTOM : AdHelper::ALIGN_TOP, AdHelper::ALIGN_CENTER);
    AdHelper::showBanner();
}

void PackageClass::hideAdBanner() { AdHelper::hideBanner(); }

void PackageClass::checkInterstitial() { AdHelper::checkInterstitial(); }

void PackageClass::showTopBanner(pg::Event&) { showAdBanner(false); }
void PackageClass::showBottomBanner(pg::Event&) { showAdBanner(true); }
void PackageClass::onHideBanner(pg::Event&) { hideAdBanner(); }
void PackageClass::onCheckInterstitial(pg::Event&) { checkInterstitial(); }
void PackageClass::onMoreGames(pg::Event&) { onMoreGamesClick(); }
void PackageClass::onRateUs(pg::Event&) { onRateUsClick(); }
void PackageClass::onRateApp(pg::Event&) { updateRateIncrement(); }
void PackageClass::onHideYoYo(pg::Event&) { hideYoYo(); }
void PackageClass::onShowYoYo(pg::Event&) { showYoYo(); }

void PackageClass::onFeedBack(pg::Event&) {
    if (!netConnectionAvailable) {
        showNetConnectionAlert();
        return;
    }
    _fb = std::make_shared<FeedBackPopup>();
    addChild(_fb);
}

// The key goes out as a stage event instead of a direct call to onFeedBack, so it meets the same
// connection test as a module's request.
void PackageClass::onKeyup(pg::Event& e) {
    if (e.keyCode == pg::keys::down) pg::Runtime::get().stage().emit("FEEDBACK");
}

}  // namespace host
