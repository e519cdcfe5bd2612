/*
 * Turns lists of frame steps into clips: small builders make the steps, SteppedClip registers an
 * action for each one, and defineSteppedClip ties such a clip to an art symbol.
 */
#include "art/timeline_steps.hpp"

#include "pg/display/domain.hpp"

namespace frisktide {

TimelineStep stopAt(int frame) { return {frame, TimelineStep::Kind::Stop, 0, ""}; }
TimelineStep loop(int frame, int playFrom) { return {frame, TimelineStep::Kind::PlayFrom, playFrom, ""}; }
TimelineStep loop(int frame, std::string playFromLabel) {
    return {frame, TimelineStep::Kind::PlayFrom, 0, std::move(playFromLabel)};
}
TimelineStep back(int frame, int stopAt) { return {frame, TimelineStep::Kind::ShowFrame, stopAt, ""}; }

SteppedClip::SteppedClip(std::string_view symbol, const std::vector<TimelineStep>& steps) : pg::Clip(symbol) {
    for (const auto& s : steps) {
        // The step is captured by copy, since the list it came from may be gone when the frame is
        // reached.
        onFrame(s.frame, [this, s] {
            switch (s.kind) {
            case TimelineStep::Kind::Stop:
                stop();
                break;
            case TimelineStep::Kind::PlayFrom:
                // An empty label means the jump goes by number: loop(90, 2) plays on from frame 2.
                if (s.targetLabel.empty())
                    playFrom(s.targetFrame);
                else
                    playFrom(s.targetLabel);
                break;
            case TimelineStep::Kind::ShowFrame:
                showFrame(s.targetFrame);
                break;
            }
        });
    }
}

void defineSteppedClip(pg::Domain& domain, const std::string& symbol, std::vector<TimelineStep> steps) {
    // The factory owns its copy of the steps, so it can make further clips long after this call.
    domain.defineClass(symbol, [symbol, steps] { return std::make_shared<SteppedClip>(symbol, steps); });
}

}  // namespace frisktide
