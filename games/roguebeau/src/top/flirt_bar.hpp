#pragma once
// The flirt meter: its value is the frame it shows, 1 (empty) to 300 (full). It stands still on
// its first frame; every change moves it to a frame within those bounds, whatever the amount.
#include "pg/display/clip.hpp"

namespace roguebeau {

class FlirtBar : public pg::Clip {
public:
    static constexpr const char* kSymbol = "FlirtBar";
    static constexpr int kEmpty = 1, kFull = 300;

    FlirtBar();

    void initHealth();
    void addHealth(int amount);
    void subtractHealth(int amount);
    int getHealth() const { return frame(); }

private:
    void show(int value);
};

}  // namespace roguebeau
