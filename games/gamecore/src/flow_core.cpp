/*
 * Starts the flow and gives its subclass helpers for changing screens. Joining the stage runs init
 * once, which waits for the parent's loaded event; that event reaches onCompletelyDownloaded and,
 * through it, the subclass's addIntroScreen. drop and onTap accept null nodes, so a screen change
 * can call them without checking.
 */
#include "gamecore/flow_core.hpp"

#include "kit/game_obj.hpp"
#include "kit/sound_manager.hpp"
#include "pg/base/log.hpp"
#include "pg/display/art.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"

namespace gamecore {

FlowCore::FlowCore(const TimerFreeze::Timers& timers, FreezeOptions options) : freeze_(timers, std::move(options)) {
    setName("GameCore");
    listen(pg::events::joinedStage, pg::Handler(this, &FlowCore::init));
}

void FlowCore::init() {
    if (started_) return;
    started_ = true;
    pg::Runtime::get().stage().setScaleMode(pg::ScaleMode::Letterbox);
    sharedObjectData = pg::SaveStore::open(kit::GameObj::_lvxGameId);
    // The event is heard on the parent, not on the flow itself; with no parent, nothing here would
    // bring up the title screen.
    if (auto* root = parent()) root->listen(pg::events::loaded, pg::Handler(this, &FlowCore::onCompletelyDownloaded));
    freeze_.attach();
}

void FlowCore::onCompletelyDownloaded() {
    // Unhooked first, so a repeated loaded event cannot add a second title screen.
    if (auto* root = parent()) root->unlisten(pg::events::loaded, pg::Handler(this, &FlowCore::onCompletelyDownloaded));
    addIntroScreen();
}

void FlowCore::drop(std::shared_ptr<pg::Node> n) {
    // The parent check makes a second drop harmless. Holding n by value keeps the node alive until
    // this returns, even if the flow had the last other reference.
    if (n && n->parent() == this) removeChild(n.get());
}

void FlowCore::playMusic(const char* linkName) { kit::SoundManager::callBack().playMusic(linkName); }

std::shared_ptr<pg::Node> FlowCore::libraryClip(const char* symbol) {
    auto n = pg::makeSymbol(symbol);
    if (!n) {
        pg::log::warn(std::string("the art has no ") + symbol);
        n = std::make_shared<pg::Clip>();
    }
    n->setName(symbol);
    return n;
}

void FlowCore::onTap(const std::shared_ptr<pg::Node>& owner, std::string_view path, const pg::Handler& h, bool on) {
    auto* box = owner ? owner->asContainer() : nullptr;
    auto button = box ? box->child(path) : nullptr;
    if (!button) return;
    button->setHandCursor(on);
    if (on)
        button->listen(pg::events::tap, h);
    else
        button->unlisten(pg::events::tap, h);
}

}  // namespace gamecore
