#pragma once
// The command line of `petalgrove`.
#include <optional>
#include <string>
#include <vector>

#include "pg/base/value.hpp"

namespace host {

struct HostOptions {
    bool help = false;
    bool headless = false;
    bool verbose = false;       // debug lines on stderr too (also PETALGROVE_VERBOSE=1)
    double seconds = 0;         // 0: until the app exits (or the window closes)
    std::string screenshot;     // PNG written when the run ends
    std::string settingsFile;   // else the default settings file
    std::string dataDir;        // else the default data directory
    std::string pushToken;      // handed over by the push client at registration
    std::vector<std::string> pushMessages;   // payloads delivered once the push client registers
    struct Launch {
        std::string reason;
        pg::Value arguments;   // an array of texts
    };
    std::optional<Launch> launch;
    int width = 1280, height = 720;   // window and screen pixels
};

extern const char* const kUsage;

// False, with error set, for an unknown option, a missing value or a value that is not valid.
bool parseOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);

// The launch arguments: a JSON array gives its elements as texts (texts as they are, other
// values as their JSON); any other text is the one argument itself.
pg::Value launchArguments(const std::string& argsJson);

}  // namespace host
