#pragma once
// A module's art library: one JSON file of symbols, shapes, texts and sounds.
//
//   {
//     "area":    {"width": 800, "height": 480, "color": "#FFFFFF"},   the module's authored area
//     "include": ["other.json"],                                      merged first (paths relative to this file,
//                                                                      inside the folder of the file loaded)
//     "sounds":  {"TitleSound": {"duration": 8000, "timbre": "music:3", "gain": 0.4}},
//     "symbols": {
//       "IntroScreen": {"frames": 10, "labels": {"start": 1, "end": 5}, "children": [CHILD, ...]},
//       "PlayBtn":     {"button": {"up": [CHILD...], "over": [...], "down": [...], "hit": [...]}}
//     }
//   }
//
// A CHILD is placed on a span of frames ("frames": [first, last], a single number, or absent
// for every frame) and is one of:
//   {"symbol": "PlayBtn", "name": "playBtn", ...}            an instance of a library symbol
//   {"rect": [x, y, w, h], "radius": 6, "fill": "#RRGGBB"}   a shape (also "ellipse": [cx, cy, rx, ry],
//   {"poly": [x1, y1, x2, y2, ...]}, "stroke": "#RRGGBB" with "width"; several in "shapes": [...])
//   {"text": "Play", "box": [x, y, w, h], "size": 20, "color": "#000000", "bold": true,
//    "align": "center", "wrap": true, "input": false, "restrict": "0-9", "maxChars": 3,
//    "background": "#FFFFFF", "border": "#000000", "name": "percentDisplay"}
// with the placement fields "x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha",
// "visible", "stopped" (the instance starts stopped) and "keys": [{"frame": 8, "x": 120,
// "tween": true}, ...] (later keyframes of the same instance; "tween" interpolates from the
// previous key). A symbol's linkage name is its key; a C++ class bound to that name (through
// the domain) adds the frame scripts.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pg/display/node.hpp"
#include "pg/display/sound_asset.hpp"
#include "pg/raster/canvas.hpp"

namespace pg {

struct ArtError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Placement {
    enum class Kind { Symbol, Shape, Text };
    Kind kind = Kind::Shape;
    std::string name;
    std::string symbol;
    int first = 1, last = 1;
    struct Key {
        int frame = 1;
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool tween = false;
    };
    std::vector<Key> keys;   // keys[0] is at `first`
    bool visible = true;
    bool stopped = false;
    Drawing shape;
    struct TextSpec {
        std::string value;
        Rect box{0, 0, 100, 20};
        TextStyle style;
        bool input = false;
        std::string restrict;
        int maxChars = 0;
        std::optional<Argb> background, border;
    } text;
};

struct SymbolDef {
    std::string name;
    bool button = false;
    int frames = 1;
    std::vector<std::string> frameLabels;              // index frame-1; "" where none
    std::vector<std::pair<std::string, int>> labels;   // in frame order
    std::vector<Placement> children;                   // depth order, bottom first
    std::vector<Placement> up, over, down, hit;        // buttons
};

class ArtLibrary {
public:
    static std::shared_ptr<ArtLibrary> load(const std::filesystem::path& file);   // throws ArtError
    static std::shared_ptr<ArtLibrary> parse(std::string_view json, const std::string& fileName,
                                             const std::filesystem::path& baseDir = {});

    const SymbolDef* symbol(std::string_view name) const;
    std::shared_ptr<const SoundAsset> sound(std::string_view name) const;
    std::vector<std::string> symbolNames() const;
    double areaWidth() const { return areaW_; }
    double areaHeight() const { return areaH_; }
    Argb areaColor() const { return areaColor_; }

private:
    struct Loading;
    void merge(const std::string& text, const std::string& fileName, const std::filesystem::path& baseDir,
               Loading& loading, int depth);
    void refuseCycles(const std::string& fileName) const;
    std::map<std::string, SymbolDef, std::less<>> symbols_;
    std::map<std::string, std::shared_ptr<const SoundAsset>, std::less<>> sounds_;
    double areaW_ = 800, areaH_ = 480;
    Argb areaColor_ = 0xFFFFFFFF;
};

// Makes a fresh instance of a placement (a symbol instance through the domain's classes, a
// shape, a text box), positioned at its first key.
std::shared_ptr<Node> instantiate(const Placement& p);
// A library symbol by name from the current domain's art: the bound class if one is defined,
// else a plain clip or button; null when the art has no such symbol.
std::shared_ptr<Node> makeSymbol(std::string_view name);

}  // namespace pg
