// The lose and win frames of the root: the host's end-screen events, the analytics, the panel of
// the level that ended, the unlock a win records, and the panels' buttons.
#include "kit/host_link.hpp"
#include "game/levels.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/clip.hpp"
#include "root/document_class.hpp"
#include "root/progress_store.hpp"

namespace cupidcam {

void DocumentClass_CC7::sendEndScreenEvents() {
    send("CHECKINTERSTITIAL");
    send("RATEAPP");
    send("SHOWYOYO");
}

// A path that isn't on the current panel is skipped, so callers needn't check for their buttons
// first. What is wired goes into panel_ with its handler, because unlisten later needs that
// handler to take it off; the move comes last, after listen has used it.
void DocumentClass_CC7::wirePanel(std::string_view path, pg::Handler handler) {
    auto node = child(path);
    if (!node) return;
    node->setHandCursor(true);
    node->listen(pg::events::tap, handler);
    panel_.push_back({node, std::move(handler)});
}

// Buttons that no longer exist fail the lock and are passed over. The list is emptied in either
// case, so a second call does nothing.
void DocumentClass_CC7::removePanelHandlers() {
    for (auto& w : panel_)
        if (auto node = w.node.lock()) node->unlisten(pg::events::tap, w.handler);
    panel_.clear();
}

// With "1", as on the win frame, RateUs becomes RateUs1. The links stay out of panel_, so
// removePanelHandlers() leaves them wired.
void DocumentClass_CC7::wireLinks(std::string_view suffix) {
    const std::string s(suffix);
    auto on = [this](const std::string& name, void (kit::KitDocument::*member)()) {
        if (auto b = child(name)) b->listen(pg::events::tap, pg::Handler(static_cast<kit::KitDocument*>(this), member));
    };
    on("feedback_btn" + s, &kit::KitDocument::onFeedbackClick);
    on("MoreGames" + s, &kit::KitDocument::onmoreClick);
    on("RateUs" + s, &kit::KitDocument::onRateClick);
}

// ---- lose

void DocumentClass_CC7::lose() {
    stop();
    kit::SoundManager_CC7::callBack().removeAllSounds();
    sendEndScreenEvents();
    kit::host_link::logEvent("End Screen");
    panel_.clear();
    // Frame numbers follow levels: losing level 3 shows frame 3, whose own step logs the loss.
    if (auto panel = get<pg::Clip>("lose_mc")) panel->showFrame(level);
    wirePanel("lose_mc.try_again", pg::Handler(this, &DocumentClass_CC7::tryAgainLose));
    wirePanel("lose_mc.lvl_select", pg::Handler(this, &DocumentClass_CC7::lvlSelectLose));
    // Next only while the next level is already open; otherwise it stays visible and inert.
    if (level < kLevelCount && !levelLocked(level + 1))
        wirePanel("lose_mc.next_lvl", pg::Handler(this, &DocumentClass_CC7::nextLevelLose));
    wireLinks("");
}

void DocumentClass_CC7::tryAgainLose() {
    tutorialPlayed1 = false;
    removePanelHandlers();
    playAgainLose();
}

void DocumentClass_CC7::lvlSelectLose() {
    tutorialPlayed1 = false;
    removePanelHandlers();
    gotoLevelSelect();
}

// Unlike the two buttons above, this one leaves tutorialPlayed1 as it is.
void DocumentClass_CC7::nextLevelLose() {
    removePanelHandlers();
    skipLevel();
}

// ---- win

void DocumentClass_CC7::win() {
    stop();
    kit::SoundManager_CC7::callBack().removeAllSounds();
    sendEndScreenEvents();
    kit::host_link::logEvent("End Screen");
    kit::host_link::logEvent("CCR - Win Level " + std::to_string(level) + " - " + levelName(level));
    panel_.clear();
    auto panel = get<pg::Clip>("win_mc");
    // The last level has nothing to unlock or go on to: it shows frame 2, whose buttons sit
    // directly in win_mc instead of in win_levels, and wires no next button.
    if (level < kLevelCount) {
        if (panel) panel->showFrame(1);
        if (auto levels = get<pg::Clip>("win_mc.win_levels")) levels->showFrame(level);
        // The unlock is recorded as the frame opens, not on the Next tap, so it holds whichever
        // button is used. It has to precede the flush that saves it.
        unlockLevel(level + 1);
        flushSharedObjectData();
        wirePanel("win_mc.win_levels.play_again", pg::Handler(this, &DocumentClass_CC7::playAgainWinFrame));
        wirePanel("win_mc.win_levels.lvl_select", pg::Handler(this, &DocumentClass_CC7::lvlSelectWin));
        wirePanel("win_mc.win_levels.next_lvl", pg::Handler(this, &DocumentClass_CC7::nextLevelWin));
    } else {
        if (panel) panel->showFrame(2);
        wirePanel("win_mc.play_again", pg::Handler(this, &DocumentClass_CC7::playAgainWinFrame2));
        wirePanel("win_mc.lvl_select", pg::Handler(this, &DocumentClass_CC7::lvlSelectWin));
    }
    wireLinks("1");
}

void DocumentClass_CC7::playAgainWinFrame() {
    tutorialPlayed1 = false;
    removePanelHandlers();
    playAgainLose();
}

// The replay after the last level keeps tutorialPlayed1, while playAgainWinFrame() clears it; both
// then go through playAgainLose().
void DocumentClass_CC7::playAgainWinFrame2() {
    removePanelHandlers();
    playAgainLose();
}

void DocumentClass_CC7::lvlSelectWin() {
    tutorialPlayed1 = false;
    removePanelHandlers();
    gotoLevelSelect();
}

void DocumentClass_CC7::nextLevelWin() {
    removePanelHandlers();
    skipLevel();
}

}  // namespace cupidcam
