#pragma once
// What the host lays over every game, and where: one rectangle per overlay on the host's
// 800 x 480 stage. A game's art keeps its HUD, texts and buttons out of the zones that stand over
// a running game, so that nothing a player reads or taps lies under the host's own things.
#include <array>
#include <string_view>

#include "pg/base/geom.hpp"

namespace host {

struct OverlayZone {
    std::string_view name;
    pg::Rect area;     // on the host's stage
    bool overGames;    // also stands over a running game
};

// The banner is its standard creative (320 x 50 pixels at 160 dpi) centred at the top of the
// program's default 1280 x 720 screen, which the banner maps onto the whole stage; a larger
// screen shows a smaller strip inside the zone. The Home button's plate holds the button. The
// sticker is the promotion image the back end sends (200 x 120) at the sticker's scale of 0.7,
// below the plate. The sound toggle stands on the menu only.
inline constexpr std::array<OverlayZone, 4> kOverlayZones = {{
    {"banner", {300, 0, 200, 34}, true},
    {"Home button", {4, 4, 64, 64}, true},
    {"sticker", {6, 72, 140, 84}, true},
    {"sound toggle", {744, 12, 44, 44}, false},
}};

}  // namespace host
