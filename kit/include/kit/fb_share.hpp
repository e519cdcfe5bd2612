#pragma once
// The share button over a game: a tap on its inner clip fbshare calls the document's
// callFBShare, which opens the profile's share link for the game's page (screen_protocol.hpp).
// It places itself at (615, 475).
#include "pg/display/clip.hpp"

namespace kit {

class FBShare : public pg::Clip {
public:
    static constexpr const char* kSymbol = "FBShare";
    FBShare();
    void init();

private:
    void onClick();
};

using FBShare_MT8 = FBShare;

}  // namespace kit
