#pragma once
// The host's sound button: switches the app's global volume, which governs every sound of the
// process, modules included, between full and silent. Frame 1 is the sound-on look, frame 2 the
// sound-off look; the state itself is PackageClass::muteStatus.
#include "pg/display/clip.hpp"

namespace host {

class VolumeControl_Main : public pg::Clip {
public:
    VolumeControl_Main();
    void init();

private:
    void onClick(pg::Event& e);
    void onPress(pg::Event& e);
};

}  // namespace host
