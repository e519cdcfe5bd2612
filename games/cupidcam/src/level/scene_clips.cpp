/*
 * Hangs small actions on the frames of the level's clips, so that the timelines drive the game:
 * the holder's frame picks the music, a scene's last frame or the delay's end finishes the level,
 * and the loading animation releases photos to the strip. The clips hold no link to the level;
 * they find it through levelOf when the frame is reached, and do nothing if there is none.
 */
#include "level/scene_clips.hpp"

#include "kit/host_link.hpp"

#include "game/levels.hpp"
#include "kit/sound_manager.hpp"
#include "level/level_mc.hpp"
#include "root/document_class.hpp"

namespace cupidcam {

// The search starts at the node itself, so a level passed in is returned as its own level.
LevelMC_14* levelOf(pg::Node& n) {
    for (pg::Node* p = &n; p; p = p->parent())
        if (auto* level = dynamic_cast<LevelMC_14*>(p)) return level;
    return nullptr;
}

bg_mc_19::bg_mc_19() : pg::Clip(kSymbol) {
    // The frame number is captured by value, as the loop variable is gone by the time a frame is
    // shown.
    for (int f = 1; f <= kLevelCount; ++f) onFrame(f, [this, f] { showLevel(f); });
}

std::string bg_mc_19::musicOf(int level) {
    switch (level) {
    case 2: return "level2Sound";
    case 3: return "level3Sound";
    default: return "level1_4_Sound";
    }
}

void bg_mc_19::showLevel(int frame) {
    auto& sounds = kit::SoundManager_CC7::callBack();
    sounds.removeAllSounds();
    sounds.playSound(musicOf(frame), true);
    auto* root = DocumentClass_CC7::rootOf(*this);
    std::string n = root ? std::to_string(root->level) : "";
    kit::host_link::logEvent("CCR - Start Level " + n + " " + levelName(frame));
    // Stopping on frame 1 keeps the holder from running on into level 2's frame and its music.
    if (frame == 1) stop();
}

SceneClip::SceneClip(const char* symbol, bool waitsAtStart) : pg::Clip(symbol) {
    if (waitsAtStart) onFrame(1, [this] { stop(); });
    onFrame(frameCount(), [this] {
        stop();
        if (auto* level = levelOf(*this)) level->levelCompleted();
    });
}

levelTime_mc_176::levelTime_mc_176() : pg::Clip(kSymbol) {
    onFrame(1, [this] { stop(); });
    onFrame(kEndFrame, [this] {
        if (auto* level = levelOf(*this)) level->levelCompleted();
    });
}

loadingSnap_159::loadingSnap_159() : pg::Clip(kSymbol) {
    onFrame(1, [this] { stop(); });
    // Frame 2 does not stop, so the animation plays on after the photos are handed over.
    onFrame(2, [this] {
        if (auto* level = levelOf(*this)) level->callAttachSnapFunc();
    });
}

void loadingSnap_159::replay() {
    showFrame(1);
    play();
}

}  // namespace cupidcam
