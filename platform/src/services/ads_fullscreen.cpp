#include <memory>

#include "ads_session.hpp"
#include "dialog_layers.hpp"
#include "pg/base/log.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/stage.hpp"
#include "pg/runtime/app.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/ads.hpp"

namespace pg {

FullScreenAds& FullScreenAds::get() {
    // Never destroyed: a domain torn down while the program exits still closes its ad.
    static auto& client = *new std::shared_ptr<FullScreenAds>([] {
        // An ad never outlives the game it was shown over.
        ModuleSlot::addUnloadHook([] {
            if (get().showing()) get().close();
        });
        return new FullScreenAds;
    }());
    std::uint64_t g = overlay::generation();
    if (client->generation_ != g) client->resetForStage(g);
    return *client;
}

// The old stage took its ad along; its listeners belonged to code that has gone with it.
void FullScreenAds::resetForStage(std::uint64_t generation) {
    if (fetch_) Runtime::get().cancel(fetch_);
    if (domain_ && !domain_->tornDown()) domain_->disown(ownId_);
    unlistenAll();
    generation_ = generation;
    started_ = false;
    flags_ = 0;
    video_ = false;
    fetch_ = 0;
    kind_.clear();
    shownNode_.reset();
    domain_ = nullptr;
    ownId_ = 0;
}

void FullScreenAds::start(std::string_view publisherId, unsigned flags) {
    if (publisherId.empty()) {
        log::warn("the ad client was not started: no publisher id is set");
        return;
    }
    started_ = true;
    flags_ = flags & kTestAds;
    ads::note(testAds() ? "ads started with test ads" : "ads started");
}

void FullScreenAds::fetchVideo() {
    if (!started_) {
        ads::note("video fetch refused: not started");
        return;
    }
    ads::note("video fetch");
    if (fetch_ || video_) return;
    // The client's own work: no module's teardown may cancel it halfway.
    Domain::Scope host(Domain::host());
    fetch_ = Runtime::get().after(0, [this] {
        fetch_ = 0;
        finishFetch();
    });
}

void FullScreenAds::finishFetch() {
    if (!ads::session().videoFills) {
        ads::note("video no fill");
        Event e(events::failed);
        e.text = "no fill";
        emit(e);
        return;
    }
    video_ = true;
    ads::note("video ready");
    emit(events::loaded);
}

bool FullScreenAds::showVideo() {
    if (std::string why = refusal(true); !why.empty()) {
        ads::note("video refused: " + why);
        return false;
    }
    video_ = false;
    present("video");
    return true;
}

bool FullScreenAds::showInterstitial() {
    if (std::string why = refusal(false); !why.empty()) {
        ads::note("interstitial refused: " + why);
        return false;
    }
    present("interstitial");
    return true;
}

std::string FullScreenAds::refusal(bool video) const {
    if (!started_) return "not started";
    if (showing()) return "another ad is showing";
    if (video && !video_) return "none available";
    return "";
}

void FullScreenAds::setVideoFills(bool on) { ads::session().videoFills = on; }

void FullScreenAds::present(const std::string& k) {
    const Stage& stage = Runtime::get().stage();
    const double sw = stage.stageWidth(), sh = stage.stageHeight();
    auto node = std::make_shared<Container>();
    node->setName("fullScreenAd");
    node->drawing().fill(Path::rect(0, 0, sw, sh), 0xFF18202B);
    std::string title = k == "video" ? "Video ad" : "Interstitial ad";
    node->addChild(overlay::label(title, {0, sh / 2 - 40, sw, 44}, 36, 0xFFF2F4F7, true));
    if (testAds()) node->addChild(overlay::label("Test ad", {0, sh / 2 + 12, sw, 28}, 20, 0xFFB8C2D0));
    auto closeButton = overlay::button("close", "Close", 96, 40);
    closeButton->setPosition(sw - 96 - 16, 16);
    {
        // The close button is the runtime's, whoever showed the ad.
        Domain::Scope host(Domain::host());
        closeButton->listen(events::tap, Handler::token(closeButton.get(), "close the ad", [](Event&) {
            FullScreenAds::get().close();
        }));
        // As on the device, the Back key closes the ad; the app behind it never sees the key.
        node->listen(events::keyDown, Handler::token(node.get(), "Back closes the ad", [](Event& e) {
            if (e.keyCode == keys::back) FullScreenAds::get().close();
        }));
    }
    node->addChild(closeButton);

    kind_ = k;
    shownNode_ = node;
    domain_ = &Domain::current();
    // The ad goes with its stage: once that is gone there is nothing left to close.
    std::weak_ptr<Node> onStage = Runtime::get().stage().selfPtr();
    ownId_ = domain_->own([this, onStage] {
        domain_ = nullptr;
        if (!onStage.expired()) close();
    });
    overlay::openModal(node);
    App::get().setCovered(true);
    ads::note(k + " shown");
    Event e(events::adShown);
    e.text = k;
    emit(e);
}

void FullScreenAds::close() {
    if (!shownNode_) return;
    auto node = std::move(shownNode_);
    shownNode_.reset();
    std::string kind = std::move(kind_);
    kind_.clear();
    if (domain_ && !domain_->tornDown()) domain_->disown(ownId_);
    domain_ = nullptr;
    overlay::closeModal(*node);
    App::get().setCovered(false);
    ads::note(kind + " closed");
    Event e(events::adClosed);
    e.text = kind;
    emit(e);
    Runtime::get().flushScripts();
}

}  // namespace pg
