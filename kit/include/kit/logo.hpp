#pragma once
// The maker's logo over a game: a tap on its inner clip lvxlogo calls the document's
// callLumivox, which opens the maker's portal (screen_protocol.hpp). It places itself at (5, 10).
#include "pg/display/clip.hpp"

namespace kit {

class Logo : public pg::Clip {
public:
    static constexpr const char* kSymbol = "Logo";
    Logo();
    void init();

private:
    void onClick();
};

using Logo_MT8 = Logo;

}  // namespace kit
