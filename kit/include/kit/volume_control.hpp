#pragma once
// The kit's sound toggle: a clip whose two-frame child `volumeControl` shows sound on (frame 1)
// or muted (frame 2); a tap on it mutes or unmutes every sound of the module through the
// module's sound manager. The frame shown is the toggle's only state: muting by other code does
// not move it. Its art is the symbol "VolumeControl" of the kit's art library (kit.json), which a
// module's art includes.
#include <memory>

#include "pg/base/geom.hpp"
#include "pg/display/clip.hpp"

namespace kit {

class VolumeControl : public pg::Clip {
public:
    // What a module's copy does when it is made.
    struct Setup {
        bool muteAtStart = false;      // mute everything and show frame 2 before wiring
        bool followHostFlag = false;   // after wiring, mute once if the host's isSoundMuted is set
        pg::Point position;
    };
    static constexpr Setup kCupidcam{true, false, {1000, -50}};
    static constexpr Setup kMeetmuse{true, false, {1000, -50}};
    static constexpr Setup kSnoopwell{false, true, {980, -50}};
    static constexpr Setup kJiltwing{false, false, {630, 18}};

    static constexpr const char* kSymbol = "VolumeControl";
    // The host's flag, found by name; absent (no host) reads as false.
    static constexpr const char* kHostMutedFlag = "PackageClass.isSoundMuted";

    explicit VolumeControl(Setup setup);

    void init();

    const std::shared_ptr<pg::Clip>& volumeControl() const { return volumeControl_; }

private:
    void addVolumeListener();
    void onMute();

    Setup setup_;
    std::shared_ptr<pg::Clip> volumeControl_;
};

class VolumeControl_CC7 : public VolumeControl {
public:
    VolumeControl_CC7() : VolumeControl(kCupidcam) {}
};

class VolumeControl_MT8 : public VolumeControl {
public:
    VolumeControl_MT8() : VolumeControl(kMeetmuse) {}
};

}  // namespace kit
