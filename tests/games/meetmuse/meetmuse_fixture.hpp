#pragma once
// Runs Meetmuse headless on a 1024x600 stage, either as the real module in a slot (fresh statics
// at every load, stores carried over) or in process from the game's code, so that a test can
// read the game clip's fields and the profile. The connectivity probe goes to a loopback server.
// One log keeps what the game says to the host, in order: analytics texts and "> " stage events.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/mc_game_8.hpp"
#include "harness.hpp"
#include "kit/sound_manager.hpp"
#include "loopback_server.hpp"
#include "module_setup.hpp"
#include "pg/analytics.hpp"
#include "pg/art.hpp"
#include "pg/defaults.hpp"
#include "pg/log.hpp"
#include "pg/mixer.hpp"
#include "pg/module.hpp"
#include "pg/save_store.hpp"
#include "pg/settings.hpp"
#include "player.hpp"
#include "root/document_class.hpp"

namespace mm_test {

inline const std::vector<std::string> kHostRequests = {"SHOWTOPBANNER", "HIDEBANNER", "CHECKINTERSTITIAL",
                                                       "SHOWMOREGAMES", "RATEUS",     "FEEDBACK",
                                                       "RATEAPP",       "HIDEYOYO",   "SHOWYOYO"};

struct WithHarness {
    pgtest::Harness h{1024, 600};
};

class Fixture : public ::testing::Test, protected WithHarness, protected Player {
protected:
    pgtest::LoopbackServer probe;
    std::shared_ptr<pg::Container> slot;

    Fixture() : Player(h, [this] { return gameClip(); }) {
        pg::log::setEcho(false);
        freshStores();
        pg::Analytics::get().reset();
        pg::Mixer::instance().reset();
        probe.reply("/probe", {200, "ok"});
        pg::Settings::instance().set(pg::setting::probeUrl, probe.url("/probe"));
        for (const auto& name : kHostRequests)
            h.stage().listen(name, pg::Handler::token(this, "request", [this](pg::Event& e) { note("> " + e.type()); }));
    }
    ~Fixture() override {
        drop();
        pg::Settings::instance().reset();
    }

    // Empty stores from now on, as on a device where the game never ran.
    void freshStores() {
        pg::SaveStore::closeAll();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto dir = std::filesystem::temp_directory_path() /
                   ("meetmuse_tests_" + std::string(info->test_suite_name()) + "_" + info->name());
        std::filesystem::remove_all(dir);
        pg::SaveStore::setDataDirectory(dir);
    }

    // The real module, as the host loads it; it stands on its title after its three frames.
    void loadModule(std::uint64_t seed = 1) {
        drop();
        auto module = std::make_shared<pg::ModuleSlot>();
        place(module);
        module->load("meetmuse");
        ASSERT_TRUE(module->content()) << "the module did not load";
        module->moduleDomain()->random().reseed(seed);
        h.frames(2);
    }
    // The game's code in this process, with the kit's statics as a fresh load leaves them.
    void startInProcess(std::uint64_t seed = 1) {
        drop();
        pg::Domain::host().setArt(pg::ArtLibrary::load(pg::ModuleSlot::packageDir() / meetmuse::kArtFile));
        pg::Domain::host().random().reseed(seed);
        meetmuse::setUpModule(pg::Domain::host());
        kit::SoundManager_MT8::callBack().removeAllSounds();
        kit::SoundManager_MT8::muteStatus = false;
        place(std::make_shared<pg::Container>());
        root_ = std::dynamic_pointer_cast<meetmuse::DocumentClass_MT8>(meetmuse::makeRoot());
        slot->addChild(root_);
        pg::Runtime::get().flushScripts();
        h.frames(2);
    }
    void drop() {
        if (auto module = std::dynamic_pointer_cast<pg::ModuleSlot>(slot)) module->unloadAndStop();
        if (root_) {
            root_->removeFromParent();
            root_.reset();
        }
        if (slot) slot->removeFromParent();
        slot.reset();
        pg::SaveStore::closeAll();
    }

    std::shared_ptr<pg::Container> moduleRoot() {
        if (auto module = std::dynamic_pointer_cast<pg::ModuleSlot>(slot))
            return std::dynamic_pointer_cast<pg::Container>(module->content());
        return root_;
    }
    std::shared_ptr<pg::Clip> gameClip() {
        auto r = moduleRoot();
        return r ? r->get<pg::Clip>("game_mc") : nullptr;
    }
    pg::Domain* moduleDomain() {
        auto module = std::dynamic_pointer_cast<pg::ModuleSlot>(slot);
        return module ? module->moduleDomain() : &pg::Domain::host();
    }
    // In process only.
    meetmuse::DocumentClass_MT8& root() { return *root_; }
    meetmuse::mc_game_8& game() { return dynamic_cast<meetmuse::mc_game_8&>(*gameClip()); }

    // ---- the log: analytics texts and "> " stage events, in order
    std::vector<std::string> take() {
        flushAnalytics();
        return std::move(log_);
    }
    int countOf(const std::vector<std::string>& lines, const std::string& line) {
        return int(std::count(lines.begin(), lines.end(), line));
    }

private:
    void place(std::shared_ptr<pg::Container> area) {
        slot = std::move(area);
        slot->setName("slot");
        h.stage().addChild(slot);
    }
    void note(std::string line) {
        flushAnalytics();
        log_.push_back(std::move(line));
    }
    void flushAnalytics() {
        const auto& all = pg::Analytics::get().events();
        for (; seen_ < all.size(); ++seen_) log_.push_back(all[seen_].name);
    }
    std::shared_ptr<meetmuse::DocumentClass_MT8> root_;
    std::vector<std::string> log_;
    std::size_t seen_ = 0;
};

}  // namespace mm_test
