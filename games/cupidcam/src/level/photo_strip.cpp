/*
 * Turns each photo handed over by the level into a thumbnail in the next free slot, with a mark
 * laid over it. tumbNo is both the number of slots filled and the index of the next one. The frame
 * width and picture position come from the level above, with a fallback width when there is none.
 */
#include "level/photo_strip.hpp"

#include "level/camera_rules.hpp"
#include "level/level_mc.hpp"
#include "level/scene_clips.hpp"
#include "pg/display/art.hpp"

namespace cupidcam {

tumbMainHolder_169::tumbMainHolder_169() : pg::Clip(kSymbol) {}

void tumbMainHolder_169::attachBitmapToHolder(const Photo& photo) {
    // A fifth photo is dropped without a thumbnail.
    if (tumbNo >= kSlots) return;
    const int k = tumbNo;
    auto* level = levelOf(*this);
    auto holder = std::dynamic_pointer_cast<pg::Container>(pg::makeSymbol(kThumbnail));
    if (!holder) return;
    holder->setName("tumbNailHolder_mc" + std::to_string(k));
    addChild(holder);
    AttchedBitmapArr.push_back(holder);

    auto frame = holder->get<pg::Container>("tumbnail_mc");
    if (frame) {
        auto picture = std::make_shared<pg::Picture>(photo.bitmap);
        picture->setSmoothing(true);
        frame->addChild(picture);
    }
    // Slots count from 0 but the boxes from 1, so slot 0 uses result_box1. 200 points show frame 2
    // and 199 show frame 3.
    auto box = get<pg::Clip>("result_box" + std::to_string(k + 1));
    if (box) box->showFrame(photo.points >= kPassMark ? 2 : 3);

    double cameraWidth = level ? level->cameraWidth : rules::kFrameWidth;
    // With a frame 100 wide each step is 100 / 1 + 21.5 = 121.5, which puts the slots at -168,
    // -46.5, 75 and 196.5.
    double x = initX + (cameraWidth / widthFactor + xGap) * k;
    holder->setPosition(x, initY);
    if (box) box->setPosition(x, initY);
    // The picture is cut to the frame, so it sits where the template's picture does.
    if (frame && level) frame->setPosition(level->snapedXPos, level->snapedYPos);
    holder->setScaleX(tumbnailXScale / 100);
    holder->setScaleY(tumbnailYScale / 100);
    if (box) {
        // The mark lies over the picture.
        int a = indexOf(holder.get()), b = indexOf(box.get());
        // Both indices are read before either move. With the box at 3 and the thumbnail at 9, the
        // thumbnail goes to 3, the box shifts to 4 and then moves to 9.
        setChildIndex(holder.get(), std::size_t(b));
        setChildIndex(box.get(), std::size_t(a));
    }

    tumbNo = k + 1;
    if (tumbNo == kSlots && level) level->allLevelPosCompleted();
}

}  // namespace cupidcam
