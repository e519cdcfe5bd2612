/*
 * Shows one advertisement before the game starts. A lookup asks the ad server what to show; its
 * XML reply sets type, size, time and addresses, the creative is loaded, and once it arrives a
 * timer ticking each second measures its show time. state_ records the step reached, and a
 * deadline guards both the lookup and the creative. Failures, a reply without an ad and a finished
 * countdown all meet in emptyStage, which clears the display once and hands control back to the
 * game. A clip taken off its parent meanwhile stops the timer without that hand-over.
 */
#include "kit/preroll_ad.hpp"

#include <cctype>
#include <cmath>
#include <exception>
#include <utility>

#include "kit/hosting.hpp"
#include "kit/screen_protocol.hpp"
#include "kit/vantix.hpp"
#include "pg/base/log.hpp"
#include "pg/base/url.hpp"
#include "pg/display/domain.hpp"
#include "pg/display/stage.hpp"
#include "pg/display/text_box.hpp"
#include "pg/display/timer.hpp"
#include "pg/services/image_loader.hpp"
#include "pg/services/settings.hpp"

namespace kit {
namespace {

constexpr pg::Argb kWhite = 0xFFFFFFFF;
constexpr pg::Argb kFrameGrey = 0xFF333333;
constexpr pg::Argb kBarGreen = 0xFF006600;
constexpr pg::Argb kLinkBlue = 0xFF0066CC;
constexpr const char* kNote = "Note\nClicking on the above Ad won't interrupt your game. Ad link opens in a new window.";

// A missing element reads as empty text, so initXML need not check for each child.
std::string childText(const pg::XmlElement& root, std::string_view name) {
    const pg::XmlElement* c = root.child(name);
    return c ? c->text : std::string();
}

// NaN and infinities become 0, so that the layout arithmetic stays finite.
double finiteNumber(const std::string& text) {
    double d = pg::Value(text).toNumber();
    return std::isfinite(d) ? d : 0;
}

std::shared_ptr<pg::Clip> namedClip(const char* name) {
    auto c = std::make_shared<pg::Clip>();
    c->setName(name);
    return c;
}

std::shared_ptr<pg::TextBox> adText(const char* name, double width, bool multiLine) {
    auto t = std::make_shared<pg::TextBox>();
    t->setName(name);
    pg::TextStyle style;
    style.size = 11;
    style.align = pg::TextStyle::Align::Center;
    style.wrap = multiLine;
    t->setStyle(style);
    t->setSize(width, 0);
    return t;
}

void setFittedText(pg::TextBox& t, const std::string& text) {
    t.setText(text);
    t.setSize(t.box().width, t.textHeight());
}

pg::Stage& stage() { return pg::Runtime::get().stage(); }

}  // namespace

VantixAd::VantixAd() : adLoader(std::make_shared<pg::ImageLoader>()) {
    // The message line keeps this target when no message list can be read.
    currentLink_ = vantix::site("advertisers-get-started.html", {{"utm_source", "4_1"},
                                                                {"utm_medium", "messages"},
                                                                {"utm_content", "1"},
                                                                {"utm_campaign", "vantix"}});
}

VantixAd::~VantixAd() { stopWork(); }

// Builds the code from the decimal character codes of the upper-cased host code, zero-padded on
// the left to at least eight digits. "ab" gives 65 and 66, so 6566, then 00006566, and the result
// is 1000006566000000000.
std::string VantixAd::beaconCode(std::string_view hostCode) {
    std::string digits;
    for (unsigned char c : hostCode) digits += std::to_string(std::toupper(c));
    if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
    return "10" + digits + "000000000";
}

// An address such as game.swf/[[DYNAMIC]]/1 is reported as game.swf; only the first occurrence is
// cut.
std::string VantixAd::movieAddressOf(const pg::Node& clip) {
    std::string address = movieAddress(clip);
    constexpr std::string_view dynamic = "/[[DYNAMIC]]/1";
    if (auto at = address.find(dynamic); at != std::string::npos) address.erase(at, dynamic.size());
    return address;
}

void VantixAd::showPreRoll(const std::string& gID, const std::string& gHost, std::shared_ptr<pg::Clip> clip) {
    // An object is used up by its first call, since no later state leads back to Idle.
    if (state_ != State::Idle) return pg::log::warn("a pre-roll ad object shows one ad only");
    state_ = State::LookingUp;
    setting::registerAdDefaults();
    clip_ = std::move(clip);
    // Even without a clip the end is run, so that onAdFinished is still called.
    if (!clip_) return endNow("the pre-roll got no game clip");
    measureComScore(gHost);
    drawContainer();
    container_ = std::make_shared<pg::Clip>();
    clip_->addChild(container_);
    // The ad lays itself out in real screen units; emptyStage puts back Letterbox and the empty
    // alignment.
    stage().setScaleMode(pg::ScaleMode::Actual);
    stage().setAlign("TL");

    std::string flagKey = pg::Settings::instance().get(setting::adClientFlagKey);
    std::string address = vantix::adServer("lookup.html") + "?" +
                          pg::url::formEncode({{"g", gID},
                                               {"h", gHost},
                                               {"v", adVersion},
                                               {"type", "pre"},
                                               {flagKey, "1"},
                                               {"purl", pageAddress()},
                                               {"hurl", movieAddressOf(*clip_)}});
    lookup_ = pg::Fetch::get(address, long(kLookupTimeoutMs));
    lookup_->listen(pg::events::loaded, pg::Handler(this, &VantixAd::handleLoadSuccessful));
    lookup_->listen(pg::events::failed, pg::Handler(this, &VantixAd::handleNoResponse));
    // A second limit beside the fetch's own; whichever comes first ends the pre-roll, and
    // emptyStage ignores the other.
    lookupDeadline_ = pg::DelayedCall(kLookupTimeoutMs, [this] { endNow("the ad lookup took too long"); });
}

void VantixAd::measureComScore(const std::string& hID) {
    std::string account = pg::Settings::instance().get(setting::beaconAccount);
    pg::Fetch::get(vantix::beacon({{"C1", "7"}, {"C2", account}, {"C3", beaconCode(hID)}}));
}

void VantixAd::drawContainer() {
    backGround_mc = namedClip("backGround");
    backGround_mc->drawing().fill(pg::Path::rect(0, 0, stage().stageWidth(), stage().stageHeight()), kWhite);
    clip_->addChild(backGround_mc);
}

void VantixAd::handleLoadSuccessful(pg::Event& e) {
    // The deadline covers the lookup alone; left running, it would cut off the creative's loading
    // or showing.
    lookupDeadline_.cancel();
    lookup_.reset();
    initXML(e.text);
}

void VantixAd::handleNoResponse(pg::Event& e) {
    lookupDeadline_.cancel();
    lookup_.reset();
    pg::log::debug("the ad lookup failed: " + e.text);
    emptyStage();
}

void VantixAd::initXML(const std::string& reply) {
    try {
        iAdsXML = pg::parseXml(reply);
    } catch (const pg::ParseError& err) {
        return endNow(std::string("the ad lookup's reply is not XML: ") + err.what());
    }
    showTime_ = pg::Value(childText(iAdsXML, "t")).toInt32();
    if (showTime_ > kMaxShowTimeS) {
        pg::log::debug("the ad's show time of " + std::to_string(showTime_) + " s is cut to " +
                       std::to_string(kMaxShowTimeS) + " s");
        showTime_ = kMaxShowTimeS;
    }
    adWidth_ = finiteNumber(childText(iAdsXML, "x"));
    adHeight_ = finiteNumber(childText(iAdsXML, "y"));
    type_ = childText(iAdsXML, "type");
    url_ = childText(iAdsXML, "url");
    link_ = childText(iAdsXML, "link");
    if (type_ == "UPDATE") return endNow("the ad network handed over to a presentation, which is never run");
    adBrain();
}

// Checks type and show time before anything is built. NOOP ends without a logged reason, unlike an
// unknown type or a show time below one second.
void VantixAd::adBrain() {
    if (type_ == "NOOP") return emptyStage();
    if (type_ != "EMBED" && type_ != "FULL") return endNow("the ad network sent an unknown ad type");
    if (showTime_ < 1) return endNow("the ad's show time is below one second");
    // One tick per second, showTime_ times; the timer is started in loadInit, so loading does not
    // use up show time.
    theTimer = pg::makeTimer(1000, showTime_);
    state_ = State::Loading;
    createAssets();
    adLoader->load(url_);
    creativeDeadline_ = pg::DelayedCall(kCreativeTimeoutMs, [this] {
        adLoader->unload();
        endNow("the ad's creative was not ready in time");
    });
    // Only an EMBED ad with a link opens it on a tap; a FULL one gets no listener here.
    if (type_ == "EMBED" && !link_.empty()) container_->listen(pg::events::tap, pg::Handler(this, &VantixAd::adClickHandler));
}

void VantixAd::createAssets() {
    adLoader->listen(pg::events::loaded, pg::Handler(this, &VantixAd::loadInit));
    adLoader->listen(pg::events::failed, pg::Handler(this, &VantixAd::creativeFailed));
    // A FULL ad has only the loader. The bar, texts and mask stay null, which is why loadInit
    // returns early for it and other methods test progressBar.
    if (type_ == "FULL") {
        container_->addChild(adLoader);
        return;
    }
    square_mc = std::make_shared<pg::Clip>();
    adContainer = namedClip("adContainer");
    progressBar = namedClip("progressBar");
    titleTxt = adText("h_txt", adWidth_, false);
    bottomTxt = adText("b_txt", adWidth_, true);
    adContainer->addChild(adLoader);
    container_->addChild(square_mc);
    container_->addChild(adContainer);
    container_->addChild(progressBar);
    container_->addChild(titleTxt);
    container_->addChild(bottomTxt);
}

void VantixAd::creativeFailed() { endNow("the ad's creative could not be shown"); }

// Starts the countdown and then, for EMBED, dresses the creative. stageResize must come after
// drawProgress and the texts, whose sizes it uses, and before loadMessages, which places its line
// by the bar's final y.
void VantixAd::loadInit() {
    creativeDeadline_.cancel();
    state_ = State::Showing;
    theTimer->listen(pg::events::tick, pg::Handler(this, &VantixAd::timeInc));
    theTimer->listen(pg::events::ticksDone, pg::Handler(this, &VantixAd::endSession));
    theTimer->start();
    if (type_ == "FULL") return;

    setFittedText(*titleTxt, "Advertisement");
    drawProgress();
    setFittedText(*bottomTxt, kNote);
    logo = namedClip("logo");
    logoLoader = std::make_shared<pg::ImageLoader>();
    logo->addChild(logoLoader);
    logo->setHandCursor(true);
    logo->listen(pg::events::tap, pg::Handler(this, &VantixAd::openHomePage));
    // The logo's size is known only once its picture is there, so placement is run again then.
    logoLoader->listen(pg::events::loaded, pg::Handler(this, &VantixAd::placeLogo));
    container_->addChild(logo);
    logoLoader->load(vantix::adServer("partner/vantixad_logo.jpg"));
    square_mc->drawing().fill(pg::Path::rect(0, 0, adWidth_, adHeight_), kWhite);
    // The mask clips a creative larger than the announced size to adWidth_ by adHeight_.
    adContainer->setMask(square_mc);
    stageResize();
    loadMessages();
}

void VantixAd::drawProgress() {
    progressBar->drawing().stroke(pg::Path::rect(0, 0, adWidth_, 15), 1, kFrameGrey);
    bar = namedClip("bar");
    bar->drawing().fill(pg::Path::rect(0, 0, 1, 13), kBarGreen);
    bar->setPosition(1.5, 1);
    progressBar->addChild(bar);
    // Divides by showTime + 1, so the bar is never full when the ad ends.
    double rate = stage().frameRate();
    // Growth per frame. A bar 302 wide, 10 seconds and 30 frames a second give 300 / 11 / 30,
    // about 0.91, so roughly 273 are added by the end. Without a frame rate the bar stands still.
    barSpeed_ = rate > 0 ? (progressBar->width() - 2) / (showTime_ + 1) / rate : 0;
    progressBar->listen(pg::events::frame, pg::Handler(this, &VantixAd::growBar));
}

void VantixAd::growBar() {
    // Within 3 units of the ad's width the bar jumps to that width and stays there.
    if (bar->width() < adWidth_ - 3) bar->setWidth(bar->width() + barSpeed_);
    else bar->setWidth(adWidth_);
}

void VantixAd::stageResize() {
    // Under no-scale the stage is as large as the screen.
    container_->setPosition(stage().windowWidth() / 2.0 - adWidth_ / 2, stage().windowHeight() / 2.0 - adHeight_ / 2);
    pg::Rect content = container_->bounds(container_.get());
    progressBar->setY(content.bottom() + 5);
    placeLogo();
    // The 38 units leave room for the message line, which loadMessages puts 20 below the bar's
    // top.
    bottomTxt->setY(progressBar->y() + 38);
    titleTxt->setY(-20);
}

void VantixAd::placeLogo() {
    // Called from stageResize too, when there may be no picture to measure yet.
    if (!logoLoader || !logoLoader->picture()) return;
    logo->setPosition(std::floor(progressBar->x() + progressBar->width() - logo->width()),
                      std::floor(progressBar->y() + progressBar->height() + 7));
}

void VantixAd::loadMessages() {
    messageLine = std::make_shared<pg::Container>();
    messageLine->setName("messageLine");
    messageTxt = std::make_shared<pg::TextBox>();
    messageTxt->setName("messageTxt");
    messageLine->addChild(messageTxt);
    messageLine->setPosition(0, progressBar->y() + 20);
    container_->addChild(messageLine);
    messages_ = pg::Fetch::get(vantix::adServer("template/vantix_messages.xml"));
    messages_->listen(pg::events::loaded, pg::Handler(this, &VantixAd::messageHandlerSuccess));
    messages_->listen(pg::events::failed, pg::Handler(this, &VantixAd::messageHandlerFails));
}

void VantixAd::messageHandlerSuccess(pg::Event& e) {
    messages_.reset();
    try {
        messageXML = pg::parseXml(e.text);
        auto list = messageXML.childrenNamed("message");
        // With 4 messages a draw of 0.6 gives floor(2.4), the third one. An empty list gives an
        // index that the check below rejects, and the present text and link stay.
        auto index = std::size_t(std::floor(pg::Domain::current().random().next() * double(list.size())));
        if (index < list.size()) {
            currentMessage_ = list[index]->text;
            currentLink_ = list[index]->attr("link");
        }
    } catch (const pg::ParseError& err) {
        pg::log::debug(std::string("the ad messages are not XML: ") + err.what());
    }
    showMessage();
}

void VantixAd::messageHandlerFails() {
    messages_.reset();
    showMessage();
}

void VantixAd::showMessage() {
    pg::TextStyle style;
    style.size = 11;
    style.color = kLinkBlue;
    messageTxt->setStyle(style);
    messageTxt->setText(currentMessage_);
    messageTxt->setSize(messageTxt->textWidth(), messageTxt->textHeight());
    auto underline = std::make_shared<pg::ShapeNode>();
    underline->drawing().fill(pg::Path::rect(0, messageTxt->textHeight(), messageTxt->textWidth(), 1), kLinkBlue);
    messageLine->addChild(underline);
    messageLine->setHandCursor(true);
    messageLine->listen(pg::events::tap, pg::Handler(this, &VantixAd::openMessageLink));
}

void VantixAd::adClickHandler() { openLink(link_); }
void VantixAd::openHomePage() { openLink(vantix::site("")); }
void VantixAd::openMessageLink() { openLink(currentLink_); }

// Each second checks that the game's clip is still on a parent. If not, the timer and bar stop,
// and Abandoned keeps endSession from going on to emptyStage and onAdFinished.
void VantixAd::timeInc() {
    if (clip_->parent()) return;
    theTimer->stop();
    if (progressBar) progressBar->unlisten(pg::events::frame, pg::Handler(this, &VantixAd::growBar));
    state_ = State::Abandoned;
}

void VantixAd::endSession() {
    if (state_ == State::Showing) emptyStage();
}

void VantixAd::endNow(const std::string& why) {
    pg::log::debug(why + ": the pre-roll ends");
    emptyStage();
}

// Shared by the destructor and emptyStage, so it must cope with work never begun and removes
// nothing from the display list.
void VantixAd::stopWork() {
    lookupDeadline_.cancel();
    creativeDeadline_.cancel();
    // The member is emptied before the cancel, so that a callback from it finds no lookup.
    if (lookup_) std::exchange(lookup_, nullptr)->cancel();
    if (theTimer) theTimer->stop();
    if (progressBar) progressBar->unlisten(pg::events::frame, pg::Handler(this, &VantixAd::growBar));
}

// Runs its body once: the state is set first, so a late deadline or timer returns here.
void VantixAd::emptyStage() {
    if (state_ == State::Ended) return;
    state_ = State::Ended;
    stopWork();
    if (clip_) {
        clip_->removeChild(backGround_mc.get());
        clip_->removeChild(container_.get());
    }
    stage().setScaleMode(pg::ScaleMode::Letterbox);
    stage().setAlign("");
    pg::log::debug("end of Advertisement");
    pg::log::debug("calling onAdFinished Handler");
    // The game may drop this object inside the call: only locals are used from here on.
    auto done = std::exchange(onAdFinished, nullptr);
    // The fallback after the call needs the clip even if this object is gone.
    auto clip = clip_;
    bool called = false;
    if (done) {
        try {
            done();
            called = true;
        } catch (const std::exception& err) {
            pg::log::debug(std::string("onAdFinished failed: ") + err.what());
        }
    }
    // With no handler, or one that throws a standard exception, the game still starts: its clip
    // plays on from frame 2.
    if (called) return;
    pg::log::debug("onAdFinished Not Found");
    if (clip) clip->playFrom(2);
}

}  // namespace kit
