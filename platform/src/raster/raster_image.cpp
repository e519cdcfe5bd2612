#include "raster_image.hpp"

#include <cmath>
#include <vector>

namespace pg::raster {

namespace {

// Bilinear filtering of four straight-ARGB pixels, weighted in premultiplied form so that
// transparent neighbours do not darken the edge. fx, fy are 0..256.
std::uint32_t bilinear(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01, std::uint32_t p11, int fx,
                       int fy) {
    const std::uint32_t px[4] = {p00, p10, p01, p11};
    const std::uint64_t w[4] = {std::uint64_t((256 - fx) * (256 - fy)), std::uint64_t(fx * (256 - fy)),
                                std::uint64_t((256 - fx) * fy), std::uint64_t(fx * fy)};
    std::uint64_t sa = 0, sr = 0, sg = 0, sb = 0;
    for (int i = 0; i < 4; ++i) {
        std::uint64_t a = px[i] >> 24;
        std::uint64_t wa = w[i] * a;
        sa += wa;
        sr += wa * ((px[i] >> 16) & 255);
        sg += wa * ((px[i] >> 8) & 255);
        sb += wa * (px[i] & 255);
    }
    std::uint32_t a = std::uint32_t((sa + 32768) >> 16);
    if (a == 0) return 0;
    auto ch = [sa](std::uint64_t s) { return std::uint32_t(std::min<std::uint64_t>(255, (s + sa / 2) / sa)); };
    return (a << 24) | (ch(sr) << 16) | (ch(sg) << 8) | ch(sb);
}

// Walks the device pixels whose centres map into src (source pixel coordinates) and blends
// the colour at(ix, iy) gives for the source pixel there. at() must accept any pixel of the
// source's integer bounds [0, w) x [0, h); at.row(row, x0, x1, u, v) blends source pixels
// (u, v) onwards into row[x0..x1).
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
                double bu = std::floor(fu), bv = std::floor(fv);
                int ix = int(bu), iy = int(bv);
                int fx = int((fu - bu) * 256), fy = int((fv - bv) * 256);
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
    void row(std::uint32_t* out, int x0, int x1, int u, int v) const {
        const Argb* in = px + std::size_t(v) * std::size_t(w) + std::size_t(u);
        const int n = x1 - x0;
        out += x0;
        if (k == 255) {
            std::uint32_t all = 0xFFFFFFFF;
            for (int i = 0; i < n; ++i) all &= in[i];
            if ((all >> 24) == 255) {   // an opaque row is a copy
                std::copy(in, in + n, out);
                return;
            }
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
    void row(std::uint32_t* out, int x0, int x1, int u, int v) const {
        const std::uint8_t* in = cov + std::size_t(v) * std::size_t(w) + std::size_t(u);
        for (int i = 0; i < x1 - x0; ++i)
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
