/*
 * Runs the story screen with two clips: AnimMC_6 wires both buttons and starts the music, while
 * bubble_7 decides which button shows. Each button logs its own event, then leaves through
 * toLevelSelect().
 */
#include "story/anim_mc.hpp"

#include "kit/host_link.hpp"

#include "kit/sound_manager.hpp"
#include "root/document_class.hpp"

namespace cupidcam {

AnimMC_6::AnimMC_6() : pg::Clip(kSymbol) {
    onFrame(1, [this] { frame1(); });
}

void AnimMC_6::frame1() {
    if (auto cont = child("continue_mc")) {
        cont->setVisible(false);
        cont->listen(pg::events::tap, pg::Handler(this, &AnimMC_6::ClickStart));
    }
    if (auto skip = child("proceed_mc")) skip->listen(pg::events::tap, pg::Handler(this, &AnimMC_6::SKIP_Bubble));
    auto& sounds = kit::SoundManager_CC7::callBack();
    // Clearing comes first, or it would silence the intro music too.
    sounds.removeAllSounds();
    sounds.playSound(DocumentClass_CC7::kIntroMusic, true);
}

void AnimMC_6::ClickStart() {
    kit::host_link::logEvent("CCR - Continue from Intro");
    toLevelSelect();
}

void AnimMC_6::SKIP_Bubble() {
    kit::host_link::logEvent("CCR - Skip Intro");
    toLevelSelect();
}

void AnimMC_6::toLevelSelect() {
    // The root's move takes this clip off its frame.
    auto hold = selfPtr();
    // hold keeps this clip alive until showFrame returns, even if the root has dropped it by then.
    if (auto* root = DocumentClass_CC7::rootOf(*this)) root->showFrame("LevelSelection");
}

bubble_7::bubble_7() : pg::Clip(kSymbol) {
    onFrame(1, [this] { showButtons(false); });
    onFrame(kLastLine, [this] {
        stop();
        showButtons(true);
    });
}

// The buttons belong to the story clip, not the bubble, so they are reached through the parent;
// without one nothing changes.
void bubble_7::showButtons(bool finished) {
    auto* story = parent();
    if (!story) return;
    if (auto cont = story->child("continue_mc")) cont->setVisible(finished);
    if (auto skip = story->child("proceed_mc")) skip->setVisible(!finished);
}

}  // namespace cupidcam
