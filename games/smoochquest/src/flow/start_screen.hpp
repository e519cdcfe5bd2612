#pragma once
#include "framework/base_screen.hpp"

namespace smoochquest {

// The title screen.
class StartScreen : public BaseScreen {
public:
    StartScreen();

protected:
    void initialize() override;

private:
    void onPlay();
};

}  // namespace smoochquest
