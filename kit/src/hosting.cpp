/*
 * Works out the address a movie was loaded from and tests addresses against configured portal
 * domains. movieAddress() climbs to the root clip of the node's movie, then uses the load address
 * stored there or builds a file address from the package directory. The domain a clip belongs to
 * is what marks the border between movies.
 */
#include "kit/hosting.hpp"

#include "pg/display/clip.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/settings.hpp"

namespace kit {

namespace setting {
void registerHostingDefaults() {
    pg::Settings::instance().setDefaults({
        {std::string(portalDomain), "lumivox.example"},
        {std::string(secondPortalDomain), "rivetry.example"},
        {std::string(outsidePortalDomain), "playden.example"},
    });
}
}  // namespace setting

namespace {

// A node that is no clip takes the domain of its nearest clip ancestor; the result is null when
// there is none.
const pg::Domain* domainOf(const pg::Node& n) {
    for (const pg::Node* p = &n; p; p = p->parent())
        if (auto* clip = dynamic_cast<const pg::Clip*>(p)) return clip->domain();
    return nullptr;
}

// The topmost clip above n (n included) that still belongs to n's movie; containers of no
// movie (a module slot) are passed through.
const pg::Node& movieRoot(const pg::Node& n) {
    const pg::Domain* domain = domainOf(n);
    const pg::Node* root = &n;
    for (const pg::Node* p = &n; p && !dynamic_cast<const pg::Stage*>(p); p = p->parent()) {
        auto* clip = dynamic_cast<const pg::Clip*>(p);
        // Skipped nodes never become the root, so the result is a clip of the same domain or,
        // failing that, n itself.
        if (!clip) continue;
        if (clip->domain() != domain) break;
        root = p;
    }
    return *root;
}

std::string packagedFile(const pg::Domain* domain) {
    constexpr std::string_view modulePrefix = "module:";
    std::string file = "petalgrove";
    // A module domain named "module:abc" gives "abc.so", and a name without the prefix is used
    // whole. The host domain, or none, keeps the default file name.
    if (domain && domain != &pg::Domain::host()) {
        std::string_view name = domain->name();
        if (name.substr(0, modulePrefix.size()) == modulePrefix) name.remove_prefix(modulePrefix.size());
        file = std::string(name) + ".so";
    }
    return "file://" + (pg::ModuleSlot::packageDir() / file).string();
}

bool holds(std::string_view address, std::string_view settingKey) {
    // Registering here lets the lookup work even if nobody set the defaults earlier.
    setting::registerHostingDefaults();
    std::string domain = pg::Settings::instance().get(settingKey);
    // The empty check matters because find() reports an empty text as present in every address.
    return !domain.empty() && address.find(domain) != std::string_view::npos;
}

}  // namespace

std::string movieAddress(const pg::Node& n) {
    const pg::Node& root = movieRoot(n);
    pg::Value given = root.prop(kLoadAddressProp);
    return given.isText() ? given.toText() : packagedFile(domainOf(root));
}

std::string outermostMovieAddress(const pg::Node& n) {
    const pg::Stage* stage = n.stage();
    auto first = stage ? stage->childAt(0) : nullptr;
    // Off the stage, or with an empty stage, the node's topmost ancestor stands in for the stage's
    // first child.
    return movieAddress(first ? *first : *n.topmost());
}

bool onMakersPortal(std::string_view address) {
    return holds(address, setting::portalDomain) || holds(address, setting::secondPortalDomain);
}

bool onMakersOrOutsidePortal(std::string_view address) {
    return onMakersPortal(address) || holds(address, setting::outsidePortalDomain);
}

// Gives the word "null" as text, which the thumbnail lookup sends as its purl value.
std::string pageAddress() { return "null"; }

}  // namespace kit
