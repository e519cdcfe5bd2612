#pragma once
// The module root: the loading frame and its progress bar, the progress store "1430" with the
// case flags, the senders of the stage events, the case select laid over the game clip, and the
// answers to the app's deactivation and activation and to the host's pause, resume and close.
#include <memory>
#include <string>

#include "kit/net_connection.hpp"
#include "kit/screen_protocol.hpp"
#include "pg/base/value.hpp"

namespace pg {
class Event;
class SaveStore;
}  // namespace pg

namespace kit {
class LoadingProgress;
}

namespace snoopwell {

class GameMc;

class DocumentClass : public kit::KitDocument {
public:
    static constexpr const char* kSymbol = "DocumentClass";
    static constexpr const char* kStoreKeyFilled = "previouslyViewed";

    DocumentClass();

    // ---- class-wide state (fresh at every load of the module)
    // Entry c (1, 2) true: case c solved. Entry 0 is the number 0.
    static inline pg::Value CaseLockArray;
    // Entry c true: case c's solved stamp has been shown once.
    static inline pg::Value animationArray;
    static inline bool case1solved = false;
    static inline bool case2solved = false;
    // Written to the store, never read.
    static constexpr const char* pushNotificationId = "1";
    static constexpr bool pushNotificationShown = true;
    static constexpr const char* pushNotificationNum = "1";
    static inline bool netConnectionAvailable = false;
    // True while the sounds are muted because a deactivation muted them.
    static inline bool pauseMuteState = false;

    // The progress store "1430" (null before a root was made).
    static const std::shared_ptr<pg::SaveStore>& store() { return sharedObjectData_; }
    std::shared_ptr<pg::SaveStore> sharedObjectData() const override { return sharedObjectData_; }

    // The root above a node of the module's tree; null when there is none.
    static DocumentClass* rootOf(pg::Node& n);
    // The game clip of that root (the clips of the scenes reach the game through it).
    static std::shared_ptr<GameMc> gameOf(pg::Node& n);


    // ---- the protocol the game clip, the tutorial and the case select use
    void flushSharedObjectData() override;
    void lvxLevelSelect() override;
    void lvxGameOver(bool resetStatus) override;

    // The game clip once the root stands on "gameStart"; null before.
    std::shared_ptr<GameMc> gameMc() const;

protected:
    void playAgainWin() override;
    void playAgainLose() override;
    void skipLevel() override;
    void startLevel(int levelNum) override;
    void showLevelSelection() override;
    void addCustomGameOver() override;

private:
    void initSharedObjectData();
    void writeCaseKeys(pg::SaveStore& store);
    void showMobile();

    // loading
    void frame1();
    void addLoader();
    void onProgress(pg::Event& e);
    void onLoaded();
    void onEnter();

    void checkNetConnection();

    // app and host
    void onAddedToStage();
    void handleDeactivate();
    void handleActivate();
    void onPauseGame();
    void onResumeGame();
    void onCloseGame();

    static inline std::shared_ptr<pg::SaveStore> sharedObjectData_;

    std::shared_ptr<kit::LoadingProgress> loadingProgress_;
    kit::NetConnection net_{netConnectionAvailable};
    bool isPlayed_ = false;
    bool completeStatus_ = false;
};

}  // namespace snoopwell
