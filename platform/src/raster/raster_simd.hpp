#pragma once
// Four pixels at a time over opaque ones, with SSE2 where the compiler targets it (PG_SIMD is
// then 1). The arithmetic is lerpOpaque's, lane by lane, so results are the same to the bit;
// the span loops in raster_blend.hpp fall back to lerpOpaque one pixel at a time.
//
// Where the compiler can also build AVX2 code (PG_AVX2 is then 1), functions marked
// PG_TARGET_AVX2 use it; they run only when wideLoops() says the processor has it.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "pg/raster/vector_loops.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#define PG_SIMD 1
#else
#define PG_SIMD 0
#endif

#if PG_SIMD && defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define PG_AVX2 1
#define PG_TARGET_AVX2 __attribute__((target("avx2")))
#else
#define PG_AVX2 0
#endif

namespace pg::raster {

#if PG_SIMD
namespace simd {

// (s * a + d * (255 - a)) / 255, rounded, per 16-bit lane; then packed, made opaque.
inline __m128i lerp16(__m128i d, __m128i s, __m128i a) {
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Four pixels d under four colours s at alphas alo (pixels 0, 1) and ahi (2, 3), each alpha
// repeated over its pixel's four 16-bit lanes.
inline __m128i lerp4(__m128i d, __m128i s, __m128i alo, __m128i ahi) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = lerp16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), alo);
    __m128i hi = lerp16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), ahi);
    return _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(int(0xFF000000u)));
}

// Four colours s over four opaque pixels d, each at its own alpha.
inline __m128i lerpOwn4(__m128i d, __m128i s) {
    const __m128i a = _mm_srli_epi32(s, 24);
    const __m128i pair = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    return lerp4(d, s, _mm_unpacklo_epi32(pair, pair), _mm_unpackhi_epi32(pair, pair));
}

// Four 8-bit alphas as the lane layout lerp4 takes.
inline void spread(const std::uint8_t* a, __m128i& lo, __m128i& hi) {
    std::uint32_t four;
    __builtin_memcpy(&four, a, 4);
    __m128i v = _mm_cvtsi32_si128(int(four));
    v = _mm_unpacklo_epi8(v, v);
    v = _mm_unpacklo_epi16(v, v);
    lo = _mm_unpacklo_epi8(v, _mm_setzero_si128());
    hi = _mm_unpackhi_epi8(v, _mm_setzero_si128());
}

inline __m128i load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void store(std::uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

}  // namespace simd
#endif

namespace simd {

// The width the bitmap loops use: the processor's widest unless capped.
extern VectorLoops loops;

inline bool narrowLoops() { return loops >= VectorLoops::Sse2; }
inline bool wideLoops() { return loops == VectorLoops::Avx2; }

}  // namespace simd

#if PG_AVX2
namespace simd::avx2 {

PG_TARGET_AVX2 inline __m256i load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
PG_TARGET_AVX2 inline void store(std::uint32_t* p, __m256i v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

// lerp16 on sixteen lanes.
PG_TARGET_AVX2 inline __m256i lerp16(__m256i d, __m256i s, __m256i a) {
    const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    __m256i x = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, na)),
                                 _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// lerpOwn4 on eight pixels.
PG_TARGET_AVX2 inline __m256i lerpOwn8(__m256i d, __m256i s) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a = _mm256_srli_epi32(s, 24);
    const __m256i pair = _mm256_or_si256(a, _mm256_slli_epi32(a, 16));
    const __m256i lo = lerp16(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi32(pair, pair));
    const __m256i hi = lerp16(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi32(pair, pair));
    return _mm256_or_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(int(0xFF000000u)));
}

}  // namespace simd::avx2
#endif

// n copies of v from p. Long runs go through the string store, which writes whole cache lines
// without reading them first: about twice as fast as vector stores over a frame.
inline void fill32(std::uint32_t* p, std::size_t n, std::uint32_t v) {
#if defined(__x86_64__)
    if (n >= 256) {
        asm volatile("rep stosl" : "+D"(p), "+c"(n) : "a"(v) : "memory");
        return;
    }
#endif
    std::fill(p, p + n, v);
}

}  // namespace pg::raster
