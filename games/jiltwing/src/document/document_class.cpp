/*
 * Holds the document on frame 1 until the loaded event, then shows "game".
 */
#include "document/document_class.hpp"

#include "flow/main.hpp"

namespace jiltwing {

DocumentClass::DocumentClass() : kit::KitDocument("DocumentClass") {
    onFrame(1, [this] { stop(); });
    onFrame(2, [this] {
        stop();
        createAssets();
    });
    listen(pg::events::loaded, pg::Handler(this, &DocumentClass::onCompletelyDownloaded));
}

void DocumentClass::onCompletelyDownloaded() {
    // Dropped first, so a repeated event cannot show the frame again.
    unlisten(pg::events::loaded, pg::Handler(this, &DocumentClass::onCompletelyDownloaded));
    completeStatus = true;
    showFrame("game");
}

// The pointer is borrowed, and null while no `game_mc` stands here.
main* DocumentClass::game() const { return get<main>("game_mc").get(); }

}  // namespace jiltwing
