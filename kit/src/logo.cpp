/*
 * Makes the lvxlogo part clickable and passes each click to the game document this clip stands on,
 * which opens the logo link.
 */
#include "kit/logo.hpp"

#include "kit/screen_parts.hpp"
#include "kit/screen_protocol.hpp"
#include "pg/base/log.hpp"

namespace kit {

Logo::Logo() : pg::Clip(kSymbol) { init(); }

void Logo::init() {
    wire(*this, "lvxlogo", pg::Handler(this, &Logo::onClick));
    setPosition(5, 10);
}

void Logo::onClick() {
    if (KitDocument* doc = KitDocument::of(*this)) doc->callLumivox();
    else pg::log::warn("the logo stands on no game document");
}

}  // namespace kit
