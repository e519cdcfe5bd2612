/*
 * Each swap retains the outgoing screen before detaching it, which releases the one retained
 * before; a null argument leaves no screen shown.
 */
#include "framework/main_screen.hpp"

namespace smoochquest {

void MainScreen::addScreen(std::shared_ptr<BaseScreen> newScreen) {
    if (_currentScreen) {
        replaced_ = _currentScreen;
        removeScreen(*_currentScreen);
    }
    _currentScreen = std::move(newScreen);
    if (_currentScreen) addChild(_currentScreen);
}

void MainScreen::removeScreen(BaseScreen& screen) { removeChild(&screen); }

}  // namespace smoochquest
