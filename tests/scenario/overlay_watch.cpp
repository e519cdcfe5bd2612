#include "overlay_watch.hpp"

#include <algorithm>
#include <cmath>

#include "pg/display/button.hpp"
#include "pg/display/text_box.hpp"
#include "pg/runtime/module.hpp"

namespace pgscenario {

namespace {

const host::OverlayZone& zone(std::string_view name) {
    for (const auto& z : host::kOverlayZones)
        if (z.name == name) return z;
    throw std::logic_error("no overlay zone " + std::string(name));
}

bool shown(const pg::Node* n) {
    for (; n; n = n->parent())
        if (!n->visible() || n->alpha() <= 0) return false;
    return true;
}

// A button: what the player taps. Things the player holds or drags (the characters, a whole
// play area) are the game's scene, not its controls.
bool isButton(const pg::Node& n) { return dynamic_cast<const pg::Button*>(&n) || n.isListening(pg::events::tap); }

// Where a text box's letters stand, in its own space: its lines as laid out in the box.
pg::Rect inkOf(const pg::TextBox& t) {
    const pg::Rect& box = t.box();
    const double w = std::min(t.textWidth(), box.width), h = std::min(t.textHeight(), box.height);
    double x = box.x;
    if (t.style().align == pg::TextStyle::Align::Center) x += (box.width - w) / 2;
    if (t.style().align == pg::TextStyle::Align::Right) x += box.width - w;
    return {x, box.y, w, h};
}

std::string pathOf(const pg::Node& n, const pg::Node* root) {
    std::string path;
    for (const pg::Node* p = &n; p && p != root; p = p->parent())
        path = (p->name().empty() ? std::string("?") : p->name()) + (path.empty() ? "" : "." + path);
    return path;
}

// Whether inner is outer or lies below it.
bool within(const pg::Node& inner, const pg::Node& outer) {
    for (const pg::Node* p = &inner; p; p = p->parent())
        if (p == &outer) return true;
    return false;
}

bool sameRect(const pg::Rect& a, const pg::Rect& b) {
    return std::abs(a.x - b.x) < 0.01 && std::abs(a.y - b.y) < 0.01 && std::abs(a.width - b.width) < 0.01 &&
           std::abs(a.height - b.height) < 0.01;
}

}  // namespace

std::vector<ShownOverlay> shownOverlays(HostScenario& s) {
    std::vector<ShownOverlay> out;
    auto add = [&](std::string_view zoneName, std::string_view path, bool needsContent = false) {
        auto n = s.harness().find(path);
        if (!n || !shown(n.get())) return;
        if (auto* box = dynamic_cast<pg::Container*>(n.get()); needsContent && (!box || box->childCount() == 0)) return;
        out.push_back({&zone(zoneName), n->bounds(nullptr)});
    };
    add("banner", "adLayer.banner");
    add("Home button", "PackageClass.maskClip");
    add("Home button", "PackageClass.btnHome");
    add("sticker", "PackageClass.gs_StickerLoader", true);
    add("sound toggle", "PackageClass.volumeControl");
    return out;
}

OverlayWatch::OverlayWatch(HostScenario& s, std::vector<std::string> meters) : s_(s), meters_(std::move(meters)) {
    s_.harness().stage().listen(pg::events::frame, pg::Handler(this, &OverlayWatch::onFrame));
    s_.harness().setPressWatch([this](const pg::Node& n) { pressed(n); });
}

OverlayWatch::~OverlayWatch() {
    s_.harness().stage().unlisten(pg::events::frame, pg::Handler(this, &OverlayWatch::onFrame));
    s_.harness().setPressWatch(nullptr);
}

void OverlayWatch::onFrame(pg::Event&) { check(); }

void OverlayWatch::note(std::string fault) {
    if (std::find(faults_.begin(), faults_.end(), fault) == faults_.end()) faults_.push_back(std::move(fault));
}

void OverlayWatch::check() {
    auto root = s_.moduleRoot();
    if (!root || !root->onStage()) return;
    std::vector<ShownOverlay> over;
    for (const auto& o : shownOverlays(s_))
        if (o.zone->overGames) over.push_back(o);
    if (over.empty()) return;
    const pg::Stage& stage = s_.harness().stage();
    const pg::Rect stageRect{0, 0, stage.stageWidth(), stage.stageHeight()};
    std::map<const pg::Node*, pg::Rect> seen;
    // Depth first, with what the masks above a node leave of the stage.
    auto walk = [&](auto& self, const pg::Node& n, pg::Rect clip) -> void {
        if (!n.visible() || n.alpha() <= 0) return;
        if (n.mask()) clip = clip.intersection(n.mask()->bounds(nullptr));
        if (clip.empty()) return;
        std::string what;
        pg::Rect drawn;
        if (auto* t = dynamic_cast<const pg::TextBox*>(&n); t && t->text().find_first_not_of(" \n\r\t") != std::string::npos) {
            what = "text \"" + t->text() + "\" in " + pathOf(*n.parent(), root.get());
            drawn = n.stageMatrix().mapRect(inkOf(*t));
        } else if (isButton(n)) {
            what = "button " + pathOf(n, root.get());
            drawn = n.bounds(nullptr);
        } else if (std::find(meters_.begin(), meters_.end(), n.name()) != meters_.end()) {
            what = "meter " + pathOf(n, root.get());
            drawn = n.bounds(nullptr);
        }
        if (!what.empty()) {
            drawn = drawn.intersection(clip);
            // What moves (a page sliding in, a scene panning by) passes under an overlay for a moment
            // only; what stands still under one for a frame stays hidden there.
            auto before = last_.find(&n);
            const bool still = before != last_.end() && sameRect(before->second, drawn);
            seen[&n] = drawn;
            for (const auto& o : over)
                if (still && drawn.intersects(o.zone->area)) note(std::string(o.zone->name) + ": " + what);
        }
        if (auto* box = dynamic_cast<const pg::Container*>(&n))
            for (const auto& c : box->children()) self(self, *c, clip);
    };
    walk(walk, *root, stageRect);
    last_ = std::move(seen);
}

void OverlayWatch::pressed(const pg::Node& n) {
    auto root = s_.moduleRoot();
    if (!isButton(n) || !root || !within(n, *root)) return;
    const pg::Rect b = n.bounds(nullptr);
    // A centre on the button's own gaps (between a bike's wheels) reaches what the button stands
    // on; a centre that something else covers, of the game or of the host, is the fault.
    const pg::Node* hit = s_.harness().stage().targetAt({b.x + b.width / 2, b.y + b.height / 2});
    if (hit && (within(*hit, n) || within(n, *hit))) return;
    note("pressed off its centre: " + pathOf(n, root.get()) + " (the centre hits " +
         (hit ? pathOf(*hit, root.get()) : std::string("nothing")) + ")");
}

}  // namespace pgscenario
