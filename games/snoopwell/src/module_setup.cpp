/*
 * Prepares the module before its root exists: it selects the kit's profile, configures the sound
 * manager and ties linkage names to the classes or factories that make their objects. Clips are
 * later created by those names, as the root does for the case select, so setUpModule must run
 * before makeRoot. The root itself is constructed directly and needs no name here.
 */
#include "module_setup.hpp"

#include "clips/small_clips.hpp"
#include "flow/game_mc.hpp"
#include "kit/game_obj.hpp"
#include "kit/loading_progress.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/domain.hpp"
#include "root/document_class.hpp"
#include "scene/result_clips.hpp"
#include "scene/scene_animation.hpp"
#include "select/level_data.hpp"
#include "select/lvx_level_select.hpp"
#include "tutorial/tutorial_clips.hpp"

namespace snoopwell {

void setUpModule(pg::Domain& domain) {
    kit::GameObj::useProfile(kit::Profile::Snoopwell);
    kit::SoundManager::configure({});
    domain.defineClass<GameMc>(GameMc::kSymbol);
    // The scene animations share one class and differ only in the record handed to it. The factory
    // holds a copy of that record, since it runs after the loop has ended.
    for (const auto& info : kLevels)
        domain.defineClass(info.animation, [info] { return std::make_shared<SceneAnimation>(info); });
    domain.defineClass<WinClip>(WinClip::kSymbol);
    domain.defineClass<LoseClip>(LoseClip::kSymbol);
    domain.defineClass<TutorialScene>(TutorialScene::kSymbol);
    domain.defineClass<TutorialAnimation>(TutorialAnimation::kSymbol);
    domain.defineClass<TryAgainPopup>(TryAgainPopup::kSymbol);
    domain.defineClass<GoodPhotoClip>(GoodPhotoClip::kSymbol);
    domain.defineClass<ReadyClip>(ReadyClip::kSymbol);
    domain.defineClass<LoadingAnimation>(LoadingAnimation::kSymbol);
    domain.defineClass<LoveMeter>(LoveMeter::kSymbol);
    for (const char* name : {StillFeedback::kNice, StillFeedback::kMissNew})
        domain.defineClass(name, [name] { return std::make_shared<StillFeedback>(name); });
    domain.defineClass<LVXLevelSelect>(LVXLevelSelect::kSymbol);
    domain.defineClass<LevelData>(LevelData::kSymbol);
    domain.defineClass<kit::LoadingProgress>(kit::LoadingProgress::kSymbol);
}

std::shared_ptr<pg::Node> makeRoot() { return std::make_shared<DocumentClass>(); }

}  // namespace snoopwell
