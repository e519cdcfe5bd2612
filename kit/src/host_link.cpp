#include "kit/host_link.hpp"

#include "pg/analytics.hpp"
#include "pg/domain.hpp"
#include "pg/runtime.hpp"
#include "pg/stage.hpp"

namespace kit::host_link {

void sendStageEvent(std::string_view name) { pg::Runtime::get().stage().emit(name); }

void logEvent(std::string_view text) { pg::Analytics::get().logEvent(text); }

void logEvent(std::string_view text, std::string_view properties) {
    pg::Analytics::get().logEvent(text, "Properties", properties);
}

bool clickDeviceBck() { return pg::Domain::current().lookupValue("PackageClass._clickDeviceBck").truthy(); }

bool checkInterstitial() { return pg::Domain::current().call("PackageClass.checkInterstitial"); }

void setFrameRate(double fps) { pg::Runtime::get().stage().setFrameRate(fps); }

}  // namespace kit::host_link
