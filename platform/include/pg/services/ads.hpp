#pragma once
// Ad stand-ins drawn by the runtime: a banner strip over the stage content (below dialogs), and
// full-screen interstitial and video ads that take the pointer while shown. Nothing is fetched
// from anywhere; test hooks decide whether a request gets an ad.
//
// Banner geometry is in whole screen pixels (App's screen size), as a native ad view's would be;
// the screen is drawn over the whole stage. A banner's creative is its size kind in
// density-independent pixels times the screen density (dpi / 160); it is 0 x 0 until a load
// succeeded.
//
// Everything is written to one log (AdLog) for tests. Unit ids appear in it; the publisher id is
// a setting and never appears there or anywhere else.
//
// A fresh stage (a fresh runtime, in tests) starts the log, the full-screen client (as the next
// FullScreenAds::get() returns it) and the test hooks afresh.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pg/display/event.hpp"
#include "pg/display/runtime.hpp"

namespace pg {

class Container;
class Node;

namespace events {
inline constexpr std::string_view adClicked = "adClicked";   // a banner was tapped
inline constexpr std::string_view adShown = "adShown";       // a full-screen ad covers the screen (text: its kind)
inline constexpr std::string_view adClosed = "adClosed";     // ... was closed (text: its kind)
}  // namespace events

class AdLog {
public:
    static const std::vector<std::string>& lines();
    static void clear();
};

enum class BannerSize {
    Standard,     // 320 x 50
    Large,        // 320 x 100
    Rectangle,    // 300 x 250
    Leaderboard,  // 728 x 90
};

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

// A banner ad view. load() answers with events::loaded or events::failed (text says why) on the
// runtime's next pass; an empty unit id always fails. The strip shows while the banner is shown
// and loaded and has a size; a tap on it sends events::adClicked. It belongs to the domain that
// made it: tearing that domain down takes the strip off the screen and cancels a pending load.
class BannerAd : public Emitter {
public:
    static std::shared_ptr<BannerAd> create(std::string unitId, BannerSize size);
    ~BannerAd() override;

    const std::string& unitId() const { return unit_; }
    BannerSize size() const { return size_; }

    void load();
    bool loading() const { return pending_ != 0; }
    bool loaded() const { return loaded_; }
    int creativeWidth() const { return loaded_ ? nominalW_ : 0; }
    int creativeHeight() const { return loaded_ ? nominalH_ : 0; }

    void show();
    void hide();   // off the screen; the banner stays and can be shown again
    bool shown() const { return shown_; }

    int x() const { return x_; }
    int y() const { return y_; }
    int width() const { return w_; }
    int height() const { return h_; }
    void setX(int x);
    void setY(int y);
    void moveTo(int x, int y);
    void setWidth(int w);    // negative sizes count as 0
    void setHeight(int h);
    // Places the banner's current size against the screen's edges or centre (whole pixels, the
    // fraction cut toward zero).
    void align(HorizontalAlign h, VerticalAlign v);

    // Test hook: whether loads with a unit id get an ad (on by default).
    static void setFills(bool on);

private:
    BannerAd(std::string unitId, BannerSize size);
    void finishLoad();
    void placed();
    void sync();
    void onTap();
    void detach();

    std::string unit_;
    BannerSize size_;
    int nominalW_ = 0, nominalH_ = 0;
    int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
    bool loaded_ = false, shown_ = false;
    Runtime::TaskId pending_ = 0;
    std::weak_ptr<Node> loadStage_;
    std::shared_ptr<Container> strip_;
    DomainRef domain_;
    std::uint64_t ownId_ = 0;
};

// The interstitial and video ad client, one per program. Nothing shows before start(). A fetch
// answers on the runtime's next pass: a video becomes available unless the test hook says no fill.
// A full-screen ad covers the stage with a placeholder and a close button and takes the pointer
// and the keys until closed (the Back key closes it); it sends events::adShown and events::adClosed with text "video" or
// "interstitial". It belongs to the domain that showed it: tearing that domain down closes it.
class FullScreenAds : public Emitter {
public:
    static FullScreenAds& get();

    static constexpr unsigned kTestAds = 1;   // placeholders say they are test ads

    // An empty publisher id leaves the client unstarted (warning). Unknown flags are ignored.
    void start(std::string_view publisherId, unsigned flags);
    bool started() const { return started_; }
    bool testAds() const { return (flags_ & kTestAds) != 0; }

    void fetchVideo();
    bool videoAvailable() const { return video_; }
    // Both return false (and show nothing) when not started, when another full-screen ad is
    // showing, or, for the video, when none is available. Showing a video uses it up.
    bool showVideo();
    bool showInterstitial();
    bool showing() const { return static_cast<bool>(shownNode_); }
    // Closes the ad showing, as its close button does.
    void close();

    // Test hook: whether fetches bring a video (on by default).
    static void setVideoFills(bool on);

private:
    FullScreenAds() = default;
    void resetForStage(std::uint64_t generation);
    std::string refusal(bool video) const;
    void present(const std::string& kind);
    void finishFetch();

    std::uint64_t generation_ = 0;
    bool started_ = false;
    unsigned flags_ = 0;
    bool video_ = false;
    Runtime::TaskId fetch_ = 0;
    std::string kind_;
    std::shared_ptr<Container> shownNode_;
    DomainRef domain_;
    std::uint64_t ownId_ = 0;
};

}  // namespace pg
