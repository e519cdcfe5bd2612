#pragma once
// The girl's flirt signal: sent by her controller, not bubbling, on every third frame of a hold.
#include <string_view>

#include "pg/display/event.hpp"

namespace roguebeau {

class CharEvent : public pg::Event {
public:
    static constexpr std::string_view GIRL_FLIRT = "girlflirt";
    explicit CharEvent(std::string_view type, bool bubbles = false, bool cancelable = false)
        : pg::Event(type, bubbles, cancelable) {}
};

}  // namespace roguebeau
