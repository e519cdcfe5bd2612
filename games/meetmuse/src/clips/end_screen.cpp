/*
 * Stops on its first frame and wires the buttons it finds there: feedback goes out as a stage
 * event, while rating and more games go to the document.
 */
#include "clips/end_screen.hpp"

#include "pg/display/stage.hpp"
#include "root/document_class.hpp"

namespace meetmuse {

EndScreen::EndScreen(const char* symbol) : pg::Clip(symbol) {
    onFrame(1, [this] { firstFrame(); });
}

void EndScreen::firstFrame() {
    stop();
    mc = DocumentClass_MT8::of(*this);
    auto wire = [this](const char* name, pg::Handler h) {
        if (auto b = child(name)) {
            b->setHandCursor(true);
            b->listen(pg::events::tap, std::move(h));
        }
    };
    wire("feedback_btn", pg::Handler(this, &EndScreen::onShareClick));
    // Feedback is wired before this test because it needs no document; the two buttons below do.
    if (!mc) return;
    auto* doc = static_cast<kit::KitDocument*>(mc);
    wire("rateus_btn", pg::Handler(doc, &kit::KitDocument::onRateClick));
    wire("moregames_btn", pg::Handler(doc, &kit::KitDocument::onmoreClick));
}

void EndScreen::onShareClick() {
    if (auto* s = stage()) s->emit("FEEDBACK");
}

}  // namespace meetmuse
