// The camera of the level: dragging it by its handle within its limits, and taking, scoring and
// capturing photos with its screen.
#include "level/camera_rules.hpp"
#include "level/level_mc.hpp"
#include "level/photo_strip.hpp"
#include "level/scene_clips.hpp"
#include "root/document_class.hpp"

namespace cupidcam {

// ---- dragging

void LevelMC_14::moveCam(pg::Event& e) {
    if (ended_) return;
    if (auto glow = child("obj1_mc.center_glow")) glow->setVisible(false);
    if (tutorialMode())
        if (auto hb = handle()) hb->showFrame(kHandleRest);
    auto cam = camera();
    if (!cam) return;
    pg::Point p = fromStage({e.stageX, e.stageY});
    // Keeps the offset from camera to pointer, so the camera does not jump to the pointer. A press
    // at (510, 400) with the camera at (500, 380) stores (10, 20); moving to (560, 420) then puts
    // the camera at (550, 400).
    grab_ = {p.x - cam->x(), p.y - cam->y()};
    dragging_ = true;
}

void LevelMC_14::stopMoveCam() {
    dragging_ = false;
    auto cam = camera();
    if (cam && tutorialMode() && !ended_ && rules::inDropZone({cam->x(), cam->y()})) step4();
}

void LevelMC_14::mouseMoveListener(pg::Event& e) {
    auto cam = camera();
    if (!cam) return;
    if (dragging_) {
        pg::Point p = fromStage({e.stageX, e.stageY});
        cam->setPosition(p.x - grab_.x, p.y - grab_.y);
    }
    // Checked on every move, dragging or not. Reaching past a limit ends the drag, so the handle
    // must be pressed again to go on.
    auto kept = rules::keepInLimits({cam->x(), cam->y()});
    if (!kept.hitLimit) return;
    dragging_ = false;
    cam->setPosition(kept.at.x, kept.at.y);
}

// ---- photos

pg::Point LevelMC_14::target() const {
    auto h = holder();
    auto s = scene();
    auto area = s ? s->child("area") : nullptr;
    // Even from the rightmost camera place, x 879, this point is 321 away, beyond the frame width
    // of 100, so the photo scores 0.
    if (!h || !area) return rules::kNoTarget;
    return rules::targetPoint({h->x(), h->y()}, {s->x(), s->y()}, {area->x(), area->y()}, currentLevel);
}

void LevelMC_14::mouseDownListener(pg::Event& e) {
    if (ended_) return;
    if (!rules::insidePointerLimits(fromStage({e.stageX, e.stageY}))) return;
    auto cam = camera();
    // The photo comes before the tutorial step, which closes even when no photo was allowed.
    if (cam && snapNo < rules::kMaxPhotos && rules::photoAllowed({cam->x(), cam->y()})) takePhoto();
    if (tutorialMode()) closeTutorialPhoto();
}

void LevelMC_14::takePhoto() {
    auto cam = camera();
    // Scored before capture(), which shifts the target away; the other order would measure against
    // the moved target.
    curSnapScore = rules::photoPoints({cam->x(), cam->y()}, target());
    if (auto* r = root()) r->score += curSnapScore;
    ++snapNo;
    if (snapNo == rules::kMaxPhotos)
        if (auto s = scene()) s->stop();
    if (rules::isGood(curSnapScore)) ++correctSnap;
    showGoodPhotos();
    capture();
}

void LevelMC_14::showGoodPhotos() {
    // Frames count from 1, so no good photos shows frame 1 and four show frame 5.
    if (auto counter = get<pg::Clip>("photo_progress.level")) counter->showFrame(correctSnap + 1);
    if (auto meter = get<pg::Clip>("bg_mc.progress_meter")) meter->showFrame(correctSnap + 1);
}

void LevelMC_14::updateParameters() {
    auto cam = camera();
    auto h = holder();
    if (!cam || !h) return;
    // The photo's top-left corner relative to the holder: camera x 500, width 100 and holder x 20
    // give 430. capture() draws with the negated offset to bring that corner to (0, 0).
    xPos = cam->x() - cameraWidth / 2 - h->x();
    yPos = cam->y() - cameraHeight / 2 - h->y();
    // A new image for each photo, since pending_ still shares the earlier ones until they reach
    // the strip.
    myBitmapData = std::make_shared<pg::Image>(int(cameraWidth), int(cameraHeight), true, 0xFFFFFFFF);
}

void LevelMC_14::capture() {
    auto s = scene();
    auto area = s ? s->child("area") : nullptr;
    auto fake = s ? s->child("fake") : nullptr;
    // Hidden before drawing so that the markers do not appear in the picture.
    if (area) area->setVisible(false);
    if (fake) fake->setVisible(false);
    updateParameters();
    if (auto h = holder(); h && myBitmapData)
        myBitmapData->draw(*h, pg::Matrix::translation(-xPos, -yPos), pg::Rect{0, 0, cameraWidth, cameraHeight});
    pending_.push_back({myBitmapData, curSnapScore, xPos, yPos});
    if (auto loader = get<loadingSnap_159>("obj1_mc.loader1_mc")) loader->replay();
    if (area) {
        area->setVisible(true);
        // The shift is in scene units, so at scale 1.4 it covers 1433.6 level units.
        area->setX(area->x() - rules::kTargetShift);
    }
}

void LevelMC_14::callAttachSnapFunc() {
    if (ended_) return;
    auto strip = get<tumbMainHolder_169>("tumbMainHolder");
    // Every photo gets its own thumbnail, in the order taken, however quickly they came.
    while (!pending_.empty() && !ended_) {
        // Taken off the queue before the strip gets it; without a strip the photo is dropped.
        // Photos still queued when the level ends stay there.
        Photo photo = std::move(pending_.front());
        pending_.pop_front();
        if (strip) strip->attachBitmapToHolder(photo);
    }
}

}  // namespace cupidcam
