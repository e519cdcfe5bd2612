// Any bytes as the back end's configuration reply, through the host's ad manager: it sets the
// interstitial frequency, the promotion and the cross-promotion tiles; a run of interstitial
// checks follows, and the promotion's and the tiles' links are opened as their taps open them
// (the opener is stubbed). Only web addresses are ever opened.
#include "ad_helper.hpp"
#include "fuzz_support.hpp"
#include "harness.hpp"
#include "pg/base/url.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pgfuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pgtest::Harness h;
    {
        // The promotion image's request belongs to this domain and ends with it.
        pg::Domain menu("menu", &pg::Domain::host());
        pg::Domain::Scope inside(menu);
        host::AdHelper::applyConfiguration(pgfuzz::text(data, size));
        for (int i = 0; i < 12; ++i) host::AdHelper::checkInterstitial();
        pg::Browser::open(host::AdHelper::getPromoLink());
        for (int tile = -1; tile <= 2; ++tile)
            if (const auto* entry = host::AdHelper::crossPromotionEntry(tile); entry && entry->click_url)
                pg::Browser::open(*entry->click_url);
        menu.teardown();
    }
    for (const std::string& address : pg::Browser::opened())
        if (!pg::url::isHttp(address)) __builtin_trap();
    host::AdHelper::reset();
    pg::Browser::clearOpened();
    pg::log::clearRecent();
    return 0;
}
