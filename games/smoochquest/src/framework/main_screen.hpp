#pragma once
// A screen that shows exactly one child screen at a time.
#include <memory>

#include "framework/base_screen.hpp"

namespace smoochquest {

class MainScreen : public BaseScreen {
public:
    // Tears the current screen down (it leaves the stage) before newScreen joins and starts.
    void addScreen(std::shared_ptr<BaseScreen> newScreen);
    BaseScreen* currentScreen() const { return _currentScreen.get(); }

protected:
    void initialize() override { initMain(); }
    virtual void initMain() {}

private:
    void removeScreen(BaseScreen& screen);

    std::shared_ptr<BaseScreen> _currentScreen;
    // The screen replaced last: screens switch from inside their own handlers, so the old one
    // must outlive the call that replaced it.
    std::shared_ptr<BaseScreen> replaced_;
};

}  // namespace smoochquest
