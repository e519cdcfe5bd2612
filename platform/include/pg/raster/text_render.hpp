#pragma once
// Text measuring and line rendering with the runtime's font (DejaVu Sans, regular and bold).
//
// The font directory is PETALGROVE_FONT_DIR when set, else the build's default; it is read
// once, on first use. Without a usable font, measuring falls back to a fixed 0.6 em advance
// per character and 1.2 em lines, and nothing is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pg/raster/canvas.hpp"

namespace pg {

struct TextMetrics {
    double width = 0, height = 0;
    int lines = 0;
};

struct TextLine {
    std::string text;
    double width = 0;
};

// Lines broken on '\n' and, when wrapWidth > 0, greedily at spaces (a word wider than the
// line is split between characters). Sizes are in the style's units.
struct TextLayout {
    std::vector<TextLine> lines;
    double lineHeight = 0;
    double width = 0;   // widest line
};

// An 8-bit coverage image of one rendered line.
struct GlyphMask {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

bool textAvailable();
TextLayout layoutText(std::string_view utf8, const TextStyle& s, double wrapWidth /* <=0: no wrap */);
TextMetrics measureText(std::string_view utf8, const TextStyle& s, double wrapWidth /* <=0: no wrap */);
// One line rendered at a pixel em size (rounded, at most 512), from a bounded cache; nullptr
// for empty text or when no font is available.
std::shared_ptr<const GlyphMask> renderTextLine(std::string_view line, double pixelSize, bool bold);

}  // namespace pg
