#pragma once
// Meters: clips of the game's art whose current frame is the value shown (frame k shows value
// k). A meter never plays by itself; every operation shows one frame and stops there, and a
// value beyond the art's frames shows its first or last frame.
#include <string_view>

#include "pg/display/clip.hpp"

namespace jiltwing {

class HealthBar : public pg::Clip {
public:
    explicit HealthBar(std::string_view symbol);

    double fill = 0;   // the working value of the last add or subtract

    void initHealth();
    virtual void addHealth(double amount);   // rounded to the nearest whole amount (halves up)
    void subtractHealth(double amount);
    // Shows value `amount` (rounded, halves up) on frame amount + 1.
    void sameHealth(double amount);
    double getHealth() const { return frame(); }
    void stopHealth() { stop(); }

protected:
    void showValue(double value);
};

// A couple's bar: adds without rounding; `bar_fill` is the art's fill, which no code touches.
class HealthBar1 : public HealthBar {
public:
    using HealthBar::HealthBar;
    void addHealth(double amount) override;
};

// The same meter for the second bar art.
class HealthBar2 : public HealthBar1 {
public:
    using HealthBar1::HealthBar1;
};

// Halves upwards, as the meters and the girl meter's mean need.
double roundHalfUp(double v);

}  // namespace jiltwing
