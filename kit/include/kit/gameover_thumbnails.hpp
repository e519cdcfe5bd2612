#pragma once
// The end-screen thumbnail loader: the first time it joins the stage it asks the ad network's
// lookup endpoint for an end-screen thumbnail, then loads the image the reply's url names into a
// fresh thumbnailContainer and keeps it, invisible, as the current thumbnail. The thumbnail is
// only ever shown as an image. Failures leave a debug line and no thumbnail.
#include <memory>

#include "pg/base/xml.hpp"
#include "pg/display/clip.hpp"
#include "pg/services/fetch.hpp"

namespace pg {
class ImageLoader;
}

namespace kit {

class GameOverThumbnails : public pg::Clip {
public:
    GameOverThumbnails();

    // Runs once, on the first arrival on the stage.
    void init();

    // An empty clip until a thumbnail has loaded, then the loaded thumbnail.
    const std::shared_ptr<pg::Node>& thumbnail() const { return thumbnail_; }
    const std::shared_ptr<pg::Clip>& thumbnailContainer() const { return thumbnailContainer_; }

private:
    void onReply(pg::Event& e);
    void onFailed(pg::Event& e);
    void onThumbnailLoaded();
    void onThumbnailFailed(pg::Event& e);

    bool started_ = false;
    pg::XmlElement reply_;
    std::shared_ptr<pg::Fetch> request_;
    std::shared_ptr<pg::Clip> thumbnailContainer_;
    std::shared_ptr<pg::ImageLoader> loader_;
    std::shared_ptr<pg::Node> thumbnail_;
};

using gameoverThumbnails_MT8 = GameOverThumbnails;

}  // namespace kit
