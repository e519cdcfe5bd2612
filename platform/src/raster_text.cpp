/*
 * Draws text by laying it out in its own units, rendering each line as a mask at the size it has
 * on the device, and painting the masks through a matrix, cut to the box. Line positions and
 * alignment are settled in own units before the scale comes in. The result is the union of the
 * areas the masks touched, empty when nothing was drawn.
 */
#include "raster_text.hpp"

#include <cmath>

#include "pg/text_render.hpp"
#include "raster_image.hpp"

namespace pg::raster {

IRect drawText(PixelBuffer& dst, std::string_view utf8, const Rect& box, const TextStyle& s, const Matrix& m,
               std::uint32_t a, const IRect& clip) {
    if (a == 0 || box.empty() || utf8.empty() || !textAvailable()) return {};
    const bool axisAligned = m.b == 0 && m.c == 0;
    // Render at the size the text has on the device, so it maps about 1:1.
    const double k = axisAligned ? std::abs(m.d) : std::sqrt(std::abs(m.determinant()));
    // The negated comparisons also catch NaN, which fails every comparison. Text whose size comes
    // to less than one device pixel is not drawn.
    if (!(k > 0) || !std::isfinite(k) || !(s.size * k >= 1)) return {};

    TextLayout layout = layoutText(utf8, s, s.wrap ? box.width : 0);
    IRect touched;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        double ly = box.y + double(i) * layout.lineHeight;
        if (ly >= box.bottom()) break;
        auto mask = renderTextLine(line.text, s.size * k, s.bold);
        if (!mask) continue;
        double lx = box.x;
        if (s.align == TextStyle::Align::Center) lx += (box.width - line.width) / 2;
        if (s.align == TextStyle::Align::Right) lx += box.width - line.width;

        // Mask pixels -> own space -> device.
        Matrix toDevice = m * Matrix{1 / k, 0, 0, 1 / k, lx, ly};
        // With m scaling both axes by 2, k is 2 and toDevice.a is 2 / 2 = 1, so the line snaps;
        // with a = 3 and d = 2 it is 1.5 and does not. Testing a is enough, because k is |m.d|
        // here and d is then 1 or -1 already.
        if (axisAligned && std::abs(std::abs(toDevice.a) - 1) < 1e-9) {
            // 1:1 on whole pixels keeps the glyphs crisp.
            toDevice.a = std::copysign(1.0, toDevice.a);
            toDevice.d = std::copysign(1.0, toDevice.d);
            toDevice.tx = std::round(toDevice.tx);
            toDevice.ty = std::round(toDevice.ty);
        }
        // The box in this line's mask pixels, so that a line starting above the bottom edge but
        // reaching past it is cut there.
        Rect inBox{(box.x - lx) * k, (box.y - ly) * k, box.width * k, box.height * k};
        touched = touched.unite(drawMask(dst, *mask, inBox, toDevice, s.color, a, true, clip));
    }
    return touched;
}

}  // namespace pg::raster
