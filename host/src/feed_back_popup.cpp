/*
 * A form on frame 1 leads to a thank-you page on frame 2. Joining the stage puts the prompt in the
 * field and wires the form; each change tests the text again and switches the submit button.
 * Submitting posts the text and unwires the form until the reply, which either moves on to frame 2
 * or gives the form back. A set request_ marks a post in flight.
 */
#include "feed_back_popup.hpp"

#include <regex>

#include "package_class.hpp"
#include "pg/base/log.hpp"
#include "pg/services/analytics.hpp"
#include "pg/services/defaults.hpp"
#include "pg/services/settings.hpp"

namespace host {

bool FeedBackPopup::isValid(std::string_view text) {
    static const std::regex emailExpression("([a-z0-9._-]+?)@([a-z0-9.-]+)\\.([a-z]{2,4})");
    return std::regex_search(text.begin(), text.end(), emailExpression);
}

FeedBackPopup::FeedBackPopup() : pg::Clip("FeedBackPopup") {
    setName("FeedBackPopup");
    // Both frames stop, so the pop-up changes page only through showFrame.
    onFrame(1, [this] { stop(); });
    onFrame(2, [this] { stop(); });
    listen(pg::events::joinedStage, pg::Handler(this, &FeedBackPopup::start));
}

std::shared_ptr<pg::TextBox> FeedBackPopup::field() const { return get<pg::TextBox>("emailTxt"); }
std::shared_ptr<pg::Clip> FeedBackPopup::submitButton() const { return get<pg::Clip>("submitBtn"); }

void FeedBackPopup::start(pg::Event&) {
    // Taken off at once, so joining a stage again does not wire the form a second time.
    unlisten(pg::events::joinedStage, pg::Handler(this, &FeedBackPopup::start));
    pg::Analytics::get().logEvent("Open VIP List");
    if (auto f = field()) f->setRestrict(std::string(kRestrict));
    showDefault();
    listenToForm(true);
}

void FeedBackPopup::showDefault() {
    if (auto f = field()) {
        f->setText(std::string(_defEmail));
        f->setColor(kDefaultColour);
    }
    disableSubmit();
}

void FeedBackPopup::enableSubmit() {
    submitEnabled_ = true;
    if (auto b = submitButton()) {
        b->listen(pg::events::tap, pg::Handler(this, &FeedBackPopup::onSubmit));
        b->showFrame(1);
    }
}

// The listener comes off along with the change of look; the frame alone would leave a button that
// looks disabled but still submits.
void FeedBackPopup::disableSubmit() {
    submitEnabled_ = false;
    if (auto b = submitButton()) {
        b->unlisten(pg::events::tap, pg::Handler(this, &FeedBackPopup::onSubmit));
        b->showFrame(2);
    }
}

// One list serves both directions, so exactly what was wired is unwired. The submit button is not
// in it, because its listener follows the validity of the text.
void FeedBackPopup::listenToForm(bool on) {
    auto f = field();
    auto later = child("laterBtn");
    auto wire = [on](const std::shared_ptr<pg::Node>& n, std::string_view type, pg::Handler h) {
        if (!n) return;
        if (on)
            n->listen(type, std::move(h));
        else
            n->unlisten(type, h);
    };
    wire(f, pg::events::focusIn, pg::Handler(this, &FeedBackPopup::onFocusIn));
    wire(f, pg::events::focusOut, pg::Handler(this, &FeedBackPopup::onFocusOut));
    wire(f, pg::events::changed, pg::Handler(this, &FeedBackPopup::onChange));
    wire(later, pg::events::tap, pg::Handler(this, &FeedBackPopup::onLater));
}

// Clears the prompt or an unfinished address when the player enters the field; a valid address
// stays for editing.
void FeedBackPopup::onFocusIn(pg::Event&) {
    auto f = field();
    if (!f || isValid(f->text())) return;
    f->setText("");
    f->setColor(0xFF000000);
}

void FeedBackPopup::onFocusOut(pg::Event&) {
    auto f = field();
    if (f && !isValid(f->text())) showDefault();
}

void FeedBackPopup::onChange(pg::Event&) {
    auto f = field();
    if (f && isValid(f->text()))
        enableSubmit();
    else
        disableSubmit();
}

void FeedBackPopup::onSubmit(pg::Event&) {
    auto f = field();
    // The text is tested again at the moment of the tap, and a pending request blocks a second
    // post.
    if (!f || !isValid(f->text()) || request_) return;
    pg::Analytics::get().logEvent("VIP List - Submit");
    auto& settings = pg::Settings::instance();
    request_ = pg::Fetch::post(settings.get(pg::setting::signupUrl), {{"feedback", "-"},
                                                                      {"game_id", settings.get(pg::setting::backendGameId)},
                                                                      {"email_id", f->text()}});
    request_->listen(pg::events::loaded, pg::Handler(this, &FeedBackPopup::onSent));
    request_->listen(pg::events::failed, pg::Handler(this, &FeedBackPopup::onSendFailed));
    // With the form unwired, edits made while the request runs cannot switch the button back on.
    listenToForm(false);
    disableSubmit();
}

void FeedBackPopup::onSent(pg::Event&) {
    request_.reset();
    showFrame(2);
    // The button belongs to frame 2, so it is looked up only after that frame is shown.
    if (auto close = child("cool_btn")) close->listen(pg::events::tap, pg::Handler(this, &FeedBackPopup::onClose));
}

// The address did not reach the back end: the player keeps the form and the text, and may try
// again or put it off.
void FeedBackPopup::onSendFailed(pg::Event& e) {
    // Must be cleared, or onSubmit would refuse the retry. The button can be enabled without a
    // test here because onSubmit makes its own.
    request_.reset();
    pg::log::debug("the e-mail sign-up failed (status " + std::to_string(e.code) + ")");
    listenToForm(true);
    enableSubmit();
    PackageClass::showNetConnectionAlert();
}

void FeedBackPopup::onClose(pg::Event& e) {
    if (auto* close = e.currentTarget()) close->unlisten(pg::events::tap, pg::Handler(this, &FeedBackPopup::onClose));
    removeFromParent();
}

void FeedBackPopup::onLater(pg::Event&) {
    removeFromParent();
    pg::Analytics::get().logEvent("VIP List - Later");
}

}  // namespace host
