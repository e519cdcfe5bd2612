#pragma once
// The e-mail sign-up pop-up ("VIP list"): a form that accepts a text holding an address of a
// simple shape and sends it to the app back end, then a thank-you page. It removes itself from
// its holder when closed.
//
// Frame 1: `emailTxt`, `submitBtn` (a clip: frame 1 enabled, frame 2 disabled), `laterBtn`.
// Frame 2: the thank-you page with `cool_btn`.
#include <memory>
#include <string>
#include <string_view>

#include "pg/display/clip.hpp"
#include "pg/display/text_box.hpp"
#include "pg/services/fetch.hpp"

namespace host {

class FeedBackPopup : public pg::Clip {
public:
    FeedBackPopup();

    static constexpr std::string_view _defEmail = "Please share your Email ID.";
    static constexpr pg::Argb kDefaultColour = 0xFF8E7389;
    static constexpr std::string_view kRestrict = "a-z 0-9 ._@";
    // Whether the address pattern occurs anywhere in the text (no anchors, case-sensitive).
    static bool isValid(std::string_view text);

    bool submitEnabled() const { return submitEnabled_; }

private:
    void start(pg::Event& e);
    std::shared_ptr<pg::TextBox> field() const;
    std::shared_ptr<pg::Clip> submitButton() const;
    void showDefault();
    void enableSubmit();
    void disableSubmit();
    void listenToForm(bool on);
    void onFocusIn(pg::Event& e);
    void onFocusOut(pg::Event& e);
    void onChange(pg::Event& e);
    void onSubmit(pg::Event& e);
    void onSent(pg::Event& e);
    void onSendFailed(pg::Event& e);
    void onClose(pg::Event& e);
    void onLater(pg::Event& e);

    bool submitEnabled_ = false;
    std::shared_ptr<pg::Fetch> request_;
};

}  // namespace host
