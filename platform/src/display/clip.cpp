/*
 * Plays a timeline: each arrival at a frame updates the children to match the placements that span
 * it, then runs the frame's script, then the first scripts of clips just created. Jumps and
 * ordinary advances both go through arrive, which keeps that order. Slots, one per placement and
 * in the same order, remember which children the timeline has already made, while the fresh list
 * holds new child clips whose first scripts are still due. Scripts may move, remove or release
 * clips, so children are held weakly and checked again before use.
 */
#include "pg/display/clip.hpp"

#include <algorithm>
#include <exception>

#include "pg/base/log.hpp"
#include "pg/display/art.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"

namespace pg {

namespace {
const SymbolDef* lookup(std::string_view name) {
    const ArtLibrary* art = Domain::current().art();
    const SymbolDef* def = art ? art->symbol(name) : nullptr;
    if (!def) log::warn("the art has no clip \"" + std::string(name) + "\"");
    return def;
}
}  // namespace

Clip::Clip() : Clip(static_cast<const SymbolDef*>(nullptr)) {}

Clip::Clip(std::string_view symbol) : Clip(lookup(symbol)) {}

Clip::Clip(const SymbolDef* def) : def_(def), domain_(&Domain::current()) {
    // A button symbol has no timeline to play here, so the clip becomes an empty one with a single
    // frame.
    if (def_ && def_->button) def_ = nullptr;
    born_ = Runtime::get().frameCount();
    frames_ = frameCount();
    playing_ = pending_ = true;
    // Queued before the children are built, so its script runs before theirs.
    Runtime::get().queueScript(this);
    build();
}

Clip::~Clip() = default;

void Clip::build() {
    if (!def_) return;
    // True when no child ever appears, leaves or moves by the timeline: every placement spans all
    // frames and has at most one key.
    still_ = std::all_of(def_->children.begin(), def_->children.end(), [this](const Placement& p) {
        return p.first <= 1 && p.last >= def_->frames && p.keys.size() <= 1;
    });
    slots_.resize(def_->children.size());
    updateChildren(1);
    noteWork();
}

// The quick state needs all three: a still timeline, no scripts and no new clips waiting. Call
// this again whenever scripts or the fresh list change.
void Clip::noteWork() { quick_ = still_ && (!scripts_ || scripts_->empty()) && fresh_.empty(); }

int Clip::frameCount() const { return def_ ? def_->frames : 1; }

std::string Clip::label() const {
    if (!def_) return "";
    // Searches backwards, so a frame without a label reports the nearest one before it. With
    // labels on frames 1 and 5, frame 4 gives the label of frame 1.
    for (int f = frame_; f >= 1; --f) {
        const auto& l = def_->frameLabels[std::size_t(f - 1)];
        if (!l.empty()) return l;
    }
    return "";
}

std::string Clip::frameLabel() const { return def_ ? def_->frameLabels[std::size_t(frame_ - 1)] : ""; }

int Clip::frameOfLabel(std::string_view label) const {
    if (!def_) return 0;
    for (auto& [name, f] : def_->labels)
        if (name == label) return f;
    // Frames count from 1, so 0 can mean that the label was not found.
    return 0;
}

void Clip::playFrom(int frame) { jump(frame, true); }
void Clip::showFrame(int frame) { jump(frame, false); }

void Clip::playFrom(std::string_view label) {
    int f = frameOfLabel(label);
    if (!f) {
        log::debug("no frame labelled \"" + std::string(label) + "\" in " + (def_ ? def_->name : std::string("an empty clip")));
        return;
    }
    jump(f, true);
}

void Clip::showFrame(std::string_view label) {
    int f = frameOfLabel(label);
    if (!f) {
        log::debug("no frame labelled \"" + std::string(label) + "\" in " + (def_ ? def_->name : std::string("an empty clip")));
        return;
    }
    jump(f, false);
}

void Clip::stepForward() { jump(std::min(frame_ + 1, frameCount()), false); }
void Clip::stepBack() { jump(std::max(frame_ - 1, 1), false); }

void Clip::onFrame(int frame, std::function<void()> script) {
    // Frames outside the timeline are ignored; an empty function removes the script set for that
    // frame.
    if (frame < 1 || frame > frameCount()) return;
    if (script) {
        if (!scripts_) scripts_ = std::make_unique<std::map<int, std::function<void()>>>();
        (*scripts_)[frame] = std::move(script);
    } else if (scripts_) {
        scripts_->erase(frame);
    }
    noteWork();
}

void Clip::jump(int frame, bool play) {
    frame = std::clamp(frame, 1, frameCount());
    playing_ = play;
    // Jumping to the current frame changes only whether the clip plays; its script does not run
    // again.
    if (frame == frame_) return;
    // A script may drop the last owner of this clip, so a reference is held until arrive has
    // finished.
    auto hold = weak_from_this().lock();
    arrive(frame);
}

void Clip::arriveNext() {
    auto hold = weak_from_this().lock();
    arrive(frame_ == frames_ ? 1 : frame_ + 1);
}

void Clip::arrive(int frame) {
    frame_ = frame;
    // Arriving cancels a first script still waiting, so a clip moved before its turn runs only the
    // script of the frame it reached.
    pending_ = false;
    {
        // New children come from the clip's own art and classes, whoever moved it.
        Domain::Scope scope(*domain_);
        updateChildren(frame);
    }
    runScript(frame);
    runFresh();
}

void Clip::runPending() {
    auto hold = weak_from_this().lock();
    if (pending_) {
        pending_ = false;
        runScript(frame_);
    }
    runFresh();
}

void Clip::runFresh() {
    if (fresh_.empty()) return;
    // The list is emptied before any script runs, because a script can jump this clip and add new
    // entries while the loop is under way.
    auto fresh = std::move(fresh_);
    fresh_.clear();
    noteWork();
    for (auto& w : fresh) {
        auto c = w.lock();
        // A clip that an earlier script released or moved to another parent is skipped.
        if (c && c->parent() == this) c->runPending();
    }
}

void Clip::runScript(int frame) {
    if (!scripts_) return;
    auto it = scripts_->find(frame);
    if (it == scripts_->end()) return;
    auto script = it->second;   // the script may replace itself
    Domain::Scope scope(*domain_);
    try {
        script();
    } catch (const std::exception& ex) {
        log::warn("a frame script of " + (def_ ? def_->name : std::string("a clip")) + " failed: " + ex.what());
    }
}

namespace {
// Needs at least one key. The tween flag sits on the key being approached: with x 10 at frame 1
// and x 30 at a tweened key on frame 5, frame 3 gives t = 2 / 4 and x = 20. Without the flag, the
// earlier key holds until the next is reached.
Placement::Key keyAt(const Placement& p, int frame) {
    const auto& keys = p.keys;
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
    if (i + 1 < keys.size() && keys[i + 1].tween) {
        const auto& a = keys[i];
        const auto& b = keys[i + 1];
        double t = double(frame - a.frame) / double(b.frame - a.frame);
        auto mix = [t](double x, double y) { return x + (y - x) * t; };
        Placement::Key k = a;
        k.x = mix(a.x, b.x);
        k.y = mix(a.y, b.y);
        k.scaleX = mix(a.scaleX, b.scaleX);
        k.scaleY = mix(a.scaleY, b.scaleY);
        k.rotation = mix(a.rotation, b.rotation);
        k.alpha = mix(a.alpha, b.alpha);
        return k;
    }
    return keys[i];
}
}  // namespace

void Clip::updateChildren(int frame) {
    if (!def_) return;
    for (std::size_t i = 0; i < def_->children.size(); ++i) {
        const Placement& p = def_->children[i];
        Slot& slot = slots_[i];
        bool inSpan = p.first <= frame && frame <= p.last;
        if (slot.active && !inSpan) {
            auto node = slot.node.lock();
            // The slot is freed even if the child has gone elsewhere, so the placement can create
            // a new child when its span is next entered.
            slot = {};
            if (node && node->parent() == this && node->placement_ >= 0) removeChild(node.get());
        } else if (slot.active && inSpan) {
            // A child standing still on its span needs no look at all (most of them, each frame).
            if (p.keys.size() <= 1) continue;
            auto node = slot.node.lock();
            // Only the position of a child still here and not placed by code follows the keys. A
            // child taken away keeps its slot active, so it is not made again within the same
            // span.
            if (node && node->parent() == this && !node->codePlaced()) {
                auto k = keyAt(p, frame);
                node->place(k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha);
            }
        } else if (!slot.active && inSpan) {
            auto child = instantiate(p);
            auto k = keyAt(p, frame);
            child->place(k.x, k.y, k.scaleX, k.scaleY, k.rotation, k.alpha);
            // Depth: below the first timeline child of a later placement, else above the last
            // timeline child of an earlier one, else at the bottom.
            std::size_t index = 0;
            const auto& kids = children();
            for (std::size_t j = 0; j < kids.size(); ++j) {
                const Node* c = kids[j].get();
                // Children added by code carry a negative placement and do not steer the depth.
                // With kids of placements 0, -1 and 3, placement 2 goes in at index 2, just below
                // 3.
                if (c->placement_ < 0) continue;
                if (c->placement_ > int(i)) {
                    index = j;
                    break;
                }
                index = j + 1;
            }
            // Marked before it joins: a handler that moves it elsewhere unmarks it.
            child->placement_ = int(i);
            insertChild(child, index);
            slot.node = child;
            slot.active = true;
            if (Clip* c = child->asClip()) {
                // Its first script waits until this clip's own frame script has run.
                fresh_.push_back(std::shared_ptr<Clip>(child, c));
                quick_ = false;
            }
        }
    }
}

}  // namespace pg
