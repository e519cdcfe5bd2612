/*
 * Hands the settings store its built-in values in one call: service addresses, identifiers, the
 * app version and the ad and analytics entries.
 */
#include "pg/defaults.hpp"

#include <map>
#include <string>

#include "pg/settings.hpp"

namespace pg {

// Goes through the shared Settings instance, so it should run before code that expects these
// defaults to be there.
void registerDefaultSettings() {
    auto key = [](std::string_view k) { return std::string(k); };
    // Each pair is a setting's name and its value. The values are text throughout, even where they
    // look like numbers, such as "59" or "1.1", so a reader has to convert them.
    Settings::instance().setDefaults({
        {key(setting::configUrl), "https://backend.petalgrove.example/games/init?game_id=pgv2_android"},
        {key(setting::signupUrl), "https://backend.petalgrove.example/feedback/submit"},
        {key(setting::backendGameId), "pgv2"},
        {key(setting::pushRegisterUrl), "https://push.petalgrove.example/android_devices/add"},
        {key(setting::pushSenderId), ""},
        {key(setting::pushAppId), "59"},
        {key(setting::pushEnvironment), "production"},
        {key(setting::appVersion), "1.1"},
        // Reserved for examples, so probing it says whether the device reaches the internet.
        {key(setting::probeUrl), "https://example.com/"},
        {key(setting::moreGamesUrl),
         "https://www.petalgrove.example/"
         "?utm_source=game&utm_medium=petalgrove_2_android&utm_campaign=android_more_games"},
        {key(setting::storePagePrefix), "market://details?id=air."},
        {key(setting::ratingAppId), "123456"},
        {key(setting::adPublisherId), ""},
        {key(setting::bannerUnitPhone), ""},
        {key(setting::bannerUnitTablet), ""},
        {key(setting::analyticsKey), ""},
    });
}

}  // namespace pg
