/*
 * Toggles all sound from one clip, whose frame is also the record of the state: 1 stands for sound
 * on, 2 for muted. The starting state comes from the setup, and a flag of the host can trigger a
 * toggle as well.
 */
#include "kit/volume_control.hpp"

#include "kit/sound_manager.hpp"
#include "pg/base/log.hpp"
#include "pg/display/domain.hpp"

namespace kit {

VolumeControl::VolumeControl(Setup setup) : pg::Clip(kSymbol), setup_(setup) {
    volumeControl_ = get<pg::Clip>("volumeControl");
    if (!volumeControl_) pg::log::warn("the volume toggle's art has no clip named volumeControl");
    init();
}

void VolumeControl::init() {
    if (setup_.muteAtStart) {
        SoundManager::callBack().muteAllMusic();
        if (volumeControl_) volumeControl_->showFrame(2);
    }
    addVolumeListener();
    setPosition(setup_.position.x, setup_.position.y);
}

void VolumeControl::addVolumeListener() {
    if (!volumeControl_) return;
    volumeControl_->setHandCursor(true);
    volumeControl_->listen(pg::events::tap, pg::Handler(this, &VolumeControl::onMute));
    if (setup_.followHostFlag && pg::Domain::current().lookupValue(kHostMutedFlag).truthy()) onMute();
}

// Needs volumeControl_; the listener is added only when that clip exists, so a tap cannot arrive
// without it.
void VolumeControl::onMute() {
    if (volumeControl_->frame() == 1) {
        SoundManager::callBack().muteAllMusic();
        volumeControl_->showFrame(2);
    } else {
        SoundManager::callBack().unMuteAllMusic();
        volumeControl_->showFrame(1);
    }
}

}  // namespace kit
