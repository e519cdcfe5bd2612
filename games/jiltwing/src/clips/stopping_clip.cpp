/*
 * Ties a stop to each listed frame; with an empty list, subclasses choose their frames through
 * stopOn.
 */
#include "clips/stopping_clip.hpp"

namespace jiltwing {

StoppingClip::StoppingClip(std::string_view symbol, const std::vector<int>& stopFrames) : pg::Clip(symbol) {
    for (int f : stopFrames) stopOn(f);
}

void StoppingClip::stopOn(int frame) {
    onFrame(frame, [this] { stop(); });
}

}  // namespace jiltwing
