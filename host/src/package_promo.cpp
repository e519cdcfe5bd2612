// The promotion sticker over the game and the two cross-promotion tiles on the menu, both fed by
// the back-end configuration the ad manager keeps.
#include <algorithm>
#include <cstdlib>

#include "package_class.hpp"
#include "ad_helper.hpp"
#include "pg/base/log.hpp"
#include "pg/base/url.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/browser.hpp"

namespace host {

namespace {
// The tile art's placeholder size; a tile image is scaled to fit it.
constexpr double kTileWidth = 150, kTileHeight = 100;

// Wraps the loaded pixels in a new Image, so the sticker does not take over the loader's own
// picture. Null means that the loader, its picture or the image is not there yet.
std::shared_ptr<pg::Image> promoImageCopy() {
    auto loader = AdHelper::getPromoImage();
    auto pic = loader ? loader->picture() : nullptr;
    if (!pic || !pic->image()) return nullptr;
    return std::make_shared<pg::Image>(pic->image()->pixels());
}
}  // namespace

std::shared_ptr<pg::Container> PackageClass::stickerHolder() const {
    return _instance ? _instance->get<pg::Container>("gs_StickerLoader") : nullptr;
}

// The holder is emptied first so that the picture becomes child 0, which is where showYoYo looks
// for it. Offline or without an image it stays empty. It starts hidden until showYoYo reveals it.
void PackageClass::initYoYo(const std::shared_ptr<pg::Container>& holder) {
    holder->removeAllChildren();
    if (netConnectionAvailable) {
        if (auto copy = promoImageCopy()) {
            auto pic = std::make_shared<pg::Picture>(copy);
            pic->setSmoothing(true);
            holder->addChild(pic);
        }
    }
    holder->setVisible(false);
    holder->listen(pg::events::tap, pg::Handler(this, &PackageClass::YoYoClicked));
}

void PackageClass::showYoYo() {
    auto holder = stickerHolder();
    if (!holder) return;
    // The image is fetched again at each showing, so a promotion that changed since initYoYo
    // replaces the old one. Without an image the picture keeps what it had.
    if (auto copy = promoImageCopy()) {
        if (auto pic = std::dynamic_pointer_cast<pg::Picture>(holder->childAt(0))) pic->setImage(copy);
    }
    holder->setVisible(true);
    holder->setScale(0.7);
}

void PackageClass::hideYoYo() {
    AdHelper::getInterstitialCount(freqURL_);
    if (auto holder = stickerHolder()) holder->setVisible(false);
}

void PackageClass::YoYoClicked(pg::Event&) {
    pg::Analytics::get().logEvent("Promo Clicked");
    if (!netConnectionAvailable) {
        showNetConnectionAlert();
        return;
    }
    // The link comes from the back end: only a web address is ever opened.
    pg::Browser::open(AdHelper::getPromoLink());
}

std::shared_ptr<pg::Container> PackageClass::tileHolder(int index) const {
    return get<pg::Container>("levelSelect.firstScreen.cp_mc.holder_" + std::to_string(index));
}

// Runs again when a game is closed back to the menu, so it trims each tile to its first child
// before loading; otherwise images from earlier visits would pile up.
void PackageClass::initCrossPromotion() {
    // Must come before the loop, as loadThumbnail writes into these two entries by index. Letting
    // go of the old loaders also means that a late result from one of them no longer matches a
    // tile.
    _thumbnailLoaders.assign(2, nullptr);
    for (int i = 0; i < 2; ++i) {
        auto holder = tileHolder(i);
        if (!holder) continue;
        while (holder->childCount() > 1) holder->removeChildAt(1);
        if (netConnectionAvailable) {
            if (auto placeholder = holder->child("mc")) placeholder->setVisible(false);
            loadThumbnail(i);
        }
        holder->listen(pg::events::tap, pg::Handler(this, &PackageClass::onCrossPromotion));
    }
}

void PackageClass::loadThumbnail(int index) {
    const CrossPromoEntry* entry = AdHelper::crossPromotionEntry(index);
    if (!entry || !entry->image_url) {
        pg::log::debug("cross-promotion tile " + std::to_string(index) + " has no image to load");
        return;
    }
    auto loader = std::make_shared<pg::ImageLoader>();
    // Stored before load starts, because onLoadComplete finds the tile from the loader's position
    // in this vector. The entry also keeps the loader alive after this method returns.
    _thumbnailLoaders[std::size_t(index)] = loader;
    loader->listen(pg::events::loaded, pg::Handler(this, &PackageClass::onLoadComplete));
    loader->listen(pg::events::failed, pg::Handler(this, &PackageClass::onLoadFail));
    loader->load(*entry->image_url);
}

// An image that arrives after the player has left the menu is ignored, as the tiles belong to that
// frame.
void PackageClass::onLoadComplete(pg::Event& e) {
    if (label() != "LevelSelect") return;
    auto* loader = dynamic_cast<pg::ImageLoader*>(e.currentTarget());
    if (!loader) return;
    loader->unlisten(pg::events::loaded, pg::Handler(this, &PackageClass::onLoadComplete));
    loader->unlisten(pg::events::failed, pg::Handler(this, &PackageClass::onLoadFail));
    auto it = std::find_if(_thumbnailLoaders.begin(), _thumbnailLoaders.end(),
                           [loader](const auto& l) { return l.get() == loader; });
    auto pic = loader->picture();
    if (it == _thumbnailLoaders.end() || !pic || !pic->image()) return;
    auto holder = tileHolder(int(it - _thumbnailLoaders.begin()));
    if (!holder) return;
    pic->setSmoothing(true);
    double w = pic->image()->width(), h = pic->image()->height();
    // The smaller ratio keeps the proportions and fits both sides: a 300 by 150 image gives 0.5
    // and 0.67, so it is drawn at 0.5 as 150 by 75. Smaller images are enlarged by the same rule,
    // and the test above it avoids dividing by zero.
    if (w > 0 && h > 0) pic->setScale(std::min(kTileWidth / w, kTileHeight / h));
    holder->addChild(pic);
}

void PackageClass::onLoadFail(pg::Event& e) {
    if (auto* loader = e.currentTarget()) {
        loader->unlisten(pg::events::loaded, pg::Handler(this, &PackageClass::onLoadComplete));
        loader->unlisten(pg::events::failed, pg::Handler(this, &PackageClass::onLoadFail));
    }
}

void PackageClass::onCrossPromotion(pg::Event& e) {
    if (!netConnectionAvailable) {
        showNetConnectionAlert();
        return;
    }
    auto* holder = dynamic_cast<pg::Node*>(e.currentTarget());
    if (!holder) return;
    const std::string& name = holder->name();
    auto under = name.find('_');
    // The tile number is read from the holder's name, so "holder_1" gives 1 and a name without an
    // underscore gives -1. Text after the underscore that is not a number gives 0, the first tile,
    // so renaming holders changes which link opens.
    int index = under == std::string::npos ? -1 : std::atoi(name.c_str() + under + 1);
    const CrossPromoEntry* entry = AdHelper::crossPromotionEntry(index);
    // The link comes from the back end: anything but a web address counts as missing.
    if (!entry || !entry->click_url || !pg::url::isHttp(*entry->click_url)) return;
    pg::Browser::open(*entry->click_url);
    // Analytics counts tiles from 1, so index 0 is logged as "Also Play 1". A missing campaign is
    // sent as empty text.
    pg::Analytics::get().logEvent("Also Play " + std::to_string(index + 1), "Property", entry->campaign.value_or(""));
}

}  // namespace host
