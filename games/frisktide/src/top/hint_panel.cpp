/*
 * Keeps the panel's visibility, the look of its switch and a single pending hide in step. Showing,
 * or asking for a new hide, first cancels the pending one, so an old timer cannot close a panel
 * that was just opened.
 */
#include "top/hint_panel.hpp"

#include "top/arming.hpp"
#include "top/scene.hpp"

namespace frisktide {

HintPanel::HintPanel(std::shared_ptr<pg::Clip> panel) : panel_(panel ? std::move(panel) : std::make_shared<pg::Clip>()) {}

HintPanel::~HintPanel() { cancelHide(); }

void HintPanel::reset() {
    setLook(false);
    for (auto half : {"btn_on", "btn_off"}) {
        scene::setVisible(*panel_, half, true);
        markButton(panel_->child(half).get(), true);
    }
    panel_->setVisible(false);
}

void HintPanel::show() {
    showPlain();
    // Even frames carry no switch, so the look is left alone there.
    if (panel_->frame() % 2 == 1) setLook(on_);
}

void HintPanel::showPlain() {
    offLookOn_ = 0;
    cancelHide();
    panel_->setVisible(true);
}

void HintPanel::hideAfter(double ms) {
    cancelHide();
    // The task holds the clip weakly, so a waiting hide neither keeps the clip alive nor touches
    // it once it is gone.
    std::weak_ptr<pg::Clip> weak = panel_;
    pending_ = pg::Runtime::get().after(std::int64_t(ms * 1000), [weak] {
        if (auto p = weak.lock()) p->setVisible(false);
    });
}

void HintPanel::choose(bool on) {
    setLook(on);
    // hideNow changes the look but not on_, which is how show can bring the choice back.
    on_ = on;
    hideAfter(kHideAfterSwitch);
}

void HintPanel::hideNow() {
    panel_->setVisible(false);
    int f = panel_->frame();
    // The pointer rests on the zone for many frames: once put back, the switch stays so until
    // the panel shows, changes its look or goes to another frame.
    if (f < 1 || f > 11 || offLookOn_ == f) return;
    for (auto half : {"btn_on", "btn_off"}) {
        scene::setVisible(*panel_, half, true);
        markButton(panel_->child(half).get(), true);
    }
    scene::showFrame(*panel_, "btn_on", 1);
    scene::showFrame(*panel_, "btn_off", 2);
    scene::showFrame(*panel_, "txt", 1);
    offLookOn_ = f;
}

void HintPanel::goTo(std::string_view label) {
    // 0 can stand for "changed since" because hideNow has already returned for frames below 1.
    offLookOn_ = 0;
    panel_->showFrame(label);
}

void HintPanel::setLook(bool on) {
    offLookOn_ = 0;
    scene::showFrame(*panel_, "txt", on ? 2 : 1);
    scene::showFrame(*panel_, "btn_on", on ? 2 : 1);
    scene::showFrame(*panel_, "btn_off", on ? 1 : 2);
}

void HintPanel::cancelHide() {
    if (pending_) pg::Runtime::get().cancel(pending_);
    pending_ = 0;
}

}  // namespace frisktide
