/*
 * Asks the ad network for a strip ad and shows it in the art's loaderClip, or hides mc_common and
 * asks for nothing when the load address is on a portal. Set-up waits until the strip joins the
 * stage; copy_ decides its position, which portals count and whether taps reach the document.
 */
#include "kit/ad_strip.hpp"

#include <utility>

#include "kit/game_obj.hpp"
#include "kit/hosting.hpp"
#include "kit/screen_parts.hpp"
#include "kit/screen_protocol.hpp"
#include "kit/vantix.hpp"
#include "pg/base/log.hpp"
#include "pg/services/image_loader.hpp"

namespace kit {

VantixBar::VantixBar(const Copy& copy) : pg::Clip(kSymbol), copy_(copy) {
    stop();
    listen(pg::events::joinedStage, pg::Handler(this, &VantixBar::init));
}

void VantixBar::init() {
    // A strip taken off and added again gets this event again; the flag keeps it from loading a
    // second ad.
    if (std::exchange(started_, true)) return;
    if (copy_.placesItself) setPosition(-1, 490);
    auto common = partNode(*this, "mc_common");
    if (common) common->listen(pg::events::tap, pg::Handler(this, &VantixBar::onClick));

    std::string address = movieAddress(*this);
    if (copy_.outsidePortalHides ? onMakersOrOutsidePortal(address) : onMakersPortal(address)) {
        if (common) common->setVisible(false);
        GameObj::_gameHostStatus = true;
        return;
    }
    if (common) common->setVisible(true);
    auto holder = part<pg::Container>(*this, "loaderClip");
    if (!holder) return;
    loader_ = std::make_shared<pg::ImageLoader>();
    holder->addChild(loader_);
    // The id and host code come from the GameObj profile, so useProfile must run before the strip
    // joins the stage.
    loader_->load(vantix::lookup({{"type", "strip"},
                                  {"g", GameObj::_lvxGameId},
                                  {"h", GameObj::_host},
                                  {"hurl", outermostMovieAddress(*this)}}));
}

void VantixBar::onClick(pg::Event&) {
    if (!copy_.clickOpensPortal) return;
    if (KitDocument* doc = KitDocument::of(*this)) doc->callLumivox();
    else pg::log::warn("the ad strip stands on no game document");
}

}  // namespace kit
