/*
 * Steers the game's main timeline, whose labelled frames are its screens. Scripts set in the
 * constructor run on arrival at a frame and prepare its sounds, visible parts and tap handlers;
 * those handlers then move the timeline on, from phone message to status post to scene. The level
 * field selects art and destination along the way. The win and lose screens advance it while they
 * are being set up, so a replay has to step it back, whereas the game-win screen leaves it alone.
 */
#include "flow/game_mc.hpp"

#include "kit/host_link.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"
#include "pg/services/save_store.hpp"
#include "root/document_class.hpp"
#include "scene/levels.hpp"

namespace snoopwell {

namespace {

kit::SoundManager& sounds() { return kit::SoundManager::callBack(); }

// Lose art by level.
constexpr int kFailFrame[] = {0, 2, 5, 1, 6};

// A path that finds nothing is skipped in silence, which lets one set-up routine serve screens
// whose buttons differ.
void wire(const pg::Container& screen, std::string_view path, pg::Handler h) {
    if (auto n = screen.get<pg::Node>(path)) {
        n->setHandCursor(true);
        n->listen(pg::events::tap, std::move(h));
    }
}

}  // namespace

GameMc::GameMc() : pg::Clip(kSymbol) {
    onFrame(1, [this] { introFrame(); });
    onFrame(frameOfLabel("interactive"), [this] { tutorialFrame(); });
    onFrame(frameOfLabel("instruction"), [this] { instruction(); });
    onFrame(frameOfLabel("mobile"), [this] { phoneFrame(); });
    onFrame(frameOfLabel("status"), [this] { statusDisplay(); });
    // The scene labels share one script, which learns from the level field which scene it is in,
    // so that field must be right before the timeline moves there.
    for (const auto& info : kLevels) onFrame(frameOfLabel("level" + std::to_string(info.level)), [this] { sceneFrame(); });
    onFrame(frameOfLabel("levelWin"), [this] { levelWinFrame(); });
    onFrame(frameOfLabel("gameWin"), [this] { gameWinFrame(); });
    onFrame(frameOfLabel("levelloose"), [this] { levelLooseFrame(); });
    // Wired once here, so later returns to the intro frame add no further listener.
    if (auto play = get<pg::Node>("intro_mc.play_btn")) play->listen(pg::events::tap, pg::Handler(this, &GameMc::playGame));
}

DocumentClass* GameMc::root() { return DocumentClass::rootOf(*this); }

std::shared_ptr<pg::Node> GameMc::marker() const { return get<pg::Node>("click_mc"); }

// Goes by way of the stage, so the node may sit at any depth: its own origin is mapped out to
// stage coordinates and from there into this clip's.
pg::Point GameMc::toGame(const pg::Node& n) const { return fromStage(n.toStage({0, 0})); }

void GameMc::show(const std::shared_ptr<pg::Node>& n, bool shown) {
    if (n) n->setVisible(shown);
}

// ---- intro, instructions, phone message, status post

void GameMc::introFrame() {
    stop();
    sounds().removeAllSounds();
    sounds().playSound("IntroSound", true);
}

void GameMc::playGame(pg::Event&) {
    kit::host_link::logEvent("SW - Start game");
    showFrame("instruction");
    DocumentClass::showAdBanner();
}

void GameMc::instruction() {
    wire(*this, "ins_btn", pg::Handler(this, &GameMc::aboutGame));
    show(marker(), false);
    sounds().removeAllSounds();
}

void GameMc::aboutGame(pg::Event&) { showFrame("interactive"); }

void GameMc::phoneFrame() {
    // Reaching the phone message records the skip flag; without a store the flag is simply not
    // kept.
    if (auto store = tutorialStore()) store->set(kSkipKey, true);
    sounds().removeAllSounds();
    mobileMsg();
    if (auto m = marker()) {
        m->setPosition(kParked.x, kParked.y);
        m->setVisible(false);
    }
    if (!validLevel(level)) return;
    if (auto phone = get<pg::Clip>("mobile_mc")) phone->showFrame("mobile" + std::to_string(level));
    if (auto hint = get<pg::Node>("fbTap")) hint->setVisible(level != 2);
}

void GameMc::mobileMsg() {
    auto phone = get<pg::Clip>("mobile_mc");
    if (!phone || !validLevel(level)) return;
    phone->showFrame(level);
    wire(*phone, "ok_mc", pg::Handler(this, &GameMc::mobileOk));
}

void GameMc::mobileOk(pg::Event&) { showFrame("status"); }

void GameMc::statusDisplay() {
    sounds().removeAllSounds();
    if (auto post = get<pg::Clip>("fb_status"); post && validLevel(level)) {
        post->showFrame("post" + std::to_string(level));
        wire(*post, "fb_btn", pg::Handler(this, &GameMc::gotoLevel));
    }
    show(marker(), false);
}

void GameMc::gotoLevel(pg::Event&) {
    if (validLevel(level)) showFrame("level" + std::to_string(level));
}

// ---- scene start

void GameMc::sceneFrame() {
    auto info = levelInfo(level);
    // An unknown level leaves before initGame, so no scene is set up and no start event is logged.
    if (!info) return;
    initGame();
    if (auto m = marker()) m->setVisible(true);
    kit::host_link::logEvent("SW - Start " + caseAndName(*info));
    kit::host_link::logEvent("Start Screen");
    DocumentClass::hideAdBanner();
}

// ---- end screens

// More games and rate us, which the root answers, and the rating count of every end screen.
void GameMc::wireEndButtons() {
    if (auto* doc = root()) {
        auto* kitDoc = static_cast<kit::KitDocument*>(doc);
        wire(*this, "more_games_btn", pg::Handler(kitDoc, &kit::KitDocument::onmoreClick));
        wire(*this, "rate_us_btn", pg::Handler(kitDoc, &kit::KitDocument::onRateClick));
    }
    if (stage()) stage()->emit("RATEAPP");
}

void GameMc::levelWinFrame() {
    show(marker(), false);
    DocumentClass::showAdBanner();
    DocumentClass::showYoYo();
    kit::host_link::logEvent("End Screen");
    wireEndButtons();
    wire(*this, "feedback_btn", pg::Handler(this, &GameMc::onFeedback));
    // After level 2 the next button is hidden and the other two move to x 370 and 670. The test
    // reads the level just won, so it has to come before nextLevel.
    if (level == 2) {
        show(get<pg::Node>("next_btn"), false);
        if (auto b = get<pg::Node>("btn_levelSelect")) b->setX(370);
        if (auto b = get<pg::Node>("playagain_btn")) b->setX(670);
    }
    if (auto art = get<pg::Clip>("win_mc")) art->showFrame(level);
    nextLevel();
    wire(*this, "playagain_btn", pg::Handler(this, &GameMc::playAgainLevel1));
    wire(*this, "btn_levelSelect", pg::Handler(this, &GameMc::btn_levelSelectFunc));
}

void GameMc::gameWinFrame() {
    DocumentClass::showAdBanner();
    DocumentClass::showYoYo();
    kit::host_link::logEvent("End Screen");
    sounds().removeAllSounds();
    sounds().playSound("IntroSound", true);
    show(marker(), false);
    if (auto art = get<pg::Clip>("win_mc")) art->showFrame(4);
    wireEndButtons();
    wire(*this, "btn_levelSelect", pg::Handler(this, &GameMc::btn_levelSelectFunc));
    wire(*this, "playagain_btn", pg::Handler(this, &GameMc::playAgainLevel2));
    wire(*this, "feedback_btn", pg::Handler(this, &GameMc::onFeedback));
}

void GameMc::levelLooseFrame() {
    show(marker(), false);
    sounds().removeAllSounds();
    DocumentClass::showAdBanner();
    DocumentClass::showYoYo();
    if (stage()) stage()->emit("CHECKINTERSTITIAL");
    if (auto info = levelInfo(level)) {
        kit::host_link::logEvent("SW - Lose " + caseAndName(*info));
        // Indexed by the level just lost, so it must precede nextLevel: a loss on level 2 takes
        // frame 5, whereas the advanced value 3 would take frame 1.
        if (auto art = get<pg::Clip>("fail_mc")) art->showFrame(kFailFrame[level]);
    }
    kit::host_link::logEvent("End Screen");
    if (level == 2 || level == 4) {
        show(get<pg::Node>("next_new"), false);
        show(get<pg::Node>("next_btn"), false);
        if (auto b = get<pg::Node>("btn_levelSelect")) b->setX(370);
        if (auto b = get<pg::Node>("playagain_btn")) b->setX(670);
    }
    nextLevel();
    wireEndButtons();
    wire(*this, "feedback_btn", pg::Handler(this, &GameMc::onFeedback));
    wire(*this, "playagain_btn", pg::Handler(this, &GameMc::playAgainLevel));
    wire(*this, "btn_levelSelect", pg::Handler(this, &GameMc::btn_levelSelectFunc));
}

void GameMc::nextLevel() {
    // Happens while the end screen is set up, not on a tap, so from here on the field names the
    // following level even if the player chooses to replay.
    level += 1;
    if (auto text = get<pg::TextBox>("score_txt")) text->setText(pg::formatNumber(score) + " Points");
    wire(*this, "next_btn", pg::Handler(this, &GameMc::levelUp));
}

void GameMc::levelUp(pg::Event&) {
    // The lose screen of the last level counts on to a level that does not exist.
    if (!validLevel(level)) return;
    DocumentClass::hideYoYo();
    saveImage_arr = {nullptr};
    // The level was advanced when the end screen opened, so moving to the phone frame is enough to
    // bring up the next message.
    showFrame("mobile");
}

void GameMc::replay() {
    // Undoes the step made by nextLevel: after a loss on level 4 the field reads 5 and returns to
    // 4. Only levels 1 and 3 log a case start.
    level -= 1;
    if (level == 1) kit::host_link::logEvent("SW Start Case 1");
    if (level == 3) kit::host_link::logEvent("SW Start Case 2");
    if (auto* doc = root()) doc->lvxGameOver(false);
}

void GameMc::playAgainLevel1(pg::Event&) { replay(); }
void GameMc::playAgainLevel(pg::Event&) { replay(); }

void GameMc::playAgainLevel2(pg::Event&) {
    // The game-win screen does not call nextLevel, so there is no step to undo and the level is
    // set outright.
    level = 4;
    if (auto* doc = root()) doc->lvxGameOver(false);
}

void GameMc::btn_levelSelectFunc(pg::Event&) {
    if (auto* doc = root()) doc->lvxLevelSelect();
}

void GameMc::onFeedback(pg::Event&) {
    if (stage()) stage()->emit("FEEDBACK");
}

std::shared_ptr<pg::SaveStore> GameMc::tutorialStore() {
    // Opened on first use and cached; should opening yield null, the next call tries again.
    if (!shared) shared = pg::SaveStore::open(kTutorialStore);
    return shared;
}

}  // namespace snoopwell
