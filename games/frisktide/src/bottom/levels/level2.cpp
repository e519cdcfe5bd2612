/*
 * Runs the park level as a chain of taps with a hold-and-catch game beside it. A tap handler
 * disarms its own target, then either arms the next one at once or plays a stretch on the task
 * clip and waits for a label there; startEnterFrame spots the label and arms what follows.
 * girlCounter records how far the chain has come, and endCatchPause and restoredWaitPose read it
 * to put the chain back together after a catch. withFlower, bikevisible and oilvisible carry the
 * look of the scene across these paths. continueGame closes the loop and starts again at the bone.
 */
#include "bottom/levels/level2.hpp"

#include "kit/sound_manager.hpp"
#include "top/arming.hpp"
#include "top/scene.hpp"

namespace frisktide {

namespace {
constexpr const char* kStars[] = {"star1", "star2", "star3", "star4", "star5", "star6", "star7"};
// Where the task clip plays a stretch of the chain, and where it waits.
constexpr const char* kTaskPlays[] = {"collectBone", "swap", "dogJump", "collectFlower", "giveFlower",
                                      "bikeSit", "canDrop", "bikeStart"};
// In these poses the task clip stands still and only its boy figure moves, so pauseOrResume must
// not play the clip itself.
constexpr const char* kTaskWaits[] = {"pocketBone", "dogOut", "withFlower", "flowerHand", "bikehalt", "oilDrop"};

bool among(const std::string& label, const auto& list) {
    for (const char* l : list)
        if (label == l) return true;
    return false;
}
}  // namespace

Level2::Level2() : PlayLevel(kClassName) {
    setName("Level2");
    onFrame(1, [this] { pocketBone = flowerHand = bikehalt = oilDrop = 0; });
    girl_ = part("girl_mc");
    flirtBoy_ = part("flirtBoy_mc");
    boyFriend_ = part("boyFriend_mc");
    task_ = part("girlFriend_mc");
    gap_ = part("gap_mc");
    // A part the scene lacks becomes an empty clip, so the handlers can call through these
    // pointers without null tests.
    for (auto* c : {&girl_, &flirtBoy_, &boyFriend_, &task_, &gap_})
        if (!*c) *c = std::make_shared<pg::Clip>();
    initValues();
    // Has to follow the part lookups, because initMain calls removeAllListener, which already
    // calls through task_ and gap_.
    initMain();
}

void Level2::initMain() {
    MainLevel::initMain();
    Main_mc = this;
    // The text shown and the value counted are set apart from each other, so a new time limit has
    // to change both lines.
    showTime("120");
    TIME = 120;
    addMeter();
    FillingSpeed = false;
    kit::SoundManager::callBack().removeAllSounds();
    setUpHintPanel();
    TrueFalse = false;
    for (auto p : {"fullbike", "oilcan", "lose_pop_mc", "timerlose_pop_mc", "bike_mc", "panel_mc"})
        scene::setVisible(*this, p, false);
    for (auto p : {"extraBike_mc", "bikeBoy_mc", "can_mc", "boyFriend_mc", "dog_mc", "bone_mc"})
        scene::setVisible(*this, p, true);
    scene::stop(*this, "boyFriend_mc.boy");
    addPointerClip();
    isTimerStart = false;
    oilvisible = bikevisible = withFlower = false;
    canKiss = true;
    removeAllListener();
    girlCounter = 0;
    barCount = 0;
    gameState = "game";
    setPanel("bone");
    // Comes after removeAllListener, which would take these button listeners off again.
    listenToButtons();
}

void Level2::startPlay() {
    addMouseDown();
    // From here on pauseOrResume may touch the countdown; a pause and resume before this point
    // must not start it.
    firstClick = true;
    countdown->start();
    isTimerStart = true;
    scene::playFrom(*this, "boyFriend_mc.boy", 2);
    armPart("bone_mc", &Level2::onBoneClick);
}

// The path is looked up at each call, so the target is whatever clip stands there at that moment.
// disarmPart has to be given the same path and method to undo it.
void Level2::armPart(const char* path, void (Level2::*onTap)()) { arm(child(path).get(), pg::Handler(this, onTap)); }

void Level2::disarmPart(const char* path, void (Level2::*onTap)()) {
    disarm(child(path).get(), pg::Handler(this, onTap));
}

// ---- hold and meter

void Level2::addMouseDown() {
    markButton(flirtBoy_.get(), true);
    flirtBoy_->listen(pg::events::press, pg::Handler(this, &Level2::onGirlDownClick));
    flirtBoy_->listen(pg::events::release, pg::Handler(this, &Level2::removeDownListener));
    flirtBoy_->listen(pg::events::pointerLeave, pg::Handler(this, &Level2::removeDownListener));
    // A press taken away by a cover or the app's deactivation is a finger off him, and a release
    // off the level still ends the hold.
    flirtBoy_->listen(pg::events::pressCancel, pg::Handler(this, &Level2::removeDownListener));
    flirtBoy_->listen(pg::events::releaseOutside, pg::Handler(this, &Level2::onStageUpClick));
}

// Mirrors addMouseDown listener by listener; one added there has to be removed here too. It ends
// with stopHold so that a finger still down stops counting once he is disarmed.
void Level2::removeMouseDown() {
    markButton(flirtBoy_.get(), false);
    flirtBoy_->unlisten(pg::events::press, pg::Handler(this, &Level2::onGirlDownClick));
    flirtBoy_->unlisten(pg::events::release, pg::Handler(this, &Level2::removeDownListener));
    flirtBoy_->unlisten(pg::events::pointerLeave, pg::Handler(this, &Level2::removeDownListener));
    flirtBoy_->unlisten(pg::events::pressCancel, pg::Handler(this, &Level2::removeDownListener));
    flirtBoy_->unlisten(pg::events::releaseOutside, pg::Handler(this, &Level2::onStageUpClick));
    stopHold();
}

void Level2::onGirlDownClick() {
    startHold();
    if (oilvisible) scene::setVisible(*this, "fullbike", false);
    if (bikevisible) scene::setVisible(*this, "fullbike", true);
    // withFlower picks her variant, so the flowers stay in her hand during the kiss.
    girl_->playFrom(withFlower ? "flowerFlirt" : "flirt");
    flirtBoy_->playFrom("flirt");
}

// With flowers she is held on the flowerHand frame, since playing from frame 1 would take them out
// of her hand.
void Level2::heroineRest() {
    if (withFlower)
        girl_->showFrame("flowerHand");
    else
        girl_->playFrom(1);
    flirtBoy_->playFrom(1);
}

void Level2::onStageUpClick() {
    stopHold();
    heroineRest();
}

// A release outside him goes through onStageUpClick directly and so skips this reset of slow.
void Level2::removeDownListener() {
    onStageUpClick();
    slow = 0;
}

void Level2::win() {
    // The hold ends before the poses are set, so no later release can call heroineRest over them.
    removeMouseDown();
    girl_->showFrame(1);
    flirtBoy_->showFrame(1);
    countdown->stop();
    youWin();
}

// GameCore listens on itself and not on the level, so the event has to travel up from here.
void Level2::youWin() { emit("LevelWon", true); }

// ---- catches

void Level2::caught() {
    // endCatchPause reads this count to tell a lost level from one that goes on.
    ++forlevelose;
    removeMouseDown();
    canKiss = true;
    // If the flower stretch reaches its label while this is set, startEnterFrame shows still poses
    // instead of the handover.
    TrueFalse = true;
    scene::playFrom(*this, "busted", 2);
    if (oilvisible) {
        scene::setVisible(*this, "fullbike", true);
        scene::setVisible(*this, "oilcan", true);
    }
    if (bikevisible) scene::setVisible(*this, "fullbike", true);
    girl_->showFrame(withFlower ? "angryFlowers" : "angry");
    flirtBoy_->showFrame("angry");
    if (countCatch()) {
        countdown->stop();
        // On this event GameCore hides the pause button and from then on listens only for the
        // loss.
        emit("pausebutton", true);
        _loseCause = 2;
        removeAllListener();
    }
    FillingSpeed = false;
    task_->setVisible(false);
    boyFriend_->setVisible(true);
    boyFriend_->playFrom(2);
    gap_->playFrom(2);
    // Set up after the block above, because removeAllListener also takes the gap watch off. The
    // losing catch therefore still plays its pause, and the loss follows at the end of it.
    gapWatch_ = true;
    gap_->listen(pg::events::frame, pg::Handler(this, &Level2::gapEnterFrame));
}

void Level2::gapEnterFrame() {
    // The pause lasts as long as the gap clip: it ends on the clip's last frame.
    if (gap_->frame() != gap_->frameCount()) return;
    gapWatch_ = false;
    gap_->unlisten(pg::events::frame, pg::Handler(this, &Level2::gapEnterFrame));
    endCatchPause();
}

// The third catch loses the level. Otherwise girlCounter says which tap came last and the scene is
// rebuilt for that point. Example: a catch just after the leash tap finds 2, so the boyfriend is
// armed as if the dog stretch had finished.
void Level2::endCatchPause() {
    if (forlevelose >= 3) {
        removeAllListener();
        pauseGame();
        scene::setVisible(*this, "lose_pop_mc", true);
        onLoose();
        return;
    }
    switch (girlCounter) {
    // Covers the time before the pocket tap. Nothing is armed here, because a catch leaves the
    // bone or the pocket, whichever was waiting, as it was.
    case 0:
        TrueFalse = false;
        flirtBoy_->playFrom(1);
        task_->playFrom(1);
        girl_->playFrom(1);
        // After a later catch he also goes back to his standing frame. His restore may have put
        // him there already, and a jump to the frame he stands on runs no step: his figure is
        // started here either way.
        if (forlevelose != 1) boyFriend_->showFrame(1);
        scene::playFrom(*this, "boyFriend_mc.boy", 2);
        canKiss = true;
        addMouseDown();
        break;
    // The jump to frame 1 cuts the dog stretch short and its dogOut label may never come, so the
    // arming and the panel of that branch are repeated here.
    case 2:
        boyFriend_->setVisible(true);
        TrueFalse = false;
        flirtBoy_->playFrom(1);
        task_->playFrom(1);
        girl_->playFrom(1);
        boyFriend_->showFrame(1);
        armPart("boyFriend_mc", &Level2::onBoyFriendClick);
        setPanel("bike");
        canKiss = true;
        addMouseDown();
        break;
    // The same holds for the flower stretch: the catch may fall before withFlower is reached, so
    // she is given the flowers and the bike boy is armed here.
    case 3:
        flirtBoy_->playFrom(1);
        TrueFalse = false;
        boyFriend_->showFrame(1);
        armPart("bikeBoy_mc", &Level2::onBikeBoyClick);
        girl_->showFrame("flowerHand");
        task_->showFrame("flowerHand");
        withFlower = true;
        canKiss = true;
        setPanel("topClick");
        addMouseDown();
        break;
    // A catch during the ride does not replay it; the chain starts over at the bone.
    case 6:
        boyFriend_->showFrame(1);
        TrueFalse = false;
        canKiss = true;
        addMouseDown();
        withFlower = false;
        continueGame();
        break;
    default:
        // The boyfriend clip's restore brings back the wait pose.
        break;
    }
}

// Steps the chain back when the restored pose is older than the stretch under way. Example: the
// can is tapped (girlCounter 5), a catch comes before oilDrop and the label is bikehalt;
// girlCounter returns to 4 and the can is shown and armed again. With flowerHand instead, it
// returns to 3 and the bike boy is the target. A label that matches the awaited pose changes
// nothing.
void Level2::restoredWaitPose(const std::string& label) {
    // The pose each of the two stretches leads to; a restore of an earlier one leaves the chain
    // without its next target.
    if (girlCounter == 5 && label == "bikehalt") {
        stopAwaiting();
        girlCounter = 4;
        oilvisible = false;
        scene::setVisible(*this, "oilcan", false);
        scene::setVisible(*this, "can_mc", true);
        armPart("can_mc", &Level2::onCanClick);
    } else if ((girlCounter == 4 && label != "bikehalt") || (girlCounter == 5 && label != "oilDrop")) {
        // Without this the abandoned stretch could still match its label and arm a target further
        // along.
        stopAwaiting();
        girlCounter = 3;
        bikevisible = oilvisible = false;
        for (auto p : {"bike_mc", "fullbike", "oilcan"}) scene::setVisible(*this, p, false);
        for (auto p : {"extraBike_mc", "bikeBoy_mc", "can_mc"}) scene::setVisible(*this, p, true);
        // The can may already be armed from an earlier bikehalt, and two steps of the chain must
        // not be open at once.
        disarmPart("can_mc", &Level2::onCanClick);
        task_->showFrame("flowerHand");
        girl_->showFrame("flowerHand");
        withFlower = true;
        setPanel("topClick");
        armPart("bikeBoy_mc", &Level2::onBikeBoyClick);
    }
}

// ---- the chain

void Level2::await(std::string label, Fill fill) {
    // Only one label is pending at a time; a new call replaces the one before it.
    await_ = std::move(label);
    awaitFill_ = fill;
    task_->listen(pg::events::frame, pg::Handler(this, &Level2::startEnterFrame));
}

void Level2::stopAwaiting() {
    await_.clear();
    task_->unlisten(pg::events::frame, pg::Handler(this, &Level2::startEnterFrame));
}

// Later children are drawn on top. Example: with the task clip at 3 and the heroine at 5, the task
// clip moves to 5 and she slides down to 4. A negative index means one of them is not a child
// here, and the order is left alone.
void Level2::raiseTaskClip() {
    int g = indexOf(girl_.get()), t = indexOf(task_.get());
    if (g >= 0 && t >= 0 && t < g) setChildIndex(task_.get(), std::size_t(g));
}

// Undoes raiseTaskClip. It does nothing when she is already above, so removeAllListener can call
// it at each reset.
void Level2::swap() {
    int g = indexOf(girl_.get()), t = indexOf(task_.get());
    if (g >= 0 && t >= 0 && g < t) setChildIndex(girl_.get(), std::size_t(t));
}

// girlCounter stays 0 until the pocket tap, so a catch between the two taps is handled as one
// before the chain began.
void Level2::onBoneClick() {
    scene::setVisible(*this, "info_mc", false);
    disarmPart("bone_mc", &Level2::onBoneClick);
    armPart("boyFriend_mc.pocket_mc", &Level2::onPocketClick);
}

void Level2::onPocketClick() {
    girlCounter = 1;
    disarmPart("boyFriend_mc.pocket_mc", &Level2::onPocketClick);
    raiseTaskClip();
    task_->playFrom("collectBone");
    girl_->playFrom("collectBone");
    // The task clip has a boy figure of its own, so the boyfriend's clip is hidden while the
    // stretch plays.
    boyFriend_->setVisible(false);
    scene::stop(*this, "boyFriend_mc.boy");
    task_->setVisible(true);
    await("pocketBone");
}

void Level2::onLeashClick() {
    girlCounter = 2;
    // Set once here and dropped at dogOut; this await uses Fill::Keep, which leaves the speed
    // alone in between.
    FillingSpeed = true;
    disarmPart("dog_mc.leash_mc", &Level2::onLeashClick);
    task_->setVisible(true);
    task_->playFrom("dogJump");
    girl_->playFrom("dogJump");
    addMouseDown();
    canKiss = true;
    scene::setVisible(*this, "dog_mc", false);
    await("dogOut");
    setPanel("flowers");
}

// No stretch is played, and girlCounter stays 2 until the flowers are tapped.
void Level2::onBoyFriendClick() {
    disarmPart("boyFriend_mc", &Level2::onBoyFriendClick);
    armPart("flowers_mc", &Level2::onFlowerClick);
}

void Level2::onFlowerClick() {
    girlCounter = 3;
    FillingSpeed = true;
    disarmPart("flowers_mc", &Level2::onFlowerClick);
    task_->setVisible(true);
    task_->playFrom("collectFlower");
    girl_->playFrom("collectFlower");
    canKiss = true;
    await("withFlower");
    boyFriend_->setVisible(false);
    setPanel("barTable");
}

void Level2::onBikeBoyClick() {
    bikevisible = true;
    girlCounter = 4;
    disarmPart("bikeBoy_mc", &Level2::onBikeBoyClick);
    task_->playFrom("bikeSit");
    girl_->playFrom("bikeSit");
    task_->setVisible(true);
    boyFriend_->setVisible(false);
    // Fill::Slow writes the slow speed again on each frame of the wait, whatever set it in
    // between.
    await("bikehalt", Fill::Slow);
    scene::setVisible(*this, "extraBike_mc", false);
    scene::setVisible(*this, "bikeBoy_mc", false);
}

void Level2::onCanClick() {
    oilvisible = true;
    girlCounter = 5;
    disarmPart("can_mc", &Level2::onCanClick);
    task_->setVisible(true);
    scene::setVisible(*this, "fullbike", false);
    task_->playFrom("canDrop");
    girl_->playFrom("canDrop");
    await("oilDrop", Fill::Slow);
    boyFriend_->setVisible(false);
    scene::setVisible(*this, "can_mc", false);
}

void Level2::onBikeClick() {
    girlCounter = 6;
    FillingSpeed = true;
    oilvisible = bikevisible = false;
    scene::setVisible(*this, "fullbike", false);
    disarmPart("bike_mc", &Level2::onBikeClick);
    task_->playFrom("bikeStart");
    girl_->playFrom("bikeStart");
    scene::stop(*this, "boyFriend_mc.boy");
    boyFriend_->setVisible(false);
    addMouseDown();
    canKiss = true;
    // The ride needs Fill::Fast because the speed is then set again on each frame, not just at the
    // tap.
    await("bikeStop", Fill::Fast);
    scene::setVisible(*this, "bike_mc", false);
    setPanel("boyClick");
    // The ride is drawn over the heroine; removeAllListener puts her back on top when the cycle
    // ends.
    raiseTaskClip();
}

void Level2::startEnterFrame() {
    // Applied before the label test, so it holds for the whole stretch. On the last frame the
    // branches below have the final word.
    if (awaitFill_ != Fill::Keep) FillingSpeed = awaitFill_ == Fill::Fast;
    if (task_->label() != await_) return;
    // stopAwaiting clears await_, so the label is copied first. The wait ends before the branches
    // run, so each arrival is handled once.
    const std::string reached = await_;
    stopAwaiting();
    if (reached == "pocketBone") {
        FillingSpeed = false;
        canKiss = true;
        scene::setVisible(*this, "bone_mc", false);
        scene::stop(*this, "boyFriend_mc.boy");
        armPart("dog_mc.leash_mc", &Level2::onLeashClick);
    } else if (reached == "dogOut") {
        FillingSpeed = false;
        boyFriend_->setVisible(true);
        scene::playFrom(*this, "boyFriend_mc.boy", 2);
        task_->playFrom(1);
        girl_->playFrom(1);
        armPart("boyFriend_mc", &Level2::onBoyFriendClick);
        setPanel("bike");
    } else if (reached == "withFlower") {
        armPart("bikeBoy_mc", &Level2::onBikeBoyClick);
        FillingSpeed = false;
        // During a catch pause the handover is not played; both clips go straight to the pose it
        // would lead to.
        if (!TrueFalse) {
            girl_->playFrom("onlyCollect");
            task_->playFrom("giveFlower");
        } else {
            girl_->showFrame("flowerHand");
            task_->showFrame("flowerHand");
        }
        withFlower = true;
        setPanel("topClick");
    } else if (reached == "bikehalt") {
        armPart("can_mc", &Level2::onCanClick);
    } else if (reached == "oilDrop") {
        armPart("bike_mc", &Level2::onBikeClick);
        scene::setVisible(*this, "oilcan", false);
    } else if (reached == "bikeStop") {
        canKiss = false;
        withFlower = false;
        continueGame();
    }
}

// Everything is taken off before anything is put back, so nothing from the old cycle stays armed.
// The countdown and the catch count are not touched: catches from earlier cycles still count
// towards the third.
void Level2::continueGame() {
    removeMouseDown();
    removeAllListener();
    FillingSpeed = oilvisible = bikevisible = withFlower = false;
    for (auto p : {"oilcan", "fullbike", "bike_mc"}) scene::setVisible(*this, p, false);
    for (auto p : {"extraBike_mc", "bikeBoy_mc", "can_mc", "boyFriend_mc", "dog_mc", "bone_mc", "girlFriend_mc"})
        scene::setVisible(*this, p, true);
    scene::playFrom(*this, "boyFriend_mc.boy", 2);
    girlCounter = 0;
    girl_->playFrom(1);
    flirtBoy_->playFrom(1);
    setPanel("bone");
    addMouseDown();
    listenToHelpButtons();
    armPart("bone_mc", &Level2::onBoneClick);
}

// Disarms all eight targets because no record is kept of which one is armed; a new target in the
// chain has to be added here. The flirt boy's hold listeners are not included, as removeMouseDown
// handles those.
void Level2::removeAllListener() {
    swap();
    stopListeningToButtons();
    disarmPart("bone_mc", &Level2::onBoneClick);
    disarmPart("boyFriend_mc.pocket_mc", &Level2::onPocketClick);
    disarmPart("dog_mc.leash_mc", &Level2::onLeashClick);
    disarmPart("boyFriend_mc", &Level2::onBoyFriendClick);
    disarmPart("flowers_mc", &Level2::onFlowerClick);
    disarmPart("bikeBoy_mc", &Level2::onBikeBoyClick);
    disarmPart("can_mc", &Level2::onCanClick);
    disarmPart("bike_mc", &Level2::onBikeClick);
    stopAwaiting();
    gapWatch_ = false;
    gap_->unlisten(pg::events::frame, pg::Handler(this, &Level2::gapEnterFrame));
}

// ---- pause

void Level2::pauseGame() { pauseOrResume(true); }

void Level2::resumeGame() { pauseOrResume(false); }

// Nested clips run on their own, so stopping a parent is not enough and each moving part is named.
// Labels choose the parts, and a stopped clip keeps its label, so a resume finds the same ones.
void Level2::pauseOrResume(bool pause) {
    auto act = [this, pause](std::string_view path) {
        if (pause)
            scene::stop(*this, path);
        else
            scene::play(*this, path);
    };
    if (firstClick) {
        if (pause)
            countdown->stop();
        else
            countdown->start();
    }
    const std::string boyfriend = boyFriend_->label();
    if (boyfriend == "frameboy") act("boyFriend_mc.boy");
    if (boyfriend == "angry") {
        act("boyFriend_mc");
        act("boyFriend_mc.boy");
        for (auto s : kStars) {
            std::string star = std::string("boyFriend_mc.boy.star.star.") + s;
            act(star);
            act(star + ".inerstar");
        }
    }
    const std::string heroine = girl_->label();
    if (heroine == "pivrel") {
        act("girl_mc");
        act("girl_mc.head.eyes");
    }
    const std::string task = task_->label();
    if (among(task, kTaskPlays)) {
        act("girl_mc");
        act("girlFriend_mc.boy");
        act("girlFriend_mc");
    } else if (among(task, kTaskWaits)) {
        act("girlFriend_mc.boy");
    }
    // Only a pause acts here. A resume does not restart the flirt; the next press or release puts
    // her on a fresh frame.
    if (heroine == "flirt" && pause) {
        act("girl_mc");
        act("girl_mc.head.eyes");
    }
    for (auto p : {"girlFriend_mc.exclamation", "girlFriend_mc.dog", "girlFriend_mc.dog.head", "girlFriend_mc.dog.tail",
                   "girlFriend_mc.boy.head.eyes", "boyFriend_mc.boy.head.eyes", "flirtBoy_mc", "flirtBoy_mc.head.eyes",
                   "dog_mc", "dog_mc.head", "dog_mc.tail", "info_mc.arrow"})
        act(p);
    if (!pause) {
        act("girlFriend_mc.boy");
        act("girl_mc.head.eyes");
    }
}

}  // namespace frisktide
