/*
 * Drives the game clip from screen to screen. The constructor ties one script to each of the nine
 * frames; each script stops the clip and prepares its screen, and the button handlers move on with
 * showFrame, which leads to the next script. `level` carries the current level across the screens:
 * the level frames set it, and the end frames use it for their art, their log entries and the
 * replay.
 */
#include "flow/main.hpp"

#include "kit/art_parts.hpp"
#include "kit/host_link.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "kit/sound_manager.hpp"

namespace jiltwing {

namespace {
std::string levelText(double n) { return pg::formatNumber(n); }
}  // namespace

// No level clock exists before the first level of a visit, and that of an ended level no longer
// reaches play.
main::main()
    : pg::Clip("main"),
      freeze_([this] { if (myTimer) myTimer->stop(); }, [this] { if (myTimer) myTimer->start(); }) {
    // Frames 3 to 6 are levels 1 to 4, hence the offset of 2 in the loop.
    onFrame(1, [this] { titleFrame(); });
    onFrame(2, [this] { tutorialFrame(); });
    for (int n = 1; n <= 4; ++n) onFrame(2 + n, [this, n] { levelFrame(n); });
    onFrame(7, [this] { levelFailFrame(); });
    onFrame(8, [this] { levelWinFrame(); });
    onFrame(9, [this] { gameCompleteFrame(); });
    listen(pg::events::joinedStage, pg::Handler(this, &main::onJoinedStage));
}

void main::onJoinedStage() {
    // The clip can join the stage more than once; the flag keeps the freeze from being attached
    // twice.
    if (listeningToHost_) return;
    listeningToHost_ = true;
    freeze_.attach();
}

// `level` is a double, so the label relies on formatNumber writing whole numbers without decimals:
// 3 has to give "level3".
void main::showLevel(double n) { showFrame("level" + levelText(n)); }

// ---- frames

// A level still running when the clip shows another screen (only the document's hooks can
// cause that) ends first.
void main::leaveLevel() {
    // Does nothing when no level is running, so the title and tutorial scripts can call it on
    // every entry.
    if (running()) removeListen();
}

void main::titleFrame() {
    stop();
    leaveLevel();
    kit::SoundManager::callBack().playMusic("IntroSound");
    kit::need<pg::Node>(*this, "play_mc")->listen(pg::events::tap, pg::Handler(this, &main::onPlayClick));
}

void main::onPlayClick() {
    showFrame("tutorial");
    kit::host_link::logEvent("JWG - Start Game");
    kit::host_link::sendStageEvent("SHOWTOPBANNER");
}

void main::tutorialFrame() {
    stop();
    leaveLevel();
    // The store is opened before the skip button is set up, because its "skip" entry decides
    // whether the button shows. onStartButton sets that entry, so a player who has not yet
    // finished the tutorial sees no button.
    shared = pg::SaveStore::open("jiltwing");
    isTutorial = true;
    auto skip = kit::need<pg::Node>(*this, "skip_mc");
    if (shared->get("skip").isNullish()) skip->setVisible(false);
    skip->listen(pg::events::tap, pg::Handler(this, &main::onSkip));
    girl_flirt = false;
    startTutorial();
}

void main::onSkip() { showFrame("level1"); }

void main::levelFrame(int n) {
    stop();
    kit::SoundManager::callBack().playMusic(n % 2 ? "Level_1_3" : "Level_2_4");
    // Taken from the frame, so `level` is right whichever way the frame was reached; it is set
    // before startGame.
    level = n;
    // Both tutorial buttons, skip and Start, lead to level 1, so the flag is cleared here. The
    // watchers' scripts read it to decide whether to halt on frame 50.
    if (n == 1) isTutorial = false;
    startGame();
}

void main::levelFailFrame() {
    stop();
    kit::host_link::logEvent("JWG - End Screen");
    kit::host_link::logEvent("End Screen");
    // `_LoseCause` goes out with the event, so it has to be filled in before this frame is shown.
    kit::host_link::logEvent("JWG - Lose Level " + levelText(level), _LoseCause);
    kit::SoundManager::callBack().playMusic("Level_Lose");
    kit::need<pg::Node>(*this, "playAgain_mc")->listen(pg::events::tap, pg::Handler(this, &main::playAgain));
    endFrameCommon();
    // The background has one frame for each level, so level 2 shows frame 2.
    kit::need(*this, "bg_mc")->showFrame(int(level));
}

void main::levelWinFrame() {
    stop();
    kit::host_link::logEvent("JWG - End Screen");
    kit::host_link::logEvent("End Screen");
    kit::host_link::logEvent("JWG - Win Level " + levelText(level));
    kit::SoundManager::callBack().playMusic("Level_Win");
    kit::need<pg::Node>(*this, "playAgain_mc")->listen(pg::events::tap, pg::Handler(this, &main::playAgain));
    kit::need<pg::Node>(*this, "next_mc")->listen(pg::events::tap, pg::Handler(this, &main::gotoNext));
    endFrameCommon();
    kit::need(*this, "msg_mc")->showFrame(int(level));
    kit::need(*this, "bg_mc")->showFrame(int(level));
}

void main::gameCompleteFrame() {
    stop();
    kit::host_link::logEvent("JWG - End Screen");
    kit::host_link::logEvent("End Screen");
    kit::host_link::logEvent("JWG - Win Level 4");
    kit::SoundManager::callBack().playMusic("Level_Win");
    kit::need<pg::Node>(*this, "playAgain_mc")->listen(pg::events::tap, pg::Handler(this, &main::playAgain));
    // The same button that leads to the next level on the won frame starts again from level 1
    // here, while playAgain replays the current level.
    kit::need<pg::Node>(*this, "next_mc")->listen(pg::events::tap, pg::Handler(this, &main::restart));
    endFrameCommon();
}

// The host's requests of every end frame, then the three link buttons.
void main::endFrameCommon() {
    kit::host_link::sendStageEvent("CHECKINTERSTITIAL");
    kit::host_link::sendStageEvent("RATEAPP");
    kit::host_link::sendStageEvent("SHOWYOYO");
    kit::need<pg::Node>(*this, "MoreGamesBtn")->listen(pg::events::tap, pg::Handler(this, &main::onMoreGames));
    kit::need<pg::Node>(*this, "rateUsBtn")->listen(pg::events::tap, pg::Handler(this, &main::onRateUs));
    kit::need<pg::Node>(*this, "feedback_btn")->listen(pg::events::tap, pg::Handler(this, &main::onFeedback));
}

// ---- end frame buttons

void main::playAgain() {
    // Takes back the SHOWYOYO sent by endFrameCommon; each button that leaves an end frame has to
    // send this.
    kit::host_link::sendStageEvent("HIDEYOYO");
    kit::host_link::logEvent("JWG - Try Again", "level " + levelText(level));
    showLevel(level);
}

void main::gotoNext() {
    kit::host_link::sendStageEvent("HIDEYOYO");
    // Expects a level below the last: 2 becomes 3, but no level frame follows the fourth.
    level += 1;
    showLevel(level);
}

void main::restart() {
    kit::host_link::sendStageEvent("HIDEYOYO");
    level = 1;
    showFrame("level1");
}

void main::onMoreGames() { kit::host_link::sendStageEvent("SHOWMOREGAMES"); }
void main::onRateUs() { kit::host_link::sendStageEvent("RATEUS"); }
void main::onFeedback() { kit::host_link::sendStageEvent("FEEDBACK"); }

}  // namespace jiltwing
