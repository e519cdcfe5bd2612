/*
 * Picks the widest vector loops that both the build and the processor support at start-up, and
 * lets a caller cap them below that.
 */
#include "raster_simd.hpp"

namespace pg {

namespace {

VectorLoops widestAvailable() {
#if PG_AVX2
    if (__builtin_cpu_supports("avx2")) return VectorLoops::Avx2;
#endif
    return PG_SIMD ? VectorLoops::Sse2 : VectorLoops::Plain;
}

}  // namespace

VectorLoops raster::simd::loops = widestAvailable();

VectorLoops limitVectorLoops(VectorLoops widest) {
    raster::simd::loops = std::min(widest, widestAvailable());
    return raster::simd::loops;
}

}  // namespace pg
