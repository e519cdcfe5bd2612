#pragma once
#include "framework/base_screen.hpp"

namespace smoochquest {

// The introduction shown before every level.
class LevelStartScreen : public BaseScreen {
public:
    LevelStartScreen();

protected:
    void initialize() override;

private:
    void onStart();
};

}  // namespace smoochquest
