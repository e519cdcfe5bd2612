#include "raster_image.hpp"

#include <cmath>
#include <vector>

namespace pg::raster {

namespace {

// Pixels per step of the row loops that first work out alphas or colours into a buffer.
constexpr int kChunk = 64;

// Bilinear filtering of four straight-ARGB pixels, weighted in premultiplied form so that
// transparent neighbours do not darken the edge. fx, fy are 0..256.
std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, int fx,
                       int fy) {
    const std::uint32_t px[4] = {p00, p10, p01, p11};
    const std::uint32_t a0 = p00 >> 24;
    if (a0 == p10 >> 24 && a0 == p01 >> 24 && a0 == p11 >> 24) {
        // One alpha over all four (inside an opaque or an evenly translucent area): the alpha
        // weighting cancels out, the weights sum to 65536, and this gives the same channels as
        // the divisions below.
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
    const std::uint32_t w[4] = {std::uint32_t((256 - fx) * (256 - fy)), std::uint32_t(fx * (256 - fy)),
                                std::uint32_t((256 - fx) * fy), std::uint32_t(fx * fy)};
    // Every sum stays below 2^32: the weights sum to 65536 and alpha times channel to 65025.
    std::uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t wa = w[i] * (px[i] >> 24);
        sa += wa;
        sr += wa * ((px[i] >> 16) & 255);
        sg += wa * ((px[i] >> 8) & 255);
        sb += wa * (px[i] & 255);
    }
    std::uint32_t a = (sa + 32768) >> 16;
    if (a == 0) return 0;
    auto ch = [sa](std::uint32_t s) { return std::min<std::uint32_t>(255, (s + sa / 2) / sa); };
    return (a << 24) | (ch(sr) << 16) | (ch(sg) << 8) | ch(sb);
}

// The two neighbours along one axis and the weight of the second (0..255); a < 0 where the
// pixel centre falls outside the source.
struct Tap {
    int a = -1, b = 0, f = 0;
};

#if PG_SIMD
// Smooth sampling in two passes: a source row blended across at every column of the run, then
// two such rows blended down for each device row. That is bilinear()'s weighted sum regrouped,
// so the integers are the same, and a source row serves every device row near it. Pixels
// whose four neighbours do not share one alpha (or are all transparent) take bilinear().
class SmoothRows {
public:
    SmoothRows(const Tap* cols, int n) : cols_(cols), n_(n) {}

    template <class At>
    void sample(const Tap& ty, const At& at, std::uint32_t* out) {
        const Across& top = across(ty.a, nullptr, at);
        const Across& bottom = across(ty.b, &top, at);
        const __m128i zero = _mm_setzero_si128(), back = _mm_set1_epi32(256 * kLow + 32768);
        const __m128i wy = _mm_set1_epi32(int(std::uint32_t(ty.f) << 16 | std::uint32_t(256 - ty.f)));
        for (int i = 0; i < n_; i += 2) {
            const __m128i t = load(top, i), b = load(bottom, i);
            const __m128i ci = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t, b), wy), back), 16);
            const __m128i cj = _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t, b), wy), back), 16);
            const __m128i two = _mm_packus_epi16(_mm_packs_epi32(ci, cj), zero);
            out[i] = std::uint32_t(_mm_cvtsi128_si32(two));
            if (i + 1 < n_) out[i + 1] = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(two, 4)));
        }
        const __m128i none = _mm_setzero_si128(), mixed = _mm_set1_epi16(short(kMixed));
        for (int from = 0; from < n_; from += 8) {
            if (from + 8 <= n_) {   // eight at a time where they all share one alpha
                const __m128i t = loadAlphas(top, from), b = loadAlphas(bottom, from);
                const __m128i odd = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(t, none), _mm_cmpeq_epi16(t, mixed)),
                                                 _mm_xor_si128(_mm_cmpeq_epi16(t, b), _mm_set1_epi32(-1)));
                if (_mm_movemask_epi8(odd) == 0) continue;
            }
            for (int i = from; i < std::min(from + 8, n_); ++i) {
                const std::uint16_t a = top.alpha[std::size_t(i)];
                if (a != bottom.alpha[std::size_t(i)] || a == 0 || a == kMixed) {
                    const Tap& tx = cols_[i];
                    out[i] = bilinear(at(tx.a, ty.a), at(tx.b, ty.a), at(tx.a, ty.b), at(tx.b, ty.b), tx.f, ty.f);
                }
            }
        }
    }

private:
    // Rows blended across reach 256 * 255, past a signed 16-bit lane, so they are kept kLow
    // lower; the sum down gives back 256 * kLow along with its rounding.
    static constexpr int kLow = 32768;
    static constexpr std::uint16_t kMixed = 256;

    // Per pair of pixels their channels as eight 16-bit lanes; per pixel the alpha both
    // neighbours have, or kMixed.
    struct Across {
        int source = -1;
        std::vector<std::int16_t> ch;
        std::vector<std::uint16_t> alpha;
    };

    // Source row r blended across, kept from an earlier device row where it can be, and
    // never written over keep.
    template <class At>
    const Across& across(int r, const Across* keep, const At& at) {
        for (const Across& held : rows_)
            if (held.source == r) return held;
        Across& row = keep == &rows_[0] ? rows_[1] : rows_[0];
        row.source = r;
        row.ch.resize(std::size_t(n_ + 1) / 2 * 8);
        row.alpha.resize(std::size_t(n_));
        const std::uint32_t* src = at.pixels(r, scratch_);
        const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi32(kLow);
        for (int i = 0; i < n_; i += 2) {
            const Tap& ti = cols_[i];
            const Tap& tj = cols_[i + 1 < n_ ? i + 1 : i];
            const std::uint32_t li = src[ti.a], ri = src[ti.b], lj = src[tj.a], rj = src[tj.b];
            const __m128i wi = _mm_set1_epi32(int(std::uint32_t(ti.f) << 16 | std::uint32_t(256 - ti.f)));
            const __m128i wj = _mm_set1_epi32(int(std::uint32_t(tj.f) << 16 | std::uint32_t(256 - tj.f)));
            const __m128i px = _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int(lj), int(li)), _mm_set_epi32(0, 0, int(rj), int(ri)));
            const __m128i hi = _mm_sub_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(px, zero), wi), low);
            const __m128i hj = _mm_sub_epi32(_mm_madd_epi16(_mm_unpackhi_epi8(px, zero), wj), low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&row.ch[std::size_t(i) * 4]), _mm_packs_epi32(hi, hj));
            row.alpha[std::size_t(i)] = li >> 24 == ri >> 24 ? std::uint16_t(li >> 24) : kMixed;
            if (i + 1 < n_) row.alpha[std::size_t(i + 1)] = lj >> 24 == rj >> 24 ? std::uint16_t(lj >> 24) : kMixed;
        }
        return row;
    }

    // The pair of pixels from i on.
    static __m128i load(const Across& row, int i) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&row.ch[std::size_t(i) * 4]));
    }

    static __m128i loadAlphas(const Across& row, int i) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(&row.alpha[std::size_t(i)]));
    }

    const Tap* cols_;
    int n_;
    Across rows_[2];
    std::vector<std::uint32_t> scratch_;
};
#endif

// Walks the device pixels whose centres map into src (source pixel coordinates) and blends
// the colour at(ix, iy) gives for the source pixel there. at() must accept any pixel of the
// source's integer bounds [0, w) x [0, h); at.row(row, x0, x1, u, v) blends source pixels
// (u, v) onwards into row[x0..x1); at.pixels(y, scratch) gives source row y's w colours.
template <class At>
IRect mapPixels(PixelBuffer& dst, int w, int h, Rect src, const Matrix& m, bool smooth, const IRect& clip,
                At at) {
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
        std::vector<int> cols(std::size_t(box.r - box.l), -1);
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
        auto taps = [](int from, int to, double k, double t, double lo, double hi, int n) {
            std::vector<Tap> out(std::size_t(to - from));
            for (int i = from; i < to; ++i) {
                double c = k * (i + 0.5) + t;
                if (!(c >= lo && c < hi)) continue;
                double f = c - 0.5;
                int base = floorInt(f);
                out[std::size_t(i - from)] = {std::clamp(base, 0, n - 1), std::clamp(base + 1, 0, n - 1),
                                              int((f - base) * 256)};
            }
            return out;
        };
        const auto cols = taps(box.l, box.r, inv.a, inv.tx, u0, u1, w);
        const auto rows = taps(box.t, box.b, inv.d, inv.ty, v0, v1, h);
        // The columns that sample the source are one run (the mapping is monotonic).
        int x0 = box.l, x1 = box.r;
        while (x0 < x1 && cols[std::size_t(x0 - box.l)].a < 0) ++x0;
        while (x1 > x0 && cols[std::size_t(x1 - 1 - box.l)].a < 0) --x1;
        const int n = x1 - x0;
        if (n == 0) return box;
        const Tap* run = &cols[std::size_t(x0 - box.l)];
        std::vector<std::uint32_t> sampled(static_cast<std::size_t>(n));
#if PG_SIMD
        SmoothRows twoPass(run, n);
#endif
        for (int y = box.t; y < box.b; ++y) {
            const Tap& ty = rows[std::size_t(y - box.t)];
            if (ty.a < 0) continue;
#if PG_SIMD
            twoPass.sample(ty, at, sampled.data());
#else
            for (int i = 0; i < n; ++i) {
                const Tap& tx = run[i];
                sampled[std::size_t(i)] =
                    bilinear(at(tx.a, ty.a), at(tx.b, ty.a), at(tx.a, ty.b), at(tx.b, ty.b), tx.f, ty.f);
            }
#endif
            // Over opaque pixels (the usual case) the blend goes four at a time.
            std::uint32_t* row = &dst.pixels[std::size_t(y) * std::size_t(dst.width) + std::size_t(x0)];
            if (allOpaque(row, n)) {
                lerpPixels(row, sampled.data(), n);
            } else {
                for (int i = 0; i < n; ++i) row[i] = blendOver(row[i], sampled[std::size_t(i)], sampled[std::size_t(i)] >> 24);
            }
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
    // Row y as operator() gives it, in scratch unless the pixels serve as they are.
    const std::uint32_t* pixels(int y, std::vector<std::uint32_t>& scratch) const {
        const Argb* in = px + std::size_t(y) * std::size_t(w);
        if (k == 255) return in;
        scratch.resize(std::size_t(w));
        for (int x = 0; x < w; ++x) scratch[std::size_t(x)] = (div255((in[x] >> 24) * k) << 24) | (in[x] & 0xFFFFFF);
        return scratch.data();
    }
    void row(std::uint32_t* out, int x0, int x1, int u, int v) const {
        const Argb* in = px + std::size_t(v) * std::size_t(w) + std::size_t(u);
        const int n = x1 - x0;
        out += x0;
        if (k == 255 && allOpaque(in, n)) {   // an opaque row is a copy
            std::copy(in, in + n, out);
            return;
        }
        if (allOpaque(out, n)) {
            if (k == 255) return lerpPixels(out, in, n);
            std::uint32_t scaled[kChunk];
            for (int at = 0; at < n; at += kChunk) {
                const int m = std::min(kChunk, n - at);
                for (int i = 0; i < m; ++i)
                    scaled[i] = (div255((in[at + i] >> 24) * k) << 24) | (in[at + i] & 0xFFFFFF);
                lerpPixels(out + at, scaled, m);
            }
            return;
        }
        for (int i = 0; i < n; ++i) {
            std::uint32_t p = k == 255 ? in[i] : (div255((in[i] >> 24) * k) << 24) | (in[i] & 0xFFFFFF);
            std::uint32_t a = p >> 24;
            out[i] = a == 255 ? p : blendOver(out[i], p, a);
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
    const std::uint32_t* pixels(int y, std::vector<std::uint32_t>& scratch) const {
        const std::uint8_t* in = cov + std::size_t(y) * std::size_t(w);
        scratch.resize(std::size_t(w));
        for (int x = 0; x < w; ++x) scratch[std::size_t(x)] = (div255(in[x] * a) << 24) | rgb;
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
                const IRect& clip) {
    if (img.empty() || k == 0) return {};
    Rect all{0, 0, double(img.width), double(img.height)};
    return mapPixels(dst, img.width, img.height, all, m, smooth, clip, ImageSource{img.pixels.data(), img.width, k});
}

IRect drawMask(PixelBuffer& dst, const GlyphMask& mask, const Rect& src, const Matrix& m, std::uint32_t rgb,
               std::uint32_t a, bool smooth, const IRect& clip) {
    if (mask.width == 0 || mask.height == 0 || a == 0) return {};
    return mapPixels(dst, mask.width, mask.height, src, m, smooth, clip,
                     MaskSource{mask.alpha.data(), mask.width, rgb & 0xFFFFFF, a});
}

}  // namespace pg::raster
