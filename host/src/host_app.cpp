#include "host_app.hpp"

#include "ad_helper.hpp"
#include "android_pns_helper.hpp"
#include "kit/sound_manager.hpp"
#include "level_select_3.hpp"
#include "package_class.hpp"
#include "pg/display/art.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "rate_pop_up_clip.hpp"
#include "volume_control_main.hpp"

namespace host {

std::shared_ptr<PackageClass> startHost(const std::filesystem::path& artFile) {
    auto& domain = pg::Domain::host();
    auto art = pg::ArtLibrary::load(artFile);
    domain.setArt(art);
    domain.defineClass<LevelSelect_3>("LevelSelect_3");
    domain.defineClass<VolumeControl_Main>("VolumeControl_Main");
    domain.defineClass<RatePopUpClip>("RatePopUpClip");

    PackageClass::resetClassState();
    AdHelper::reset();
    AndroidPNSHelper::reset();
    // A manager left from an earlier start in this process lists sounds of a clock now gone.
    kit::SoundManager_Main::callBack().removeAllSounds();
    PackageClass::exposeToModules();

    auto& rt = pg::Runtime::get();
    auto& stage = rt.stage();
    stage.setStageSize(art->areaWidth(), art->areaHeight());
    stage.setColor(art->areaColor());
    stage.setFrameRate(24);

    auto main = std::make_shared<PackageClass>();
    main->setName("PackageClass");
    stage.addChild(main);
    rt.flushScripts();
    // The launch itself activates the app, as it does on the device.
    pg::Event launched(pg::events::activate);
    pg::App::get().emit(launched);
    rt.flushScripts();
    return main;
}

}  // namespace host
