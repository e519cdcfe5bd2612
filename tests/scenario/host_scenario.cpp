/*
 * Drives the host for a test and reads back what it did. The constructor only prepares the
 * loopback server's replies and the directories; start() then points the process-wide pg services
 * at them, starts the host and hooks the stage log. Actions go through the harness or those pg
 * singletons, and results come from their logs, the server's recorded requests and the save
 * stores. Because the services are shared, stop() and the destructor must clear the hooks before
 * another scenario starts.
 */
#include "host_scenario.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host_app.hpp"
#include "package_class.hpp"
#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/base/png.hpp"
#include "pg/display/button.hpp"
#include "pg/display/domain.hpp"
#include "pg/runtime/app.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/ads.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/http_client.hpp"
#include "pg/services/immersive.hpp"
#include "pg/services/push.hpp"
#include "pg/services/rating_prompt.hpp"
#include "pg/services/save_store.hpp"
#include "pg/services/settings.hpp"

namespace pgscenario {

// start() watches exactly these names. signals() picks out the host's events by the prefix "game",
// so a request given such a name would count as a signal.
const std::vector<std::string> kStageEvents = {
    "SHOWTOPBANNER", "SHOWBOTBANNER", "HIDEBANNER", "CHECKINTERSTITIAL", "SHOWMOREGAMES", "RATEUS", "FEEDBACK",
    "RATEAPP",       "HIDEYOYO",      "SHOWYOYO",   "gamePaused",        "gameResumed",   "gameClosed"};

namespace {
// The day the rating prompt counts from, so that no test depends on the date.
constexpr std::int64_t kRatingDay = 20000;

std::filesystem::path makeTempDir() {
    // mkdtemp writes the chosen letters over the six X's in place, so the string must be writable
    // and afterwards holds the path to return.
    std::string pattern = (std::filesystem::temp_directory_path() / "pgscenario-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory could be made");
    return pattern;
}

// An address where nothing listens: a loopback port that was free a moment ago.
std::string closedAddress() {
    int port = pgtest::LoopbackServer().port();
    return "http://127.0.0.1:" + std::to_string(port) + "/probe";
}
}  // namespace

std::string pngBytes(int width, int height, std::uint32_t argb) {
    auto file = std::filesystem::temp_directory_path() / ("pgscenario-" + std::to_string(getpid()) + ".png");
    std::string error;
    if (!pg::writePng(pg::PixelBuffer(width, height, argb), file, &error)) throw std::runtime_error(error);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

std::filesystem::path HostScenario::programDir() {
    char buf[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length; a failed
    // call gives -1 and falls back to the current directory.
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::filesystem::path(std::string(buf, std::size_t(n))).parent_path() : std::filesystem::current_path();
}

HostScenario::HostScenario(ScenarioOptions options)
    : options_(std::move(options)), backend_(std::make_unique<pgtest::LoopbackServer>()), offlineProbe_(closedAddress()) {
    backend_->reply("/games/init", {200, R"({"result":{"interstitial_freq":3}})", "application/json"});
    backend_->reply("/android_devices/add", {200, "ok"});
    backend_->reply("/feedback/submit", {200, "ok"});
    backend_->reply("/probe", {200, "ok"});
    dataDir_ = makeTempDir();
    packageDir_ = options_.packageDir.empty() ? programDir() : options_.packageDir;
    if (!options_.modules.empty()) {
        auto source = packageDir_;
        // An entry {"frisktide", "host_fixture_module.so"} ends as frisktide.so in the new
        // directory, copied from programDir(). The flag lets the destructor delete this directory;
        // one the caller named, or the program's own, must stay.
        packageDir_ = makeTempDir();
        ownPackageDir_ = true;
        for (auto& entry : std::filesystem::directory_iterator(source))
            if (entry.path().extension() == ".json") std::filesystem::copy_file(entry.path(), packageDir_ / entry.path().filename());
        for (auto& [name, from] : options_.modules)
            std::filesystem::copy_file(from.is_absolute() ? from : programDir() / from, packageDir_ / (name + ".so"));
    }
}

void HostScenario::servePromotion(int interstitialFrequency) {
    backend_->reply("/promo.png", {200, pngBytes(200, 120, 0xFF44AA88), "image/png"});
    backend_->reply("/games/init", {200,
                                    R"({"result":{"interstitial_freq":)" + std::to_string(interstitialFrequency) +
                                        R"(,"ingame_promo":{"image_url":")" + backend_->url("/promo.png") +
                                        R"(","click_url":"https://promo.example/p","campaign":"spring"}}})",
                                    "application/json"});
}

namespace {
// Searches depth first. An invisible node ends its whole branch, while a container that takes taps
// is listed and its children are still searched, so both can appear.
void buttonsWithin(const pg::Node& n, const pg::Rect& area, std::vector<std::string>& out) {
    if (!n.visible()) return;
    bool takesTaps = dynamic_cast<const pg::Button*>(&n) || n.handCursor() || n.isListening(pg::events::tap) ||
                     n.isListening(pg::events::press);
    if (takesTaps && n.bounds().intersects(area)) out.push_back(n.name());
    if (auto* box = dynamic_cast<const pg::Container*>(&n))
        for (const auto& c : box->children()) buttonsWithin(*c, area, out);
}
}  // namespace

std::vector<std::string> HostScenario::buttonsUnderSticker() const {
    std::vector<std::string> out;
    auto sticker = std::dynamic_pointer_cast<pg::Container>(harness_->find("PackageClass.gs_StickerLoader"));
    auto root = moduleRoot();
    // No sticker up is an answer of its own, so that a check of its place cannot pass unseen.
    if (!sticker || !sticker->visible() || sticker->childCount() == 0 || !root) return {"(no sticker shown)"};
    buttonsWithin(*root, sticker->bounds(), out);
    return out;
}

// stop() must come first: it closes the stores, whose data directory is deleted below. The static
// SaveStore and Browser settings are cleared so that they do not outlive the scenario, and the
// error code keeps a failed removal from throwing out of the destructor.
HostScenario::~HostScenario() {
    stop();
    pg::SaveStore::setDataDirectory({});
    pg::Browser::setOpener(nullptr);
    pg::Browser::setOnNoOpener(nullptr);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    if (ownPackageDir_) std::filesystem::remove_all(packageDir_, ec);
}

// Runs on every start, so restart() clears the analytics, push, request and opened-link records,
// while storeWrites_ keeps growing across restarts.
void HostScenario::configure() {
    harness_ = std::make_unique<pgtest::Harness>();
    auto& app = pg::App::get();
    app.setScreen(options_.screenWidth, options_.screenHeight, options_.screenDpi);
    harness_->stage().setWindowSize(options_.screenWidth, options_.screenHeight);
    pg::SaveStore::setDataDirectory(dataDir_);
    pg::SaveStore::onWrite = [this](const std::string& name) { storeWrites_.push_back(name); };
    pg::Analytics::get().reset();
    pg::PushClient::get().reset();
    pg::HttpClient::instance().clearHistory();
    pg::Browser::setOpener([](const std::string&) { return true; });
    pg::Browser::clearOpened();
    pg::Immersive::setAvailable(false);
    pg::RatingPrompt::setDayAtClockZero(kRatingDay);
    pg::ModuleSlot::setPackageDir(packageDir_);
    pg::Domain::host().random().reseed(options_.seed);

    auto& settings = pg::Settings::instance();
    // Later calls win: reset, defaults, loopback addresses and test ids, then the caller's
    // settings. Moving the caller's loop up would let the fixed values overwrite its choices.
    settings.reset();
    if (!pg::loadDefaultSettings()) ADD_FAILURE() << "no default settings in " << packageDir_;
    settings.set(pg::setting::configUrl, backend_->url("/games/init?game_id=pgv2_android"));
    settings.set(pg::setting::signupUrl, backend_->url("/feedback/submit"));
    settings.set(pg::setting::pushRegisterUrl, backend_->url("/android_devices/add"));
    settings.set(pg::setting::probeUrl, options_.online ? backend_->url("/probe") : offlineProbe_);
    settings.set(pg::setting::pushSenderId, "123456789012");
    settings.set(pg::setting::adPublisherId, "00112233445566778899aabbccddeeff");
    settings.set(pg::setting::bannerUnitPhone, "phone0123456789abcdef0123456789ab");
    settings.set(pg::setting::bannerUnitTablet, "tablet123456789abcdef0123456789a");
    settings.set(pg::setting::analyticsKey, "TESTKEY1234567890ABC");
    for (auto& [k, v] : options_.settings) settings.set(k, v);
    if (!options_.pushToken.empty()) pg::PushClient::injectToken(options_.pushToken);
}

// The stage is new on each start, so every name is watched again. Watching begins after startHost
// returns, so events emitted inside that call are not in the log.
void HostScenario::start() {
    configure();
    main_ = host::startHost(packageDir_ / "host.json");
    stageLog_.clear();
    for (auto& name : kStageEvents) stageLog_.watch(harness_->stage(), name);
    settle();
}

void HostScenario::stop() {
    if (!harness_) return;
    // Replies still in flight would otherwise reach the next scenario's host.
    settle();
    pg::App::get().exiting();
    // The write hook is still set here, so writes made while exiting and closing are recorded in
    // storeWrites_; it is removed right after because it captures this.
    pg::SaveStore::closeAll();
    pg::SaveStore::onWrite = nullptr;
    // The host domain outlives the scenario: a running monitor would stay registered with it.
    if (main_ && main_->monitor()) main_->monitor()->stop();
    harness_.reset();
    main_.reset();
}

// The server, its replies and the directories carry over, but the harness and the host are
// replaced: take references from harness() and host() again after the call.
void HostScenario::restart() {
    stop();
    start();
}

void HostScenario::ms(double milliseconds) { harness_->ms(milliseconds); }
void HostScenario::frames(int n) { harness_->frames(n); }

// Needs a started scenario, as harness_ is null otherwise. The callers in this class ignore the
// result, so a timeout there does not fail the test by itself.
bool HostScenario::settle(int timeoutMs) {
    return harness_->waitFor([] { return pg::HttpClient::instance().active() == 0; }, timeoutMs);
}

void HostScenario::toMenu() {
    ms(5000);
    tap("PackageClass.tap_click");
    ms(1000);
    settle();
}

bool HostScenario::openSlot(int slot) {
    bool hit = tap("PackageClass.levelSelect.firstScreen.game" + std::to_string(slot) + "_btn");
    if (hit) settle();
    return hit;
}

bool HostScenario::tap(std::string_view path) { return harness_->tap(path); }
bool HostScenario::tapHome() { return tap("PackageClass.btnHome"); }
std::string HostScenario::frameLabel() const { return main_->label(); }

void HostScenario::pressBack() { harness_->key(pg::keys::back); }
void HostScenario::pressDown() { harness_->key(pg::keys::down); }
void HostScenario::deactivate() { pg::App::get().deactivate(); }
void HostScenario::activate() { pg::App::get().activate(); }

// The address changes before the network change is reported, so that a probe sent in answer uses
// the new one. It lasts only until the next configure(), so restart() goes back to the options.
void HostScenario::setOnline(bool online) {
    pg::Settings::instance().set(pg::setting::probeUrl, online ? backend_->url("/probe") : offlineProbe_);
    pg::App::get().networkChanged();
    settle();
}

pg::ModuleSlot* HostScenario::slot() const { return main_->loader().get(); }

std::shared_ptr<pg::Node> HostScenario::moduleRoot() const {
    auto* s = slot();
    return s ? s->content() : nullptr;
}

void HostScenario::sendStageEvent(std::string_view name) { harness_->stage().emit(name); }

// Seeds the loaded module's own domain, not the host's; with no module or domain it silently does
// nothing, so call it after openSlot().
void HostScenario::reseedModule(std::uint64_t seed) {
    if (auto* s = slot(); s && s->moduleDomain()) s->moduleDomain()->random().reseed(seed);
}

void HostScenario::injectPushMessage(std::string_view payloadJson) { pg::PushClient::injectMessage(payloadJson); }

void HostScenario::injectLaunch(std::string_view reason, pg::Value arguments) {
    pg::App::get().invoke(std::string(reason), std::move(arguments));
}

std::vector<pg::DialogRecord> HostScenario::openDialogs() const { return pg::Dialog::open(); }

bool HostScenario::answer(std::string_view label) {
    // This is a copy of the list, so buttons stays valid while the answer changes the open
    // dialogs. With buttons "Yes" and "No", the label "No" sends index 1; the comparison is exact
    // and the first match wins.
    auto open = pg::Dialog::open();
    if (open.empty()) return false;
    const auto& buttons = open.back().buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == label) {
            bool ok = pg::Dialog::answer(int(i));
            pg::Runtime::get().flushScripts();
            return ok;
        }
    return false;
}

std::vector<std::string> HostScenario::analytics() const { return pg::Analytics::get().names(); }
const std::vector<pg::AnalyticsEvent>& HostScenario::analyticsEvents() const { return pg::Analytics::get().events(); }

std::vector<std::string> HostScenario::signals() const {
    std::vector<std::string> out;
    // Searching back from position 0 makes this a prefix test: "gamePaused" passes, while
    // "SHOWMOREGAMES" does not, as the match is case-sensitive and at the start only.
    for (auto& e : stageLog_.seen())
        if (e.rfind("game", 0) == 0) out.push_back(e);
    return out;
}

const std::vector<pg::Mixer::Record>& HostScenario::sounds() const { return pg::Mixer::instance().history(); }
const std::vector<pg::DialogRecord>& HostScenario::dialogLog() const { return pg::Dialog::log(); }
const std::vector<std::string>& HostScenario::opened() const { return pg::Browser::opened(); }
const std::vector<std::string>& HostScenario::adLog() const { return pg::AdLog::lines(); }

std::vector<pgtest::RecordedRequest> HostScenario::requests(std::string_view path) const {
    std::vector<pgtest::RecordedRequest> out;
    for (auto& r : backend_->requests())
        if (r.path == path) out.push_back(r);
    return out;
}

pg::Value HostScenario::store(const std::string& name, std::string_view key) const {
    return pg::SaveStore::open(name)->get(key);
}

pg::Value HostScenario::storeOnDisk(const std::string& name, std::string_view key) const {
    // The file is read directly, not through an open store, so values not yet written do not show.
    // A missing file reads as empty text, which is no JSON, and gives the same empty Value as a
    // malformed one.
    std::ifstream in(pg::SaveStore::fileFor(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = pg::tryParseJson(text.str());
    return parsed ? parsed->get(key) : pg::Value();
}

}  // namespace pgscenario
