#pragma once
// The ad network, its web site and the measurement service on a loopback server, and images to
// serve as creatives, logos and thumbnails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "harness.hpp"
#include "kit/game_obj.hpp"
#include "kit/game_obj_links.hpp"
#include "kit/vantix.hpp"
#include "loopback_server.hpp"
#include "pg/base/png.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/http_client.hpp"
#include "pg/services/settings.hpp"

namespace kittest {

// A PNG of the given size, as bytes.
inline std::string pngBytes(int w, int h) {
    pg::PixelBuffer px(w, h, 0xFF2266AA);
    const auto file = std::filesystem::temp_directory_path() / ("kit-ad-" + std::to_string(getpid()) + ".png");
    std::string error;
    if (!pg::writePng(px, file, &error)) throw std::runtime_error(error);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

class AdFixture : public ::testing::Test {
protected:
    AdFixture() {
        pg::HttpClient::instance().clearHistory();
        pointAt("/ads/");
        pg::Settings::instance().set(kit::setting::adNetworkSite, server.url("/site/"));
        pg::Settings::instance().set(kit::setting::beaconUrl, server.url("/beacon/"));
        pg::Settings::instance().set(kit::setting::beaconAccount, "12345");
        pg::Settings::instance().set(kit::setting::adClientFlagKey, "client");
        pg::Browser::clearOpened();
        pg::Browser::setOpener([](const std::string&) { return true; });
    }
    ~AdFixture() override {
        pg::Browser::setOpener({});
        pg::Settings::instance().reset();
    }

    // The ad server lives under this path of the loopback server.
    void pointAt(const std::string& path) { pg::Settings::instance().set(kit::setting::adNetworkUrl, server.url(path)); }

    // The requests that reached a path, oldest first.
    std::vector<pgtest::RecordedRequest> requestsTo(const std::string& path) {
        std::vector<pgtest::RecordedRequest> out;
        for (auto& r : server.requests())
            if (r.path == path) out.push_back(r);
        return out;
    }

    const std::vector<std::string>& opened() { return pg::Browser::opened(); }

    pgtest::Harness h;
    pgtest::LoopbackServer server;
};

}  // namespace kittest
