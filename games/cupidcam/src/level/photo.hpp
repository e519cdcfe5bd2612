#pragma once
// One photo of the camera level: the 100 x 75 picture under the camera's frame, its points, and
// where the frame's top-left corner stood in the scene holder.
#include <memory>

#include "pg/display/image.hpp"

namespace cupidcam {

struct Photo {
    std::shared_ptr<pg::Image> bitmap;
    int points = 0;
    double xPos = 0, yPos = 0;
};

}  // namespace cupidcam
