#pragma once
// The software raster: the one backend that draws pixels (headless runs, screenshots,
// pixel-accurate hit tests, bitmap drawing and, presented through the window, the screen).
//
// Pixels are straight ARGB, blended source-over; a fully transparent result is stored as 0.
// Small outlines drawn again unchanged (up to a move by whole pixels) replay their recorded
// coverage instead of being filled anew, so a frame like the last costs little.
#include <memory>

#include "pg/base/pixels.hpp"
#include "pg/raster/canvas.hpp"

namespace pg {

class RasterCanvas : public Canvas {
public:
    RasterCanvas(int w, int h);                  // owns a transparent buffer of that size
    explicit RasterCanvas(PixelBuffer& target);  // draws into target, which must outlive it
    ~RasterCanvas() override;
    RasterCanvas(const RasterCanvas&) = delete;
    RasterCanvas& operator=(const RasterCanvas&) = delete;

    // The base buffer (layers are composited into it when popped).
    const PixelBuffer& pixels() const;
    PixelBuffer& pixels();

    int width() const override;
    int height() const override;
    void clear(Argb color) override;
    void fillPath(const Path& p, const Matrix& m, Argb color, double alpha) override;
    void strokePath(const Path& p, const Matrix& m, double lineWidth, Argb color, double alpha) override;
    void drawImage(const PixelBuffer& img, const Matrix& m, double alpha, bool smooth) override;
    void drawText(std::string_view utf8, const Rect& box, const TextStyle& s, const Matrix& m,
                  double alpha) override;
    void pushClip(const Rect& deviceRect) override;
    void popClip() override;
    void pushLayer() override;
    void popLayer(const GlowFilter* glow, double alpha) override;

    // Shapes drawn straight into the base turn opaque black wherever their blend would leave
    // some alpha, without the colour arithmetic: for finding which pixels a drawing covers.
    // Everything else still blends, which leaves the same pixels with some alpha.
    void setMarksShapes(bool on);

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace pg
