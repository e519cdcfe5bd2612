#pragma once
// Bitmaps: pixel data that code can draw a subtree into, and the node that shows it.
#include <memory>
#include <optional>
#include <vector>

#include "pg/base/pixels.hpp"
#include "pg/display/node.hpp"

namespace pg {

class Picture;

class Image {
public:
    // A width or height of 0 (or less) gives an empty image that draws nothing.
    Image(int width, int height, bool transparent = true, Argb fill = 0);
    explicit Image(PixelBuffer px) : px_(std::move(px)) {}
    // A copy has the pixels, not the pictures showing them.
    Image(const Image& o) : px_(o.px_) {}
    Image& operator=(const Image& o);

    int width() const { return px_.width; }
    int height() const { return px_.height; }
    const PixelBuffer& pixels() const { return px_; }
    Argb pixel(int x, int y) const { return px_.at(x, y); }
    void setPixel(int x, int y, Argb c);
    void fillRect(const Rect& r, Argb c);
    // Draws a subtree (in the source's own space, mapped through m) into the image, optionally
    // clipped to a rectangle of the image.
    void draw(const Node& source, const Matrix& m = {}, std::optional<Rect> clip = {});
    void copyPixels(const Image& src, const Rect& srcRect, Point dest);

    // Whether every pixel is fully opaque (worked out once per change).
    bool opaque() const;

private:
    friend class Picture;
    // The pixels changed: every picture showing them is redrawn.
    void touch();
    PixelBuffer px_;
    std::vector<Picture*> shownBy_;
    mutable std::optional<bool> opaque_;
};

class Picture : public Node {
public:
    Picture() = default;
    explicit Picture(std::shared_ptr<Image> img);
    ~Picture() override;
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> img);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { update(smoothing_, s); }

protected:
    void drawContent(Canvas& canvas, const Matrix& m, double alpha) const override;
    Rect contentBounds() const override;
    bool contentHit(Point local) const override;

private:
    std::shared_ptr<Image> image_;
    bool smoothing_ = false;
};

}  // namespace pg
