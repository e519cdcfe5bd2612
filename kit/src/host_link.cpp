/*
 * Thin free functions that pass calls on to the stage, the analytics service and the current
 * domain, keeping no state of their own.
 */
#include "kit/host_link.hpp"

#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/services/analytics.hpp"

namespace kit::host_link {

void sendStageEvent(std::string_view name) { pg::Runtime::get().stage().emit(name); }

void logEvent(std::string_view text) { pg::Analytics::get().logEvent(text); }

void logEvent(std::string_view text, std::string_view properties) {
    pg::Analytics::get().logEvent(text, "Properties", properties);
}

// Looked up by name on every call, so callers see the flag's present value and may get different
// answers within one handler.
bool clickDeviceBck() { return pg::Domain::current().lookupValue("PackageClass._clickDeviceBck").truthy(); }

bool checkInterstitial() { return pg::Domain::current().call("PackageClass.checkInterstitial"); }

void setFrameRate(double fps) { pg::Runtime::get().stage().setFrameRate(fps); }

}  // namespace kit::host_link
