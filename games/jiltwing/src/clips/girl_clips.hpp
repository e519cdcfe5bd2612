#pragma once
// Scripts of the couples' girls and what mirrors them.
#include <memory>
#include <string>
#include <string_view>

#include "clips/stopping_clip.hpp"

namespace jiltwing {

// The exclamation mark on a girl's "girl_warning" frame: 14 frames after it comes into view the
// girl holding it looks at her boy ("look_boy").
class ExclamationMark : public pg::Clip {
public:
    explicit ExclamationMark(std::string_view symbol);
};

// A girl whose four still frames are mirrored by the couple's `shadow_mc`.
class couple2_girl_7 : public StoppingClip {
public:
    couple2_girl_7();

private:
    void mirror(int frame);
    std::weak_ptr<pg::Container> couple_;
};

// Level 4's girl of couple 3 or 4, whose four still frames drive a companion standing beside
// the couple on the game clip: frame 1 "look_boy", frame 2 as it was, frame 3 "look_away",
// frame 4 "girl_warning".
class CompanionDriver : public StoppingClip {
public:
    CompanionDriver(std::string_view symbol, std::string companion);

private:
    void drive(std::string_view label);
    std::string companion_;
};

class girl_dummy_269 : public CompanionDriver {
public:
    girl_dummy_269() : CompanionDriver("girl_dummy_269", "girl_dmy_mc") {}
};

class girl_dummy_couple3_313 : public CompanionDriver {
public:
    girl_dummy_couple3_313() : CompanionDriver("girl_dummy_couple3_313", "girl_dmy3_mc") {}
};

// Level 3's second couple: its girl stands in front of her boy and lets presses through to him.
class level3_cople2_185 : public pg::Clip {
public:
    level3_cople2_185();
};

}  // namespace jiltwing
