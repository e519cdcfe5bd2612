/*
 * Pauses this layer at the second instruction and, on its tap, restarts layer and scene from the
 * same frame and begins play. The instruction and the scene are siblings, reached through the
 * parent, while the level is found further up the tree.
 */
#include "level/second_layer.hpp"

#include "level/level_mc.hpp"
#include "level/scene_clips.hpp"
#include "root/document_class.hpp"

namespace cupidcam {

Symbol2_143::Symbol2_143() : pg::Clip(kSymbol) {
    onFrame(kInstructionFrame, [this] { atInstructionFrame(); });
}

void Symbol2_143::atInstructionFrame() {
    // Once the instructions are no longer due, the layer plays straight through this frame.
    if (!DocumentClass_CC7::tutorialPlayed2) return;
    stop();
    frameNum = frame();
    auto* holder = parent();
    auto instruction = holder ? holder->get<pg::Container>("instruction2") : nullptr;
    if (!instruction) return;
    instruction->setVisible(true);
    if (auto tap = instruction->child("tapBtn2")) tap->listen(pg::events::tap, pg::Handler(this, &Symbol2_143::removeInstruction2));
}

void Symbol2_143::removeInstruction2() {
    auto* level = levelOf(*this);
    // A tap that arrives after the level has ended must not restart it.
    if (!level || level->ended()) return;
    auto* holder = parent();
    if (auto instruction = holder->get<pg::Container>("instruction2")) {
        instruction->setVisible(false);
        if (auto tap = instruction->child("tapBtn2")) tap->unlisten(pg::events::tap, pg::Handler(this, &Symbol2_143::removeInstruction2));
    }
    // The scene was not stopped when the layer paused, so it may have run ahead; starting both at
    // frameNum lines them up again.
    if (auto scene = holder->get<pg::Clip>("ani_mc")) scene->playFrom(frameNum);
    playFrom(frameNum);
    level->startGame();
    // Both flags are cleared, so the next level 3 starts plainly and level 1 no longer offers its
    // tutorial either.
    DocumentClass_CC7::tutorialPlayed1 = DocumentClass_CC7::tutorialPlayed2 = false;
}

}  // namespace cupidcam
