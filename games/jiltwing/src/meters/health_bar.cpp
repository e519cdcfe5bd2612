/*
 * Turns amounts into frames: adding and subtracting start from the frame now shown, and showValue
 * cuts the result to a whole frame within the art's range.
 */
#include "meters/health_bar.hpp"

#include <cmath>

namespace jiltwing {

double roundHalfUp(double v) { return std::floor(v + 0.5); }

HealthBar::HealthBar(std::string_view symbol) : pg::Clip(symbol) { stop(); }

void HealthBar::showValue(double value) {
    int f = 1;
    if (value >= frameCount()) f = frameCount();
    else if (value >= 1) f = int(value);
    showFrame(f);
}

void HealthBar::initHealth() { showFrame(1); }

void HealthBar::addHealth(double amount) {
    fill = frame() + roundHalfUp(amount);
    showValue(fill);
}

void HealthBar1::addHealth(double amount) {
    fill = frame() + amount;
    showValue(fill);
}

void HealthBar::subtractHealth(double amount) {
    fill = frame() - amount;
    showValue(fill);
}

// A mean of 197.5 rounds to 198 and shows frame 199, while 0 shows frame 1.
void HealthBar::sameHealth(double amount) { showValue(roundHalfUp(amount) + 1); }

}  // namespace jiltwing
