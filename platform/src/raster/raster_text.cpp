#include "raster_text.hpp"

#include <cmath>

#include "pg/raster/text_render.hpp"
#include "raster_image.hpp"

namespace pg::raster {

IRect drawText(PixelBuffer& dst, std::string_view utf8, const Rect& box, const TextStyle& s, const Matrix& m,
               std::uint32_t a, const IRect& clip) {
    if (a == 0 || box.empty() || utf8.empty() || !textAvailable()) return {};
    const bool axisAligned = m.b == 0 && m.c == 0;
    // Render at the size the text has on the device, so it maps about 1:1.
    const double k = axisAligned ? std::abs(m.d) : std::sqrt(std::abs(m.determinant()));
    if (!(k > 0) || !std::isfinite(k) || !(s.size * k >= 1)) return {};

    TextLayout layout = layoutText(utf8, s, s.wrap ? box.width : 0);
    IRect touched;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const TextLine& line = layout.lines[i];
        double ly = box.y + double(i) * layout.lineHeight;
        if (ly >= box.bottom()) break;
        auto mask = renderTextLine(line.text, s.size * k, s.bold);
        if (!mask) continue;
        // The glyphs at the device's size are not quite as wide as the line measured at the
        // text's own size: the line is placed by its drawn width, and a line that fits the box
        // as measured is narrowed to fit as drawn rather than losing letters to the box.
        double drawnW = mask->width / k, squeeze = 1;
        if (drawnW > box.width && line.width <= box.width) {
            squeeze = box.width / drawnW;
            drawnW = box.width;
        }
        double lx = box.x;
        if (s.align == TextStyle::Align::Center) lx += (box.width - drawnW) / 2;
        if (s.align == TextStyle::Align::Right) lx += box.width - drawnW;

        // Mask pixels -> own space -> device.
        Matrix toDevice = m * Matrix{squeeze / k, 0, 0, 1 / k, lx, ly};
        if (axisAligned && std::abs(std::abs(toDevice.a) - 1) < 1e-9) {
            // 1:1 on whole pixels keeps the glyphs crisp.
            toDevice.a = std::copysign(1.0, toDevice.a);
            toDevice.d = std::copysign(1.0, toDevice.d);
            toDevice.tx = std::round(toDevice.tx);
            toDevice.ty = std::round(toDevice.ty);
        }
        Rect inBox{(box.x - lx) * k / squeeze, (box.y - ly) * k, box.width * k / squeeze, box.height * k};
        touched = touched.unite(drawMask(dst, *mask, inBox, toDevice, s.color, a, true, clip));
    }
    return touched;
}

}  // namespace pg::raster
