#pragma once
// The settings the host reads. Their defaults come with the package, in default_settings.json
// beside the program, so that no address, id or key is compiled in. Addresses of outside services
// are settings so that a settings file or a test can point them elsewhere (tests use a loopback
// server). Ids and keys that belong to one build are empty until a settings file sets them; no
// value is logged.
#include <array>
#include <string_view>

namespace pg {

namespace setting {
// The maker's app back end: the configuration request (interstitial frequency, promotion,
// cross-promotion), with its fixed path and query; a GET.
inline constexpr std::string_view configUrl = "backend.configUrl";
// The same back end's e-mail sign-up; a form POST.
inline constexpr std::string_view signupUrl = "backend.signupUrl";
// The app's id at that back end, sent with the sign-up ("pgv2").
inline constexpr std::string_view backendGameId = "backend.gameId";

// The maker's push back end: device registration; the query is added by the caller.
inline constexpr std::string_view pushRegisterUrl = "push.registerUrl";
// The sender project number the device registers with (12 digits); empty until set.
inline constexpr std::string_view pushSenderId = "push.senderId";
// The app's id at the push back end ("59") and the push environment ("production").
inline constexpr std::string_view pushAppId = "push.appId";
inline constexpr std::string_view pushEnvironment = "push.environment";

// The app's version ("1.1"), reported at push registration and rated by the rating prompt.
inline constexpr std::string_view appVersion = "app.version";

// The public page the connectivity monitor probes.
inline constexpr std::string_view probeUrl = "network.probeUrl";

// The maker's more-games page, with its fixed campaign query.
inline constexpr std::string_view moreGamesUrl = "links.moreGamesUrl";
// The store page to rate the app: this prefix followed by the application's id.
inline constexpr std::string_view storePagePrefix = "links.storePagePrefix";

// The rating prompt's id of the app ("123456").
inline constexpr std::string_view ratingAppId = "rating.appId";

// The ad account's publisher id and the banner ad units for phones and tablets (32 lower-case
// hexadecimal digits each); empty until set.
inline constexpr std::string_view adPublisherId = "ads.publisherId";
inline constexpr std::string_view bannerUnitPhone = "ads.bannerUnitPhone";
inline constexpr std::string_view bannerUnitTablet = "ads.bannerUnitTablet";

// The analytics session key (20 upper-case letters and digits); empty until set.
inline constexpr std::string_view analyticsKey = "analytics.key";

inline constexpr std::array all = {configUrl,      signupUrl,     backendGameId,   pushRegisterUrl,  pushSenderId,
                                   pushAppId,      pushEnvironment, appVersion,    probeUrl,         moreGamesUrl,
                                   storePagePrefix, ratingAppId,   adPublisherId,   bannerUnitPhone, bannerUnitTablet,
                                   analyticsKey};
}  // namespace setting

// Reads <package dir>/default_settings.json into the defaults of Settings::instance(). False, with
// a warning naming what is wrong, when the file is missing or malformed or lacks one of the keys
// above (a packaging fault: the program would run against empty addresses).
bool loadDefaultSettings();

}  // namespace pg
