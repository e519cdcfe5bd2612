/*
 * Set-up picks the frame from the shared flag and leaves the volume alone; each tap then changes
 * volume, frame and flag together.
 */
#include "volume_control_main.hpp"

#include "package_class.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/sound.hpp"

namespace host {

VolumeControl_Main::VolumeControl_Main() : pg::Clip("VolumeControl_Main") { init(); }

void VolumeControl_Main::init() {
    setHandCursor(true);
    // Despite its name, muteStatus is true while sound is on, so true gives frame 1.
    showFrame(PackageClass::muteStatus ? 1 : 2);
    listen(pg::events::tap, pg::Handler(this, &VolumeControl_Main::onClick));
    listen(pg::events::press, pg::Handler(this, &VolumeControl_Main::onPress));
}

// Decided by the look shown, not by the flag.
void VolumeControl_Main::onClick(pg::Event&) {
    if (frame() == 1) {
        pg::sound::setGlobalVolume(0);
        showFrame(2);
        PackageClass::muteStatus = false;
        pg::Analytics::get().logEvent("Sound Off");
    } else {
        pg::sound::setGlobalVolume(1);
        showFrame(1);
        PackageClass::muteStatus = true;
        pg::Analytics::get().logEvent("Sound On");
    }
}

// Ends the press here, so listeners after this one do not receive it.
void VolumeControl_Main::onPress(pg::Event& e) { e.stopImmediatePropagation(); }

}  // namespace host
