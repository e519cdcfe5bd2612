#pragma once
// The load-progress display: a percentage (percentDisplay) and a bar (bar, drawn at full length
// at horizontal scale 1) while a game module loads.
#include <cstdint>

#include "pg/display/clip.hpp"

namespace kit {

class LoadingProgress : public pg::Clip {
public:
    static constexpr const char* kSymbol = "LoadingProgress";
    LoadingProgress();

    // Shows val with its fraction dropped and scales the bar to val / 100. A value below 0 or
    // not a number shows 0 and an empty bar.
    void updateProgress(double val);
    std::uint32_t currentValue() const { return currentValue_; }

    // The whole part of 100 x loaded / total; 0 while the total is not known (0 or less).
    static double percentLoaded(double bytesLoaded, double bytesTotal);

private:
    std::uint32_t currentValue_ = 0;
};

using LoadingProgress_MT8 = LoadingProgress;

}  // namespace kit
