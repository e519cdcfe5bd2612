/*
 * Runs the menu by frame actions alone, stopping twice and announcing the finished close.
 */
#include "screens/pause_menu.hpp"

namespace frisktide {

PauseMenu::PauseMenu() : pg::Clip(kSymbol) {
    setName(kSymbol);
    onFrame(kOpen, [this] { stop(); });
    onFrame(kDone, [this] {
        stop();
        emit("Pause Done", true);
    });
}

}  // namespace frisktide
