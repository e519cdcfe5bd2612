#pragma once
// The same pseudo-random places on every run, so that contenders draw identical scenes.
#include <cstdint>

namespace pgbench {

class FixedPlaces {
public:
    explicit FixedPlaces(std::uint32_t seed) : seed_(seed) {}
    // A coordinate in [0, range), in sixteenths of a pixel.
    double next(int range) {
        seed_ = seed_ * 1664525u + 1013904223u;
        return double((seed_ >> 8) % std::uint32_t(range * 16)) / 16;
    }

private:
    std::uint32_t seed_;
};

}  // namespace pgbench
