#pragma once
// A headless stage with the module's sound manager back at its load-time state before and after
// each test (the kit's statics live as long as the test program).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.hpp"
#include "kit/sound_manager.hpp"
#include "pg/services/mixer.hpp"
#include "pg/services/sound.hpp"

namespace kittest {

inline void resetSounds() {
    auto& sm = kit::SoundManager::callBack();
    sm.removeAllSounds();
    kit::SoundManager::muteStatus = false;
    kit::SoundManager::soundVolume = {};
    kit::SoundManager::configure({});
}

class SoundFixture : public ::testing::Test {
protected:
    SoundFixture() { resetSounds(); }
    ~SoundFixture() override { resetSounds(); }

    kit::SoundManager& sm() { return kit::SoundManager::callBack(); }

    // The listed sounds by name, in order.
    std::string listed() {
        std::string out;
        for (auto& s : sm().inGameSound()) out += (out.empty() ? "" : ",") + s->linkName();
        return out;
    }

    // The mixer's starts ("Name@ms/volume") and stops ("-Name@ms"), oldest first.
    std::string mixed() {
        std::string out;
        for (const auto& r : pg::Mixer::instance().history()) {
            if (!out.empty()) out += ' ';
            if (r.what == "start") out += r.name + "@" + pg::formatNumber(r.positionMs) + "/" + pg::formatNumber(r.volume);
            else out += "-" + r.name + "@" + pg::formatNumber(r.positionMs);
        }
        return out;
    }

    pgtest::Harness h;
};

}  // namespace kittest
