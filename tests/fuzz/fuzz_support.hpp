#pragma once
// What every fuzz target of the readers sets up once: a scratch data directory of its own (so no
// input ever reaches the user's stores or analytics log), a quiet log, a link opener that only
// records, and a proxy that no request gets past, so that nothing an input names is ever
// opened or fetched for real.
#include <stdlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "pg/base/log.hpp"
#include "pg/services/browser.hpp"
#include "pg/services/save_store.hpp"

namespace pgfuzz {

inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir = [] {
        // In memory where there is such a folder: stores sync every write, which a disk makes slow.
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "pg-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline void setUp() {
    pg::log::setEcho(false);
    pg::SaveStore::setDataDirectory(scratch() / "data");
    pg::Browser::setOpener([](const std::string&) { return true; });
    for (const char* name : {"http_proxy", "https_proxy", "HTTPS_PROXY", "ALL_PROXY"})
        ::setenv(name, "http://127.0.0.1:9", 1);
    ::unsetenv("no_proxy");
    ::unsetenv("NO_PROXY");
}

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// An input cut into parts at its first separators; missing parts are empty.
template <std::size_t N>
inline std::array<std::string_view, N> parts(std::string_view in, char separator = '\n') {
    std::array<std::string_view, N> out{};
    for (std::size_t i = 0; i + 1 < N; ++i) {
        std::size_t at = in.find(separator);
        out[i] = in.substr(0, at);
        in = at == std::string_view::npos ? std::string_view() : in.substr(at + 1);
    }
    out[N - 1] = in;
    return out;
}

}  // namespace pgfuzz
