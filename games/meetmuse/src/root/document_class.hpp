#pragma once
// The module root: a three-frame timeline that stops on frame 3, where it sets up the stage,
// creates the kit volume toggle (muted, out of sight) and the store. It holds the game clip
// `game_mc`, sends the host's stage events for the clips, keeps a connectivity monitor and
// turns the stage to the rotated-right orientation on every activation. It ignores the host's
// pause, resume and close signals: the game runs on behind the host's dialog.
#include <memory>
#include <string_view>

#include "kit/net_connection.hpp"
#include "kit/screen_protocol.hpp"

namespace pg {
class SaveStore;
}  // namespace pg

namespace meetmuse {

class DocumentClass_MT8 : public kit::KitDocument {
public:
    static constexpr const char* kSymbol = "DocumentClass_MT8";
    static constexpr int kAssetsFrame = 3;

    DocumentClass_MT8();

    // The root above a node of the module's tree; null when there is none.
    static DocumentClass_MT8* of(pg::Node& n);

    // Play again from the end screens: "HIDEYOYO", then the game clip's information screen.
    void gameWin();
    void gameLose();

    std::shared_ptr<pg::SaveStore> sharedObjectData() const override { return sharedObjectData_; }
    // The last availability the newest monitor reported.
    static inline bool netConnectionAvailable = false;

protected:
    void playAgainWin() override;
    void playAgainLose() override;
    // The game has no levels of the kit's kind.
    void skipLevel() override;
    void addCustomGameOver() override;

private:
    void assetsFrame();
    void createAssets();
    void createVolumeControl();
    void restartInterview();

    void handleActivate();
    void checkNetConnection();

    static inline std::shared_ptr<pg::SaveStore> sharedObjectData_;
    kit::NetConnection net_{netConnectionAvailable};
};

}  // namespace meetmuse
