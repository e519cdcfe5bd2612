#pragma once
// The host's main clip and the entry of the program: splash, intro and menu, the game module in
// the game area, Home and Back, the stage events game modules send, and the host's links,
// rating prompt, connectivity flag, promotion sticker and cross-promotion tiles.
//
// Most state is class-wide, as game modules and static helpers reach it without a reference;
// modules read `_clickDeviceBck` and `isSoundMuted` and call `checkInterstitial` by name through
// the host domain ("PackageClass._clickDeviceBck", ...).
//
// Timeline: frame 1 splash, 2 "IntroPage", 3 "LevelSelect" (menu), 4 "gameScreen".
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/net_connection.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/timer.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/connectivity.hpp"
#include "pg/services/image_loader.hpp"
#include "pg/services/rating_prompt.hpp"
#include "pg/services/save_store.hpp"

namespace host {

class FeedBackPopup;
class RatePopUpClip;

class PackageClass : public pg::Clip {
public:
    PackageClass();
    ~PackageClass() override;

    // Menu table: module files by slot - 1, analytics texts by slot (entry 0 unused).
    static const std::array<std::string_view, 7> swfPath;
    static const std::array<std::string_view, 8> Name;

    // Class-wide state (reset by resetClassState at every start of the program).
    static PackageClass* _instance;
    static std::shared_ptr<pg::SaveStore> sharedObjectData;   // "LevelData"
    static bool geekBool;
    static bool isPhone;
    static bool netConnectionAvailable;
    static bool isSoundMuted;      // never changed by the host; modules read it by name
    static bool muteStatus;        // true while the host's sound is on
    static bool _clickDeviceBck;   // true while the Home dialog is up
    static void resetClassState();
    // Publishes the members modules look up by name in the host domain.
    static void exposeToModules();

    // Start-up and the store.
    void initSharedObjectData();
    void flushSharedObjectData();
    void hello();
    void addButtonEvents();

    // Stage-event hub operations that other classes call.
    static void showAdBanner(bool alignPosition);
    static void hideAdBanner();
    static void checkInterstitial();
    static void showNetConnectionAlert();
    static void showNoOpenerAlert();
    static void closeHandler();

    // Links, rating and connectivity.
    void onMoreGamesClick();
    void onRateUsClick();
    void updateRateIncrement();
    void checkNetConnection();

    // The host's own rating pop-up, held in `customRatePopup` by whoever places one (nothing in
    // the app does yet). customRate opens the store page when online and plays the pop-up on;
    // offline it shows the offline alert and leaves the pop-up on its question.
    std::shared_ptr<RatePopUpClip> customRatePopup;
    void customRate();
    void removeCustomRatePopUp();

    // Promotion sticker.
    void initYoYo(const std::shared_ptr<pg::Container>& stickerLoader);
    void showYoYo();
    void hideYoYo();

    // The slot a menu button stands for: the two characters after "game" when they read as a
    // number of 10 or more, else the one character after it; 0 when neither is a slot number.
    static int slotFromButtonName(std::string_view name);

    // Read by tests and the scenario harness.
    const std::shared_ptr<pg::ModuleSlot>& loader() const { return loader_; }
    // The clip of the module's area, beside the module in the game container.
    static constexpr std::string_view kModuleArea = "moduleArea";
    int levelNum() const { return levelNum_; }
    const std::shared_ptr<pg::ConnectivityMonitor>& monitor() const { return net_.monitor(); }
    const std::shared_ptr<FeedBackPopup>& lastFeedBack() const { return _fb; }
    const std::shared_ptr<pg::Node>& homePopup() const { return HomePopup; }
    const std::shared_ptr<pg::RatingPrompt>& ratingClient() const { return ratePopup_; }

private:
    // Frames.
    void frame1();
    void frame2();
    void frame3();
    void frame4();
    void init(pg::Event& e);
    void onSplashTimer(pg::Event& e);
    void onPlayBtnClick(pg::Event& e);
    void showMenu();
    void handleActivate(pg::Event& e);
    void handleDeactivate(pg::Event& e);
    void onExiting(pg::Event& e);
    void stopPress(pg::Event& e);

    // Game modules, Home and Back.
    void loadGame(pg::Event& e);
    void fitModule();
    void closeGame();
    void onHomeClick(pg::Event& e);
    void showBackAlert1();
    void backCloseHandler1();
    void backCloseHandlerNo1();
    void handleKeys(pg::Event& e);
    void showBackAlert();
    static void restoreFullScreen();
    static void openStorePage();

    // Stage-event listeners.
    void listenToGames();
    void showTopBanner(pg::Event& e);
    void showBottomBanner(pg::Event& e);
    void onHideBanner(pg::Event& e);
    void onCheckInterstitial(pg::Event& e);
    void onMoreGames(pg::Event& e);
    void onRateUs(pg::Event& e);
    void onFeedBack(pg::Event& e);
    void onRateApp(pg::Event& e);
    void onHideYoYo(pg::Event& e);
    void onShowYoYo(pg::Event& e);
    void onKeyup(pg::Event& e);

    // Rating and connectivity.
    void initRatePopUp();
    void onRatePopup(pg::Event& e);
    void onNetworkChange(pg::Event& e);

    // Sticker and tiles.
    std::shared_ptr<pg::Container> stickerHolder() const;
    std::shared_ptr<pg::Container> tileHolder(int index) const;
    void YoYoClicked(pg::Event& e);
    void initCrossPromotion();
    void loadThumbnail(int index);
    void onLoadComplete(pg::Event& e);
    void onLoadFail(pg::Event& e);
    void onCrossPromotion(pg::Event& e);

    std::shared_ptr<pg::Timer> splashTimer_;
    std::shared_ptr<pg::ModuleSlot> loader_;
    int levelNum_ = 0;
    std::string freqURL_;
    kit::NetConnection net_{netConnectionAvailable};
    std::shared_ptr<FeedBackPopup> _fb;
    std::vector<std::shared_ptr<pg::ImageLoader>> _thumbnailLoaders;
    std::shared_ptr<pg::Node> HomePopup;
    std::shared_ptr<pg::RatingPrompt> ratePopup_;
};

}  // namespace host
