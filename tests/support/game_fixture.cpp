/*
 * Runs one game at a time for a test and gathers what it tells the host into one ordered log.
 * Construction empties the test's folder, opens fresh stores, clears analytics and routes the
 * host's names and stage requests into note(). A game then enters through placeModule(), or
 * through placeInProcess() followed by addRoot(), and dropGame() takes either kind out again.
 * Analytics events are pulled in rather than pushed, so note() and take() flush them first to keep
 * the log in order.
 */
#include "game_fixture.hpp"

#include <utility>

#include "pg/base/value.hpp"
#include "pg/display/art.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/save_store.hpp"

namespace pgtest {

const Lines kHostRequests = {"SHOWTOPBANNER", "SHOWBOTBANNER", "HIDEBANNER", "CHECKINTERSTITIAL",
                             "SHOWMOREGAMES", "RATEUS",        "FEEDBACK",   "RATEAPP",
                             "HIDEYOYO",      "SHOWYOYO",      "HIDEPBANNER", "SHOWPYOYO"};

namespace {

// Test names of parameterised suites hold '/'.
std::string flat(std::string name) {
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

// A fatal failure where the caller returns a value.
void failHere(const std::string& why) { FAIL() << why; }

}  // namespace

GameFixture::GameFixture(GameSetup setup) : h(setup.stageWidth, setup.stageHeight), setup_(std::move(setup)) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // A '/' left in the name would nest folders: with the setup name "demo", test "Run/0" of suite
    // "A/Pause" gets demo_tests/A_Pause.Run_0.
    testDir_ = std::filesystem::temp_directory_path() / (setup_.name + "_tests") /
               flat(std::string(info->test_suite_name()) + "." + info->name());
    // Clears what an earlier run left, because runs_ starts at 0 again and would reuse its folder
    // names.
    std::filesystem::remove_all(testDir_);
    freshStores();
    // seen_ starts at 0, so events left by an earlier test would otherwise be logged as this
    // one's.
    pg::Analytics::get().reset();
    auto& host = pg::Domain::host();
    if (setup_.dialogFlag) {
        // The closure shares ownership of the flag instead of reaching it through the fixture.
        auto flag = dialogUp;
        host.exposeValue("PackageClass._clickDeviceBck", [flag] { return pg::Value(*flag); });
    }
    if (setup_.interstitialCalls) host.exposeCall("PackageClass.checkInterstitial", [this] { note("checkInterstitial()"); });
    for (const auto& name : kHostRequests)
        h.stage().listen(name, pg::Handler::token(this, "request", [this](pg::Event& e) { note("> " + e.type()); }));
}

GameFixture::~GameFixture() {
    // The game goes while its stores and the host's names still exist; h is destroyed after this
    // body.
    dropGame();
    pg::SaveStore::closeAll();
    auto& host = pg::Domain::host();
    if (setup_.dialogFlag) host.exposeValue("PackageClass._clickDeviceBck", [] { return pg::Value(); });
    if (setup_.interstitialCalls) host.exposeCall("PackageClass.checkInterstitial", [] {});
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(testDir_, ignored);
}

void GameFixture::freshStores() {
    pg::SaveStore::closeAll();
    // Numbered per call: the constructor's call takes "0", the next one "1".
    dataDir_ = testDir_ / std::to_string(runs_++);
    pg::SaveStore::setDataDirectory(dataDir_);
}

pg::ModuleSlot* GameFixture::placeModule(const std::string& file) {
    dropGame();
    auto m = std::make_shared<pg::ModuleSlot>();
    slot = m;
    slot->setName("slot");
    h.stage().addChild(slot);
    // The slot is already on the stage when the file loads. After a failed load it stays there
    // until the next dropGame().
    m->load(file);
    if (m->content()) return m.get();
    failHere("the module did not load");
    return nullptr;
}

void GameFixture::placeInProcess() {
    dropGame();
    slot = std::make_shared<pg::Container>();
    slot->setName("slot");
    h.stage().addChild(slot);
}

void GameFixture::addRoot(std::shared_ptr<pg::Node> root) {
    inProcessRoot_ = std::move(root);
    // Needs the slot made by placeInProcess().
    slot->addChild(inProcessRoot_);
}

void GameFixture::useArt(const std::string& file) {
    pg::Domain::host().setArt(pg::ArtLibrary::load(pg::ModuleSlot::packageDir() / file));
}

pg::ModuleSlot* GameFixture::module() const { return dynamic_cast<pg::ModuleSlot*>(slot.get()); }

std::shared_ptr<pg::Node> GameFixture::gameRoot() const {
    if (auto* m = module()) return m->content();
    return inProcessRoot_;
}

void GameFixture::unloadModule() {
    if (auto* m = module()) m->unloadAndStop();
}

void GameFixture::dropGame() {
    // Stops the module while its slot is still on the stage. The steps each check for null, so
    // calling this with no game does nothing.
    unloadModule();
    if (inProcessRoot_) {
        inProcessRoot_->removeFromParent();
        inProcessRoot_.reset();
    }
    if (slot) {
        slot->removeFromParent();
        slot.reset();
    }
}

void GameFixture::run(AppStep step) {
    switch (step) {
        case AppStep::Deactivate: pg::App::get().deactivate(); break;
        case AppStep::Activate: pg::App::get().activate(); break;
        case AppStep::Pause: h.stage().emit("gamePaused"); break;
        case AppStep::Resume: h.stage().emit("gameResumed"); break;
        case AppStep::Close: h.stage().emit("gameClosed"); break;
        case AppStep::DialogUp: *dialogUp = true; break;
        case AppStep::DialogDown: *dialogUp = false; break;
    }
}

Lines GameFixture::take() {
    flushAnalytics();
    // Empties the log but leaves seen_ alone, so events already taken don't come back.
    return std::exchange(log_, {});
}

void GameFixture::note(std::string line) {
    flushAnalytics();
    log_.push_back(std::move(line));
}

void GameFixture::flushAnalytics() {
    const auto& all = pg::Analytics::get().events();
    // seen_ is the index of the first event not yet logged: with 3 events and seen_ at 1, events 1
    // and 2 are added and it ends at 3.
    for (; seen_ < all.size(); ++seen_) log_.push_back(analyticsLine(all[seen_]));
}

}  // namespace pgtest
