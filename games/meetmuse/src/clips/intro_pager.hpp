#pragma once
// The two-page intro of the information screen: each page stops and arms its Next once; the
// second page's Next sends the game clip to the interview. The pager never goes back.
#include "pg/display/clip.hpp"

namespace meetmuse {

class Symbol2_19 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "Symbol2_19";
    Symbol2_19();

private:
    void next_Func1();
    void next_Func();
};

}  // namespace meetmuse
