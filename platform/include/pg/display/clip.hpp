#pragma once
// Timeline clips: numbered frames (from 1), labels, children placed on spans of frames, and
// frame scripts added by the class bound to the symbol.
//
// Arriving at a frame (by playing or by a jump): first the children are updated (a child whose
// span continues is the same object, one whose span ended is removed, a new one is created
// fresh at its frame 1), then the clip's script for that frame runs, then the frame-1 scripts of
// the children just created, depth first. A jump made on a new clip before its pending frame-1
// script ran drops that script: only the script of the frame jumped to runs. A jump to the
// frame the clip stands on does nothing (a pending script of that frame still runs, once). A
// playing clip wraps from its last frame to frame 1 and runs frame 1's script again; a stopped
// or one-frame clip never re-runs a script. A jump to an unknown label is logged and ignored.
// A clip's frame-1 children exist when its class's constructor body runs; a clip made by code
// runs its pending frame-1 script when the code that made it returns to the runtime. Children
// added by code survive frame changes; a position or visibility set by code on a timeline child
// stays set for that instance.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "pg/display/domain_ref.hpp"
#include "pg/display/node.hpp"

namespace pg {

struct SymbolDef;
class Domain;

class Clip : public Container {
public:
    Clip();                                  // an empty one-frame clip
    explicit Clip(std::string_view symbol);  // from the current domain's art (empty and logged if absent)
    explicit Clip(const SymbolDef* def);
    ~Clip() override;

    int frame() const { return frame_; }
    int frameCount() const;
    // The label of the current frame or of the nearest earlier labelled frame ("" if none).
    std::string label() const;
    // The current frame's own label, "" when it has none.
    std::string frameLabel() const;
    int frameOfLabel(std::string_view label) const;   // 0 when unknown
    bool playing() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void playFrom(int frame);
    void playFrom(std::string_view label);
    void showFrame(int frame);
    void showFrame(std::string_view label);
    void stepForward();   // next frame, then stop
    void stepBack();      // previous frame, then stop

    // The script run on arriving at a frame (the bound class adds these in its constructor).
    void onFrame(int frame, std::function<void()> script);

    const SymbolDef* symbolDef() const { return def_; }
    Domain* domain() const { return domain_.get(); }

    Clip* asClip() override { return this; }

    // Runtime: one frame of play (tick), and the pending frame-1 script.
    void advance() {
        if (frames_ <= 1) return;
        if (!quick_) return arriveNext();
        // Nothing to place and no script to run: arriving is taking the number.
        frame_ = frame_ == frames_ ? 1 : frame_ + 1;
        pending_ = false;
    }
    void runPending();
    std::int64_t bornFrame() const { return born_; }

private:
    void build();
    void jump(int frame, bool play);
    void arrive(int frame);
    void arriveNext();
    void updateChildren(int frame);
    void runScript(int frame);
    void runFresh();
    // Whether a frame change is only taking the number, for the tick; after any change of
    // still_, the scripts or fresh_.
    void noteWork();

    const SymbolDef* def_ = nullptr;
    // By frame; made on first use (most clips have none).
    std::unique_ptr<std::map<int, std::function<void()>>> scripts_;
    std::vector<std::weak_ptr<Clip>> fresh_;
    struct Slot {
        std::weak_ptr<Node> node;
        bool active = false;
    };
    std::vector<Slot> slots_;
    DomainRef domain_;
};

}  // namespace pg
