/*
 * Shows message boxes with one to three buttons and calls the opener back with the index of the
 * chosen one. Dialog::show stores an OpenDialog, ties it to the opener's domain and puts its node
 * on the modal layer; a tap or Dialog::answer then leads to answerDialog, which closes it and runs
 * the callback. If the domain goes first, dropDialog closes the dialog unanswered. The shared
 * State is renewed for each new stage, so code reaches it through state() unless the stage may be
 * gone.
 */
#include "pg/services/dialog.hpp"

#include <algorithm>

#include "dialog_layers.hpp"
#include "pg/base/log.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/raster/text_render.hpp"

namespace pg {

namespace {

// One dialog on screen. ownId is the entry in the opener's domain that must be disowned once the
// dialog is over; domain turns null when the domain goes after the stage.
struct OpenDialog {
    DialogRecord record;
    Dialog::Answer onAnswer;
    DomainRef domain;
    std::uint64_t ownId = 0;
    std::shared_ptr<Container> node;
};

struct State {
    std::uint64_t generation = 0;
    std::vector<OpenDialog> open;   // oldest first
    std::vector<DialogRecord> log;
    // Not reset with the stage, so a late tap or teardown with an old id cannot hit a newer
    // dialog; 0 is left to mean that none was shown.
    std::uint64_t nextId = 1;
    bool offered = true;
};

// Never destroyed: domains torn down while the program exits still reach it.
State& rawState() {
    static State& s = *new State;
    return s;
}

State& state() {
    State& s = rawState();
    std::uint64_t g = overlay::generation();
    if (s.generation != g) {
        // The dialogs of the old stage went with it; their domains no longer wait for them.
        for (auto& d : s.open)
            if (d.domain && !d.domain->tornDown()) d.domain->disown(d.ownId);
        s.open.clear();
        s.log.clear();
        s.offered = true;
        s.generation = g;
    }
    return s;
}

std::vector<OpenDialog>::iterator findOpen(State& s, std::uint64_t id) {
    return std::find_if(s.open.begin(), s.open.end(), [id](const OpenDialog& d) { return d.record.id == id; });
}

// Searches from the newest entry back. If the log was cleared while the dialog was open, nothing
// matches and the answer goes unrecorded.
void noteAnswer(State& s, std::uint64_t id, std::optional<int> answer) {
    for (auto it = s.log.rbegin(); it != s.log.rend(); ++it)
        if (it->id == id) {
            it->answer = answer;
            return;
        }
}

// Closes without calling back: the opener's domain is going away. When the dialog's stage is
// already gone there is nothing to close, and the runtime may be gone too: only the domain is
// forgotten.
void dropDialog(std::uint64_t id, bool stageAlive) {
    if (!stageAlive) {
        for (auto& d : rawState().open)
            if (d.record.id == id) d.domain = nullptr;
        return;
    }
    State& s = state();
    auto it = findOpen(s, id);
    if (it == s.open.end()) return;
    // Taken out before the erase, because closeModal still needs the node. The log entry keeps its
    // empty answer.
    auto node = std::move(it->node);
    s.open.erase(it);
    overlay::closeModal(*node);
}

// Returns false for a dialog no longer open or an index outside its buttons, so a second tap does
// nothing. The entry is removed before the callback runs, which lets the callback open another
// dialog without disturbing this one.
bool answerDialog(std::uint64_t id, int button) {
    State& s = state();
    auto it = findOpen(s, id);
    if (it == s.open.end() || button < 0 || std::size_t(button) >= it->record.buttons.size()) return false;
    OpenDialog d = std::move(*it);
    s.open.erase(it);
    overlay::closeModal(*d.node);
    noteAnswer(s, id, button);
    if (!d.domain->tornDown()) d.domain->disown(d.ownId);
    if (d.onAnswer) {
        // Whatever the callback creates belongs to the domain that opened the dialog, not to the
        // one current at the tap.
        Domain::Scope scope(*d.domain);
        try {
            d.onAnswer(button);
        } catch (const std::exception& ex) {
            log::warn(std::string("a dialog's answer failed: ") + ex.what());
        }
    }
    Runtime::get().flushScripts();
    return true;
}

double textHeight(const std::string& text, double size, bool bold, double width) {
    TextStyle style;
    style.size = size;
    style.bold = bold;
    return measureText(text, style, width).height;
}

std::shared_ptr<Container> build(const DialogRecord& r) {
    constexpr Argb ink = 0xFF1C2633;
    constexpr double pad = 20, gap = 12, buttonH = 44;
    const Stage& stage = Runtime::get().stage();
    const double sw = stage.stageWidth(), sh = stage.stageHeight();
    // Leaves 20 on either side, within limits: a stage 800 wide gives 460, one 400 wide gives 360,
    // and one 100 wide still gives 120.
    const double boxW = std::max(120.0, std::min(460.0, sw - 40));
    const double textW = boxW - 2 * pad;

    auto root = std::make_shared<Container>();
    root->setName("dialog");
    auto cover = std::make_shared<Container>();
    cover->setName("cover");
    cover->drawing().fill(Path::rect(0, 0, sw, sh), 0xFF000000, 0.5);
    root->addChild(cover);

    auto box = std::make_shared<Container>();
    box->setName("box");
    double y = pad;
    if (!r.title.empty()) {
        double h = textHeight(r.title, 22, true, textW);
        auto t = overlay::label(r.title, {pad, y, textW, h}, 22, ink, true);
        t->setName("title");
        box->addChild(t);
        y += h + 10;
    }
    if (!r.message.empty()) {
        double h = textHeight(r.message, 18, false, textW);
        auto m = overlay::label(r.message, {pad, y, textW, h}, 18, ink);
        m->setName("message");
        box->addChild(m);
        y += h;
    }
    y += pad;
    const double n = double(r.buttons.size());
    // Buttons share the text width: in a box of 460 that is 420, so three buttons with two gaps of
    // 12 get 132 each. An empty list would divide by zero; show refuses it.
    const double buttonW = (textW - gap * (n - 1)) / n;
    for (std::size_t i = 0; i < r.buttons.size(); ++i) {
        auto b = overlay::button("button" + std::to_string(i), r.buttons[i], buttonW, buttonH);
        b->setPosition(pad + double(i) * (buttonW + gap), y);
        std::uint64_t id = r.id;
        int index = int(i);
        // Captures the id rather than the entry, since entries move when the vector grows or
        // shrinks.
        b->listen(events::tap, Handler::token(b.get(), "answer", [id, index](Event&) { answerDialog(id, index); }));
        box->addChild(b);
    }
    y += buttonH + pad;
    // Drawn only now because the height is the sum of the parts: a lone message 24 high gives 20 +
    // 24 + 20 + 44 + 20 = 128.
    box->drawing().fill(Path::roundRect(0, 0, boxW, y, 12), 0xFFFFFFFF);
    box->drawing().stroke(Path::roundRect(0, 0, boxW, y, 12), 2, 0xFF51627A);
    // Centred, but never less than 10 from the top, so a box taller than the stage runs off at the
    // bottom and keeps its title in view.
    box->setPosition((sw - boxW) / 2, std::max(10.0, (sh - y) / 2));
    root->addChild(box);
    return root;
}

}  // namespace

std::uint64_t Dialog::show(std::string title, std::string message, std::vector<std::string> buttons,
                           Answer onAnswer) {
    State& s = state();
    if (!s.offered) {
        log::warn("dialogs are not offered here; none was shown");
        return 0;
    }
    if (buttons.empty() || buttons.size() > kMaxButtons) {
        log::warn("a dialog needs one to three buttons; none was shown");
        return 0;
    }
    OpenDialog d;
    d.record = {s.nextId++, std::move(title), std::move(message), std::move(buttons), std::nullopt};
    d.onAnswer = std::move(onAnswer);
    d.domain = &Domain::current();
    std::uint64_t id = d.record.id;
    // Held weakly so that the teardown hook can tell whether the stage still exists without
    // keeping it alive.
    std::weak_ptr<Node> stage = Runtime::get().stage().selfPtr();
    d.ownId = d.domain->own([id, stage] { dropDialog(id, !stage.expired()); });
    {
        // The dialog's own listeners belong to the runtime, not to the opener.
        Domain::Scope host(Domain::host());
        d.node = build(d.record);
    }
    // The log gets its own copy, still unanswered; noteAnswer fills it in by id.
    s.log.push_back(d.record);
    auto node = d.node;
    s.open.push_back(std::move(d));
    overlay::openModal(node);
    return id;
}

bool Dialog::offered() { return state().offered; }
void Dialog::setOffered(bool on) { state().offered = on; }

std::vector<DialogRecord> Dialog::open() {
    std::vector<DialogRecord> out;
    for (auto& d : state().open) out.push_back(d.record);
    return out;
}

// Answers the newest dialog, as a tap on the button with that index, counted from 0, would. False
// when none is open or the index does not fit.
bool Dialog::answer(int button) {
    State& s = state();
    if (s.open.empty()) return false;
    return answerDialog(s.open.back().record.id, button);
}

const std::vector<DialogRecord>& Dialog::log() { return state().log; }
void Dialog::clearLog() { state().log.clear(); }

}  // namespace pg
