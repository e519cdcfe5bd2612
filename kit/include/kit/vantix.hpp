#pragma once
// Addresses of the in-game ad network and the audience-measurement service that the pre-roll,
// the ad strip and the end-screen thumbnails talk to. The ad server is the setting
// kit.adNetworkUrl (game_obj_links.hpp); the others are below. Paths are fixed.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

namespace setting {
// The network's web site (home page, advertiser sign-up) and the measurement service's base.
inline constexpr std::string_view adNetworkSite = "kit.adNetworkSite";
inline constexpr std::string_view beaconUrl = "kit.beaconUrl";
// The publisher's measurement account number (empty until set) and the query key of the flag
// that tells the network which generation of ad client asks.
inline constexpr std::string_view beaconAccount = "kit.beaconAccount";
inline constexpr std::string_view adClientFlagKey = "kit.adClientFlagKey";
void registerAdDefaults();
}  // namespace setting

namespace vantix {

using Query = std::vector<std::pair<std::string, std::string>>;

// base + path (without its leading "/"), then "?" and the form-encoded query when one is given.
std::string adServer(std::string_view path, const Query& query = {});
std::string site(std::string_view path, const Query& query = {});
std::string beacon(const Query& query);

// The lookup endpoint for other kinds of content than the pre-roll, keys in the given order.
inline std::string lookup(const Query& query) { return adServer("lookup.html", query); }

}  // namespace vantix
}  // namespace kit
