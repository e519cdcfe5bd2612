#pragma once
// Where the running game comes from, for the kit pieces that behave differently on the maker's
// web portals: load addresses of movies, the portal domains (settings), and the hosting page.
//
// A movie's load address: a module loaded from the app package is "file://<package dir>/<module
// file>", the host "file://<package dir>/petalgrove". A movie's root clip may carry another one
// as its text property "loadAddress" (a movie served from a web portal); that one wins.
#include <string>
#include <string_view>

namespace pg {
class Node;
}

namespace kit {

namespace setting {
// The maker's two portal domains and an outside game portal's, as texts searched for in a load
// address.
inline constexpr std::string_view portalDomain = "kit.portalDomain";
inline constexpr std::string_view secondPortalDomain = "kit.secondPortalDomain";
inline constexpr std::string_view outsidePortalDomain = "kit.outsidePortalDomain";
void registerHostingDefaults();
}  // namespace setting

inline constexpr const char* kLoadAddressProp = "loadAddress";

// The load address of the movie (module) that holds the node.
std::string movieAddress(const pg::Node& n);
// The load address of the outermost movie: the stage's first child (the host), or the node's
// topmost ancestor when it is off the stage.
std::string outermostMovieAddress(const pg::Node& n);

// A text search, anywhere in the address (host, path or query): the maker's two portals, and
// with the outside portal too.
bool onMakersPortal(std::string_view address);
bool onMakersOrOutsidePortal(std::string_view address);

// The address of a web page hosting the game. The platform offers no page bridge, so this is
// always "null", as on the phone.
std::string pageAddress();

}  // namespace kit
