#pragma once
// Bitmaps: pixel data that code can draw a subtree into, and the node that shows it.
#include <memory>
#include <optional>

#include "pg/base/pixels.hpp"
#include "pg/display/node.hpp"

namespace pg {

class Image {
public:
    // A width or height of 0 (or less) gives an empty image that draws nothing.
    Image(int width, int height, bool transparent = true, Argb fill = 0);
    explicit Image(PixelBuffer px) : px_(std::move(px)) {}

    int width() const { return px_.width; }
    int height() const { return px_.height; }
    const PixelBuffer& pixels() const { return px_; }
    Argb pixel(int x, int y) const { return px_.at(x, y); }
    void setPixel(int x, int y, Argb c) { px_.set(x, y, c); }
    void fillRect(const Rect& r, Argb c);
    // Draws a subtree (in the source's own space, mapped through m) into the image, optionally
    // clipped to a rectangle of the image.
    void draw(const Node& source, const Matrix& m = {}, std::optional<Rect> clip = {});
    void copyPixels(const Image& src, const Rect& srcRect, Point dest);

private:
    PixelBuffer px_;
};

class Picture : public Node {
public:
    Picture() = default;
    explicit Picture(std::shared_ptr<Image> img) : image_(std::move(img)) {}
    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(std::shared_ptr<Image> img) { image_ = std::move(img); }
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { smoothing_ = s; }

protected:
    void drawContent(Canvas& canvas, const Matrix& m, double alpha) const override;
    Rect contentBounds() const override;
    bool contentHit(Point local) const override;

private:
    std::shared_ptr<Image> image_;
    bool smoothing_ = false;
};

}  // namespace pg
