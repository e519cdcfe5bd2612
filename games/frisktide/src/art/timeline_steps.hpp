#pragma once
// Clips of the art library whose timelines carry only plain steps: a stop, a jump that plays on
// from another frame or label, or a jump that stops there. Loops, one-shot banners and stopping
// animations are made this way; the clips with game logic have classes of their own.
#include <string>
#include <vector>

#include "pg/display/clip.hpp"

namespace pg {
class Domain;
}

namespace frisktide {

struct TimelineStep {
    enum class Kind { Stop, PlayFrom, ShowFrame };
    int frame = 1;
    Kind kind = Kind::Stop;
    int targetFrame = 0;        // for the jumps: a frame number ...
    std::string targetLabel;    // ... or a label
};

TimelineStep stopAt(int frame);
TimelineStep loop(int frame, int playFrom);
TimelineStep loop(int frame, std::string playFromLabel);
TimelineStep back(int frame, int stopAt);

class SteppedClip : public pg::Clip {
public:
    SteppedClip(std::string_view symbol, const std::vector<TimelineStep>& steps);
};

// Binds the art symbol to a clip with these steps.
void defineSteppedClip(pg::Domain& domain, const std::string& symbol, std::vector<TimelineStep> steps);

// A clip that never takes the pointer, so what lies under it does (the pointer clip).
class PassThroughClip : public pg::Clip {
public:
    using pg::Clip::Clip;
    pg::Node* hitTarget(pg::Point) override { return nullptr; }
};

}  // namespace frisktide
