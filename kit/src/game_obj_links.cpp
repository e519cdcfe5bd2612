/*
 * Registers default link addresses in the shared settings and supplies string helpers that read
 * such an address and build on it. A caller takes an address from base(), which ends it with one
 * slash so that a path can follow, and may then hand it to withQuery(). hostOf() works on text
 * alone and relies on withoutScheme().
 */
#include "kit/game_obj_links.hpp"

#include "pg/base/url.hpp"
#include "pg/services/settings.hpp"

namespace kit {

namespace setting {
void registerLinkDefaults() {
    auto key = [](std::string_view k) { return std::string(k); };
    pg::Settings::instance().setDefaults({
        {key(portalUrl), "https://www.lumivox.example/"},
        {key(secondPortalUrl), "https://www.rivetry.example/"},
        {key(socialUrl), "https://www.social.example/"},
        {key(socialGamesUrl), "https://apps.social.example/lumivoxgames/"},
        {key(secondPortalGamesUrl), "https://apps.social.example/rivetrygames/"},
        {key(adNetworkUrl), "https://ads.vantix.example/"},
        {key(shortLinkUrl), "https://short.example/"},
    });
}
}  // namespace setting

namespace links {
std::string base(std::string_view settingKey) {
    std::string address = pg::Settings::instance().get(settingKey);
    if (!address.empty() && address.back() != '/') address += '/';
    return address;
}

std::string withQuery(std::string address, std::initializer_list<std::pair<std::string_view, std::string>> query) {
    char sep = '?';
    // The first pair gets '?' and later ones '&', so the address passed in must not already carry
    // a query. Only values are encoded; keys go in as given.
    for (auto& [key, value] : query) {
        address += sep;
        address.append(key).append("=").append(pg::url::percentEncode(value));
        sep = '&';
    }
    return address;
}

std::string withoutScheme(std::string_view address) {
    auto at = address.find("://");
    return std::string(at == std::string_view::npos ? address : address.substr(at + 3));
}

std::string hostOf(std::string_view address) {
    std::string rest = withoutScheme(address);
    return rest.substr(0, rest.find_first_of("/?#"));
}
}  // namespace links

}  // namespace kit
