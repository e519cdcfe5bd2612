#pragma once
// A picture loaded from a web address into a display node.
//
// Only http and https addresses are fetched (url::isHttp); any other address fails on the next
// runtime turn with text "unsupported address", and nothing is requested. The reply is only ever
// decoded as a PNG, JPEG or GIF image and shown; it is never run or interpreted otherwise.
//
// Events on the loader: events::loaded once the picture is shown as its child; events::failed
// (text says why) when the request fails, or the bytes are not an image or exceed the limits.
// The request belongs to the domain current at load(): tearing it down cancels the load.
#include <memory>
#include <string>

#include "pg/display/image.hpp"
#include "pg/display/node.hpp"
#include "pg/display/runtime.hpp"
#include "pg/services/fetch.hpp"

namespace pg {

class ImageLoader : public Container {
public:
    ImageLoader() = default;
    ~ImageLoader() override;

    // Replaces any earlier load or picture. A limit <= 0 means none.
    void load(const std::string& url, int maxWidth = 2048, int maxHeight = 2048);
    // Cancels a load in flight (no events follow) and removes the picture.
    void unload();

    std::shared_ptr<Picture> picture() const { return picture_; }   // null until loaded

private:
    void onFetched(Event& e);
    void onFetchFailed(Event& e);
    void fail(std::string why, int code = 0);
    void dropFetch();

    std::shared_ptr<Fetch> fetch_;
    Runtime::TaskId refusal_ = 0;
    int maxWidth_ = 0, maxHeight_ = 0;
    std::string url_;
    std::shared_ptr<Picture> picture_;
};

}  // namespace pg
