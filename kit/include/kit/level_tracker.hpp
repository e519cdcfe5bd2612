#pragma once
// Tells a hosting web page about level results. Without a page bridge (the platform has none,
// as on the phone) it only writes its debug line.
#include <string>

namespace kit {

class LevelTracker {
public:
    LevelTracker() = delete;
    // Debug line "[Lumivox LevelTracker]: event::<event> eventParam::<param> type::<type>".
    static void trackLevel(const std::string& event, const std::string& eventParam, const std::string& type = "event");
};

using LevelTracker_MT8 = LevelTracker;

}  // namespace kit
