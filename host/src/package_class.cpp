// Construction, start-up, the four frames, the menu and the application's lifecycle.
#include "package_class.hpp"

#include "ad_helper.hpp"
#include "android_pns_helper.hpp"
#include "kit/sound_manager.hpp"
#include "pg/display/art.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/immersive.hpp"
#include "pg/services/settings.hpp"
#include "pg/services/sound.hpp"
#include "util.hpp"

namespace host {

const std::array<std::string_view, 7> PackageClass::swfPath = {
    "Smoochquest", "jiltwing", "snoopwell", "frisktide", "Roguebeau", "cupidcam", "meetmuse"};
// Indexed by slot number, 1 to 7, hence the empty entry at 0. swfPath has no such filler, so
// Name[3] belongs with swfPath[2].
const std::array<std::string_view, 8> PackageClass::Name = {
    "",  "Open Smoochquest", "Open Jiltwing", "Open Snoopwell", "Open Frisktide",
    "Open Roguebeau", "Open Cupidcam Returns", "Open Meetmuse"};

// Does not own the clip: the constructor sets it and the destructor clears it.
PackageClass* PackageClass::_instance = nullptr;
std::shared_ptr<pg::SaveStore> PackageClass::sharedObjectData;
bool PackageClass::geekBool = false;
bool PackageClass::isPhone = false;
bool PackageClass::netConnectionAvailable = false;
bool PackageClass::isSoundMuted = false;
// True means sound on: handleActivate turns it into volume 1, and false into 0.
bool PackageClass::muteStatus = true;
bool PackageClass::_clickDeviceBck = false;

// Statics survive from one start to the next within a process, so this must run before the new
// main clip is made; afterwards it would wipe the instance pointer and the store that the
// constructor has set.
void PackageClass::resetClassState() {
    _instance = nullptr;
    sharedObjectData.reset();
    geekBool = false;
    isPhone = false;
    netConnectionAvailable = false;
    isSoundMuted = false;
    muteStatus = true;
    _clickDeviceBck = false;
}

// The flags are exposed as functions rather than copied values, so a read can give the state at
// that moment.
void PackageClass::exposeToModules() {
    auto& d = pg::Domain::host();
    d.exposeValue("PackageClass._clickDeviceBck", [] { return pg::Value(_clickDeviceBck); });
    d.exposeValue("PackageClass.isSoundMuted", [] { return pg::Value(isSoundMuted); });
    d.exposeCall("PackageClass.checkInterstitial", [] { checkInterstitial(); });
}

PackageClass::PackageClass() : pg::Clip("PackageClass") {
    onFrame(1, [this] { frame1(); });
    onFrame(2, [this] { frame2(); });
    onFrame(3, [this] { frame3(); });
    onFrame(4, [this] { frame4(); });
    // The store must be open before initSharedObjectData, which dereferences it without a test.
    sharedObjectData = pg::SaveStore::open("LevelData");
    initSharedObjectData();
    _instance = this;
    // The stage exists before the main clip is made.
    auto& stage = pg::Runtime::get().stage();
    stage.setScaleMode(pg::ScaleMode::Stretch);
    stage.setQuality("high");
    stage.setFocus(&stage);
    HomePopup = pg::makeSymbol("home_screen");
    if (HomePopup) HomePopup->setName("HomePopup");
    // Start-up that needs the stage, the app and the services waits in init until the clip has
    // joined the stage.
    listen(pg::events::joinedStage, pg::Handler(this, &PackageClass::init));
}

PackageClass::~PackageClass() {
    // If a newer main clip has already taken the pointer, it is left alone.
    if (_instance == this) _instance = nullptr;
}

// The first start writes the default geekBool together with the previouslyViewed mark. Later
// starts find the mark and load the saved flag instead; if the mark is there but the flag is not,
// the current value is written.
void PackageClass::initSharedObjectData() {
    auto& so = *sharedObjectData;
    if (so.get("previouslyViewed") == pg::Value(true)) {
        pg::Value stored = so.get("geekBool");
        if (!stored.isUndefined()) {
            geekBool = stored.truthy();
        } else {
            so.set("geekBool", geekBool);
            so.flush();
        }
        flushSharedObjectData();
    } else {
        so.set("geekBool", geekBool);
        so.set("previouslyViewed", true);
        so.flush();
    }
}

void PackageClass::flushSharedObjectData() {
    // Nothing is written until the store carries the mark, so an early call cannot leave a flag
    // without it.
    if (!sharedObjectData || !sharedObjectData->has("previouslyViewed")) return;
    sharedObjectData->set("geekBool", geekBool);
    sharedObjectData->flush();
}

void PackageClass::init(pg::Event&) {
    // Removed first so that joining a stage again does not repeat the start-up and double the
    // listeners below.
    unlisten(pg::events::joinedStage, pg::Handler(this, &PackageClass::init));
    auto& settings = pg::Settings::instance();
    auto& app = pg::App::get();
    auto& stage = pg::Runtime::get().stage();
    freqURL_ = settings.get(pg::setting::configUrl);
    checkNetConnection();
    AndroidPNSHelper::getInstance().initPNS(settings.get(pg::setting::pushAppId), settings.get(pg::setting::appVersion),
                                            settings.get(pg::setting::pushEnvironment));
    app.listen(pg::events::exiting, pg::Handler(this, &PackageClass::onExiting));
    app.listen(pg::events::networkChange, pg::Handler(this, &PackageClass::onNetworkChange));
    app.listen(pg::events::keyDown, pg::Handler(this, &PackageClass::handleKeys));
    // In place before startHost sends the launch activation, so the first session and volume are
    // set by the same path as every later return to the app.
    app.listen(pg::events::activate, pg::Handler(this, &PackageClass::handleActivate));
    app.listen(pg::events::deactivate, pg::Handler(this, &PackageClass::handleDeactivate));
    // Must be known before createBanner, which picks the phone or tablet ad unit by it.
    isPhone = util::isPhone(app.screenWidth(), app.screenHeight(), app.screenDpi());
    pg::Browser::setOnNoOpener(showNoOpenerAlert);
    listenToGames();
    AdHelper::createBanner(&stage,
                           settings.get(isPhone ? pg::setting::bannerUnitPhone : pg::setting::bannerUnitTablet),
                           AdHelper::standardBannerSize(), AdHelper::ALIGN_TOP, AdHelper::ALIGN_CENTER);
    AdHelper::createInterstitial(freqURL_);
    AdHelper::loadBanner();
    // Loading is asked for ahead of time, but the banner is kept hidden while the splash is up.
    AdHelper::hideBanner();
    initRatePopUp();
}

// The clip waits here until the timer's single tick, after 5000 ms, moves it to the intro page.
// The timer is a member so that it outlives this call.
void PackageClass::frame1() {
    stop();
    splashTimer_ = pg::makeTimer(5000, 1);
    splashTimer_->listen(pg::events::tick, pg::Handler(this, &PackageClass::onSplashTimer));
    splashTimer_->start();
}

void PackageClass::onSplashTimer(pg::Event&) { hello(); }

void PackageClass::hello() { showFrame("IntroPage"); }

void PackageClass::frame2() {
    stop();
    if (auto tap = child("tap_click")) tap->listen(pg::events::tap, pg::Handler(this, &PackageClass::onPlayBtnClick));
}

void PackageClass::onPlayBtnClick(pg::Event& e) {
    // Taken off before anything else, so more taps during the delay cannot log the start or
    // schedule the menu again.
    if (auto* target = e.currentTarget()) target->unlisten(pg::events::tap, pg::Handler(this, &PackageClass::onPlayBtnClick));
    pg::Analytics::get().logEvent("Start Game");
    pg::DelayedCall(1000, [this] { showMenu(); });
    kit::SoundManager_Main::callBack().playSound("pgv_intro", true);
}

// The frame comes first because the cross-promotion tiles are on the menu clip it brings.
void PackageClass::showMenu() {
    showFrame("LevelSelect");
    initCrossPromotion();
}

void PackageClass::frame3() {
    showAdBanner(false);
    // Arriving on this page runs the menu's own frame script, which calls back into
    // addButtonEvents; the buttons are therefore not wired here.
    if (auto menu = get<pg::Clip>("levelSelect")) menu->showFrame("LevelSelect1");
}

void PackageClass::addButtonEvents() {
    auto menu = get<pg::Clip>("levelSelect");
    // Called from the menu's script, so both the clip and its page are checked before the buttons
    // are looked up.
    if (!menu || menu->label() != "LevelSelect1") return;
    for (int slot = 1; slot <= 7; ++slot) {
        // Gives paths from firstScreen.game1_btn to firstScreen.game7_btn. All share loadGame, and
        // a button missing from the art is passed over.
        if (auto btn = menu->child("firstScreen.game" + std::to_string(slot) + "_btn"))
            btn->listen(pg::events::tap, pg::Handler(this, &PackageClass::loadGame));
    }
}

// "game3_btn" gives 3 and "game12_btn" gives 12. "game07_btn" makes 7 from two digits, which is
// below 10, so only the first digit counts and the result is 0. Zero also stands for a name of
// another form. The result is not limited to the seven games.
int PackageClass::slotFromButtonName(std::string_view name) {
    if (name.substr(0, 4) != "game") return 0;
    auto digit = [&](std::size_t i) { return i < name.size() && name[i] >= '0' && name[i] <= '9'; };
    if (digit(4) && digit(5)) {
        int two = (name[4] - '0') * 10 + (name[5] - '0');
        if (two >= 10) return two;
    }
    return digit(4) ? name[4] - '0' : 0;
}

void PackageClass::frame4() {
    if (auto holder = get<pg::Container>("gs_StickerLoader")) initYoYo(holder);
    stop();
    if (auto home = child("btnHome")) {
        home->listen(pg::events::tap, pg::Handler(this, &PackageClass::onHomeClick));
        home->listen(pg::events::press, pg::Handler(this, &PackageClass::stopPress));
    }
    if (auto mask = child("maskClip")) mask->listen(pg::events::press, pg::Handler(this, &PackageClass::stopPress));
}

// A press on the Home button or its plate must never reach a game's listeners.
void PackageClass::stopPress(pg::Event& e) { e.stopImmediatePropagation(); }

void PackageClass::handleActivate(pg::Event&) {
    auto& analytics = pg::Analytics::get();
    analytics.setDebugLines(false);
    analytics.startSession(pg::Settings::instance().get(pg::setting::analyticsKey));
    restoreFullScreen();
    // Follows the player's choice, so coming back to the app does not turn on sound that was
    // switched off.
    pg::sound::setGlobalVolume(muteStatus ? 1 : 0);
}

void PackageClass::handleDeactivate(pg::Event&) {
    pg::Analytics::get().endSession();
    // Silences the app without touching muteStatus, which handleActivate needs to restore the
    // volume.
    pg::sound::setGlobalVolume(0);
}

void PackageClass::onExiting(pg::Event&) {}

void PackageClass::restoreFullScreen() {
    // The stage's own full-screen mode is the fallback for when immersive mode reports that it was
    // not applied.
    if (!pg::Immersive::apply()) pg::Runtime::get().stage().setFullScreen(true);
}

}  // namespace host
