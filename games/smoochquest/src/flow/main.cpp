/*
 * Makes the title screen the first one the root shows.
 */
#include "flow/main.hpp"

#include "flow/start_screen.hpp"

namespace smoochquest {

Main::Main() { setName("Main"); }

void Main::initMain() { addScreen(std::make_shared<StartScreen>()); }

}  // namespace smoochquest
