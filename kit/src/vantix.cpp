/*
 * Builds the addresses of the ad network and the measuring service: a base from the settings, a
 * path, and a form-encoded query if there is one. Defaults for the settings are registered before
 * each lookup, so callers need no set-up step.
 */
#include "kit/vantix.hpp"

#include "kit/game_obj_links.hpp"
#include "pg/base/url.hpp"
#include "pg/services/settings.hpp"

namespace kit {

namespace setting {
void registerAdDefaults() {
    registerLinkDefaults();
    pg::Settings::instance().setDefaults({
        {std::string(adNetworkSite), "https://www.vantix.example/"},
        {std::string(beaconUrl), "https://beacon.measure.example/"},
        {std::string(beaconAccount), ""},
        {std::string(adClientFlagKey), "client"},
    });
}
}  // namespace setting

namespace vantix {
namespace {

std::string at(std::string_view settingKey, std::string_view path, const Query& query) {
    setting::registerAdDefaults();
    std::string address = links::base(settingKey) + std::string(path);
    // For a beacon with C1 set to 7 this yields the base, scripts/beacon.dll and then ?C1=7.
    if (!query.empty()) address += "?" + pg::url::formEncode(query);
    return address;
}

}  // namespace

std::string adServer(std::string_view path, const Query& query) { return at(setting::adNetworkUrl, path, query); }
std::string site(std::string_view path, const Query& query) { return at(setting::adNetworkSite, path, query); }
std::string beacon(const Query& query) { return at(setting::beaconUrl, "scripts/beacon.dll", query); }

}  // namespace vantix
}  // namespace kit
