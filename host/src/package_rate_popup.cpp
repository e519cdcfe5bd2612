// The host's side of its rating pop-up clip.
#include "package_class.hpp"

#include "rate_pop_up_clip.hpp"

namespace host {

// Takes the pop-up's rate answer to the store and removes the pop-up when it has finished; the
// pop-up calls both methods through the host instance, and neither needs one to be held.
void PackageClass::customRate() {
    if (!netConnectionAvailable) {
        showNetConnectionAlert();
        return;
    }
    openStorePage();
    if (customRatePopup) {
        if (auto now = customRatePopup->child("rateNow")) now->setVisible(false);
    }
    geekBool = true;
    flushSharedObjectData();
    if (customRatePopup) customRatePopup->playFrom(RatePopUpClip::kGoodbyeFrame);
}

void PackageClass::removeCustomRatePopUp() {
    if (!customRatePopup) return;
    customRatePopup->removeFromParent();
    customRatePopup.reset();
}

}  // namespace host
