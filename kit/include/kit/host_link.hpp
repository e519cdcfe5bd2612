#pragma once
// What a game module says to the host and reads of it: named stage events, analytics events
// (with at most the one parameter `Properties`), and the host's class-wide members looked up by
// name, read as absent (false, or nothing done) when the game runs without the host.
#include <string_view>

namespace kit::host_link {

void sendStageEvent(std::string_view name);
void logEvent(std::string_view text);
void logEvent(std::string_view text, std::string_view properties);
bool clickDeviceBck();        // PackageClass._clickDeviceBck
bool checkInterstitial();     // PackageClass.checkInterstitial(); false when there is no host
void setFrameRate(double fps);

}  // namespace kit::host_link
