/*
 * Frame scripts drive these clips: the loading animation moves its parent on only if that is a
 * DocumentClass, and the others stop on their scripted frames.
 */
#include "clips/small_clips.hpp"

#include "root/document_class.hpp"

namespace snoopwell {

LoadingAnimation::LoadingAnimation() : pg::Clip(kSymbol) {
    onFrame(kLeaveFrame, [this] {
        if (auto* root = dynamic_cast<DocumentClass*>(parent())) root->showFrame("gameStart");
    });
}

LoveMeter::LoveMeter() : pg::Clip(kSymbol) {
    for (int f = 1; f <= 3; ++f) onFrame(f, [this] { stop(); });
}

StillFeedback::StillFeedback(std::string_view symbol) : pg::Clip(symbol) {
    onFrame(1, [this] { stop(); });
}

}  // namespace snoopwell
