#pragma once
// The one random source of a domain: seedable, so a test replays a session exactly.
#include <cstdint>

namespace pg {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { reseed(seed); }
    void reseed(std::uint64_t seed) {
        state_ = seed ? seed : 0x9E3779B97F4A7C15ull;
    }
    // Uniform in [0, 1): 53 random bits, so the result is never 1.
    double next() {
        return double(nextBits() >> 11) * (1.0 / 9007199254740992.0);
    }
    // Uniform whole number in [0, n) for n > 0; 0 otherwise.
    std::uint64_t below(std::uint64_t n) {
        return n ? std::uint64_t(next() * double(n)) % n : 0;
    }

private:
    std::uint64_t nextBits() {
        // splitmix64: tiny, fast, good enough for game draws.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

}  // namespace pg
