/*
 * Wires the art's fbshare part on construction and passes a tap to callFBShare of the nearest kit
 * document above; without one, it logs a warning.
 */
#include "kit/fb_share.hpp"

#include "kit/screen_parts.hpp"
#include "kit/screen_protocol.hpp"
#include "pg/base/log.hpp"

namespace kit {

FBShare::FBShare() : pg::Clip(kSymbol) { init(); }

void FBShare::init() {
    wire(*this, "fbshare", pg::Handler(this, &FBShare::onClick));
    setPosition(615, 475);
}

void FBShare::onClick() {
    if (KitDocument* doc = KitDocument::of(*this)) doc->callFBShare();
    else pg::log::warn("the share button stands on no game document");
}

}  // namespace kit
