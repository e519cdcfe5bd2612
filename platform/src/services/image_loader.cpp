/*
 * Shows an image from an address as a child picture. load() first clears the previous attempt,
 * then starts a fetch whose outcome leads to decoding and a loaded event, or to fail(). At most
 * one of fetch_ and refusal_ is pending, and unload() cancels it before removing the picture.
 */
#include "pg/services/image_loader.hpp"

#include <utility>

#include "pg/base/log.hpp"
#include "pg/base/png.hpp"
#include "pg/base/url.hpp"

namespace pg {

ImageLoader::~ImageLoader() {
    if (fetch_) fetch_->cancel();
    if (refusal_) Runtime::get().cancel(refusal_);
}

void ImageLoader::load(const std::string& url, int maxWidth, int maxHeight) {
    unload();
    maxWidth_ = maxWidth;
    maxHeight_ = maxHeight;
    url_ = url;
    if (!url::isHttp(url)) {
        // Failing later, like a real request, so a listener added after load() still hears it.
        refusal_ = Runtime::get().after(0, [this] {
            // Cleared before listeners run: one that calls load() again may store a new id here,
            // which clearing afterwards would lose.
            refusal_ = 0;
            fail("unsupported address");
        });
        return;
    }
    fetch_ = Fetch::get(url);
    fetch_->listen(events::loaded, Handler(this, &ImageLoader::onFetched));
    fetch_->listen(events::failed, Handler(this, &ImageLoader::onFetchFailed));
}

void ImageLoader::unload() {
    if (fetch_) {
        fetch_->cancel();
        dropFetch();
    }
    if (refusal_) Runtime::get().cancel(std::exchange(refusal_, 0));
    if (picture_) removeChild(picture_.get());
    picture_.reset();
}

void ImageLoader::dropFetch() {
    // Needs a non-null fetch_. Emptying the member marks the request as over, so unload() won't
    // cancel it again.
    auto f = std::move(fetch_);
    f->unlistenAll();
}

void ImageLoader::onFetched(Event& e) {
    dropFetch();
    std::string why;
    auto px = decodeImage(e.text, maxWidth_, maxHeight_, &why);
    if (!px) return fail(std::move(why));
    picture_ = std::make_shared<Picture>(std::make_shared<Image>(std::move(*px)));
    addChild(picture_);
    emit(events::loaded);
}

void ImageLoader::onFetchFailed(Event& e) {
    dropFetch();
    fail(e.text, e.code);
}

void ImageLoader::fail(std::string why, int code) {
    log::debug("image " + url_ + " not shown: " + why);
    Event e(events::failed);
    e.text = std::move(why);
    e.code = code;
    emit(e);
}

}  // namespace pg
