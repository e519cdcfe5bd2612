#pragma once
// The host's ad manager (static members only): the banner, the start of the full-screen ad
// client, the counting of interstitial requests, and the back-end configuration (interstitial
// frequency N, promotion sticker, two cross-promotion tiles). Nothing here is saved: every start
// of the app begins afresh.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pg/services/ads.hpp"
#include "pg/services/image_loader.hpp"

namespace pg {
class Stage;
}

namespace host {

// One cross-promotion tile from the back end; a field the reply lacks is absent.
struct CrossPromoEntry {
    std::optional<std::string> campaign, image_url, click_url;
};

class AdHelper {
public:
    static constexpr std::string_view ALIGN_TOP = "ALIGN_TOP";
    static constexpr std::string_view ALIGN_BOTTOM = "ALIGN_BOTTOM";
    static constexpr std::string_view ALIGN_LEFT = "ALIGN_LEFT";
    static constexpr std::string_view ALIGN_RIGHT = "ALIGN_RIGHT";
    static constexpr std::string_view ALIGN_CENTER = "ALIGN_CENTER";
    // The frequency a configuration reply that is not JSON falls back to.
    static constexpr double kFallbackFrequency = 3;

    static pg::BannerSize standardBannerSize() { return pg::BannerSize::Standard; }

    // Banner.
    static void createBanner(pg::Stage* stageRef, const std::string& adUnitID, pg::BannerSize adSize,
                             std::string_view vAlignPosition = ALIGN_TOP, std::string_view hAlignPosition = ALIGN_CENTER);
    static void loadBanner();
    static void showBanner();
    static void hideBanner();
    static void alignBanner(std::string_view vAlignPosition, std::string_view hAlignPosition);
    static const std::shared_ptr<pg::BannerAd>& banner() { return _banner; }
    static bool bannerHidden;
    static bool bannerShowStatus;

    // Interstitial counting: every N-th request shows a video when one is ready, else an
    // interstitial; the video is fetched one request early, and no show comes before its fetch.
    // N must be a positive whole number.
    static void checkInterstitial();
    static double _interstitialCount;
    static double interstitialFrequency() { return _interstitialFrequency; }

    // Configuration.
    static void createInterstitial(const std::string& freqURL);
    static void getInterstitialCount(const std::string& freqURL);
    // Applies one reply body (public for tests).
    static void applyConfiguration(std::string_view body);
    static std::shared_ptr<pg::ImageLoader> getPromoImage() { return ingame_promo_loader; }
    static const std::string& getPromoLink() { return ingame_promo_link; }
    static std::string ingame_promo_img, ingame_promo_link, ingame_promo_campaign;
    static std::shared_ptr<pg::ImageLoader> ingame_promo_loader;
    static std::vector<std::optional<CrossPromoEntry>> crossPromotion;
    // Entry 0 or 1 of crossPromotion, or null when it is absent.
    static const CrossPromoEntry* crossPromotionEntry(int index);

    // A new start of the app (tests start the host many times in one process).
    static void reset();

private:
    static void requestConfiguration(const std::string& freqURL);
    static void fetchPromoImage();
    static void onBannerLoaded(pg::Event& e);
    static void onActivate(pg::Event& e);
    static void onDeactivate(pg::Event& e);

    static std::shared_ptr<pg::BannerAd> _banner;
    static std::string _vAlign, _hAlign;
    static double _interstitialFrequency;
    static bool videoFetched_;   // asked for the coming show
};

}  // namespace host
