/*
 * Reads the argument list once from left to right and stops at the first mistake. Options with a
 * value take it from the next argument through a shared lambda, and numbers and sizes pass strict
 * helpers. Results go straight into the caller's struct, so after a failure it keeps what was set
 * before the error. A repeated option overwrites the earlier value, except push messages, which
 * accumulate.
 */
#include "host_options.hpp"

#include <cmath>
#include <cstdlib>

#include "pg/base/json.hpp"

namespace host {

const char* const kUsage =
    "usage: petalgrove [options]\n"
    "  --headless               run without a window (on a stepped clock)\n"
    "  --seconds N              stop after N seconds\n"
    "  --screenshot FILE        write a PNG of the last frame\n"
    "  --settings FILE          the settings file (back-end addresses, ids and keys)\n"
    "  --data-dir DIR           where the save stores and the analytics log are kept\n"
    "  --push-token T           the device token the push client hands over\n"
    "  --push-message JSON      a push message the push client delivers once registered,\n"
    "                           e.g. --push-message '{\"badge\":2}' (repeatable)\n"
    "  --launch REASON ARGS     launch the app with a reason and its arguments (a JSON array,\n"
    "                           or one argument text), e.g. --launch openUrl '{\"badge\":3}'\n"
    "  --size WxH               window and screen size in pixels (default 1280x720)\n"
    "  --verbose                debug lines on stderr too, not only warnings\n"
    "                           (or set PETALGROVE_VERBOSE=1)\n";

namespace {
// The whole text must be consumed: "1e3" gives 1000, while "5s" and an empty text fail. The finite
// test refuses "inf", "nan" and overflow such as "1e999". Note that out is written even when the
// result is false.
bool number(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// Splits at the first x, so "1280x720" gives 1280 and 720. Sides must be whole and from 1 to
// 16384, which also keeps the casts to int in range. w and h change only on success.
bool size(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    double dw, dh;
    if (x == std::string::npos || !number(s.substr(0, x), dw) || !number(s.substr(x + 1), dh)) return false;
    if (dw < 1 || dh < 1 || dw > 16384 || dh > 16384 || dw != std::floor(dw) || dh != std::floor(dh)) return false;
    w = int(dw);
    h = int(dh);
    return true;
}
}  // namespace

bool parseOptions(const std::vector<std::string>& args, HostOptions& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i past the value, so the loop does not read it as an option. The value is taken as
        // it stands, even if it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a later mistake still makes the call fail.
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--seconds") {
            if (!value(v)) return false;
            // Zero is refused here although the field's default of 0 means no limit; leaving the
            // option out is the way to get that.
            if (!number(v, o.seconds) || o.seconds <= 0) {
                error = "--seconds needs a positive number";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--push-token") {
            if (!value(o.pushToken)) return false;
        } else if (a == "--push-message") {
            if (!value(v)) return false;
            o.pushMessages.push_back(std::move(v));
        } else if (a == "--launch") {
            // Filled locally and assigned only once both values are present, so a missing one
            // leaves o.launch as it was.
            HostOptions::Launch launch;
            if (!value(launch.reason)) return false;
            if (!value(v)) return false;
            launch.arguments = launchArguments(v);
            o.launch = std::move(launch);
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!size(v, o.width, o.height)) {
                error = "--size needs WIDTHxHEIGHT in whole pixels";
                return false;
            }
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

pg::Value launchArguments(const std::string& argsJson) {
    auto parsed = pg::tryParseJson(argsJson);
    // Valid JSON that is not an array is also kept as the raw text: {"badge":3} becomes one
    // argument.
    if (!parsed || !parsed->isArray()) return pg::Value::array({pg::Value(argsJson)});
    pg::Value out = pg::Value::array();
    for (std::size_t i = 0; i < parsed->size(); ++i) {
        pg::Value item = parsed->at(i);
        // For example, ["a",2,{"b":1}] gives the texts a, 2 and {"b":1}.
        out.push(item.isText() ? item : pg::Value(pg::toJson(item)));
    }
    return out;
}

}  // namespace host
