#pragma once
// A sound of an art library, as the art file describes it; the mixer plays it.
#include <string>

namespace pg {

// A library sound. No recordings exist: the sound is synthesised from its timbre.
struct SoundAsset {
    std::string name;          // linkage name, e.g. "TitleSound"
    double durationMs = 1000;  // length of one pass
    // "tone:440", "chord:440,550,660", "sweep:300-900", "noise", "melody:C4 E4 G4 C5" (notes
    // played evenly over the duration; "-" is a rest), "kiss", "click", "buzz", "chime",
    // "fanfare", "music:<seed>" (a gentle loop generated from the seed). Anything else, or a
    // malformed argument, gives a soft tone.
    std::string timbre;
    double gain = 0.5;  // asset loudness 0..1
};

}  // namespace pg
