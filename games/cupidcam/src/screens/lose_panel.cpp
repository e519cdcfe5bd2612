/*
 * Hangs a loss event on the panel's frames, numbered like the levels.
 */
#include "screens/lose_panel.hpp"

#include "kit/host_link.hpp"

#include "game/levels.hpp"

namespace cupidcam {

screens_mc_195::screens_mc_195() : pg::Clip(kSymbol) {
    for (int f = 1; f <= kLevelCount; ++f)
        onFrame(f, [this, f] {
            // Without this stop the clip would play on from frame 1 and log other levels' losses.
            if (f == 1) stop();
            kit::host_link::logEvent("CCR - Lose Level " + std::to_string(f) + " - " + levelName(f));
        });
}

}  // namespace cupidcam
