#pragma once
// The base of a game's flow, GameCore, the one child of the module's root that moves between
// the screens. When it first joins the stage it sets the stage to show-all scaling, opens the
// store named by the game id (nothing reads or writes it), listens for the host's freeze
// signals and the app's deactivation and activation (TimerFreeze), and waits for the module to
// finish loading; then it shows the game's title screen. These listeners end with the module.
#include <memory>
#include <string_view>

#include "pg/display/clip.hpp"
#include "pg/services/save_store.hpp"
#include "gamecore/timer_freeze.hpp"

namespace gamecore {

class FlowCore : public pg::Clip {
public:
    // The store opened at start-up.
    static inline std::shared_ptr<pg::SaveStore> sharedObjectData;

protected:
    explicit FlowCore(const TimerFreeze::Timers& timers, FreezeOptions options = {});

    // The title screen, once the module has finished loading.
    virtual void addIntroScreen() = 0;

    // Takes n off the flow when it is still a child (the caller gives its pointer up).
    void drop(std::shared_ptr<pg::Node> n);
    // Every sound stops, then the named one loops.
    static void playMusic(const char* linkName);
    // A clip of the art's symbol, named after it; an empty clip, with a warning, when the art
    // has no such symbol.
    static std::shared_ptr<pg::Node> libraryClip(const char* symbol);
    // Hooks (on) or unhooks a tap on the child at path below owner, with the hand cursor; a
    // missing owner or child is left alone.
    static void onTap(const std::shared_ptr<pg::Node>& owner, std::string_view path, const pg::Handler& h, bool on);

private:
    void init();
    void onCompletelyDownloaded();

    TimerFreeze freeze_;
    bool started_ = false;
};

}  // namespace gamecore
