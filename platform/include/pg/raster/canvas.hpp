#pragma once
// The drawing interface the display tree renders through.
//
// Every draw takes the full transform from its own space to device pixels and the effective
// alpha (0..1, multiplied into the colour's own alpha). Colours are straight 0xAARRGGBB.
#include <string_view>

#include "pg/base/geom.hpp"
#include "pg/base/path.hpp"
#include "pg/base/pixels.hpp"

namespace pg {

// A soft halo around (or, inner, inside the edge of) a layer's content. blurX/blurY are the
// blur sizes in device pixels; strength multiplies the blurred alpha (clamped).
struct GlowFilter {
    Argb color = 0xFFFF0000;
    double alpha = 1;
    double blurX = 6, blurY = 6;
    double strength = 2;
    bool inner = false;
};

struct TextStyle {
    double size = 12;   // em size in the text's own units
    Argb color = 0xFF000000;
    bool bold = false;
    enum class Align { Left, Center, Right } align = Align::Left;
    bool wrap = false;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    // Sets every pixel of the current target inside the clip to color (no blending).
    virtual void clear(Argb color) = 0;

    // Even-odd, anti-aliased edges.
    virtual void fillPath(const Path& p, const Matrix& m, Argb color, double alpha) = 0;
    // Closed contours with round joins; width in the path's own units scaled by the matrix,
    // never thinner than one device pixel.
    virtual void strokePath(const Path& p, const Matrix& m, double lineWidth, Argb color, double alpha) = 0;
    // img's (0,0)-(w,h) mapped through m; smooth samples bilinearly, otherwise nearest.
    virtual void drawImage(const PixelBuffer& img, const Matrix& m, double alpha, bool smooth) = 0;
    // Laid out in box (its own space) from the top, clipped to it, multi-line on '\n' and
    // (wrap) at the box width.
    virtual void drawText(std::string_view utf8, const Rect& box, const TextStyle& s, const Matrix& m,
                          double alpha) = 0;

    // Device-pixel clip, intersected with the current one; edges round to whole pixels.
    virtual void pushClip(const Rect& deviceRect) = 0;
    virtual void popClip() = 0;   // without a matching push: ignored

    // Later draws go to a fresh transparent layer of the same size, until popLayer composites
    // it (with the glow drawn under it when given) at alpha onto what was below.
    virtual void pushLayer() = 0;
    virtual void popLayer(const GlowFilter* glow, double alpha) = 0;   // without a push: ignored
};

}  // namespace pg
