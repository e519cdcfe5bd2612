/*
 * Fetches one end-screen thumbnail in two steps once the clip joins the stage: a lookup request
 * returns XML, and the address in its url element is then given to an image loader. The loader
 * sits in a named container under this clip. A failure at either step is only logged at debug
 * level, leaving thumbnail_ as the empty clip made by the constructor.
 */
#include "kit/gameover_thumbnails.hpp"

#include <utility>

#include "kit/game_obj.hpp"
#include "kit/hosting.hpp"
#include "kit/vantix.hpp"
#include "pg/base/log.hpp"
#include "pg/services/image_loader.hpp"

namespace kit {

GameOverThumbnails::GameOverThumbnails() : thumbnail_(std::make_shared<pg::Clip>()) {
    listen(pg::events::joinedStage, pg::Handler(this, &GameOverThumbnails::init));
}

void GameOverThumbnails::init() {
    // A clip can join the stage more than once; the flag keeps the lookup to a single request.
    if (std::exchange(started_, true)) return;
    request_ = pg::Fetch::get(vantix::lookup({{"type", "esrg"},
                                              {"g", GameObj::_lvxGameId},
                                              {"h", GameObj::_host},
                                              {"hurl", outermostMovieAddress(*this)},
                                              {"purl", pageAddress()}}));
    request_->listen(pg::events::loaded, pg::Handler(this, &GameOverThumbnails::onReply));
    request_->listen(pg::events::failed, pg::Handler(this, &GameOverThumbnails::onFailed));
}

void GameOverThumbnails::onReply(pg::Event& e) {
    request_.reset();
    try {
        reply_ = pg::parseXml(e.text);
    } catch (const pg::ParseError& err) {
        // Leaving here keeps the earlier reply and container untouched, because the assignment
        // never happens when parsing throws.
        return pg::log::debug(std::string("the end-screen thumbnail reply is not XML: ") + err.what());
    }
    const pg::XmlElement* url = reply_.child("url");
    // An earlier container is taken out first, so at most one made here stays among the children.
    if (thumbnailContainer_) removeChild(thumbnailContainer_.get());
    thumbnailContainer_ = std::make_shared<pg::Clip>();
    thumbnailContainer_->setName("thumbnailContainer");
    loader_ = std::make_shared<pg::ImageLoader>();
    thumbnailContainer_->addChild(loader_);
    addChild(thumbnailContainer_);
    loader_->listen(pg::events::loaded, pg::Handler(this, &GameOverThumbnails::onThumbnailLoaded));
    loader_->listen(pg::events::failed, pg::Handler(this, &GameOverThumbnails::onThumbnailFailed));
    loader_->load(url ? url->text : std::string());
}

void GameOverThumbnails::onFailed(pg::Event& e) {
    request_.reset();
    pg::log::debug("the end-screen thumbnail request failed: " + e.text);
}

void GameOverThumbnails::onThumbnailLoaded() {
    // The loaded image replaces the placeholder only now, and it stays hidden until other code
    // makes it visible.
    thumbnail_ = loader_;
    thumbnail_->setVisible(false);
}

void GameOverThumbnails::onThumbnailFailed(pg::Event& e) {
    pg::log::debug("the end-screen thumbnail could not be loaded: " + e.text);
}

}  // namespace kit
