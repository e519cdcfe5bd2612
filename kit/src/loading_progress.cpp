/*
 * Shows load progress as a whole number and a scaled bar, and works out the percentage from byte
 * counts.
 */
#include "kit/loading_progress.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "kit/screen_parts.hpp"

namespace kit {

LoadingProgress::LoadingProgress() : pg::Clip(kSymbol) {}

void LoadingProgress::updateProgress(double val) {
    // Written as a negated test so that NaN becomes 0 too.
    if (!(val >= 0)) val = 0;
    constexpr double most = std::numeric_limits<std::uint32_t>::max();
    currentValue_ = std::uint32_t(std::min(std::floor(val), most));
    setPartText(*this, "percentDisplay", std::to_string(currentValue_));
    if (auto bar = part<pg::Node>(*this, "bar")) bar->setScaleX(std::isfinite(val) ? val / 100 : 1);
}

// 50 of 200 bytes give 25; a zero or NaN total gives 0.
double LoadingProgress::percentLoaded(double bytesLoaded, double bytesTotal) {
    if (!(bytesTotal > 0) || !std::isfinite(bytesLoaded)) return 0;
    return std::floor(100 * bytesLoaded / bytesTotal);
}

}  // namespace kit
