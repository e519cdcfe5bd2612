#pragma once
// The module's root of a game on this flow library. When it first joins the stage it sets the
// stage to show-all scaling and adds the game's flow (Core, its GameCore), which it owns for the
// life of the module.
#include <memory>

#include "pg/display/clip.hpp"
#include "pg/display/runtime.hpp"
#include "pg/display/stage.hpp"

namespace gamecore {

template <class Core>
class FlowRoot : public pg::Clip {
public:
    FlowRoot() {
        setName("DocumentClass");
        listen(pg::events::joinedStage, pg::Handler(this, &FlowRoot::onJoinedStage));
    }

    std::shared_ptr<Core> _gameCore;

private:
    void onJoinedStage() {
        if (_gameCore) return;
        pg::Runtime::get().stage().setScaleMode(pg::ScaleMode::Letterbox);
        _gameCore = std::make_shared<Core>();
        addChild(_gameCore);
    }
};

}  // namespace gamecore
