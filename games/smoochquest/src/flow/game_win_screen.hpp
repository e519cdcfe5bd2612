#pragma once
#include "framework/base_screen.hpp"

namespace smoochquest {

// Shown when a level is won: Next, Play Again and the links to the host's pages.
class GameWinScreen : public BaseScreen {
public:
    GameWinScreen();

protected:
    void initialize() override;

private:
    void onNext();
};

}  // namespace smoochquest
