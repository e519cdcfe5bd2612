#pragma once
// Where the profile's outside links point. The hosts belong to the deployment, so each is a
// setting with a default of the same form; paths and query keys are fixed by the links.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace kit {

namespace setting {
// The maker's portal, its second portal, the social network, the maker's games app on the
// social network, the second portal's games app there, the in-game ad network and the
// link-shortening service: base addresses ending in "/".
inline constexpr std::string_view portalUrl = "kit.portalUrl";
inline constexpr std::string_view secondPortalUrl = "kit.secondPortalUrl";
inline constexpr std::string_view socialUrl = "kit.socialUrl";
inline constexpr std::string_view socialGamesUrl = "kit.socialGamesUrl";
inline constexpr std::string_view secondPortalGamesUrl = "kit.secondPortalGamesUrl";
inline constexpr std::string_view adNetworkUrl = "kit.adNetworkUrl";
inline constexpr std::string_view shortLinkUrl = "kit.shortLinkUrl";

// Registers the keys above with their defaults in pg::Settings.
void registerLinkDefaults();
}  // namespace setting

namespace links {
// The setting's address, with a final "/" added when it lacks one.
std::string base(std::string_view settingKey);
// address + "?" + key=value pairs joined by "&", each value percent-encoded; an empty value
// leaves "key=".
std::string withQuery(std::string address, std::initializer_list<std::pair<std::string_view, std::string>> query);
// "https://host/path" gives "host/path" and, for hostOf, "host".
std::string withoutScheme(std::string_view address);
std::string hostOf(std::string_view address);
}  // namespace links

}  // namespace kit
