/*
 * Loads an art library from JSON and builds display nodes from it. A load merges the file and its
 * includes into one library, checking each field as it is read, then confirms that placed symbols
 * exist and that none contains itself. Counters for bytes, frames and placements are shared by the
 * whole load, so splitting art over files does not raise the limits. Afterwards makeSymbol turns a
 * name into a node, preferring a class of the current domain over the art, and instantiate turns
 * one placement into a node with its starting position and look.
 */
#include "pg/display/art.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>

#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/base/read_file.hpp"
#include "pg/display/button.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/text_box.hpp"

namespace pg {

using nlohmann::json;

namespace {

// Says where in the art a problem lies and throws it as one line, such as: menu.json: symbol
// "door": field "alpha": must be a number. The file name is held by reference, so the string must
// outlive this object; the symbol is empty for fields at the top of a file.
struct Where {
    const std::string& file;
    std::string symbol;
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        std::string msg = file;
        if (!symbol.empty()) msg += ": symbol \"" + symbol + "\"";
        msg += ": field \"" + field + "\": " + what;
        throw ArtError(msg);
    }
};

// Limits on what one library may hold, far above what any module's art needs, so that a damaged
// or hostile file fails its load instead of taking the memory or the stack.
constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;   // one file
// A file included twice counts twice.
constexpr std::size_t kMaxTotalBytes = std::size_t{4} << 20;  // a file and everything it includes
constexpr int kMaxJsonDepth = 32;
// This also ends a file that includes itself, directly or through others, as no list of visited
// files is kept.
constexpr int kMaxIncludeDepth = 8;
constexpr std::size_t kMaxSymbols = 10000;
constexpr int kMaxFrames = 100000;                 // one symbol
constexpr std::int64_t kMaxTotalFrames = 200000;  // every symbol together
constexpr std::size_t kMaxPlacements = 50000;
// Counts the symbols in the longest chain, the outermost included.
constexpr int kMaxNesting = 64;                    // symbols inside symbols
// Every number of the art lies in this range, so that nothing derived from one (a pixel
// position, a count) overflows when it is made whole.
constexpr double kMaxMagnitude = 1e6;

double number(const json& j, const char* key, double fallback, const Where& w) {
    // The fallback is returned unchecked, which lets readKey pass NaN to learn that a field is
    // absent.
    if (!j.contains(key)) return fallback;
    const auto& v = j[key];
    if (!v.is_number()) w.fail(key, "must be a number");
    double d = v.get<double>();
    // Written as a negated comparison so that NaN would fail as well.
    if (!(std::abs(d) <= kMaxMagnitude)) w.fail(key, "must be a number from -1000000 to 1000000");
    return d;
}

// A whole JSON number from lo to hi, or nothing (another kind of value, a fraction, out of range).
std::optional<int> wholeIn(const json& v, int lo, int hi) {
    // The JSON library stores whole numbers without a minus sign as unsigned, and
    // is_number_integer is true for those too, so this case has to come first.
    if (v.is_number_unsigned()) {
        auto n = v.get<std::uint64_t>();
        // The upper bound is tested first, as unsigned: a negative hi becomes 0 instead of
        // wrapping to a huge limit, and a number that passes fits the signed comparison with lo.
        if (n > std::uint64_t(std::max(hi, 0)) || std::int64_t(n) < lo) return std::nullopt;
        return int(n);
    }
    // A number written with a point, such as 5.0, is a float to the JSON library and is refused
    // here.
    if (!v.is_number_integer()) return std::nullopt;
    auto n = v.get<std::int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return int(n);
}

bool boolean(const json& j, const char* key, bool fallback, const Where& w) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) w.fail(key, "must be true or false");
    return j[key].get<bool>();
}

std::string text(const json& j, const char* key, const std::string& fallback, const Where& w) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) w.fail(key, "must be a text");
    return j[key].get<std::string>();
}

Argb colour(const json& j, const char* key, Argb fallback, const Where& w) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) w.fail(key, "must be a colour \"#RRGGBB\" or \"#AARRGGBB\"");
    std::string s = j[key].get<std::string>();
    if (s.size() != 7 && s.size() != 9) w.fail(key, "must be a colour \"#RRGGBB\" or \"#AARRGGBB\"");
    if (s[0] != '#') w.fail(key, "must start with #");
    std::uint32_t v = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) w.fail(key, "has a character that is not hexadecimal");
        // Each digit moves the earlier ones up by four bits, so the text is read in the order it
        // is written.
        v = (v << 4) | std::uint32_t(d);
    }
    // Six digits carry no alpha and are made opaque: "#FF8000" gives 0xFFFF8000, while "#80FF8000"
    // is taken as it stands.
    return s.size() == 7 ? (0xFF000000u | v) : v;
}

// The caller must have checked that the key is there, as indexing a const JSON object with a
// missing key is undefined. A longer list than asked for is accepted.
std::vector<double> numbers(const json& j, const char* key, std::size_t minCount, const Where& w) {
    const auto& v = j[key];
    if (!v.is_array() || v.size() < minCount) w.fail(key, "must be a list of at least " + std::to_string(minCount) + " numbers");
    std::vector<double> out;
    for (auto& e : v) {
        if (!e.is_number()) w.fail(key, "must hold numbers only");
        out.push_back(e.get<double>());
    }
    return out;
}

// Adds one shape to the drawing. When several shape fields are present, rect is taken before
// ellipse and ellipse before poly. False means that there was none of them, and leaves the caller
// to word the error; a field that is present but malformed throws.
bool addShape(const json& j, Drawing& d, const Where& w) {
    Path p;
    if (j.contains("rect")) {
        auto r = numbers(j, "rect", 4, w);
        double radius = number(j, "radius", 0, w);
        p = radius > 0 ? Path::roundRect(r[0], r[1], r[2], r[3], radius) : Path::rect(r[0], r[1], r[2], r[3]);
    } else if (j.contains("ellipse")) {
        auto e = numbers(j, "ellipse", 3, w);
        // The fourth number may be left out and then equals the third.
        p = Path::ellipse(e[0], e[1], e[2], e.size() > 3 ? e[3] : e[2]);
    } else if (j.contains("poly")) {
        auto v = numbers(j, "poly", 6, w);
        if (v.size() % 2) w.fail("poly", "needs pairs of numbers");
        std::vector<Point> pts;
        // Six numbers, the least allowed, make three points.
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) pts.push_back({v[i], v[i + 1]});
        p = Path::polygon(std::move(pts));
    } else {
        return false;
    }
    double alpha = number(j, "alpha", 1, w);
    if (j.contains("fill")) d.fill(p, colour(j, "fill", 0xFF000000, w), j.contains("stroke") ? 1 : alpha);
    if (j.contains("stroke")) d.stroke(p, number(j, "width", 1, w), colour(j, "stroke", 0xFF000000, w), alpha);
    // A shape with neither colour is filled with opaque black, scaled by its alpha.
    if (!j.contains("fill") && !j.contains("stroke")) d.fill(p, 0xFF000000, alpha);
    return true;
}

// Reads one key of a placement. Fields left out keep the value from base, except tween, which
// falls back to false each time. The frame is copied from base too, so the caller has to set it
// for a new key.
Placement::Key readKey(const json& j, const Placement::Key& base, const Where& w) {
    Placement::Key k = base;
    k.x = number(j, "x", base.x, w);
    k.y = number(j, "y", base.y, w);
    // NaN marks "scale" as absent; JSON has no way to write it, so it cannot clash with a real
    // value. A scale of 2 with a scaleY of 3 gives 2 across and 3 down.
    double s = number(j, "scale", std::nan(""), w);
    k.scaleX = number(j, "scaleX", std::isnan(s) ? base.scaleX : s, w);
    k.scaleY = number(j, "scaleY", std::isnan(s) ? base.scaleY : s, w);
    k.rotation = number(j, "rotation", base.rotation, w);
    k.alpha = number(j, "alpha", base.alpha, w);
    k.tween = boolean(j, "tween", false, w);
    return k;
}

// Turns one child of a symbol into a placement. Frames count from 1 and both ends of a span belong
// to it; without "frames" the child covers the whole symbol. The child's own fields become the
// first key, and "keys" adds later ones.
Placement readPlacement(const json& j, int frames, const Where& w) {
    if (!j.is_object()) w.fail("children", "each child must be an object");
    Placement p;
    p.name = text(j, "name", "", w);
    p.first = 1;
    p.last = frames;
    if (j.contains("frames")) {
        const auto& f = j["frames"];
        std::optional<int> first, last;
        if (f.is_number()) {
            // A single number makes a span of one frame.
            first = last = wholeIn(f, 1, frames);
        } else if (f.is_array() && f.size() == 2) {
            first = wholeIn(f[0], 1, frames);
            last = wholeIn(f[1], 1, frames);
        } else {
            w.fail("frames", "must be a frame number or [first, last]");
        }
        // An empty result covers a fraction, a value out of range and a value of another kind
        // alike. With 10 frames, [3, 12] and [5, 2] both end here.
        if (!first || !last || *last < *first)
            w.fail("frames", "must be a span of whole frames within 1-" + std::to_string(frames));
        p.first = *first;
        p.last = *last;
    }
    p.visible = boolean(j, "visible", true, w);
    p.stopped = boolean(j, "stopped", false, w);
    Placement::Key first;
    first.frame = p.first;
    bool hasText = j.contains("text");
    first = readKey(j, first, w);
    // A child that is itself one shape has already given its "alpha" to the drawing through
    // addShape. Reading it here as well would apply it twice, so that 0.5 came out as 0.25. A
    // "shapes" list differs: there each shape has its own alpha and the child's applies to the
    // whole.
    first.alpha = hasText || j.contains("symbol") || j.contains("shapes") ? number(j, "alpha", 1, w) : 1;
    // A "tween" on the child itself is ignored; it counts on the entries of "keys".
    first.tween = false;
    // Pushed before the loop, which reads the previous key for both its frame and its values.
    p.keys.push_back(first);
    if (j.contains("keys")) {
        if (!j["keys"].is_array()) w.fail("keys", "must be a list");
        for (auto& kj : j["keys"]) {
            if (!kj.is_object() || !kj.contains("frame")) w.fail("keys", "each key needs a whole \"frame\"");
            // The lower bound is one past the previous key, so frames rise strictly and no two
            // keys share one. Once a key stands on the last frame, the range is empty and a
            // further key is refused.
            auto frame = wholeIn(kj["frame"], p.keys.back().frame + 1, p.last);
            if (!frame) w.fail("keys", "key frames must be whole and rise within the span");
            // Values carry over from key to key: with x 10 on the first key, a key that gives y
            // alone still has x 10.
            Placement::Key k = readKey(kj, p.keys.back(), w);
            k.frame = *frame;
            p.keys.push_back(k);
        }
    }
    // When a child has several of these fields, "symbol" wins over "text", and "text" over the
    // shapes.
    if (j.contains("symbol")) {
        p.kind = Placement::Kind::Symbol;
        p.symbol = text(j, "symbol", "", w);
        if (p.symbol.empty()) w.fail("symbol", "must name a symbol");
    } else if (hasText) {
        p.kind = Placement::Kind::Text;
        auto& t = p.text;
        t.value = text(j, "text", "", w);
        if (j.contains("box")) {
            auto b = numbers(j, "box", 4, w);
            t.box = {b[0], b[1], b[2], b[3]};
        }
        t.style.size = number(j, "size", 14, w);
        t.style.color = colour(j, "color", 0xFF000000, w);
        t.style.bold = boolean(j, "bold", false, w);
        std::string align = text(j, "align", "left", w);
        if (align == "left") t.style.align = TextStyle::Align::Left;
        else if (align == "center") t.style.align = TextStyle::Align::Center;
        else if (align == "right") t.style.align = TextStyle::Align::Right;
        else w.fail("align", "must be left, center or right");
        t.style.wrap = boolean(j, "wrap", false, w);
        t.input = boolean(j, "input", false, w);
        t.restrict = text(j, "restrict", "", w);
        // number() has limited the value to a million, so the conversion fits an int; a fraction
        // is cut off.
        t.maxChars = int(number(j, "maxChars", 0, w));
        // Assigned just when present, so that a missing colour keeps the field's default instead
        // of becoming colour 0.
        if (j.contains("background")) t.background = colour(j, "background", 0, w);
        if (j.contains("border")) t.border = colour(j, "border", 0, w);
    } else {
        p.kind = Placement::Kind::Shape;
        if (j.contains("shapes")) {
            if (!j["shapes"].is_array()) w.fail("shapes", "must be a list");
            // The shapes share one drawing and are added in list order.
            for (auto& s : j["shapes"])
                if (!s.is_object() || !addShape(s, p.shape, w)) w.fail("shapes", "each shape needs rect, ellipse or poly");
        } else if (!addShape(j, p.shape, w)) {
            w.fail("children", "a child needs symbol, text, shapes, rect, ellipse or poly");
        }
    }
    return p;
}

// Reads a list of children, empty when the key is missing. The counter belongs to the whole load
// and is raised before each child is read, so the limit stops the work early.
std::vector<Placement> readList(const json& j, const char* key, int frames, std::size_t& placements, const Where& w) {
    std::vector<Placement> out;
    if (!j.contains(key)) return out;
    if (!j[key].is_array()) w.fail(key, "must be a list");
    for (auto& c : j[key]) {
        if (++placements > kMaxPlacements) w.fail(key, "the art places more than " + std::to_string(kMaxPlacements) + " children");
        out.push_back(readPlacement(c, frames, w));
    }
    return out;
}

// An include names a file inside the package folder (the folder of the file first loaded): no
// absolute path, no way out through "..", none through a link.
std::filesystem::path includePath(const std::filesystem::path& root, const std::filesystem::path& baseDir,
                                  const std::string& name, const Where& w) {
    std::filesystem::path given(name);
    if (name.empty() || given.is_absolute()) w.fail("include", "must name a file inside the package folder");
    std::error_code ec;
    // Resolves links and ".." and works even when the file does not exist. The comparison below
    // needs this real path, since the text of the name alone would not show where a link leads.
    std::filesystem::path path = std::filesystem::weakly_canonical(baseDir / given, ec);
    std::filesystem::path inside = path.lexically_relative(root);
    if (ec || inside.empty() || *inside.begin() == "..")
        w.fail("include", "must name a file inside the package folder");
    return path;
}

std::string readArtFile(const std::filesystem::path& path, std::size_t limit, const Where& w, const char* field) {
    std::string problem;
    auto text = readFileLimited(path, limit, &problem);
    if (!text) {
        // An include is blamed on the field that named it. The file first loaded has no such
        // field, so its caller passes an empty one and gets the path and the problem alone.
        if (*field) w.fail(field, path.string() + " " + problem);
        throw ArtError(path.string() + ": " + problem);
    }
    return std::move(*text);
}

}  // namespace

// What one load has used so far, across the file and its includes.
struct ArtLibrary::Loading {
    // Stays the folder of the first file however deep the includes go, while their relative names
    // start from the folder of the including file.
    std::filesystem::path root;
    std::size_t bytes = 0;
    std::int64_t frames = 0;
    std::size_t placements = 0;
};

std::shared_ptr<ArtLibrary> ArtLibrary::load(const std::filesystem::path& file) {
    std::string name = file.string();
    return parse(readArtFile(file, kMaxFileBytes, Where{name, ""}, ""), name, file.parent_path());
}

std::shared_ptr<ArtLibrary> ArtLibrary::parse(std::string_view jsonText, const std::string& fileName,
                                              const std::filesystem::path& baseDir) {
    // The library is built completely before it is returned; an error throws and drops the
    // half-made one.
    auto lib = std::make_shared<ArtLibrary>();
    try {
        std::error_code ec;
        // An empty folder, as for a bare file name, stands for the current directory.
        Loading loading{std::filesystem::weakly_canonical(baseDir.empty() ? "." : baseDir, ec)};
        lib->merge(std::string(jsonText), fileName, baseDir, loading, 0);
        // Every symbol instance must name a symbol of the library.
        for (auto& [name, def] : lib->symbols_) {
            // Checked after all files are merged, so a symbol may place one that is defined later
            // or in another file.
            Where w{fileName, name};
            // Buttons fill the last four lists and other symbols the first, so going through all
            // five covers both kinds.
            for (auto* list : {&def.children, &def.up, &def.over, &def.down, &def.hit})
                for (auto& p : *list)
                    if (p.kind == Placement::Kind::Symbol && !lib->symbols_.count(p.symbol))
                        w.fail("symbol", "names \"" + p.symbol + "\", which the library does not have");
        }
        // Has to follow the check above: the walk looks up placed symbols without testing whether
        // they exist.
        lib->refuseCycles(fileName);
    } catch (const std::bad_alloc&) {
        // Running out of memory is reported like other bad art, so a caller has one kind of error
        // to handle.
        throw ArtError(fileName + ": needs more memory than there is");
    }
    return lib;
}

// A symbol that holds itself, however deep, would be made without end; one nested too deeply
// would be made by too deep a recursion. The walk keeps its own stack, so no chain of symbols
// reaches the depth of the thread's.
void ArtLibrary::refuseCycles(const std::string& fileName) const {
    // A depth-first walk. Open marks a symbol on the current path and Done one whose contents are
    // finished; a symbol without a mark has not been reached.
    enum class Mark { Open, Done };
    // The views point at names held in symbols_, which does not change during the walk.
    std::map<std::string_view, Mark, std::less<>> marks;
    std::map<std::string_view, int, std::less<>> depth;   // the longest chain of symbols a symbol starts
    struct Step {
        const SymbolDef* def;
        std::vector<std::string_view> inside;   // the symbols it places
        std::size_t next = 0;
    };
    auto stepFor = [&](const SymbolDef& def) {
        Step step{&def, {}};
        for (auto* list : {&def.children, &def.up, &def.over, &def.down, &def.hit})
            for (auto& p : *list)
                if (p.kind == Placement::Kind::Symbol) step.inside.push_back(p.symbol);
        return step;
    };
    for (auto& entry : symbols_) {
        if (marks.count(entry.first)) continue;
        std::vector<Step> path;
        marks[entry.first] = Mark::Open;
        path.push_back(stepFor(entry.second));
        while (!path.empty()) {
            Step& top = path.back();
            // All placed symbols are finished, so their depths are known. If a holds b and b holds
            // c, then c gets 1, b 2 and a 3. A chain of 64 passes and one of 65 is refused.
            if (top.next == top.inside.size()) {
                int most = 0;
                for (std::string_view name : top.inside) most = std::max(most, depth[name]);
                if (most + 1 > kMaxNesting)
                    Where{fileName, top.def->name}.fail("symbol", "nests symbols more than " + std::to_string(kMaxNesting) + " deep");
                depth[top.def->name] = most + 1;
                marks[top.def->name] = Mark::Done;
                path.pop_back();
                continue;
            }
            std::string_view name = top.inside[top.next++];
            auto it = marks.find(name);
            if (it != marks.end()) {
                // A symbol placed in many spots is walked once, which keeps shared parts from
                // multiplying the work.
                if (it->second == Mark::Done) continue;
                std::string chain;
                // An Open symbol is on the path, so the search finds it. The steps from there on
                // spell out the loop, for example a > b > a.
                auto at = std::find_if(path.begin(), path.end(), [&](const Step& s) { return s.def->name == name; });
                for (; at != path.end(); ++at) chain += at->def->name + " > ";
                Where{fileName, std::string(name)}.fail("symbol", "holds itself (" + chain + std::string(name) + ")");
            }
            marks[name] = Mark::Open;
            // The push may move the steps in memory, so top must not be used after it.
            path.push_back(stepFor(symbols_.find(name)->second));
        }
    }
}

// Adds one file to the library. Its includes are merged first, so where a name occurs in both, the
// including file's symbol or sound replaces the included one; among includes the later wins.
void ArtLibrary::merge(const std::string& jsonText, const std::string& fileName, const std::filesystem::path& baseDir,
                       Loading& loading, int depth) {
    Where top{fileName, ""};
    if (depth > kMaxIncludeDepth) top.fail("include", "includes nest too deeply");
    // Counted before parsing, so a file that breaks the total is refused without building its JSON
    // tree.
    loading.bytes += jsonText.size();
    if (loading.bytes > kMaxTotalBytes)
        top.fail("include", "the art and its includes are more than " + std::to_string(kMaxTotalBytes) + " bytes");
    json root;
    try {
        // Size and nesting are tested on the raw text, so a text refused here does not reach the
        // parser.
        checkJsonText(jsonText, {kMaxFileBytes, kMaxJsonDepth});
        root = json::parse(jsonText);
    } catch (const ParseError& e) {
        throw ArtError(fileName + ": is not valid JSON (" + e.what() + ")");
    } catch (const json::parse_error& e) {
        throw ArtError(fileName + ": is not valid JSON (byte " + std::to_string(e.byte) + ")");
    } catch (const json::out_of_range&) {
        throw ArtError(fileName + ": is not valid JSON (a number out of range)");
    }
    if (!root.is_object()) throw ArtError(fileName + ": must hold a JSON object");
    if (root.contains("include")) {
        if (!root["include"].is_array()) top.fail("include", "must be a list of file names");
        for (auto& inc : root["include"]) {
            if (!inc.is_string()) top.fail("include", "must be a list of file names");
            auto path = includePath(loading.root, baseDir, inc.get<std::string>(), top);
            // The file's own folder becomes the base for its includes, and the shared counters go
            // along.
            merge(readArtFile(path, kMaxFileBytes, top, "include"), path.string(), path.parent_path(), loading, depth + 1);
        }
    }
    if (root.contains("area")) {
        const auto& a = root["area"];
        if (!a.is_object()) top.fail("area", "must be an object");
        // The current value is the fallback, so a file that gives just a height keeps the width
        // set by an include.
        areaW_ = number(a, "width", areaW_, top);
        areaH_ = number(a, "height", areaH_, top);
        areaColor_ = colour(a, "color", areaColor_, top);
    }
    if (root.contains("sounds")) {
        if (!root["sounds"].is_object()) top.fail("sounds", "must be an object");
        for (auto& [name, s] : root["sounds"].items()) {
            Where w{fileName, name};
            if (!s.is_object()) w.fail("sounds", "each sound must be an object");
            auto asset = std::make_shared<SoundAsset>();
            asset->name = name;
            asset->durationMs = number(s, "duration", 1000, w);
            if (!(asset->durationMs > 0)) w.fail("duration", "must be above 0");
            asset->timbre = text(s, "timbre", "tone:440", w);
            asset->gain = number(s, "gain", 0.5, w);
            sounds_[name] = asset;
        }
    }
    if (root.contains("symbols")) {
        if (!root["symbols"].is_object()) top.fail("symbols", "must be an object");
        for (auto& [name, s] : root["symbols"].items()) {
            Where w{fileName, name};
            if (!s.is_object()) w.fail("symbols", "each symbol must be an object");
            SymbolDef def;
            def.name = name;
            // A button has four lists in place of a timeline. Each is read as if it had one frame,
            // so a child's "frames" can name frame 1 and nothing else.
            if (s.contains("button")) {
                const auto& b = s["button"];
                if (!b.is_object()) w.fail("button", "must be an object of up, over, down and hit");
                def.button = true;
                def.up = readList(b, "up", 1, loading.placements, w);
                def.over = readList(b, "over", 1, loading.placements, w);
                def.down = readList(b, "down", 1, loading.placements, w);
                def.hit = readList(b, "hit", 1, loading.placements, w);
            } else {
                double frames = number(s, "frames", 1, w);
                // The limit is tested while the value is still a double, before it is made an int.
                // Unlike the spans of children, a count written as 5.0 is accepted.
                if (frames < 1 || frames != std::floor(frames) || frames > kMaxFrames)
                    w.fail("frames", "must be a whole number from 1 to " + std::to_string(kMaxFrames));
                def.frames = int(frames);
                loading.frames += def.frames;
                // Tested before the label table below is allocated, so a refused count takes no
                // memory for it.
                if (loading.frames > kMaxTotalFrames)
                    w.fail("frames", "the art's symbols have more than " + std::to_string(kMaxTotalFrames) + " frames together");
                def.frameLabels.assign(std::size_t(def.frames), "");
                if (s.contains("labels")) {
                    if (!s["labels"].is_object()) w.fail("labels", "must map label names to frame numbers");
                    for (auto& [label, f] : s["labels"].items()) {
                        auto frame = wholeIn(f, 1, def.frames);
                        if (!frame) w.fail("labels", "label \"" + label + "\" must name a frame from 1 to " + std::to_string(def.frames));
                        // Frames count from 1 and the table from 0. A frame holds one label, so a
                        // second one for the same frame replaces the first.
                        def.frameLabels[std::size_t(*frame - 1)] = label;
                    }
                    // Builds the list from the table so that it rises by frame, not by name: "end"
                    // at 10 and "start" at 1 come out as start, end.
                    for (int i = 1; i <= def.frames; ++i)
                        if (!def.frameLabels[std::size_t(i - 1)].empty()) def.labels.emplace_back(def.frameLabels[std::size_t(i - 1)], i);
                }
                def.children = readList(s, "children", def.frames, loading.placements, w);
            }
            symbols_[name] = std::move(def);
            // Tested after the insertion, so that replacing a symbol of the same name does not
            // count as one more.
            if (symbols_.size() > kMaxSymbols) w.fail("symbols", "the art has more than " + std::to_string(kMaxSymbols) + " symbols");
        }
    }
}

// The pointer leads into the library, so it must not be used after the library is gone. Null means
// there is no such symbol.
const SymbolDef* ArtLibrary::symbol(std::string_view name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

std::shared_ptr<const SoundAsset> ArtLibrary::sound(std::string_view name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : it->second;
}

std::vector<std::string> ArtLibrary::symbolNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : symbols_) out.push_back(k);
    return out;
}

std::shared_ptr<Node> makeSymbol(std::string_view name) {
    Domain& d = Domain::current();
    std::string n(name);
    if (d.hasClass(n)) {
        // A class that does not produce a Node is passed over, and the art gets its turn.
        if (auto node = std::dynamic_pointer_cast<Node>(d.create(n))) return node;
    }
    const ArtLibrary* art = d.art();
    const SymbolDef* def = art ? art->symbol(name) : nullptr;
    if (!def) return nullptr;
    // The node receives a pointer to the library's definition, not a copy of it.
    if (def->button) return std::make_shared<Button>(def);
    return std::make_shared<Clip>(def);
}

// Makes the node for one placement in its state at the first key; the later keys are not applied
// here.
std::shared_ptr<Node> instantiate(const Placement& p) {
    std::shared_ptr<Node> node;
    switch (p.kind) {
    case Placement::Kind::Symbol:
        node = makeSymbol(p.symbol);
        if (!node) {
            log::warn("the art has no symbol \"" + p.symbol + "\"");
            // An empty clip stands in for the missing symbol, so the caller still gets a node that
            // can be named and placed.
            node = std::make_shared<Clip>();
        }
        // Applies to a clip made by a class as well as to one from the art; a node of another kind
        // ignores "stopped".
        if (auto* c = dynamic_cast<Clip*>(node.get()); c && p.stopped) c->stop();
        break;
    case Placement::Kind::Shape: {
        auto s = std::make_shared<ShapeNode>();
        // Copies the drawing, so changing this node's picture leaves the library and other
        // instances as they are.
        s->drawing() = p.shape;
        node = s;
        break;
    }
    case Placement::Kind::Text: {
        auto t = std::make_shared<TextBox>();
        t->setText(p.text.value);
        t->setBox(p.text.box);
        t->setStyle(p.text.style);
        t->setInput(p.text.input);
        t->setRestrict(p.text.restrict);
        t->setMaxChars(p.text.maxChars);
        t->setBackground(p.text.background);
        t->setBorder(p.text.border);
        node = t;
        break;
    }
    }
    node->setName(p.name);
    // Needs at least one key; readPlacement supplies it from the child's own fields.
    auto& k = p.keys.front();
    node->place(k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha);
    node->placeVisible(p.visible);
    return node;
}

}  // namespace pg
