#include "util.hpp"

#include <algorithm>

namespace host {

double util::getStandardisedDPI(double d) {
    if (d <= 140) return 120;
    if (d <= 200) return 160;
    if (d <= 280) return 240;
    if (d > 280) return 320;
    return 0;   // NaN fails every comparison
}

bool util::isPhone(double pixelWidth, double pixelHeight, double DPI) {
    double dpi = getStandardisedDPI(DPI);
    double units = std::max(pixelWidth, pixelHeight) / (dpi / 160);
    // The limits do not grow with density: 960 for the top bucket is below 1024.
    if (dpi == 120) return units <= 432;
    if (dpi == 160) return units <= 800;
    if (dpi == 240) return units <= 1024;
    if (dpi == 320) return units <= 960;
    return false;
}

}  // namespace host
