#pragma once
// Reuse of the coverage of outlines drawn again and again (most of a frame is the same shapes
// at the same places as in the last one).
//
// A key describes an outline in device pixels relative to a whole-pixel origin, so the same
// shape moved by whole pixels shares an entry. An outline is recorded the second time its key
// is seen: shapes drawn only once (in motion) pay for a hash, not for a recording.
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "pg/base/pixels.hpp"
#include "raster_blend.hpp"
#include "raster_sink.hpp"

namespace pg::raster {

struct CachedCoverage {
    std::uint64_t hash = 0;
    std::vector<double> key;
    std::vector<CoverageRun> runs;   // row by row, left to right
    std::vector<std::uint16_t> covers;
    IRect bounds;                    // of the runs, relative to the origin
    std::size_t bytes() const {
        return key.size() * sizeof(double) + runs.size() * sizeof(CoverageRun) + covers.size() * 2;
    }
};

class CoverageCache {
public:
    static std::uint64_t hash(const std::vector<double>& key);

    const CachedCoverage* find(const std::vector<double>& key, std::uint64_t h);
    // Notes h as seen; true when it had been seen before.
    bool seen(std::uint64_t h);
    const CachedCoverage& insert(std::vector<double> key, std::uint64_t h, std::vector<CoverageRun> runs,
                                 std::vector<std::uint16_t> covers);

private:
    static constexpr std::size_t kMaxBytes = std::size_t(16) << 20;
    static constexpr std::size_t kMaxEntries = 4096;
    static constexpr std::size_t kSeenSlots = 8192;

    std::list<CachedCoverage> lru_;   // most recently used first
    std::unordered_map<std::uint64_t, std::list<CachedCoverage>::iterator> index_;
    std::size_t bytes_ = 0;
    std::vector<std::uint64_t> seen_;   // allocated on first use: many canvases live briefly
};

// Blends rgb at alpha a (or marks, see BlendSink) by the recorded coverage placed at (ox, oy),
// inside clip; returns the pixels it may have changed.
IRect blitCoverage(PixelBuffer& dst, const CachedCoverage& c, int ox, int oy, const IRect& clip, std::uint32_t rgb,
                   std::uint32_t a, bool mark);

}  // namespace pg::raster
