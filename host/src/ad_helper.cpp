// The banner, the full-screen ad client and the counting of interstitial requests.
#include "ad_helper.hpp"

#include <cmath>

#include "pg/runtime/app.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/settings.hpp"

namespace host {

std::shared_ptr<pg::BannerAd> AdHelper::_banner;
std::string AdHelper::_vAlign, AdHelper::_hAlign;
bool AdHelper::bannerHidden = false;
bool AdHelper::bannerShowStatus = false;
double AdHelper::_interstitialCount = 0;
double AdHelper::_interstitialFrequency = 0;
bool AdHelper::videoFetched_ = false;

namespace {
// The owner of the manager's handlers, which have no instance to belong to.
const int kHandlerOwner = 0;
}  // namespace

void AdHelper::createBanner(pg::Stage* stageRef, const std::string& adUnitID, pg::BannerSize adSize,
                            std::string_view vAlignPosition, std::string_view hAlignPosition) {
    pg::FullScreenAds::get().start(pg::Settings::instance().get(pg::setting::adPublisherId), 0);
    if (!stageRef) return;
    _banner = pg::BannerAd::create(adUnitID, adSize);
    _banner->listen(pg::events::loaded, pg::Handler::token(&kHandlerOwner, "bannerLoaded", onBannerLoaded));
    auto& app = pg::App::get();
    app.listen(pg::events::activate, pg::Handler::token(&kHandlerOwner, "adActivate", onActivate));
    app.listen(pg::events::deactivate, pg::Handler::token(&kHandlerOwner, "adDeactivate", onDeactivate));
    alignBanner(vAlignPosition, hAlignPosition);
}

void AdHelper::loadBanner() {
    if (_banner) _banner->load();
}

void AdHelper::showBanner() {
    if (!_banner) return;
    _banner->show();
    bannerHidden = false;
}

void AdHelper::hideBanner() {
    if (!_banner) return;
    _banner->hide();
    bannerHidden = true;
}

void AdHelper::alignBanner(std::string_view v, std::string_view h) {
    if (!_banner) return;
    _vAlign = v;
    _hAlign = h;
    int cw = _banner->creativeWidth(), ch = _banner->creativeHeight();
    if (_banner->width() != cw) _banner->setWidth(cw);
    if (_banner->height() != ch) _banner->setHeight(ch);
    auto& app = pg::App::get();
    double sw = app.screenWidth(), sh = app.screenHeight();
    if (h == ALIGN_LEFT)
        _banner->setX(0);
    else if (h == ALIGN_RIGHT)
        _banner->setX(int(sw - cw));
    else
        _banner->setX(int((sw - cw) * 0.5));
    if (v == ALIGN_TOP)
        _banner->setY(0);
    else if (v == ALIGN_BOTTOM)
        _banner->setY(int((sh - ch) / 2));   // the vertical centre, as the ad manager always placed it
}

void AdHelper::onBannerLoaded(pg::Event&) { alignBanner(_vAlign, _hAlign); }

void AdHelper::onDeactivate(pg::Event&) {
    if (bannerHidden) return;
    hideBanner();
    bannerShowStatus = true;
}

void AdHelper::onActivate(pg::Event&) {
    if (!bannerShowStatus) return;
    showBanner();
    bannerShowStatus = false;
}

void AdHelper::checkInterstitial() {
    _interstitialCount += 1;
    double n = _interstitialFrequency;
    // Only a positive whole N counts; anything else means no ads.
    if (!(n >= 1) || std::floor(n) != n || std::isinf(n)) return;
    // The video is asked for one request before the show. A count already past that point
    // (requests counted before N arrived, or N lowered below the count) asks now and shows on
    // the next request, so a show never comes unprepared and never stops for good. N = 1 shows
    // on every request with nothing asked first.
    if (n > 1 && !videoFetched_) {
        if (_interstitialCount >= n - 1) {
            pg::FullScreenAds::get().fetchVideo();
            videoFetched_ = true;
        }
        return;
    }
    if (_interstitialCount < n) return;
    auto& ads = pg::FullScreenAds::get();
    if (ads.videoAvailable())
        ads.showVideo();
    else
        ads.showInterstitial();
    _interstitialCount = 0;
    videoFetched_ = false;
}

void AdHelper::reset() {
    auto& app = pg::App::get();
    app.unlisten(pg::events::activate, pg::Handler::token(&kHandlerOwner, "adActivate", onActivate));
    app.unlisten(pg::events::deactivate, pg::Handler::token(&kHandlerOwner, "adDeactivate", onDeactivate));
    _banner.reset();
    _vAlign.clear();
    _hAlign.clear();
    bannerHidden = false;
    bannerShowStatus = false;
    _interstitialCount = 0;
    videoFetched_ = false;
    _interstitialFrequency = 0;
    ingame_promo_img.clear();
    ingame_promo_link.clear();
    ingame_promo_campaign.clear();
    ingame_promo_loader.reset();
    crossPromotion.clear();
}

}  // namespace host
