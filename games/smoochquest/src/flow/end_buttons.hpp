#pragma once
// The buttons both end screens share: Play Again and the three links to the host's pages.
#include "framework/events_manager.hpp"

namespace smoochquest {

class Main;

void listenToEndButtons(EventsManager& screen, const pg::Container& ui, Main* root);

}  // namespace smoochquest
