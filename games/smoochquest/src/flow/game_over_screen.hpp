#pragma once
#include "framework/base_screen.hpp"

namespace smoochquest {

// Shown when a level is lost, with the message of its cause; a lost level is played again.
class GameOverScreen : public BaseScreen {
public:
    GameOverScreen();

protected:
    void initialize() override;
};

}  // namespace smoochquest
