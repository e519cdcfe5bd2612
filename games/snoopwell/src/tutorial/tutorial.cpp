// The guided tutorial on the game clip's frame "interactive": a first drag, two photo windows
// on a moving target, a try-again popup for bad photos, then the case select.
#include "flow/game_mc.hpp"
#include "kit/host_link.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/image.hpp"
#include "pg/services/save_store.hpp"
#include "root/document_class.hpp"
#include "scene/shot_score.hpp"

namespace snoopwell {

namespace {

void park(const std::shared_ptr<pg::Node>& marker) {
    if (marker) marker->setPosition(GameMc::kParked.x, GameMc::kParked.y);
}

}  // namespace

// Resets the state of an earlier run before interactive wires the handlers. Both lists begin with
// a filler at index 0, because testCounter is raised before each photo and the first one is
// therefore number 1. canClick reads the opposite way: while it is true, countTestScore refuses
// the photo.
void GameMc::tutorialFrame() {
    testCounter = 0;
    saveTestPhoto = {nullptr};
    saveTestScore = {0};
    correctCounter = 0;
    canClick = true;
    collisionIsTrue = false;
    inter3Popup = false;
    aniOut = false;
    DocumentClass::hideAdBanner();
    kit::host_link::logEvent("SW - Start Tutorial");
    interactive();
}

void GameMc::interactive() {
    auto& sounds = kit::SoundManager::callBack();
    sounds.removeAllSounds();
    sounds.playSound("Level_1", true);
    tutorialOpen_ = true;
    if (auto vf = viewfinder()) {
        vf->listen(pg::events::frame, pg::Handler(this, &GameMc::testAttachMouse));
        vf->listen(pg::events::press, pg::Handler(this, &GameMc::onMaskMouseDown));
        vf->listen(pg::events::release, pg::Handler(this, &GameMc::onMaskMouseUp));
        // The shutter does nothing until the window has first reached the marker.
        vf->setChildrenTakePresses(false);
        show(vf->get<pg::Node>("center_glow"), false);
    }
    if (auto s = shutter()) s->listen(pg::events::press, pg::Handler(this, &GameMc::onClickMouseDown));
    // Hints and feedback lie over the viewfinder: the pointer reaches it through them.
    for (const char* name : {"inter1", "inter2", "inter3", "tap_mc", "miss_mc", "ready_mc"})
        if (auto n = get<pg::Node>(name)) n->setTakesPresses(false);
    auto skip = get<pg::Node>("skip_mc");
    if (skip) {
        skip->setHandCursor(true);
        skip->listen(pg::events::tap, pg::Handler(this, &GameMc::skipTutorial));
    }
    shared = pg::SaveStore::open(kTutorialStore);
    // The key is written when the tutorial is finished, so the skip button stays hidden until it
    // has been completed once.
    if (!shared->has(kSkipKey)) show(skip, false);
}

bool GameMc::tutorialShown() const { return tutorialOpen_ && !aniOut && label() == "interactive"; }

// Called from the guided scene's first frame. Hiding inter2 here is what lets the first release,
// in onMaskMouseUp, move the scene on to "part3".
void GameMc::firstTask() {
    show(get<pg::Node>("inter2"), false);
    show(get<pg::Node>("inter3"), false);
}

void GameMc::onMaskMouseDown(pg::Event&) {
    auto vf = viewfinder();
    if (!vf) return;
    vf->beginDrag();
    show(get<pg::Node>("inter1"), false);
    show(vf->get<pg::Node>("Glowmc"), false);
    if (collisionIsTrue) vf->listen(pg::events::frame, pg::Handler(this, &GameMc::checkCollision));
}

// Runs per frame from the first press after the first photo window opened. Once dot_mc touches the
// marker it lets the viewfinder's children take presses, which brings the shutter to life, and
// then removes itself.
void GameMc::checkCollision() {
    auto vf = viewfinder();
    auto window = vf ? vf->get<pg::Node>("dot_mc") : nullptr;
    auto m = marker();
    if (!window || !m || !window->overlaps(*m)) return;
    vf->setChildrenTakePresses(true);
    show(get<pg::Node>("inter2"), false);
    if (!inter3Popup) {
        if (auto tap = get<pg::Node>("tap_mc")) {
            tap->setPosition(520, 187);
            tap->setVisible(true);
        }
    }
    collisionIsTrue = false;
    vf->unlisten(pg::events::frame, pg::Handler(this, &GameMc::checkCollision));
}

// inter2 is the gate: it is hidden before the first window, so the first release starts "part3".
// While it shows, a release only ends the drag.
void GameMc::onMaskMouseUp(pg::Event&) {
    if (auto vf = viewfinder()) vf->endDrag();
    auto hint = get<pg::Node>("inter2");
    if (hint && !hint->visible())
        if (auto scene = holder()) scene->showFrame("part3");
}

// Keeps a press on the shutter from reaching onMaskMouseDown, which would start a drag.
void GameMc::onClickMouseDown(pg::Event& e) { e.stopPropagation(); }

void GameMc::testAttachMouse() {
    auto vf = viewfinder();
    if (auto window = vf ? vf->get<pg::Node>("dot_mc") : nullptr) dotresult_point = toGame(*window);
}

void GameMc::nextActivity() {
    saveTestPhoto = {nullptr};
    auto vf = viewfinder();
    show(vf, true);
    if (auto s = shutter()) s->listen(pg::events::tap, pg::Handler(this, &GameMc::releasedMouseNext));
}

// The per-frame step of the photo part: it holds the viewfinder in bounds and puts the marker back
// on the moving target, undoing the parking done after a photo. At two good photos it closes the
// tutorial, and because it unlistens itself the closing steps do not repeat.
void GameMc::mouseAttachAgain() {
    auto vf = viewfinder();
    if (!vf) return;
    keepInBounds(*vf);
    if (auto t = target()) {
        pg::Point p = toGame(*t);
        if (auto m = marker()) m->setPosition(p.x, p.y);
    }
    if (auto window = vf->get<pg::Node>("dot_mc")) dotresult_point = toGame(*window);
    if (correctCounter != 2) return;
    for (const char* name : {"miss_mc", "inter2", "inter3"}) show(get<pg::Node>(name), false);
    if (auto a = sceneAnimation()) a->stop();
    vf->setVisible(false);
    vf->unlisten(pg::events::frame, pg::Handler(this, &GameMc::mouseAttachAgain));
    vf->unlisten(pg::events::press, pg::Handler(this, &GameMc::onMaskMouseDown));
    vf->unlisten(pg::events::release, pg::Handler(this, &GameMc::onMaskMouseUp));
    if (auto s = shutter()) s->unlisten(pg::events::tap, pg::Handler(this, &GameMc::releasedMouseNext));
    if (auto skip = get<pg::Node>("skip_mc")) skip->unlisten(pg::events::tap, pg::Handler(this, &GameMc::skipTutorial));
    // From here ReadyClip may open the case select, and a late try-again popup does nothing
    // because tutorialShown is false.
    aniOut = true;
    if (auto ready = get<pg::Clip>("ready_mc")) {
        ready->setPosition(467, 187);
        ready->playFrom(2);
    }
    if (auto store = tutorialStore()) {
        store->set(kSkipKey, true);
        store->flush();
    }
    kit::host_link::logEvent("SW - Finish Tutorial");
}

// The number goes up first, so the first photo fills "photo1_mc"; reset lowers it after a bad
// photo, and the retry uses the same slot.
void GameMc::releasedMouseNext(pg::Event&) {
    show(get<pg::Node>("tap_mc"), false);
    testCounter += 1;
    auto vf = viewfinder();
    if (testCounter >= 5 || !vf || !vf->visible()) return;
    kit::SoundManager::callBack().playSound("camera", false);
    drawTestBitmap();
    if (auto slot = get<pg::Container>("photo" + std::to_string(testCounter) + "_mc.MC")) loadNextTextImage(*slot);
}

void GameMc::drawTestBitmap() { saveTestPhoto.push_back(photoOfWindow()); }

void GameMc::loadNextTextImage(pg::Container& clip) {
    double v = countTestScore();
    auto i = std::size_t(testCounter);
    if (saveTestScore.size() <= i) saveTestScore.resize(i + 1);
    saveTestScore[i] = v;
    score += v;
    auto* slot = clip.parent();
    if (auto mark = slot ? slot->get<pg::Clip>("result_box") : nullptr) mark->showFrame(v > 40 && v <= 100 ? 2 : 3);
    showPhoto(clip, i < saveTestPhoto.size() ? saveTestPhoto[i] : nullptr);
    // A bad photo leaves exactly 0, because resetCameraScore clears the total as well. With 70
    // from photo 1, a miss on photo 2 sets score to 0 and adds 0, so the popup plays; a good photo
    // adds more than 50 and returns here.
    if (score != 0) return;
    show(get<pg::Node>("miss_mc"), false);
    if (auto s = shutter()) s->unlisten(pg::events::tap, pg::Handler(this, &GameMc::releasedMouseNext));
    if (auto popup = get<pg::Clip>("inter3")) popup->playFrom(2);
    inter3Popup = true;
    show(get<pg::Node>("tap_mc"), false);
}

// Gives a value above 50 for a good photo, otherwise 0 after resetCameraScore. With the viewfinder
// at (300, 200) the aim point is (400, 273.5): a target at (424, 305.5) is 40 away and gives 60,
// while a distance of 50 gives 50 and fails.
double GameMc::countTestScore() {
    auto t = target();
    auto vf = viewfinder();
    if (!t || !vf || !vf->overlaps(*t) || canClick) {
        resetCameraScore();
        return 0;
    }
    pg::Point p = toGame(*t);
    double v = tutorialValue(aimDistance(vf->x(), vf->y(), p.x, p.y));
    if (!tutorialGood(v)) {
        resetCameraScore();
        return 0;
    }
    // Closes the window, so one opening yields at most one good photo; openWindow clears the flag
    // again.
    canClick = true;
    auto m = marker();
    show(m, false);
    auto feedback = get<pg::Clip>("miss_mc");
    show(feedback, true);
    show(get<pg::Node>("inter3"), false);
    correctCounter += 1;
    if (correctCounter == 1) {
        show(get<pg::Node>("inter2"), false);
        if (feedback) {
            feedback->setPosition(520, 187);
            feedback->playFrom(2);
        }
    }
    park(m);
    return v;
}

// Takes the tap handler off the shutter; reset gives it back once the popup has reached frame 75.
// Setting inter3Popup also keeps checkCollision from showing tap_mc from now on.
void GameMc::resetCameraScore() {
    score = 0;
    park(marker());
    if (auto s = shutter()) s->unlisten(pg::events::tap, pg::Handler(this, &GameMc::releasedMouseNext));
    show(get<pg::Node>("inter2"), false);
    show(get<pg::Node>("tap_mc"), false);
    if (auto popup = get<pg::Clip>("inter3")) {
        popup->setVisible(true);
        popup->showFrame(1);
    }
    inter3Popup = true;
}

void GameMc::removeClip() {
    auto slot = get<pg::Container>("photo" + std::to_string(testCounter) + "_mc");
    if (!slot) return;
    if (auto photoHolder = slot->get<pg::Container>("MC")) photoHolder->removeAllChildren();
    if (auto mark = slot->get<pg::Clip>("result_box")) mark->showFrame(1);
}

void GameMc::reset() {
    show(get<pg::Node>("inter3"), true);
    show(get<pg::Node>("tap_mc"), false);
    score = 0;
    // After a bad photo 2 the lists hold indexes 0 to 2. Cutting them to testCounter, still 2,
    // drops just that photo and its score before the number falls back to 1.
    auto keep = std::size_t(std::max(testCounter, 0));
    if (saveTestScore.size() > keep) saveTestScore.resize(keep);
    if (saveTestPhoto.size() > keep) saveTestPhoto.resize(keep);
    testCounter -= 1;
    if (auto s = shutter()) s->listen(pg::events::tap, pg::Handler(this, &GameMc::releasedMouseNext));
}

void GameMc::skipTutorial(pg::Event&) {
    kit::host_link::logEvent("SW - Skip Tutorial");
    removelisteners();
    if (auto* doc = root()) doc->lvxLevelSelect();
    DocumentClass::showAdBanner();
}

// Used by both ways out, the skip button and ReadyClip. Clearing tutorialOpen_ makes tutorialShown
// false, so a popup still playing cannot give the shutter its handler back.
void GameMc::removelisteners() {
    tutorialOpen_ = false;
    if (auto vf = viewfinder()) {
        vf->unlisten(pg::events::frame, pg::Handler(this, &GameMc::testAttachMouse));
        vf->unlisten(pg::events::frame, pg::Handler(this, &GameMc::mouseAttachAgain));
        vf->unlisten(pg::events::press, pg::Handler(this, &GameMc::onMaskMouseDown));
        vf->unlisten(pg::events::release, pg::Handler(this, &GameMc::onMaskMouseUp));
    }
    if (auto s = shutter()) s->unlisten(pg::events::tap, pg::Handler(this, &GameMc::releasedMouseNext));
}

}  // namespace snoopwell
