#pragma once
// The record a level keeps for one couple: its clip, the girl's look timing and the flags of the
// look cycle. It refers to the couple clip of the level's art; the level frame owns the art.
#include <memory>

#include "pg/display/clip.hpp"

namespace jiltwing {

struct Pairs {
    Pairs(std::shared_ptr<pg::Clip> pair, double girl_time, double girl_after_time)
        : _girl_after_time(girl_after_time), _mc(std::move(pair)), _girl_time(girl_time) {}

    bool boy_watch = false;         // the player holds this couple's boy
    bool girl_watch = false;        // the girl counts as watching her boy
    double _girl_after_time;        // watch length in ticks
    std::shared_ptr<pg::Clip> _mc;  // pair1_mc .. pair5_mc
    double _girl_time;              // the look counter's value at which she turns
    double _girl_halt = 0;          // ticks since her last turn
    double _healthbar = 0;          // the couple's bar as last sampled while a boy was held
};

}  // namespace jiltwing
