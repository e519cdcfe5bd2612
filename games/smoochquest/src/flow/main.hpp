#pragma once
// The root of the game module: it shows one screen at a time, starting with the title.
#include "framework/main_screen.hpp"

namespace smoochquest {

class Main : public MainScreen {
public:
    Main();

protected:
    void initMain() override;
};

}  // namespace smoochquest
