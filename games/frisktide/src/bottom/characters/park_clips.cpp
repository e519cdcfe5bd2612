/*
 * Runs the park level from its timelines: as the clips pass certain frames they write the watching
 * flag, the level's task flags and the visibility of its props. The task flags live in the level,
 * not in a clip, so they survive a catch and let restore() find the wait pose to go back to.
 * Figures nested in another clip write the watching flag two parents up, the others one.
 */
#include "bottom/characters/park_clips.hpp"

#include "bottom/levels/level2.hpp"
#include "top/scene.hpp"

namespace frisktide {

namespace {
// A null level is accepted, so callers can pass lvl() straight in. For restore(), 1 marks the pose
// to return to; 0 and 2 are passed over.
void setTaskFlags(Level2* l, int pocket, int flower, int bike, int oil) {
    if (!l) return;
    l->pocketBone = pocket;
    l->flowerHand = flower;
    l->bikehalt = bike;
    l->oilDrop = oil;
}
}  // namespace

// ---- the boyfriend clip

New_levels_Level2_new_boymoving_209::New_levels_Level2_new_boymoving_209() : CharacterClip(kSymbol) {
    onFrame(1, [this] {
        // The standing figure stops itself on its own frame 1, so it has to be started from frame
        // 2 to enter its watch cycle.
        stop();
        scene::playFrom(*this, "boy", 2);
    });
    onFrame(36, [this] { restore(); });
}

// The first flag that equals 1 wins, tested in the order of the chain. With flags 2, 2, 1, 0 the
// first two are passed over and the pose is bikehalt.
void New_levels_Level2_new_boymoving_209::restore() {
    auto* l = level<Level2>(1);
    if (!l) {
        showFrame(1);
        return;
    }
    std::string pose;
    if (l->pocketBone == 1)
        pose = "pocketBone";
    else if (l->flowerHand == 1)
        pose = "flowerHand";
    else if (l->bikehalt == 1)
        pose = "bikehalt";
    else if (l->oilDrop == 1)
        pose = "oilDrop";
    // No task is waiting, so he simply stands again, and frame 1 restarts his watch cycle.
    if (pose.empty()) {
        showFrame(1);
        return;
    }
    // He hides himself because the task clip, girlFriend_mc, takes his place in the wait pose.
    setVisible(false);
    scene::setVisible(*l, "girlFriend_mc", true);
    scene::showFrame(*l, "girlFriend_mc", pose);
    // For pocketBone the heroine plays from her first frame; for the other poses she is shown at
    // the label of the same name.
    if (pose == "pocketBone")
        scene::playFrom(*l, "girl_mc", 1);
    else
        scene::showFrame(*l, "girl_mc", pose);
    scene::playFrom(*l, "flirtBoy_mc", 1);
    l->addMouseDown();
    // The props follow the pose: bikehalt hides fullbike alone, oilDrop hides oilcan as well.
    if (pose == "bikehalt" || pose == "oilDrop") scene::setVisible(*l, "fullbike", false);
    if (pose == "oilDrop") scene::setVisible(*l, "oilcan", false);
    l->restoredWaitPose(pose);
}

// ---- the heroine

New_levels_Level2_new_girlfriendtask_226::New_levels_Level2_new_girlfriendtask_226() : CharacterClip(kSymbol) {
    // The level is looked up when a frame runs, since the clip has no parent yet during
    // construction.
    auto lvl = [this] { return level<Level2>(1); };
    onFrame(2, [this] { setCanKiss(1, true); });
    onFrame(171, [this] { playFrom(2); });
    onFrame(241, [this] { playFrom("flirt"); });
    // The hold is off from here until the stop at 301 arms it again.
    onFrame(242, [this, lvl] {
        play();
        if (auto* l = lvl()) l->removeMouseDown();
    });
    onFrame(255, [lvl] {
        if (auto* l = lvl()) scene::setVisible(*l, "bone_mc", false);
    });
    onFrame(269, [lvl] {
        if (auto* l = lvl()) l->swap();
    });
    onFrame(301, [this, lvl] {
        stop();
        if (auto* l = lvl()) l->addMouseDown();
    });
    for (int f : {460, 636, 927, 928}) onFrame(f, [this] { stop(); });
    onFrame(638, [lvl] {
        if (auto* l = lvl()) scene::setVisible(*l, "bike_mc", true);
    });
    for (int f : {645, 670})
        onFrame(f, [this, lvl] {
            stop();
            if (auto* l = lvl()) l->bikevisible = true;
        });
    // With all four flags at 0, a later catch finds no wait pose and he just stands.
    onFrame(672, [lvl] {
        if (auto* l = lvl()) {
            scene::setVisible(*l, "oilcan", false);
            setTaskFlags(l, 0, 0, 0, 0);
        }
    });
    onFrame(926, [this] { playFrom("flowerFlirt"); });
}

// ---- the task clip

New_levels_Level2_new_girlfriendtask_boy_nw_271::New_levels_Level2_new_girlfriendtask_boy_nw_271()
    : CharacterClip(kSymbol) {
    auto lvl = [this] { return level<Level2>(1); };
    onFrame(171, [this] { playFrom(2); });
    onFrame(241, [this] { playFrom("flirt"); });
    onFrame(242, [this] { play(); });
    onFrame(255, [lvl] {
        if (auto* l = lvl()) scene::setVisible(*l, "bone_mc", false);
    });
    onFrame(301, [this, lvl] {
        stop();
        if (auto* l = lvl()) l->pocketBone = 1;
    });
    // Started at 60, the figure gets to about frame 100 before frame 342 stops it, short of 155,
    // where it would begin to watch.
    onFrame(302, [this] { scene::playFrom(*this, "boy", 60); });
    // The boyfriend's figure writes the same canKiss as the task figure, so both are halted here;
    // one left running could still flip the flag.
    onFrame(342, [this, lvl] {
        if (auto* l = lvl()) {
            scene::stop(*l, "boyFriend_mc");
            scene::stop(*l, "boyFriend_mc.boy");
        }
        scene::stop(*this, "boy");
    });
    for (int f : {452, 602, 881}) onFrame(f, [this] { setCanKiss(1, false); });
    onFrame(460, [this] { stop(); });
    onFrame(494, [lvl] {
        if (auto* l = lvl()) {
            l->addMouseDown();
            scene::stop(*l, "boyFriend_mc.boy");
        }
    });
    onFrame(608, [lvl] {
        if (auto* l = lvl()) scene::playFrom(*l, "girl_mc", "onlyCollect");
    });
    // The chain moves on: pocketBone at 2 no longer matches in restore(), so a catch from here
    // returns to flowerHand.
    onFrame(636, [this, lvl] {
        stop();
        scene::play(*this, "boy");
        if (auto* l = lvl()) {
            l->pocketBone = 2;
            l->flowerHand = 1;
        }
    });
    onFrame(639, [lvl] {
        if (auto* l = lvl()) scene::setVisible(*l, "bike_mc", true);
    });
    onFrame(646, [this, lvl] {
        stop();
        setTaskFlags(lvl(), 2, 2, 1, 0);
    });
    // Flags 2, 2, 2, 1 make restore() pick oilDrop, just as 2, 2, 1, 0 at frame 646 make it pick
    // bikehalt.
    onFrame(670, [this, lvl] {
        stop();
        setTaskFlags(lvl(), 2, 2, 2, 1);
    });
    onFrame(753, [lvl] {
        if (auto* l = lvl()) {
            scene::setVisible(*l, "oilcan", false);
            setTaskFlags(l, 0, 0, 0, 0);
        }
    });
    onFrame(766, [this] { scene::stop(*this, "dummy.head.eyes"); });
}

// ---- the figures and the flirt boy

New_levels_Level2_new_standingboyscardcopy_210::New_levels_Level2_new_standingboyscardcopy_210()
    : CharacterClip(kSymbol) {
    // He watches on frames 91 to 234 and 334 to 429. The jump at 430 lands on frame 2, which
    // closes the second window.
    onFrame(1, [this] { stop(); });
    onFrame(2, [this] { setCanKiss(2, true); });
    onFrame(91, [this] { setCanKiss(2, false); });
    onFrame(235, [this] { setCanKiss(2, true); });
    onFrame(334, [this] { setCanKiss(2, false); });
    onFrame(430, [this] { playFrom(2); });
}

New_levels_Level2_new_standingboyscardtask1copy_288::New_levels_Level2_new_standingboyscardtask1copy_288()
    : CharacterClip(kSymbol) {
    // This figure has no stop on frame 1, so it runs into its cycle unaided; it watches on frames
    // 155 to 274.
    onFrame(2, [this] { setCanKiss(2, true); });
    onFrame(155, [this] { setCanKiss(2, false); });
    onFrame(275, [this] { playFrom(2); });
}

New_levels_bodygrd01_318::New_levels_bodygrd01_318() : CharacterClip(kSymbol) {
    // The jumps at 215 and 260 keep each loop out of the part right after it: the flirt from 216
    // and the caught pose at 261.
    onFrame(215, [this] { playFrom(1); });
    onFrame(216, [this] { scene::playFrom(*this, "head.eyes", 110); });
    onFrame(260, [this] { playFrom("flirt"); });
    onFrame(261, [this] { stop(); });
}

}  // namespace frisktide
