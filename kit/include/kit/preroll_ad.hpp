#pragma once
// The in-game pre-roll ad of the ad network (addresses: vantix.hpp). Given a game's root clip,
// it covers the game in white, sends an audience-measurement beacon for the host code, looks up
// an ad for the game id and host code, and shows the creative for the number of seconds the
// network gives (at most kMaxShowTimeS): "EMBED" centred on the screen with a title, a progress bar, a message line, the
// network's logo and a note; "FULL" alone from the game clip's top-left corner. Then it removes
// all it added, sets the stage to show-all, centred, and calls onAdFinished.
//
// The ad ends at once, with the same single call, when the network has no ad ("NOOP"), the lookup
// fails or takes longer than kLookupTimeoutMs, the reply is not XML, names another type, a show
// time below 1 s or a hand-over ("UPDATE": a replacement presentation would be downloaded code,
// which is never run), or the creative fails or is not ready within kCreativeTimeoutMs.
// Creatives and the logo are only ever shown as images; links open only if http or https. Every
// value in the lookup's address is form-encoded, so an id or host code cannot add query keys.
//
// If the game clip leaves the display tree while the ad shows, the ad stops and never calls back
// (the game went away). Unloading the module stops it the same way.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pg/base/xml.hpp"
#include "pg/display/clip.hpp"
#include "pg/display/runtime.hpp"
#include "pg/services/fetch.hpp"

namespace pg {
class ImageLoader;
class TextBox;
class Timer;
}  // namespace pg

namespace kit {

class VantixAd : public pg::Object {
public:
    static constexpr const char* adVersion = "1_0";
    static constexpr double kLookupTimeoutMs = 10000;
    static constexpr double kCreativeTimeoutMs = 15000;
    // A pre-roll is a matter of seconds; a longer show time from the network would hold the game.
    static constexpr int kMaxShowTimeS = 60;
    static constexpr const char* kDefaultMessage = "Advertisers, try us out for US$250";

    enum class State { Idle, LookingUp, Loading, Showing, Ended, Abandoned };

    VantixAd();
    ~VantixAd() override;

    // Called once, without arguments, when the ad ends. Unset, or raising an error, the game's
    // root clip plays on from its frame 2 instead.
    std::function<void()> onAdFinished;

    // Starts the ad and returns at once; everything else follows from replies, ticks and frames.
    // One ad per object.
    void showPreRoll(const std::string& gID, const std::string& gHost, std::shared_ptr<pg::Clip> clip);

    // The beacon's C3 value: the upper-cased host code's character codes, zero-padded to at
    // least 8 digits, between "10" and nine zeros ("abc" gives "1000656667000000000").
    static std::string beaconCode(std::string_view hostCode);
    // The clip's load address without the first "/[[DYNAMIC]]/1".
    static std::string movieAddressOf(const pg::Node& clip);

    State state() const { return state_; }
    int showTime() const { return showTime_; }
    double adWidth() const { return adWidth_; }
    double adHeight() const { return adHeight_; }
    const std::string& currentMessage() const { return currentMessage_; }
    const std::string& currentLink() const { return currentLink_; }
    // The bar's growth per frame, fixed when the creative is ready.
    double barSpeed() const { return barSpeed_; }
    const std::shared_ptr<pg::Clip>& container() const { return container_; }

private:
    void measureComScore(const std::string& hID);
    void drawContainer();
    void handleLoadSuccessful(pg::Event& e);
    void handleNoResponse(pg::Event& e);
    void initXML(const std::string& reply);
    void adBrain();
    void createAssets();
    void loadInit();
    void drawProgress();
    void stageResize();
    void placeLogo();
    void loadMessages();
    void messageHandlerSuccess(pg::Event& e);
    void messageHandlerFails();
    void showMessage();
    void timeInc();
    void endSession();
    void adClickHandler();
    void openHomePage();
    void openMessageLink();
    void growBar();
    void creativeFailed();
    void endNow(const std::string& why);
    void emptyStage();
    void stopWork();

    State state_ = State::Idle;
    std::shared_ptr<pg::Clip> clip_;
    pg::XmlElement iAdsXML, messageXML;
    std::string type_, url_, link_;
    int showTime_ = 0;
    double adWidth_ = 0, adHeight_ = 0;
    double barSpeed_ = 0;
    std::string currentMessage_ = kDefaultMessage;
    std::string currentLink_;

    std::shared_ptr<pg::Timer> theTimer;
    std::shared_ptr<pg::Fetch> lookup_, messages_;
    pg::DelayedCall lookupDeadline_, creativeDeadline_;

    std::shared_ptr<pg::Clip> backGround_mc, container_, square_mc, adContainer, progressBar, bar, logo;
    std::shared_ptr<pg::ImageLoader> adLoader, logoLoader;
    std::shared_ptr<pg::TextBox> titleTxt, bottomTxt, messageTxt;
    std::shared_ptr<pg::Container> messageLine;
};

}  // namespace kit
