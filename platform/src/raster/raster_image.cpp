#include "raster_image.hpp"

#include <cmath>
#include <vector>

namespace pg::raster {

namespace {

// Pixels per step of the row loops that first work out alphas or colours into a buffer.
constexpr int kChunk = 64;

// A source column's two pixels blended down in premultiplied form: their weights (256 - f, f)
// times their alphas summed, and red and blue (in the two halves of a 64-bit word, so that
// one multiply serves both) and green weighted by those.
struct Premultiplied {
    std::uint32_t a;
    std::uint64_t rb;
    std::uint32_t g;
};

inline std::uint64_t redBlue(std::uint32_t p) { return (std::uint64_t(p & 0xFF0000) << 16) | (p & 255); }

inline Premultiplied premultipliedDown(std::uint32_t top, std::uint32_t bottom, int f) {
    const std::uint32_t wt = std::uint32_t(256 - f) * (top >> 24), wb = std::uint32_t(f) * (bottom >> 24);
    return {wt + wb, wt * redBlue(top) + wb * redBlue(bottom), wt * (top >> 8 & 255) + wb * (bottom >> 8 & 255)};
}

// Two columns blended down, blended across at weight f (0..256) of the right one, back to
// straight ARGB. Every sum stays below 2^32: the weights sum to 65536 and alpha times
// channel to 65025.
inline std::uint32_t straightAcross(const Premultiplied& l, const Premultiplied& r, int f) {
    const std::uint32_t wl = std::uint32_t(256 - f), wr = std::uint32_t(f);
    const std::uint32_t sa = wl * l.a + wr * r.a;
    const std::uint32_t a = (sa + 32768) >> 16;
    if (a == 0) return 0;
    const std::uint64_t rb = wl * l.rb + wr * r.rb;
    auto ch = [sa](std::uint32_t s) { return std::min<std::uint32_t>(255, (s + sa / 2) / sa); };
    return (a << 24) | (ch(std::uint32_t(rb >> 32)) << 16) | (ch(wl * l.g + wr * r.g) << 8) | ch(std::uint32_t(rb));
}

// Bilinear filtering of four straight-ARGB pixels, weighted in premultiplied form so that
// transparent neighbours do not darken the edge. fx, fy are 0..256.
std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, int fx,
                       int fy) {
    const std::uint32_t px[4] = {p00, p10, p01, p11};
    const std::uint32_t a0 = p00 >> 24;
    if (a0 == p10 >> 24 && a0 == p01 >> 24 && a0 == p11 >> 24) {
        // One alpha over all four (inside an opaque or an evenly translucent area): the alpha
        // weighting cancels out, the weights sum to 65536, and this gives the same channels as
        // the premultiplied sums.
        if (a0 == 0) return 0;
        const std::uint32_t w[4] = {std::uint32_t((256 - fx) * (256 - fy)), std::uint32_t(fx * (256 - fy)),
                                    std::uint32_t((256 - fx) * fy), std::uint32_t(fx * fy)};
        std::uint32_t out = a0 << 24;
        for (int shift = 0; shift <= 16; shift += 8) {
            std::uint32_t sum = 32768;
            for (int i = 0; i < 4; ++i) sum += w[i] * ((px[i] >> shift) & 255);
            out |= (sum >> 16) << shift;
        }
        return out;
    }
    return straightAcross(premultipliedDown(p00, p01, fy), premultipliedDown(p10, p11, fy), fx);
}

// The two neighbours along one axis and the weight of the second (0..255); a < 0 where the
// pixel centre falls outside the source.
struct Tap {
    int a = -1, b = 0, f = 0;
};

#if PG_SIMD
// Smooth sampling of an axis-aligned mapping in two passes: for each device row its two
// source rows blended down at every source column the run reads, then those blended across
// at every device column. That is bilinear()'s weighted sum regrouped, so the integers are
// the same. Pixels whose four neighbours do not share one alpha are weighted by alpha as
// bilinear() weighs them; where all four have alpha 0 the colour is left as the sum gives
// it, since nothing of it is blended.
class SmoothColumns {
public:
    // Sets up for cols, the taps of a run's n device columns, in a source w pixels wide (w >= 2).
    void setUp(const Tap* cols, int n, int w) {
        n_ = n;
        wide_ = simd::wideLoops();
        // Each column reads the pair from its left neighbour on; a column clamped at an edge
        // reads the pair there with all weight on the edge pixel, the same sum.
        std::vector<int>& left = lefts_;
        left.resize(static_cast<std::size_t>(n));
        lo_ = w;
        int hi = 0;
        weights_.assign(std::size_t(n + 7) / 8 * 32, 0);
        for (int i = 0; i < n; ++i) {
            const Tap& t = cols[i];
            int l = t.a, f = t.f;
            if (t.a == t.b) {
                l = std::min(t.a, w - 2);
                f = l == t.a ? 0 : 256;
            }
            left[std::size_t(i)] = l;
            lo_ = std::min(lo_, l);
            hi = std::max(hi, l + 1);
            const std::int32_t wf = std::int32_t(std::uint32_t(f) << 16 | std::uint32_t(256 - f));
            std::fill_n(&weights_[std::size_t(i) * 4], 4, wf);
        }
        m_ = hi - lo_ + 1;
        const std::size_t padded = std::size_t(m_ + 3) / 4 * 4 + 8;   // whole blocks, and the scan's reach
        left_.assign(std::size_t(n + 7) / 8 * 8, 0);
        reach_.assign(padded, {0, 0});
        for (int i = 0; i < n; ++i) {
            const int l = left[std::size_t(i)] - lo_;
            left_[std::size_t(i)] = l * 4;
            auto& r = reach_[std::size_t(l)];
            if (r.second == r.first) r = {i, i + 1};
            r = {std::min(r.first, i), std::max(r.second, i + 1)};
        }
        if (wide_)
            down_.resize(std::size_t(m_ + 7) / 8 * 32);   // whole blocks of eight
        else
            pairs_.resize(padded * 8);
        tags_.resize(padded + 8);   // the wide scan reaches sixteen on
    }

    // The run's colours at device row ty into out, which has room for n rounded up to 8.
    template <class At>
    void sample(const Tap& ty, const At& at, std::uint32_t* out) {
        const std::uint32_t* top = at.pixels(ty.a, lo_, lo_ + m_, scratch_[0]) + lo_;
        const std::uint32_t* bottom = at.pixels(ty.b, lo_, lo_ + m_, scratch_[1]) + lo_;
#if PG_AVX2
        if (wide_) {
            downWide(top, bottom, ty.f);
            acrossWide(out);
            mixedWide(top, bottom, ty.f, out);
            return;
        }
#endif
        down(top, bottom, ty.f);
        across(out);
        // Pairs of source columns whose four pixels do not share one alpha, eight at a time.
        const __m128i wy = _mm_set1_epi32(int(std::uint32_t(ty.f) << 16 | std::uint32_t(256 - ty.f)));
        const __m128i mixed = _mm_set1_epi16(kMixed), ones = _mm_set1_epi32(-1);
        const Tables t = tables();
        for (int x = 0; x + 1 < t.m; x += 8) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.tags + x));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.tags + x + 1));
            const __m128i odd = _mm_or_si128(_mm_cmpeq_epi16(here, mixed), _mm_xor_si128(_mm_cmpeq_epi16(here, next), ones));
            unsigned lanes = unsigned(_mm_movemask_epi8(odd)) & 0x5555u;
            if (t.m - 1 - x < 8) lanes &= (1u << 2 * (t.m - 1 - x)) - 1;
            for (; lanes != 0; lanes &= lanes - 1) {
                const int l = x + __builtin_ctz(lanes) / 2;
                const MixedPair pair = mixedPair(top + l, bottom + l, wy);
                const auto [from, to] = t.reach[l];
                for (int i = from; i < to; ++i) out[i] = mixedPixel(pair, t.weights[std::size_t(i) * 4] >> 16);
            }
        }
    }

private:
    // The tables' storage and sizes, read once per row: the loops store through vector types,
    // which may alias anything, and would otherwise load them again at every step.
    struct Tables {
        int n, m;
        const int* left;
        const std::int32_t* weights;
        const std::pair<int, int>* reach;
        std::int16_t *pairs, *down, *tags;
    };
    Tables tables() {
        return {n_, m_, left_.data(), weights_.data(), reach_.data(), pairs_.data(), down_.data(), tags_.data()};
    }

    // Rows blended down reach 256 * 255, past a signed 16-bit lane, so they are kept kLow
    // lower; the sum across gives back 256 * kLow along with its rounding.
    static constexpr int kLow = 32768;
    // The tag of a column whose two rows differ in alpha; otherwise the tag is that alpha.
    static constexpr std::int16_t kMixed = 256;

    // Two neighbouring source columns of two rows blended down at weights wy as
    // premultipliedDown() does, as doubles: blue and green, red and alpha of each.
    struct MixedPair {
        __m128d leftBg, leftRa, rightBg, rightRa;
    };

    // The two columns from top and bottom blended down as premultipliedDown() does: per column
    // its blue, green, red and alpha sums.
    static void mixedSums(const std::uint32_t* top, const std::uint32_t* bottom, __m128i wy, __m128i& left,
                          __m128i& right) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i tb = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)));
        // A column's (top, bottom) pairs of blue, green, red and alpha: the colours times their
        // alphas, kept 32768 lower to suit the signed multiply, and the alphas as they are.
        const __m128i colours = _mm_set_epi32(0, -1, -1, -1), low = _mm_set_epi32(0, int(0x80008000u), int(0x80008000u), int(0x80008000u));
        const __m128i back = _mm_set_epi32(0, 256 << 15, 256 << 15, 256 << 15);
        auto column = [&](__m128i c) {
            const __m128i times = _mm_mullo_epi16(c, _mm_shuffle_epi32(c, 0xFF));
            const __m128i p = _mm_xor_si128(_mm_or_si128(_mm_and_si128(colours, times), _mm_andnot_si128(colours, c)), low);
            return _mm_add_epi32(_mm_madd_epi16(p, wy), back);
        };
        left = column(_mm_unpacklo_epi8(tb, zero));
        right = column(_mm_unpackhi_epi8(tb, zero));
    }

    static MixedPair mixedPair(const std::uint32_t* top, const std::uint32_t* bottom, __m128i wy) {
        __m128i left, right;
        mixedSums(top, bottom, wy, left, right);
        return {_mm_cvtepi32_pd(left), _mm_cvtepi32_pd(_mm_srli_si128(left, 8)), _mm_cvtepi32_pd(right),
                _mm_cvtepi32_pd(_mm_srli_si128(right, 8))};
    }

    // The pair blended across at weight f (0..256) of the right column, as straightAcross()
    // gives it. The sums are whole numbers below 2^33, exact as doubles; the quotients go
    // through one reciprocal as there: at most 255.5 and, unless whole, at least 1 / sa
    // (> 2^-25) below the next whole number, the product within 2^-43 of the quotient, so
    // nudging it up by 2^-32 and truncating gives the integer quotient.
    static std::uint32_t mixedPixel(const MixedPair& p, int f) {
        const __m128d wl = _mm_set1_pd(256 - f), wr = _mm_set1_pd(f);
        const __m128d bg = _mm_add_pd(_mm_mul_pd(p.leftBg, wl), _mm_mul_pd(p.rightBg, wr));
        const __m128d ra = _mm_add_pd(_mm_mul_pd(p.leftRa, wl), _mm_mul_pd(p.rightRa, wr));
        const double sa = _mm_cvtsd_f64(_mm_unpackhi_pd(ra, ra));
        const std::uint32_t wholeSa = std::uint32_t(sa), a = (wholeSa + 32768) >> 16;
        if (a == 0) return 0;
        const __m128d half = _mm_set1_pd(double(wholeSa / 2)), inv = _mm_set1_pd(1.0 / sa), nudge = _mm_set1_pd(0x1p-32);
        auto quotients = [&](__m128d s) { return _mm_cvttpd_epi32(_mm_add_pd(_mm_mul_pd(_mm_add_pd(s, half), inv), nudge)); };
        const __m128i q = _mm_unpacklo_epi64(quotients(bg), quotients(ra));   // blue, green, red, unused
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q, q), _mm_setzero_si128());
        return (std::uint32_t(_mm_cvtsi128_si32(bytes)) & 0xFFFFFF) | a << 24;
    }

#if PG_AVX2
    // mixedPixel() with each column's four sums in one register.
    PG_TARGET_AVX2 static std::uint32_t mixedPixelWide(__m256d left, __m256d right, int f) {
        const __m256d s = _mm256_add_pd(_mm256_mul_pd(left, _mm256_set1_pd(256 - f)), _mm256_mul_pd(right, _mm256_set1_pd(f)));
        const __m128d ra = _mm256_extractf128_pd(s, 1);
        const double sa = _mm_cvtsd_f64(_mm_unpackhi_pd(ra, ra));
        const std::uint32_t wholeSa = std::uint32_t(sa), a = (wholeSa + 32768) >> 16;
        if (a == 0) return 0;
        const __m256d half = _mm256_set1_pd(double(wholeSa / 2)), inv = _mm256_set1_pd(1.0 / sa);
        const __m128i q = _mm256_cvttpd_epi32(_mm256_add_pd(_mm256_mul_pd(_mm256_add_pd(s, half), inv), _mm256_set1_pd(0x1p-32)));
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(q, q), _mm_setzero_si128());
        return (std::uint32_t(_mm_cvtsi128_si32(bytes)) & 0xFFFFFF) | a << 24;
    }

    // The mixed-alpha step of sample() sixteen tags at a time.
    PG_TARGET_AVX2 void mixedWide(const std::uint32_t* top, const std::uint32_t* bottom, int f, std::uint32_t* out) {
        const __m128i wy = _mm_set1_epi32(int(std::uint32_t(f) << 16 | std::uint32_t(256 - f)));
        const __m256i mixed = _mm256_set1_epi16(kMixed), ones = _mm256_set1_epi32(-1);
        const Tables t = tables();
        for (int x = 0; x + 1 < t.m; x += 16) {
            const __m256i here = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.tags + x));
            const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.tags + x + 1));
            const __m256i odd = _mm256_or_si256(_mm256_cmpeq_epi16(here, mixed), _mm256_xor_si256(_mm256_cmpeq_epi16(here, next), ones));
            unsigned lanes = unsigned(_mm256_movemask_epi8(odd)) & 0x55555555u;
            if (t.m - 1 - x < 16) lanes &= (1u << 2 * (t.m - 1 - x)) - 1;
            for (; lanes != 0; lanes &= lanes - 1) {
                const int l = x + __builtin_ctz(lanes) / 2;
                __m128i left, right;
                mixedSums(top + l, bottom + l, wy, left, right);
                const __m256d l4 = _mm256_cvtepi32_pd(left), r4 = _mm256_cvtepi32_pd(right);
                const auto [from, to] = t.reach[l];
                for (int i = from; i < to; ++i) out[i] = mixedPixelWide(l4, r4, t.weights[std::size_t(i) * 4] >> 16);
            }
        }
    }
#endif

    // The pairs blended across at each device column's weights into out.
    void across(std::uint32_t* out) {
        const __m128i back = _mm_set1_epi32(256 * kLow + 32768);
        const Tables t = tables();
        auto at = [&](int i) {
            const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.pairs + std::size_t(t.left[i]) * 2));
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.weights + std::size_t(i) * 4));
            return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(pair, w), back), 16);
        };
        for (int i = 0; i < t.n; i += 4) {
            const __m128i lo = _mm_packs_epi32(at(i), at(i + 1));
            const __m128i hi = _mm_packs_epi32(at(i + 2), at(i + 3));
            simd::store(out + i, _mm_packus_epi16(lo, hi));
        }
    }

#if PG_AVX2
    // down() eight columns at a time, each column's four channels kept in turn in down_
    // rather than as pairs: acrossWide() pairs them as it loads them.
    PG_TARGET_AVX2 void downWide(const std::uint32_t* top, const std::uint32_t* bottom, int f) {
        const __m256i wy = _mm256_set1_epi32(int(std::uint32_t(f) << 16 | std::uint32_t(256 - f)));
        const Tables to = tables();
        int x = 0;
        for (; x + 8 <= to.m; x += 8) blockWide(to, x, simd::avx2::load(top + x), simd::avx2::load(bottom + x), wy);
        if (x < to.m) {   // the last few columns, the last one repeated to fill the block
            std::uint32_t t[8], b[8];
            for (int i = 0; i < 8; ++i) {
                t[i] = top[std::min(x + i, to.m - 1)];
                b[i] = bottom[std::min(x + i, to.m - 1)];
            }
            blockWide(to, x, simd::avx2::load(t), simd::avx2::load(b), wy);
        }
    }

    // Eight columns from x blended down, and their tags.
    PG_TARGET_AVX2 static void blockWide(const Tables& into, int x, __m256i t, __m256i b, __m256i wy) {
        const __m256i zero = _mm256_setzero_si256(), low = _mm256_set1_epi32(kLow), mixed = _mm256_set1_epi32(kMixed);
        auto blend = [&](__m256i tb) PG_TARGET_AVX2 { return _mm256_sub_epi32(_mm256_madd_epi16(tb, wy), low); };
        // Each half works on its four columns: x, x + 1 | x + 4, x + 5 and x + 2, x + 3 | x + 6, x + 7.
        const __m256i lo = _mm256_unpacklo_epi8(t, b), hi = _mm256_unpackhi_epi8(t, b);
        const __m256i near = _mm256_packs_epi32(blend(_mm256_unpacklo_epi8(lo, zero)), blend(_mm256_unpackhi_epi8(lo, zero)));
        const __m256i far = _mm256_packs_epi32(blend(_mm256_unpacklo_epi8(hi, zero)), blend(_mm256_unpackhi_epi8(hi, zero)));
        auto* to = reinterpret_cast<__m256i*>(into.down + std::size_t(x) * 4);
        _mm256_storeu_si256(to, _mm256_permute2x128_si256(near, far, 0x20));
        _mm256_storeu_si256(to + 1, _mm256_permute2x128_si256(near, far, 0x31));
        const __m256i at = _mm256_srli_epi32(t, 24), same = _mm256_cmpeq_epi32(at, _mm256_srli_epi32(b, 24));
        const __m256i tag = _mm256_or_si256(_mm256_and_si256(same, at), _mm256_andnot_si256(same, mixed));
        const __m256i tags = _mm256_permute4x64_epi64(_mm256_packs_epi32(tag, tag), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into.tags + x), _mm256_castsi256_si128(tags));
    }

    // across() eight device columns at a time, two to a register.
    PG_TARGET_AVX2 void acrossWide(std::uint32_t* out) {
        const __m256i back = _mm256_set1_epi32(256 * kLow + 32768);
        const Tables t = tables();
        // A column and the next, one after the other in down_, interleaved channel by channel.
        const __m256i interleave = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15,
                                                    0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
        auto at = [&](int i) PG_TARGET_AVX2 {   // columns i and i + 1
            const auto* first = reinterpret_cast<const __m128i*>(t.down + t.left[i]);
            const auto* second = reinterpret_cast<const __m128i*>(t.down + t.left[i + 1]);
            const __m256i pair = _mm256_shuffle_epi8(
                _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(first)), _mm_loadu_si128(second), 1), interleave);
            const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t.weights + std::size_t(i) * 4));
            return _mm256_srli_epi32(_mm256_add_epi32(_mm256_madd_epi16(pair, w), back), 16);
        };
        // Packed, the halves hold the even and the odd columns.
        const __m256i inTurn = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
        for (int i = 0; i < t.n; i += 8) {
            const __m256i lo = _mm256_packs_epi32(at(i), at(i + 2));
            const __m256i hi = _mm256_packs_epi32(at(i + 4), at(i + 6));
            simd::avx2::store(out + i, _mm256_permutevar8x32_epi32(_mm256_packus_epi16(lo, hi), inTurn));
        }
    }
#endif

    // The m_ columns of rows top and bottom blended down at weight f (0..255) of bottom, as
    // pairs of neighbours with their channels interleaved, ready to be blended across.
    void down(const std::uint32_t* top, const std::uint32_t* bottom, int f) {
        const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi32(kLow), mixed = _mm_set1_epi32(kMixed);
        const __m128i wy = _mm_set1_epi32(int(std::uint32_t(f) << 16 | std::uint32_t(256 - f)));
        const Tables to = tables();
        auto blend = [&](__m128i tb) { return _mm_sub_epi32(_mm_madd_epi16(tb, wy), low); };
        auto pairAt = [&](int x, __m128i pair) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to.pairs + std::size_t(x) * 8), pair);
        };
        __m128i last = zero;   // the previous block's last column, in the low half
        // Four columns from x: the pairs from x - 1 to x + 2 and the four tags.
        auto block = [&](int x, __m128i t, __m128i b) {
            const __m128i lo = _mm_unpacklo_epi8(t, b), hi = _mm_unpackhi_epi8(t, b);
            const __m128i v01 = _mm_packs_epi32(blend(_mm_unpacklo_epi8(lo, zero)), blend(_mm_unpackhi_epi8(lo, zero)));
            const __m128i v23 = _mm_packs_epi32(blend(_mm_unpacklo_epi8(hi, zero)), blend(_mm_unpackhi_epi8(hi, zero)));
            const __m128i v1 = _mm_srli_si128(v01, 8), v3 = _mm_srli_si128(v23, 8);
            if (x > 0) pairAt(x - 1, _mm_unpacklo_epi16(last, v01));
            pairAt(x, _mm_unpacklo_epi16(v01, v1));
            pairAt(x + 1, _mm_unpacklo_epi16(v1, v23));
            pairAt(x + 2, _mm_unpacklo_epi16(v23, v3));
            last = v3;
            const __m128i at = _mm_srli_epi32(t, 24), same = _mm_cmpeq_epi32(at, _mm_srli_epi32(b, 24));
            const __m128i tag = _mm_or_si128(_mm_and_si128(same, at), _mm_andnot_si128(same, mixed));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(to.tags + x), _mm_packs_epi32(tag, tag));
        };
        int x = 0;
        for (; x + 4 <= to.m; x += 4) block(x, simd::load(top + x), simd::load(bottom + x));
        if (x < to.m) {   // the last few columns, the last one repeated to fill the block
            std::uint32_t t[4], b[4];
            for (int i = 0; i < 4; ++i) {
                t[i] = top[std::min(x + i, to.m - 1)];
                b[i] = bottom[std::min(x + i, to.m - 1)];
            }
            block(x, simd::load(t), simd::load(b));
        }
    }

    int n_ = 0;
    bool wide_ = false;
    int lo_ = 0, m_ = 0;                       // the source columns read: lo_ and m_ - 1 more
    std::vector<int> left_;                    // per device column, its left source column times 4
    std::vector<std::int32_t> weights_;        // per device column, (256 - f, f) four times
    std::vector<std::pair<int, int>> reach_;   // per source column, the device columns whose pair starts there
    std::vector<std::int16_t> pairs_;          // per source column, it and the next blended down
    std::vector<std::int16_t> down_;           // per source column, blended down (wide rows)
    std::vector<std::int16_t> tags_;
    std::vector<int> lefts_;                   // per device column, its left source column
    std::vector<std::uint32_t> scratch_[2];
};
#endif

}  // namespace

struct ImageScratch::Tables {
    std::vector<int> nearest;   // per device column, its source column, or -1
    std::vector<Tap> cols, rows;
    std::vector<std::uint32_t> sampled;
#if PG_SIMD
    SmoothColumns twoPass;
#endif
};

ImageScratch::ImageScratch() = default;
ImageScratch::~ImageScratch() = default;

ImageScratch::Tables& ImageScratch::tables() {
    if (!tables_) tables_ = std::make_unique<Tables>();
    return *tables_;
}

void ImageScratch::release() { tables_.reset(); }

namespace {

// Walks the device pixels whose centres map into src (source pixel coordinates) and blends
// the colour at(ix, iy) gives for the source pixel there. at() must accept any pixel of the
// source's integer bounds [0, w) x [0, h); at.row(row, x0, x1, u, v) blends source pixels
// (u, v) onwards into row[x0..x1); at.pixels(y, x0, x1, scratch) gives source row y's colours,
// valid over columns [x0, x1).
template <class At>
IRect mapPixels(PixelBuffer& dst, int w, int h, Rect src, const Matrix& m, bool smooth, const IRect& clip,
                ImageScratch& scratch, At at) {
    src = src.intersection({0, 0, double(w), double(h)});
    if (src.empty() || !std::isfinite(m.determinant()) || m.determinant() == 0) return {};
    IRect box = outerPixels(m.mapRect(src)).intersect(clip).intersect({0, 0, dst.width, dst.height});
    if (box.empty()) return {};
    const Matrix inv = m.inverted();
    const double u0 = src.x, u1 = src.right(), v0 = src.y, v1 = src.bottom();

    const bool wholePixels = m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
    if (m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && wholePixels) {
        // 1:1 on whole pixels: rows of the source go straight across.
        const int ox = int(m.tx), oy = int(m.ty);
        const int x0 = std::max(box.l, ox + ceilInt(u0 - 0.5)), x1 = std::min(box.r, ox + ceilInt(u1 - 0.5));
        const int y0 = std::max(box.t, oy + ceilInt(v0 - 0.5)), y1 = std::min(box.b, oy + ceilInt(v1 - 0.5));
        if (x1 <= x0 || y1 <= y0) return {};
        prefetchRows(dst.pixels.data(), dst.width, {x0, y0, x1, y1});
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* row = &dst.pixels[std::size_t(y) * std::size_t(dst.width)];
            at.row(row, x0, x1, x0 - ox, y - oy);
        }
        return IRect{x0, y0, x1, y1};
    }
    if (m.b == 0 && m.c == 0 && (!smooth || (std::abs(m.a) == 1 && std::abs(m.d) == 1 && wholePixels))) {
        // Axis-aligned: source columns and rows come from tables, no per-pixel arithmetic.
        std::vector<int>& cols = scratch.tables().nearest;
        cols.assign(std::size_t(box.r - box.l), -1);
        for (int x = box.l; x < box.r; ++x) {
            double u = inv.a * (x + 0.5) + inv.tx;
            if (u >= u0 && u < u1) cols[std::size_t(x - box.l)] = std::min(w - 1, int(u));
        }
        for (int y = box.t; y < box.b; ++y) {
            double v = inv.d * (y + 0.5) + inv.ty;
            if (!(v >= v0 && v < v1)) continue;
            int iv = std::min(h - 1, int(v));
            std::uint32_t* row = &dst.pixels[std::size_t(y) * std::size_t(dst.width)];
            for (int x = box.l; x < box.r; ++x) {
                int iu = cols[std::size_t(x - box.l)];
                if (iu < 0) continue;
                std::uint32_t p = at(iu, iv);
                row[x] = blendOver(row[x], p, p >> 24);
            }
        }
        return box;
    }

    if (m.b == 0 && m.c == 0) {
        // Smooth and axis-aligned: the neighbours and weights of each column and row come from
        // tables, worked out as the general walk below would.
        ImageScratch::Tables& tables = scratch.tables();
        auto taps = [](std::vector<Tap>& out, int from, int to, double k, double t, double lo, double hi, int n) {
            out.assign(std::size_t(to - from), Tap{});
            for (int i = from; i < to; ++i) {
                double c = k * (i + 0.5) + t;
                if (!(c >= lo && c < hi)) continue;
                double f = c - 0.5;
                int base = floorInt(f);
                out[std::size_t(i - from)] = {std::clamp(base, 0, n - 1), std::clamp(base + 1, 0, n - 1),
                                              int((f - base) * 256)};
            }
        };
        const std::vector<Tap>& cols = tables.cols;
        const std::vector<Tap>& rows = tables.rows;
        taps(tables.cols, box.l, box.r, inv.a, inv.tx, u0, u1, w);
        taps(tables.rows, box.t, box.b, inv.d, inv.ty, v0, v1, h);
        // The columns that sample the source are one run (the mapping is monotonic).
        int x0 = box.l, x1 = box.r;
        while (x0 < x1 && cols[std::size_t(x0 - box.l)].a < 0) ++x0;
        while (x1 > x0 && cols[std::size_t(x1 - 1 - box.l)].a < 0) --x1;
        const int n = x1 - x0;
        if (n == 0) return box;
        const Tap* run = &cols[std::size_t(x0 - box.l)];
        std::vector<std::uint32_t>& sampled = tables.sampled;
        sampled.resize(std::size_t(n + 7) / 8 * 8);
#if PG_SIMD
        SmoothColumns* twoPass = nullptr;
        if (w >= 2 && simd::narrowLoops()) {
            twoPass = &tables.twoPass;
            twoPass->setUp(run, n, w);
        }
#endif
        prefetchRows(dst.pixels.data(), dst.width, {x0, box.t, x1, box.b});
        for (int y = box.t; y < box.b; ++y) {
            const Tap& ty = rows[std::size_t(y - box.t)];
            if (ty.a < 0) continue;
#if PG_SIMD
            if (twoPass) {
                twoPass->sample(ty, at, sampled.data());
            } else
#endif
            {
                for (int i = 0; i < n; ++i) {
                    const Tap& tx = run[i];
                    sampled[std::size_t(i)] =
                        bilinear(at(tx.a, ty.a), at(tx.b, ty.a), at(tx.a, ty.b), at(tx.b, ty.b), tx.f, ty.f);
                }
            }
            overPixelsAtWidth(&dst.pixels[std::size_t(y) * std::size_t(dst.width) + std::size_t(x0)], sampled.data(), n);
        }
        return box;
    }

    for (int y = box.t; y < box.b; ++y) {
        std::uint32_t* row = &dst.pixels[std::size_t(y) * std::size_t(dst.width)];
        double cy = y + 0.5;
        for (int x = box.l; x < box.r; ++x) {
            double cx = x + 0.5;
            double u = inv.a * cx + inv.c * cy + inv.tx;
            double v = inv.b * cx + inv.d * cy + inv.ty;
            if (!(u >= u0 && u < u1 && v >= v0 && v < v1)) continue;
            std::uint32_t p;
            if (smooth) {
                double fu = u - 0.5, fv = v - 0.5;
                int ix = floorInt(fu), iy = floorInt(fv);   // u and v are within the source here
                int fx = int((fu - ix) * 256), fy = int((fv - iy) * 256);
                int xa = std::clamp(ix, 0, w - 1), xb = std::clamp(ix + 1, 0, w - 1);
                int ya = std::clamp(iy, 0, h - 1), yb = std::clamp(iy + 1, 0, h - 1);
                p = bilinear(at(xa, ya), at(xb, ya), at(xa, yb), at(xb, yb), fx, fy);
            } else {
                p = at(std::min(w - 1, int(u)), std::min(h - 1, int(v)));
            }
            row[x] = blendOver(row[x], p, p >> 24);
        }
    }
    return box;
}

// Source pixels of an image, their alpha scaled by k.
struct ImageSource {
    const Argb* px;
    int w;
    std::uint32_t k;

    std::uint32_t operator()(int x, int y) const {
        std::uint32_t p = px[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        return k == 255 ? p : (div255((p >> 24) * k) << 24) | (p & 0xFFFFFF);
    }
    // Row y as operator() gives it, valid over columns [x0, x1); in scratch unless the pixels
    // serve as they are.
    const std::uint32_t* pixels(int y, int x0, int x1, std::vector<std::uint32_t>& scratch) const {
        const Argb* in = px + std::size_t(y) * std::size_t(w);
        if (k == 255) return in;
        scratch.resize(std::size_t(w));
        for (int x = x0; x < x1; ++x) scratch[std::size_t(x)] = (div255((in[x] >> 24) * k) << 24) | (in[x] & 0xFFFFFF);
        return scratch.data();
    }
    void row(std::uint32_t* out, int x0, int x1, int u, int v) const {
        const Argb* in = px + std::size_t(v) * std::size_t(w) + std::size_t(u);
        const int n = x1 - x0;
        out += x0;
        if (k == 255) return overPixelsAtWidth(out, in, n);
        std::uint32_t scaled[kChunk];
        for (int at = 0; at < n; at += kChunk) {
            const int m = std::min(kChunk, n - at);
            for (int i = 0; i < m; ++i) scaled[i] = (div255((in[at + i] >> 24) * k) << 24) | (in[at + i] & 0xFFFFFF);
            overPixelsAtWidth(out + at, scaled, m);
        }
    }
};

// A coverage mask painted in one colour.
struct MaskSource {
    const std::uint8_t* cov;
    int w;
    std::uint32_t rgb, a;

    std::uint32_t operator()(int x, int y) const {
        return (div255(cov[std::size_t(y) * std::size_t(w) + std::size_t(x)] * a) << 24) | rgb;
    }
    const std::uint32_t* pixels(int y, int x0, int x1, std::vector<std::uint32_t>& scratch) const {
        const std::uint8_t* in = cov + std::size_t(y) * std::size_t(w);
        scratch.resize(std::size_t(w));
        for (int x = x0; x < x1; ++x) scratch[std::size_t(x)] = (div255(in[x] * a) << 24) | rgb;
        return scratch.data();
    }
    void row(std::uint32_t* out, int x0, int x1, int u, int v) const {
        const std::uint8_t* in = cov + std::size_t(v) * std::size_t(w) + std::size_t(u);
        const int n = x1 - x0;
        if (allOpaque(out + x0, n)) {
            if (a == 255) return lerpAlphas(out + x0, in, n, rgb);
            std::uint8_t alpha[kChunk];
            for (int at = 0; at < n; at += kChunk) {
                const int m = std::min(kChunk, n - at);
                for (int i = 0; i < m; ++i) alpha[i] = std::uint8_t(div255(in[at + i] * a));
                lerpAlphas(out + x0 + at, alpha, m, rgb);
            }
            return;
        }
        for (int i = 0; i < n; ++i)
            if (in[i]) out[x0 + i] = blendOver(out[x0 + i], rgb, div255(in[i] * a));
    }
};

}  // namespace

IRect drawImage(PixelBuffer& dst, const PixelBuffer& img, const Matrix& m, std::uint32_t k, bool smooth,
                const IRect& clip, ImageScratch& scratch) {
    if (img.empty() || k == 0) return {};
    Rect all{0, 0, double(img.width), double(img.height)};
    return mapPixels(dst, img.width, img.height, all, m, smooth, clip, scratch,
                     ImageSource{img.pixels.data(), img.width, k});
}

IRect drawMask(PixelBuffer& dst, const GlyphMask& mask, const Rect& src, const Matrix& m, std::uint32_t rgb,
               std::uint32_t a, bool smooth, const IRect& clip) {
    if (mask.width == 0 || mask.height == 0 || a == 0) return {};
    ImageScratch scratch;   // text is drawn 1:1 almost always, which needs no tables
    return mapPixels(dst, mask.width, mask.height, src, m, smooth, clip, scratch,
                     MaskSource{mask.alpha.data(), mask.width, rgb & 0xFFFFFF, a});
}

}  // namespace pg::raster
