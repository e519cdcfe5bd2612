// The document's senders of the host's stage events.
#include "kit/screen_protocol.hpp"
#include "pg/display/stage.hpp"

namespace kit {

KitDocument::KitDocument() { listen(pg::events::joinedStage, pg::Handler(this, &KitDocument::rememberStage)); }

KitDocument::KitDocument(std::string_view symbol) : pg::Clip(symbol) {
    listen(pg::events::joinedStage, pg::Handler(this, &KitDocument::rememberStage));
}

// The reference is static, so the stage joined last serves all documents and the static senders;
// being weak, it does not keep that stage alive.
void KitDocument::rememberStage() {
    if (auto* s = stage()) stage_ = s->selfPtr();
}

// Once the stage is destroyed, lock gives null and the event is dropped, just as before the first
// join.
void KitDocument::send(std::string_view event) {
    if (auto s = stage_.lock()) s->emit(event);
}

void KitDocument::showAdBanner() { send("SHOWTOPBANNER"); }
void KitDocument::hideAdBanner() { send("HIDEBANNER"); }
void KitDocument::showYoYo() { send("SHOWYOYO"); }
void KitDocument::hideYoYo() { send("HIDEYOYO"); }
void KitDocument::onRateClick() { send("RATEUS"); }
void KitDocument::onmoreClick() { send("SHOWMOREGAMES"); }
void KitDocument::onFeedbackClick() { send("FEEDBACK"); }

}  // namespace kit
