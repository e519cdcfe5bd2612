/*
 * Holds a string of UTF-8 text, filters what is typed into it, and draws it over an optional
 * background and border. Typed input goes one code point at a time through the restriction pattern
 * and then the length limit, and one change event covers the whole batch. setText and appendText
 * write the string directly, with neither filtering nor an event.
 */
#include "pg/display/text_box.hpp"

#include "pg/raster/text_render.hpp"

namespace pg {

namespace {
// Decodes one UTF-8 code point; advances i. Bad bytes decode as U+FFFD.
char32_t decode(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes. E2
    // 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts decoding at
        // it.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

std::size_t countChars(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size();) {
        decode(s, i);
        ++n;
    }
    return n;
}
}  // namespace

TextBox::TextBox() = default;

void TextBox::setText(std::string t) { text_ = std::move(t); }
void TextBox::appendText(std::string_view t) { text_ += t; }

// "A-Z^Q" accepts the capitals except Q; "^0-9" has no included part, so it accepts everything but
// digits.
bool TextBox::allowed(std::string_view pattern, char32_t c) {
    if (pattern.empty()) return true;
    // A pattern is a list of characters and ranges; '^' toggles into a list of excluded ones.
    bool include = true, seenInclude = false, inIncluded = false, inExcluded = false;
    std::size_t i = 0;
    while (i < pattern.size()) {
        char32_t a = decode(pattern, i);
        if (a == '^') {
            include = !include;
            continue;
        }
        if (a == '\\' && i < pattern.size()) a = decode(pattern, i);
        char32_t b = a;
        // A '-' at the very end of the pattern has no upper bound after it and is read as an
        // ordinary character on the next pass.
        if (i + 1 < pattern.size() && pattern[i] == '-') {
            std::size_t j = i + 1;
            b = decode(pattern, j);
            i = j;
        }
        bool hit = c >= a && c <= b;
        if (include) {
            seenInclude = true;
            inIncluded = inIncluded || hit;
        } else {
            inExcluded = inExcluded || hit;
        }
    }
    return (!seenInclude || inIncluded) && !inExcluded;
}

void TextBox::typeText(std::string_view utf8) {
    std::string accepted;
    std::size_t have = countChars(text_);
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t start = i;
        char32_t c = decode(utf8, i);
        if (c < 0x20) continue;
        if (!allowed(restrict_, c)) continue;
        // A limit of zero or less means no limit. The count is in code points, not bytes.
        if (maxChars_ > 0 && have >= std::size_t(maxChars_)) break;
        accepted.append(utf8.substr(start, i - start));
        ++have;
    }
    if (accepted.empty()) return;
    text_ += accepted;
    Event e(events::changed, true);
    emit(e);
}

void TextBox::backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead byte, so a whole code point goes at once.
    std::size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    Event e(events::changed, true);
    emit(e);
}

double TextBox::textWidth() const { return measureText(text_, style_, style_.wrap ? box_.width : 0).width; }
double TextBox::textHeight() const { return measureText(text_, style_, style_.wrap ? box_.width : 0).height; }

void TextBox::drawContent(Canvas& canvas, const Matrix& m, double alpha) const {
    if (background_) canvas.fillPath(Path::rect(box_.x, box_.y, box_.width, box_.height), m, *background_, alpha);
    if (border_) canvas.strokePath(Path::rect(box_.x, box_.y, box_.width, box_.height), m, 1, *border_, alpha);
    if (!text_.empty()) canvas.drawText(text_, box_, style_, m, alpha);
}

}  // namespace pg
