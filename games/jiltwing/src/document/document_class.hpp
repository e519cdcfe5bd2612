#pragma once
// The module's root: it waits on its loading frame until the module has loaded completely, then
// shows its frame "game", where the game clip `game_mc` stands. It also carries the kit's
// document wrapper (link openers, the game-over entry, play-again and skip hooks, creators of
// the kit's logo, volume toggle and share button), which nothing in this game calls.
#include <cstdint>
#include <string>

#include "kit/screen_protocol.hpp"

namespace jiltwing {

class main;

class DocumentClass : public kit::KitDocument {
public:
    DocumentClass();

    bool completeStatus = false;

    void onCompletelyDownloaded();
    void createAssets() {}

    // ---- the kit's document wrapper
    void createLogo();
    void createVolumeControl();
    void createFBShare();
    // Shows the kit game-over screen t seconds (in frames at the rate of the call) later; score
    // is ignored.
    void doGameOver(const std::string& type, bool opt, std::uint32_t t = 1, double score = 0);
    void lvxGameOver(bool resetStatus) override;
    void lvxSkipLevel() override;

    main* game() const;

protected:
    void playAgainWin() override;
    void playAgainLose() override;
    void skipLevel() override;
    void addCustomGameOver() override;

private:
    void addToRoot(const std::shared_ptr<pg::Node>& clip);
};

}  // namespace jiltwing
