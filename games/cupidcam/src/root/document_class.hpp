#pragma once
// The module root and the spine of the game: a nine-frame timeline (start, title, story, level,
// lose, win, level select) that keeps the current level and the running score, sets up and
// saves the progress store, plays the intro music, logs the flow's analytics events and sends
// the host its stage events. It handles none of the host's pause signals: the game runs on
// behind the host's dialog.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/net_connection.hpp"
#include "kit/screen_protocol.hpp"
#include "pg/base/handler.hpp"

namespace pg {
class Event;
class SaveStore;
}  // namespace pg

namespace cupidcam {

class DocumentClass_CC7 : public kit::KitDocument {
public:
    static constexpr const char* kSymbol = "DocumentClass_CC7";
    static constexpr const char* kIntroMusic = "communiSound_CC7";

    DocumentClass_CC7();

    // ---- class-wide flags (fresh at every load of the module)
    // Set: level 1 may still open with its guided tutorial.
    static inline bool tutorialPlayed1 = true;
    // Set: level 3 still opens with its two instructions.
    static inline bool tutorialPlayed2 = true;
    static inline bool netConnectionAvailable = false;

    // The store "1308" (null before a root was made).
    static const std::shared_ptr<pg::SaveStore>& store() { return sharedObjectData_; }
    std::shared_ptr<pg::SaveStore> sharedObjectData() const override { return sharedObjectData_; }

    // The root above a node of the module's tree; null when there is none.
    static DocumentClass_CC7* rootOf(pg::Node& n);

    // ---- state other parts read and write
    int level = 1;              // 1 to 4
    std::string clickedLevel;   // the digit of the tile last tapped
    double score = 0;           // every photo's points add up here

    // ---- music (the stage events are the kit document's)
    static void playIntroSound();   // unmutes, then the intro music, looping
    static void stopIntroSound();

    // ---- moves of the flow
    void playAgainLose() override;   // the same level again
    void skipLevel() override;       // the next level
    void gotoLevelSelect();

protected:
    // The kit's own end screens are never shown by this game; its protocol's replay leads to
    // the game's level select.
    void playAgainWin() override;
    void addCustomGameOver() override;

private:
    static void sendEndScreenEvents();   // "CHECKINTERSTITIAL", "RATEAPP", "SHOWYOYO"

    // frames
    void start();
    void onFirstTick();
    void title();
    void story();
    void levelFrame();
    void lose();
    void win();
    void levelSelection();

    void createAssets();
    void createVolumeControl();
    void instru_Fuc();
    void gotoLevel(pg::Event& e);

    // end screens
    void wirePanel(std::string_view path, pg::Handler handler);
    void removePanelHandlers();
    void wireLinks(std::string_view suffix);
    void tryAgainLose();
    void lvlSelectLose();
    void nextLevelLose();
    void playAgainWinFrame();
    void playAgainWinFrame2();
    void lvlSelectWin();
    void nextLevelWin();

    // app
    void handleActivate();
    void handleDeactivate();
    void checkNetConnection();

    static inline std::shared_ptr<pg::SaveStore> sharedObjectData_;

    kit::NetConnection net_{netConnectionAvailable};
    struct Wired {
        std::weak_ptr<pg::Node> node;
        pg::Handler handler;
    };
    std::vector<Wired> panel_;
};

}  // namespace cupidcam
