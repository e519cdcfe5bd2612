/*
 * Keeps recorded shape coverage under a hash of its key and replays it onto a pixel buffer at any
 * whole-pixel offset. The caller passes the same hash to find, seen and insert. The list holds the
 * entries in order of use and index_ points into it, so the two change together, along with the
 * byte total.
 */
#include "raster_cache.hpp"

#include <bit>
#include <climits>

namespace pg::raster {

std::uint64_t CoverageCache::hash(const std::vector<double>& key) {
    // Four independent lanes, so that the multiplies overlap instead of waiting on each other.
    std::uint64_t lane[4] = {0x9E3779B97F4A7C15ull, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull, key.size()};
    for (std::size_t i = 0; i < key.size(); ++i) {
        std::uint64_t& h = lane[i & 3];
        h = (h ^ std::bit_cast<std::uint64_t>(key[i])) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 32;
    }
    std::uint64_t h = lane[0];
    for (int i = 1; i < 4; ++i) h = (h ^ lane[i]) * 0xC4CEB9FE1A85EC53ull, h ^= h >> 29;
    return h;
}

const CachedCoverage* CoverageCache::find(const std::vector<double>& key, std::uint64_t h) {
    auto it = index_.find(h);
    // Different keys can share a hash, so the full key decides.
    if (it == index_.end() || it->second->key != key) return nullptr;
    // Splicing relinks the entry without moving it, so the iterator in index_ stays valid.
    lru_.splice(lru_.begin(), lru_, it->second);
    return &*it->second;
}

bool CoverageCache::seen(std::uint64_t h) {
    if (seen_.empty()) seen_.assign(kSeenSlots, 0);
    std::uint64_t& slot = seen_[h % kSeenSlots];
    bool before = slot == h;
    // Hashes that share a slot overwrite each other, such as 5 and 8197; the forgotten one merely
    // has to be seen twice again.
    slot = h;
    return before;
}

const CachedCoverage& CoverageCache::insert(std::vector<double> key, std::uint64_t h, std::vector<CoverageRun> runs,
                                            std::vector<std::uint16_t> covers) {
    auto old = index_.find(h);
    if (old != index_.end()) {   // a different key with the same hash: the newer one wins
        bytes_ -= old->second->bytes();
        lru_.erase(old->second);
        index_.erase(old);
    }
    CachedCoverage entry{h, std::move(key), std::move(runs), std::move(covers), {}};
    for (const CoverageRun& r : entry.runs) entry.bounds = entry.bounds.unite({r.x, r.y, r.x + r.len, r.y + 1});
    bytes_ += entry.bytes();
    lru_.push_front(std::move(entry));
    index_[h] = lru_.begin();
    // The newest entry stays even if it exceeds the byte limit alone, so the returned reference is
    // valid until a later insert drops it.
    while (lru_.size() > 1 && (bytes_ > kMaxBytes || lru_.size() > kMaxEntries)) {
        bytes_ -= lru_.back().bytes();
        index_.erase(lru_.back().hash);
        lru_.pop_back();
    }
    return lru_.front();
}

IRect blitCoverage(PixelBuffer& dst, const CachedCoverage& c, int ox, int oy, const IRect& clip, std::uint32_t rgb,
                   std::uint32_t a, bool mark) {
    IRect box = IRect{ox + c.bounds.l, oy + c.bounds.t, ox + c.bounds.r, oy + c.bounds.b}
                    .intersect(clip)
                    .intersect({0, 0, dst.width, dst.height});
    if (box.empty() || a == 0) return {};
    BlendSink sink(dst, rgb, a, mark);
    sink.prepare(box);
    int rowY = INT_MIN;
    for (const CoverageRun& r : c.runs) {
        int y = oy + r.y;
        if (y < box.t) continue;
        // Runs are stored row by row from the top, so no later one can be inside the box.
        if (y >= box.b) break;
        int x0 = std::max(ox + r.x, box.l), x1 = std::min(ox + r.x + r.len, box.r);
        if (x1 <= x0) continue;
        if (y != rowY) sink.row(rowY = y);
        if (r.cov != CoverageRun::kPerPixel) {
            sink.span(x0, x1 - x0, r.cov);
            continue;
        }
        // Skips the covers cut off on the left: a run at x = 10 clipped to start at 12 begins with
        // its third value.
        sink.pixels(x0, x1 - x0, c.covers.data() + r.first + (x0 - ox - r.x));
    }
    return box;
}

}  // namespace pg::raster
