// The back-end configuration: requested at start and on every "HIDEYOYO"; it sets N and brings
// the promotion sticker and the two cross-promotion tiles.
#include "ad_helper.hpp"

#include <limits>

#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/services/fetch.hpp"

namespace host {

std::string AdHelper::ingame_promo_img, AdHelper::ingame_promo_link, AdHelper::ingame_promo_campaign;
std::shared_ptr<pg::ImageLoader> AdHelper::ingame_promo_loader;
std::vector<std::optional<CrossPromoEntry>> AdHelper::crossPromotion;

namespace {
const int kHandlerOwner = 0;

// A member the reply may lack, hold as null or hold as another kind of value: absent then.
std::optional<std::string> textMember(const pg::Value& object, std::string_view key) {
    pg::Value v = object.get(key);
    if (!v.isText()) return std::nullopt;
    return v.toText();
}

std::optional<CrossPromoEntry> entryFrom(const pg::Value& v) {
    if (!v.isObject()) return std::nullopt;
    return CrossPromoEntry{textMember(v, "campaign"), textMember(v, "image_url"), textMember(v, "click_url")};
}
}  // namespace

const CrossPromoEntry* AdHelper::crossPromotionEntry(int index) {
    if (index < 0 || std::size_t(index) >= crossPromotion.size() || !crossPromotion[std::size_t(index)]) return nullptr;
    return &*crossPromotion[std::size_t(index)];
}

void AdHelper::createInterstitial(const std::string& freqURL) {
    crossPromotion.clear();
    requestConfiguration(freqURL);
}

void AdHelper::getInterstitialCount(const std::string& freqURL) { requestConfiguration(freqURL); }

void AdHelper::requestConfiguration(const std::string& freqURL) {
    auto request = pg::Fetch::get(freqURL);
    request->listen(pg::events::loaded, pg::Handler::token(&kHandlerOwner, "configuration", [](pg::Event& e) {
        applyConfiguration(e.text);
    }));
    // An error status counts as a failed request: nothing changes until the next request.
    request->listen(pg::events::failed, pg::Handler::token(&kHandlerOwner, "configurationFailed", [](pg::Event& e) {
        pg::log::debug("the back-end configuration request failed (status " + std::to_string(e.code) + ")");
    }));
}

void AdHelper::applyConfiguration(std::string_view body) {
    auto parsed = pg::tryParseJson(body);
    if (!parsed || parsed->isNull()) {
        pg::log::debug("the back-end configuration is not JSON; the fallback frequency applies");
        _interstitialFrequency = kFallbackFrequency;
        return;
    }
    pg::Value result = parsed->get("result");
    if (!result.isObject()) {
        pg::log::debug("the back-end configuration has no usable result");
        return;
    }
    pg::Value freq = result.get("interstitial_freq");
    double n = freq.isUndefined() ? std::numeric_limits<double>::quiet_NaN() : freq.toNumber();
    pg::Value promo = result.get("ingame_promo");
    if (promo.isObject()) {
        auto image = textMember(promo, "image_url");
        ingame_promo_img = image.value_or("");
        ingame_promo_link = textMember(promo, "click_url").value_or("");
        ingame_promo_campaign = textMember(promo, "campaign").value_or("");
        if (!ingame_promo_img.empty()) fetchPromoImage();
    }
    pg::Value games = result.get("more_games");
    if (games.isObject()) {
        // A tile the reply lacks keeps what an earlier reply gave it.
        crossPromotion.resize(2);
        if (auto one = entryFrom(games.get("one"))) crossPromotion[0] = one;
        if (auto two = entryFrom(games.get("two"))) crossPromotion[1] = two;
    }
    _interstitialFrequency = n;
}

void AdHelper::fetchPromoImage() {
    // The new loader is current at once; it has no picture until the image arrived and decoded.
    // Only web addresses are fetched: the loader refuses anything else.
    ingame_promo_loader = std::make_shared<pg::ImageLoader>();
    ingame_promo_loader->load(ingame_promo_img);
}

}  // namespace host
