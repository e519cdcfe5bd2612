#pragma once
// The photo strip under the scene: four slots, filled left to right with a thumbnail of each
// photo and a pass or fail mark; when the fourth is in place it tells the level.
#include <memory>
#include <vector>

#include "level/photo.hpp"
#include "pg/display/clip.hpp"

namespace cupidcam {

class tumbMainHolder_169 : public pg::Clip {
public:
    static constexpr const char* kSymbol = "tumbMainHolder_169";
    static constexpr const char* kThumbnail = "tumbNailHolder";
    static constexpr int kSlots = 4;
    static constexpr int kPassMark = 200;   // pass from here, although only above it is a good photo

    tumbMainHolder_169();

    void attachBitmapToHolder(const Photo& photo);

    int tumbNo = 0;
    double initX = -168, initY = 28;
    double xGap = 21.5;
    double widthFactor = 1;
    double tumbnailXScale = 85, tumbnailYScale = 75;
    std::vector<std::shared_ptr<pg::Node>> AttchedBitmapArr;
};

}  // namespace cupidcam
