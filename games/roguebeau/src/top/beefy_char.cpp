/*
 * Turns the clip's label into a looking flag and a resume point, frame by frame; GenericLevel
 * reads both to detect a catch and to send him back after the shock.
 */
#include "top/beefy_char.hpp"

namespace roguebeau {

WatchReading readWatchLabel(std::string_view label) {
    constexpr std::string_view busy = "distraction", looking = "no_distraction";
    // The length test allows exactly one character after the word, so "distraction12" is ignored.
    if (label.size() == busy.size() + 1 && label.substr(0, busy.size()) == busy) return {WatchReading::Busy, {}};
    if (label.size() == looking.size() + 1 && label.substr(0, looking.size()) == looking) {
        const char digit = label.back();
        // "no_distraction3" gives Looking with "distraction3" to resume at; a last character
        // outside 1 to 5 changes nothing.
        if (digit >= '1' && digit <= '5') return {WatchReading::Looking, std::string(busy) + digit};
    }
    return {};
}

BeefyChar::BeefyChar(std::shared_ptr<pg::Clip> beefy) : mc(std::move(beefy)) {
    listen(pg::events::frame, pg::Handler(this, &BeefyChar::onbeefyEnter));
    mc->playFrom(1);
}

void BeefyChar::beefyRemove() { unlisten(pg::events::frame, pg::Handler(this, &BeefyChar::onbeefyEnter)); }

void BeefyChar::onbeefyEnter() {
    auto reading = readWatchLabel(mc->label());
    if (reading.kind == WatchReading::Busy) isLooking = false;
    if (reading.kind == WatchReading::Looking) {
        _currentLabel = std::move(reading.resumeLabel);
        isLooking = true;
    }
}

}  // namespace roguebeau
