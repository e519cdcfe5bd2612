// The play of a camera scene: the viewfinder dragged over the scene, up to four photos, their
// scores, and the scene's end.
#include <algorithm>

#include "flow/game_mc.hpp"
#include "kit/game_obj.hpp"
#include "kit/host_link.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/image.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"
#include "root/document_class.hpp"
#include "scene/levels.hpp"
#include "scene/shot_score.hpp"

namespace snoopwell {

namespace {

// The fourth photo ends the scene: mouseReleased takes no fifth, and the next attachMouse calls
// cheakCondition.
constexpr int kMaxPhotos = 4;

}  // namespace

std::shared_ptr<pg::Clip> GameMc::viewfinder() const { return get<pg::Clip>("mask_mc"); }
std::shared_ptr<pg::Node> GameMc::shutter() const { return get<pg::Node>("mask_mc.clickBtn"); }
std::shared_ptr<pg::Clip> GameMc::holder() const { return get<pg::Clip>("gender_mc"); }

// The scene's clip goes by one of two names inside the holder; "ani_mc" wins if both exist.
std::shared_ptr<pg::Clip> GameMc::sceneAnimation() const {
    auto h = holder();
    if (!h) return nullptr;
    if (auto a = h->get<pg::Clip>("ani_mc")) return a;
    return h->get<pg::Clip>("ani2_mc");
}

std::shared_ptr<pg::Node> GameMc::target() const {
    auto a = sceneAnimation();
    return a ? a->get<pg::Node>("point_mc") : nullptr;
}

// Resets the scene and starts its music, then connects the viewfinder. The listeners added here
// are the ones stopViewfinder takes off at the end. Both lists restart with a dummy entry 0, so
// that photo k sits at index k. If the screen has no viewfinder, the state is still reset but
// nothing is connected.
void GameMc::initGame() {
    kit::SoundManager::callBack().removeAllSounds();
    kit::SoundManager::callBack().playSound(levelMusic(level), true);
    gameState = "game";
    // Returns the win clip to its resting frame, since cheakCondition plays it from frame 2.
    if (auto win = get<pg::Clip>("box_mc")) win->showFrame(1);
    imageCounter = 0;
    saveImage_arr = {nullptr};
    saveScore = {0};
    ImageScore = 0;
    score = 0;
    camClick = true;
    auto vf = viewfinder();
    if (!vf) return;
    show(vf->get<pg::Node>("Glowmc"), false);
    show(vf->get<pg::Node>("center_glow"), true);
    vf->listen(pg::events::frame, pg::Handler(this, &GameMc::attachMouse));
    vf->listen(pg::events::press, pg::Handler(this, &GameMc::onMaskMouseDown2));
    vf->listen(pg::events::release, pg::Handler(this, &GameMc::onMaskMouseUp2));
    if (auto s = shutter()) {
        s->listen(pg::events::press, pg::Handler(this, &GameMc::onClickMouseDown2));
        s->listen(pg::events::tap, pg::Handler(this, &GameMc::mouseReleased));
    }
}

void GameMc::onMaskMouseDown2(pg::Event&) {
    auto vf = viewfinder();
    if (!vf) return;
    show(vf->get<pg::Node>("center_glow"), false);
    vf->beginDrag();
}

void GameMc::onMaskMouseUp2(pg::Event&) {
    if (auto vf = viewfinder()) vf->endDrag();
}

// A press on the shutter must never start a drag of the viewfinder around it.
void GameMc::onClickMouseDown2(pg::Event& e) { e.stopPropagation(); }

// Crossing a limit ends the drag and puts the viewfinder back inside, so the player has to press
// again. The limits are tested one by one, so a corner is handled in one call: x 780 and y 510
// become 750 and 480. The new positions lie within the limits, so the next frame does not trigger
// them again.
void GameMc::keepInBounds(pg::Clip& vf) {
    auto back = [&vf](bool crossed, auto put) {
        if (!crossed) return;
        vf.endDrag();
        put();
    };
    back(vf.y() > 500, [&] { vf.setY(480); });
    back(vf.x() > 770, [&] { vf.setX(750); });
    back(vf.x() < 10, [&] { vf.setX(40); });
    back(vf.y() < 5, [&] { vf.setY(20); });
}

// Runs on every frame of the viewfinder while the scene is played. The bounds come first, so that
// the window's position is read after any correction; photoOfWindow and countScore later use the
// points stored here. Once four photos are taken it hides the viewfinder, which also makes
// mouseReleased ignore taps, and has the scene judged.
void GameMc::attachMouse() {
    auto vf = viewfinder();
    if (!vf) return;
    keepInBounds(*vf);
    if (auto window = vf->get<pg::Node>("dot_mc")) dotresult_point = toGame(*window);
    if (auto t = target()) {
        result_point = toGame(*t);
        if (auto m = marker()) m->setPosition(result_point.x, result_point.y);
    }
    if (imageCounter >= kMaxPhotos) {
        vf->setVisible(false);
        cheakCondition();
    }
}

// The counter goes up before drawBitmap appends, so the first photo has number 1, index 1 and slot
// "img1_mc". A tap that comes after the fourth photo but before the next frame still sounds the
// camera, yet takes nothing.
void GameMc::mouseReleased(pg::Event&) {
    auto vf = viewfinder();
    if (!vf || !vf->visible()) return;
    kit::SoundManager::callBack().playSound("camera", false);
    if (imageCounter >= kMaxPhotos) return;
    imageCounter += 1;
    drawBitmap();
    if (auto slot = get<pg::Container>("img" + std::to_string(imageCounter) + "_mc.MC")) loadFriendImage(*slot);
}

// Draws the scene holder shifted so that the window's corner lands on 0,0. With the holder at x 50
// and the window at x 250 the shift is -200. The window's position is the one attachMouse stored
// last. A missing holder or window gives an empty 0 by 0 image, not null, so the list of photos
// still grows by one.
std::shared_ptr<pg::Image> GameMc::photoOfWindow() {
    auto h = holder();
    auto vf = viewfinder();
    auto window = vf ? vf->get<pg::Node>("dot_mc") : nullptr;
    if (!h || !window) return std::make_shared<pg::Image>(0, 0);
    // Transparent white, the size of the scene holder; only the window's part is drawn into it.
    auto photo = std::make_shared<pg::Image>(int(h->width()), int(h->height()), true, 0x00FFFFFF);
    pg::Matrix m = pg::Matrix::translation(h->x() - dotresult_point.x, h->y() - dotresult_point.y) *
                   pg::Matrix::scaling(h->scaleX(), h->scaleY());
    photo->draw(*h, m, pg::Rect{0, 0, window->width(), window->height()});
    return photo;
}

void GameMc::drawBitmap() {
    bmp1 = photoOfWindow();
    saveImage_arr.push_back(bmp1);
}

// The thumbnail's clip is added even when there is no photo, so image_mc always refers to the
// newest slot. Neither the clip nor the picture takes presses.
void GameMc::showPhoto(pg::Container& slotHolder, const std::shared_ptr<pg::Image>& photo) {
    image_mc = std::make_shared<pg::Clip>();
    image_mc->setTakesPresses(false);
    slotHolder.addChild(image_mc);
    if (!photo) return;
    // Only the window's part of the scene-sized photo has content: the thumbnail shows that part,
    // so that drawing it every frame costs the window's pixels, not the scene's.
    auto vf = viewfinder();
    auto window = vf ? vf->get<pg::Node>("dot_mc") : nullptr;
    auto shown = photo;
    if (window) {
        // The smaller size wins on each axis, so the copy never reads outside the photo: an 800
        // wide photo and a 120 wide window give a 120 wide thumbnail. Without a window the whole
        // photo is shown.
        shown = std::make_shared<pg::Image>(std::min(photo->width(), int(window->width())),
                                            std::min(photo->height(), int(window->height())));
        shown->copyPixels(*photo, pg::Rect{0, 0, double(shown->width()), double(shown->height())}, {0, 0});
    }
    auto picture = std::make_shared<pg::Picture>(shown);
    picture->setTakesPresses(false);
    picture->setSmoothing(true);
    image_mc->addChild(picture);
}

// A shot scores only if the window overlaps the target while camClick is set and the marker is
// visible. Such a hit clears both, even when its points turn out low, so further shots give 0
// until both are raised again. A miss changes nothing and leaves the next photo its chance.
int GameMc::countScore() {
    auto t = target();
    auto vf = viewfinder();
    auto window = vf ? vf->get<pg::Node>("dot_mc") : nullptr;
    auto m = marker();
    if (!t || !window || !window->overlaps(*t) || !camClick || !m || !m->visible()) return 0;
    camClick = false;
    m->setVisible(false);
    return shotScore(aimDistance(vf->x(), vf->y(), result_point.x, result_point.y));
}

// Files the score of the photo just taken under its number and updates the slot's mark, the meter
// and the counter text. It relies on mouseReleased having raised imageCounter and stored the photo
// first.
void GameMc::loadFriendImage(pg::Container& clip) {
    auto i = std::size_t(imageCounter);
    auto photo = i < saveImage_arr.size() ? saveImage_arr[i] : nullptr;
    int s = countScore();
    // The list grows on demand: photo 2 needs index 2, hence three entries.
    if (saveScore.size() <= i) saveScore.resize(i + 1);
    saveScore[i] = s;
    score += s;
    auto* slot = clip.parent();
    auto mark = slot ? slot->get<pg::Clip>("result_box") : nullptr;
    if (s < kGoodShot) {
        if (mark) mark->showFrame(3);
    } else {
        // curImg starts at 1 and so doubles as the meter's frame: frame 1 means no good photo yet,
        // and two good ones show frame 3.
        curImg += 1;
        ImageScore += 1;
        score += s;
        if (mark) mark->showFrame(2);
        bool twoToWin = level == 1 || level == 3;
        if (auto meter = get<pg::Clip>(twoToWin ? "progress_meter" : "progress_meter2")) meter->showFrame(curImg);
        int of = twoToWin ? 2 : 4;
        // The shown count is capped at the goal, so a third good photo in level 1 still reads
        // "2/2".
        if (auto text = get<pg::TextBox>("progress_text"))
            text->setText(std::to_string(std::min(ImageScore, of)) + "/" + std::to_string(of));
    }
    writeDiagnostic();
    showPhoto(clip, photo);
}

void GameMc::writeDiagnostic() {
    auto text = get<pg::TextBox>("t_txt");
    if (!text) return;
    auto win = get<pg::Clip>("box_mc");
    text->setText("photos " + std::to_string(imageCounter) + " points " + pg::formatNumber(score) + " level " +
                  std::to_string(level) + " scores " + std::to_string(saveScore.size()) + " win " +
                  std::to_string(win ? win->frame() : 0));
}

// Ends a running drag as well, since the release that would have ended it is no longer heard.
// Dropping the frame listener keeps attachMouse from judging the scene again.
void GameMc::stopViewfinder() {
    auto vf = viewfinder();
    if (!vf) return;
    vf->endDrag();
    vf->unlisten(pg::events::frame, pg::Handler(this, &GameMc::attachMouse));
    vf->unlisten(pg::events::press, pg::Handler(this, &GameMc::onMaskMouseDown2));
    vf->unlisten(pg::events::release, pg::Handler(this, &GameMc::onMaskMouseUp2));
    if (auto s = shutter()) s->unlisten(pg::events::tap, pg::Handler(this, &GameMc::mouseReleased));
}

// Judges the scene, stops its play, and chooses the ending by level. Levels 1 to 3 play the win
// clip over the scene, level 4 moves to the "gameWin" frame, and a loss plays "loose_mc". The
// check of gameState lets only a scene in play be judged.
void GameMc::cheakCondition() {
    if (gameState != "game") return;
    auto info = levelInfo(level);
    if (!info) return;
    // curImg is one more than the good photos, so this asks for at least goodToWin of them: with a
    // goal of 2, two good photos give 3 > 2 and win, one gives 2 > 2 and loses.
    bool won = curImg > info->goodToWin;
    stopViewfinder();
    auto animation = sceneAnimation();
    auto stopAnimation = [&animation] {
        if (animation) animation->stop();
    };
    auto playClip = [this](const char* name) {
        if (auto c = get<pg::Clip>(name)) c->playFrom(2);
    };
    auto interstitial = [] { kit::host_link::checkInterstitial(); };
    auto logWin = [&info] { kit::host_link::logEvent("SW - Win " + caseAndName(*info)); };
    auto* doc = root();
    if (won && level == 1) {
        gameState = "gameWin";
        interstitial();
        logWin();
        stopAnimation();
        playClip("box_mc");
    } else if (won && level == 2) {
        // Level 2 closes case 1. Both flags are set before the flush, which copies them into the
        // store.
        DocumentClass::CaseLockArray.setAt(1, true);
        DocumentClass::case1solved = true;
        if (doc) doc->flushSharedObjectData();
        logWin();
        gameState = "gameWin";
        interstitial();
        stopAnimation();
        playClip("box_mc");
        kit::GameObj::_levelCompleted.setAt(1, true);
    } else if (won && level == 3) {
        logWin();
        gameState = "gameWin";
        interstitial();
        stopAnimation();
        playClip("box_mc");
    } else if (won) {
        // The animation is stopped before showFrame replaces the screen it belongs to. As with
        // case 1, the flags of case 2 must be set before they are flushed.
        stopAnimation();
        DocumentClass::CaseLockArray.setAt(2, true);
        DocumentClass::case2solved = true;
        if (doc) doc->flushSharedObjectData();
        logWin();
        showFrame("gameWin");
        interstitial();
    } else {
        // Only a loss clears the points; after a win, score keeps the scene's result.
        score = 0;
        gameState = "gameLoose";
        stopAnimation();
        playClip("loose_mc");
        ImageScore = 0;
        if (level == 2) kit::GameObj::_levelCompleted.setAt(1, true);
    }
    // Written before the counters are cleared, so that the line shows the finished scene's
    // numbers.
    writeDiagnostic();
    saveImage_arr = {nullptr};
    saveScore = {0};
    imageCounter = 0;
    // initGame does not reset curImg, so without this the good photos of one scene would count
    // towards the next.
    curImg = 1;
}

}  // namespace snoopwell
