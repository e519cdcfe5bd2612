#pragma once
// The contract between the kit's standard screens and clips and a game's document class (the
// class of the module's root clip). Screens are added as direct children of the document and
// reach it with KitDocument::of(*this); they call only the members below.
//
// The defaults follow the common design: every removing member first takes the kit screens off
// (game over, level win, level select, in that order; a screen no longer a child of the document
// is left alone), then runs the game's hook. A game overrides a member where its copy differs.
// A member a game does not offer (no level select, no completion, no level-win entry) is a
// logged no-op, so a screen never calls into nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pg/display/clip.hpp"

namespace pg {
class SaveStore;
}

namespace kit {

// Where every kit screen stands on the document.
inline constexpr double kScreenX = 325, kScreenY = 250;
void placeScreen(pg::Node& screen);

// Moves a kit clip the document holds (toggle, share button, mask) above the document's other
// children; nothing when it is not set.
void raise(pg::Container& doc, const std::shared_ptr<pg::Node>& clip);

// Opens an outside link in the browser; a link that is empty or fails to open is ignored.
void openLink(const std::string& address);

// A kit screen the document shows, or nothing.
class ScreenRef {
public:
    const std::shared_ptr<pg::Node>& get() const { return screen_; }
    template <class T>
    std::shared_ptr<T> as() const { return std::dynamic_pointer_cast<T>(screen_); }
    explicit operator bool() const { return bool(screen_); }

    // Keeps the screen and adds it on top of the document unless it is already a child.
    void attach(pg::Container& doc, std::shared_ptr<pg::Node> screen);
    // Takes the screen off the document and forgets it when it is set and a child of the
    // document; otherwise changes nothing. Whether it removed one.
    bool remove(pg::Container& doc);

private:
    std::shared_ptr<pg::Node> screen_;
};

class KitDocument : public pg::Clip {
public:
    KitDocument();
    explicit KitDocument(std::string_view symbol);

    // n itself or its nearest ancestor that is a kit document (of the game's class Doc); null
    // when there is none.
    template <class Doc = KitDocument>
    static Doc* of(pg::Node& n) {
        for (pg::Node* p = &n; p; p = p->parent())
            if (auto* doc = dynamic_cast<Doc*>(p)) return doc;
        return nullptr;
    }

    // --- members the screens and clips call ---
    // The game's local store once set up; null in a game that keeps none.
    virtual std::shared_ptr<pg::SaveStore> sharedObjectData() const { return nullptr; }
    // Writes the profile's progress arrays into a filled store and flushes it.
    virtual void flushSharedObjectData();
    virtual void lvxGameOver(bool resetStatus);   // playAgainWin / playAgainLose
    virtual void lvxSkipLevel();                  // skipLevel
    // Stops all sounds, removes the screens, shows a new level select and raises the kit clips.
    virtual void lvxLevelSelect();
    virtual void levelSelectBtnHandler(int levelNum);   // startLevel
    virtual void callGameWin();                         // showCompletion
    // Link openers: the profile's _logoClick, facebookShareURL, facebookURL, _gameVideoURL,
    // _gameTrackingStrip and _gameTrackingThumb.
    virtual void callLumivox();
    virtual void callFBShare();
    virtual void faceBookCall();
    virtual void callVideo();
    virtual void callLumivoxStrip();
    virtual void callLumivoxThumb();

    // --- the host's stage events, sent on the stage the document joined (nothing before it
    // first joined one); the static ones serve the game's clips, which hold no document ---
    static void send(std::string_view event);
    static void showAdBanner();   // "SHOWTOPBANNER"
    static void hideAdBanner();   // "HIDEBANNER"
    static void showYoYo();       // "SHOWYOYO"
    static void hideYoYo();       // "HIDEYOYO"
    void onRateClick();           // "RATEUS"
    void onmoreClick();           // "SHOWMOREGAMES"
    void onFeedbackClick();       // "FEEDBACK"

    // --- entries for the game ---
    // Shows the game-over screen (addCustomGameOver) t seconds later, counted in enter-frame
    // events at the frame rate of the moment of the call. A call while a delay runs replaces type,
    // option, level and length, and the count goes on. level is 0 in games without one; score
    // is ignored.
    void doGameOver(const std::string& type, bool opt, std::uint32_t t = 1, std::int32_t level = 0, double score = 0);
    virtual void doLevelWin(double score, int level);
    bool gameOverPending() const { return counting_; }

    ScreenRef customGameOver, customLevelWin, customLevelSelect;
    std::shared_ptr<pg::Node> vc, logo, fbShare;

protected:
    // --- the game's hooks ---
    virtual void playAgainWin() = 0;
    virtual void playAgainLose() = 0;
    virtual void skipLevel() = 0;
    virtual void startLevel(int levelNum);
    virtual void showCompletion();
    // Creates the level select (attach it to customLevelSelect and place it).
    virtual void showLevelSelection();
    // Creates the game-over screen from gameStatus, skipOption (and current_level).
    virtual void addCustomGameOver() = 0;
    // The kit clips kept above a new screen; the toggle by default.
    virtual void raiseKitClips();

    // Game over, level win, level select, in that order.
    void removeKitScreens();
    static void notOffered(const char* member);

    // Delay state of the game-over entry.
    std::uint32_t timeCounter = 0;
    std::uint32_t timeMaxCounter = 60;
    bool skipOption = false;
    std::string gameStatus = "gameover";
    std::int32_t current_level = 0;

private:
    void runTimer();
    void rememberStage();
    bool counting_ = false;
    static inline std::weak_ptr<pg::Node> stage_;
};

}  // namespace kit
