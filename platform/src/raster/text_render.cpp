/*
 * Breaks UTF-8 text into lines, measures them and renders single lines to alpha masks with
 * SDL_ttf. layoutText cuts at newlines and, when wrapping, passes each paragraph to wrapParagraph,
 * which asks a Measurer for widths. The Measurer and renderTextLine both go to one shared
 * TextEngine, which owns the open fonts, the table of widths and the cache of masks. The library
 * and the fonts are opened at first use. Without a font, measuring falls back to estimates from
 * the size and character count, while rendering returns null.
 */
#include "pg/raster/text_render.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <list>
#include <map>
#include <unordered_map>

#include "pg/base/caches.hpp"
#include "base/sdl_library.hpp"

namespace pg {

namespace {

constexpr int kMaxPixelSize = 512;
constexpr std::size_t kMaxFonts = 24;
// Counted in mask bytes, one per pixel, so a line of 400 by 20 pixels costs 8000.
constexpr std::size_t kCacheBytes = std::size_t(8) << 20;
constexpr std::size_t kCacheEntries = 2048;
constexpr std::size_t kWidthEntries = 8192;

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Counts the bytes that begin a character, so a two-byte letter counts once.
std::size_t codePoints(std::string_view s) {
    return std::size_t(std::count_if(s.begin(), s.end(), [](char c) { return !continuationByte(c); }));
}

// Fonts by (pixel size, bold), least recently used closed first, and rendered lines by
// (size, bold, text) within a byte budget. Text is white coverage; colour is applied when the
// mask is composited, so one render serves every colour.
class TextEngine {
public:
    static TextEngine& get() {
        static TextEngine engine;
        return engine;
    }

    TextEngine() : cacheId_(caches::add([this] { release(); })) {}

    // The callback holds this, so it is unregistered first; fonts must be closed before TTF_Quit.
    ~TextEngine() {
        caches::remove(cacheId_);
        release();
        if (initialised_) api_->TTF_Quit();
    }

    // Fonts open again at their next use; each keeps its own glyphs and shaping tables.
    void release() {
        // With the library never loaded fonts_ is empty, so the null api_ is not touched. Masks
        // already handed out live on through their shared pointers.
        for (auto& [key, f] : fonts_) api_->TTF_CloseFont(f.font);
        fonts_.clear();
        lru_.clear();
        index_.clear();
        widths_.clear();
        bytes_ = 0;
    }

    bool available() { return font(12, false) != nullptr; }

    // Set once a font has opened.
    const sdl::Library& api() const { return *api_; }

    // Returns an open font or null. The pointer is owned here and dies when the font is evicted or
    // released, so callers ask again rather than store it for long.
    TTF_Font* font(int px, bool bold) {
        if (!started_) start();
        if (!initialised_ || missing_[bold]) return nullptr;
        auto key = std::make_pair(px, bold);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) {
            it->second.lastUse = ++clock_;
            return it->second.font;
        }
        // Makes room before opening, so there are never more than kMaxFonts open; the scan for the
        // oldest is short at that size.
        if (fonts_.size() >= kMaxFonts) {
            auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                           [](auto& l, auto& r) { return l.second.lastUse < r.second.lastUse; });
            api_->TTF_CloseFont(oldest->second.font);
            fonts_.erase(oldest);
        }
        std::string file = dir_ + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
        TTF_Font* f = api_->TTF_OpenFont(file.c_str(), px);
        if (!f) {
            missing_[bold] = true;   // a missing file stays missing: do not retry on every draw
            return nullptr;
        }
        fonts_[key] = {f, ++clock_};
        return f;
    }

    // The advance width of a line in pixels, measured once per (size, weight, text); -1 when
    // there is no font.
    int width(std::string_view text, int px, bool bold) {
        const std::string& key = keyFor(text, px, bold);
        if (auto hit = widths_.find(key); hit != widths_.end()) return hit->second;
        TTF_Font* f = font(px, bold);
        int w = 0, h = 0;
        // The copy supplies the terminating zero that a string_view lacks. A failure is not
        // stored, so a later call measures again.
        if (!f || api_->TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return -1;
        if (widths_.size() >= kWidthEntries) widths_.clear();   // a full table starts over
        widths_.emplace(key, w);
        return w;
    }

    std::shared_ptr<const GlyphMask> render(std::string_view line, int px, bool bold) {
        const std::string& key = keyFor(line, px, bold);
        auto hit = index_.find(key);
        if (hit != index_.end()) {
            // Splicing moves the entry to the front without invalidating the iterator held in
            // index_.
            lru_.splice(lru_.begin(), lru_, hit->second);
            return hit->second->mask;
        }
        TTF_Font* f = font(px, bold);
        if (!f) return nullptr;
        std::string text(line);
        SDL_Surface* s = api_->TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        auto mask = std::make_shared<GlyphMask>();
        mask->width = s->w;
        mask->height = s->h;
        mask->alpha.resize(std::size_t(s->w) * std::size_t(s->h));
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, which may exceed the width in bytes. Blended surfaces are
            // 32-bit ARGB, so the top byte is the coverage.
            auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                              std::size_t(y) * std::size_t(s->pitch));
            for (int x = 0; x < s->w; ++x)
                mask->alpha[std::size_t(y) * std::size_t(s->w) + std::size_t(x)] = std::uint8_t(row[x] >> 24);
        }
        api_->SDL_FreeSurface(s);
        bytes_ += mask->alpha.size();
        lru_.push_front({key, mask});
        index_[key] = lru_.begin();
        // Drops from the least recently used end. A mask larger than the whole budget empties the
        // cache, itself included, yet the caller still gets it through the shared pointer.
        while (!lru_.empty() && (bytes_ > kCacheBytes || lru_.size() > kCacheEntries)) {
            bytes_ -= lru_.back().mask->alpha.size();
            index_.erase(lru_.back().key);
            lru_.pop_back();
        }
        return mask;
    }

private:
    // The cache key of a text at a size, in a buffer kept between calls.
    const std::string& keyFor(std::string_view text, int px, bool bold) {
        // The size takes a fixed number of bytes and the weight one, so the text after them cannot
        // make two different keys equal. The returned reference holds only until the next call.
        key_.assign(reinterpret_cast<const char*>(&px), sizeof px).push_back(bold ? 'b' : 'r');
        key_.append(text);
        return key_;
    }

    void start() {
        // Set before anything can fail, so a missing library is looked for once; initialised_ then
        // stays false and font() returns null.
        started_ = true;
        const char* env = std::getenv("PETALGROVE_FONT_DIR");
        dir_ = env && *env ? env : PG_FONT_DIR;
        api_ = sdl::library();
        initialised_ = api_ && (api_->TTF_WasInit() || api_->TTF_Init() == 0);
    }

    struct OpenFont {
        TTF_Font* font = nullptr;
        std::uint64_t lastUse = 0;
    };
    struct Entry {
        // Repeated here so that eviction from the back of the list can find its entry in index_.
        std::string key;
        std::shared_ptr<const GlyphMask> mask;
    };

    const sdl::Library* api_ = nullptr;
    bool started_ = false, initialised_ = false;
    bool missing_[2] = {false, false};
    std::string dir_;
    std::map<std::pair<int, bool>, OpenFont> fonts_;
    std::uint64_t clock_ = 0;
    std::list<Entry> lru_;
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
    std::unordered_map<std::string, int> widths_;
    std::string key_;
    std::uint64_t cacheId_;
};

// Measures in the style's units with the font at the nearest whole pixel size.
class Measurer {
public:
    explicit Measurer(const TextStyle& s) : size_(s.size), bold_(s.bold) {
        // A size of 12.4 opens the font at 12 pixels, and an advance of 120 is then reported as
        // 120 * 12.4 / 12 = 124. Tiny sizes are raised to 1, which also keeps the divisor from
        // being zero.
        px_ = std::clamp(int(std::lround(s.size)), 1, kMaxPixelSize);
        font_ = TextEngine::get().font(px_, s.bold);
    }

    double lineHeight() const { return font_ ? TextEngine::get().api().TTF_FontLineSkip(font_) * size_ / px_ : 1.2 * size_; }

    double width(const std::string& text) const {
        if (text.empty()) return 0;
        if (font_) {
            int w = TextEngine::get().width(text, px_, bold_);
            if (w >= 0) return w * size_ / px_;
        }
        return 0.6 * size_ * double(codePoints(text));
    }

    // Bytes of the longest prefix of word (at least one character) no wider than maxWidth.
    std::size_t fit(const std::string& word, double maxWidth) const {
        std::vector<std::size_t> cuts;   // byte offsets after each character
        for (std::size_t i = 1; i <= word.size(); ++i)
            if (i == word.size() || !continuationByte(word[i])) cuts.push_back(i);
        // Binary search, relying on longer prefixes being no narrower. With four one-byte
        // characters of which three fit, mid 2 fits (lo 3), mid 3 does not (hi 3), and cuts[2]
        // gives 3 bytes. The word must not be empty, as cuts[0] is read even when nothing fits.
        std::size_t lo = 0, hi = cuts.size();   // cuts[0..lo) known to fit
        while (lo < hi) {
            std::size_t mid = (lo + hi) / 2;
            if (width(word.substr(0, cuts[mid])) <= maxWidth)
                lo = mid + 1;
            else
                hi = mid;
        }
        return cuts[lo == 0 ? 0 : lo - 1];
    }

private:
    double size_;
    bool bold_;
    int px_ = 1;
    TTF_Font* font_ = nullptr;
};

// Greedy wrapping at single spaces: a word joins the line while the result fits, otherwise the
// line goes out and the space at the break is dropped. An empty paragraph still yields one empty
// line.
void wrapParagraph(const Measurer& m, std::string_view para, double maxWidth, std::vector<TextLine>& out) {
    std::string line;
    // Not the same as a non-empty line: a leading space gives an empty first word, and the flag
    // makes the next word join it with that space kept.
    bool lineStarted = false;
    auto emit = [&] {
        out.push_back({line, m.width(line)});
        line.clear();
        lineStarted = false;
    };
    std::size_t pos = 0;
    while (true) {
        std::size_t space = para.find(' ', pos);
        std::string word(para.substr(pos, space == std::string_view::npos ? std::string_view::npos : space - pos));
        std::string candidate = lineStarted ? line + ' ' + word : word;
        if (!lineStarted || m.width(candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            emit();
            line = word;
        }
        lineStarted = true;
        // Splits a word too wide for a whole line. Each pass removes at least one character, and a
        // single character that is too wide is left as it is, so the loop ends.
        while (m.width(line) > maxWidth) {
            std::size_t n = m.fit(line, maxWidth);
            if (n >= line.size()) break;
            std::string rest = line.substr(n);
            line.resize(n);
            emit();
            line = std::move(rest);
            // The remainder stays open, so the next word may follow it on the same line.
            lineStarted = true;
        }
        if (space == std::string_view::npos) break;
        pos = space + 1;
    }
    emit();
}

}  // namespace

bool textAvailable() { return TextEngine::get().available(); }

// A newline at the end adds an empty last line, so "a\n" gives two lines. A wrapWidth of 0 or less
// turns wrapping off.
TextLayout layoutText(std::string_view utf8, const TextStyle& s, double wrapWidth) {
    TextLayout out;
    if (utf8.empty() || !(s.size > 0)) return out;
    Measurer m(s);
    out.lineHeight = m.lineHeight();
    std::size_t pos = 0;
    while (true) {
        std::size_t nl = utf8.find('\n', pos);
        std::string_view para = utf8.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (wrapWidth > 0) {
            wrapParagraph(m, para, wrapWidth, out.lines);
        } else {
            std::string text(para);
            double w = m.width(text);
            out.lines.push_back({std::move(text), w});
        }
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    for (auto& l : out.lines) out.width = std::max(out.width, l.width);
    return out;
}

TextMetrics measureText(std::string_view utf8, const TextStyle& s, double wrapWidth) {
    TextLayout l = layoutText(utf8, s, wrapWidth);
    return {l.width, l.lineHeight * double(l.lines.size()), int(l.lines.size())};
}

std::shared_ptr<const GlyphMask> renderTextLine(std::string_view line, double pixelSize, bool bold) {
    // The negated test also turns away NaN, and 0.5 is the smallest size that rounds to a whole
    // pixel.
    if (line.empty() || !(pixelSize >= 0.5)) return nullptr;
    int px = std::min(int(std::lround(pixelSize)), kMaxPixelSize);
    return TextEngine::get().render(line, px, bold);
}

}  // namespace pg
