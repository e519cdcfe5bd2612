#pragma once
// The ad network's strip under a game: the first time it joins the stage it shows its content
// (mc_common) and loads the strip image into loaderClip from the network's lookup endpoint, unless
// the game's movie was loaded from one of the maker's portals (game Jiltwing's copy: or an
// outside game portal), where the content is hidden, the profile's _gameHostStatus is set and
// nothing is requested. The image is only ever shown as an image.
#include <memory>

#include "pg/display/clip.hpp"

namespace pg {
class ImageLoader;
}

namespace kit {

class VantixBar : public pg::Clip {
public:
    static constexpr const char* kSymbol = "VantixBar";
    struct Copy {
        bool placesItself;         // at (-1, 490), under a game area 490 pixels high
        bool clickOpensPortal;     // a click on mc_common calls the document's callLumivox
        bool outsidePortalHides;   // the outside game portal hides it too
    };
    static constexpr Copy kFrisktide{true, false, false};
    static constexpr Copy kJiltwing{false, true, true};

    explicit VantixBar(const Copy& copy);

    // Runs once, on the first arrival on the stage; later arrivals request nothing.
    void init();
    void onClick(pg::Event& e);

private:
    Copy copy_;
    bool started_ = false;
    std::shared_ptr<pg::ImageLoader> loader_;
};

}  // namespace kit
