/*
 * Loads default_settings.json from the package directory into the shared settings; it succeeds
 * only if each key in setting::all then has a default, and stops with a warning at the first one
 * lacking.
 */
#include "pg/services/defaults.hpp"

#include <string>

#include "pg/base/log.hpp"
#include "pg/runtime/module.hpp"
#include "pg/services/settings.hpp"

namespace pg {

bool loadDefaultSettings() {
    const auto file = ModuleSlot::packageDir() / "default_settings.json";
    auto& settings = Settings::instance();
    if (!settings.loadDefaults(file)) return false;
    for (std::string_view key : setting::all) {
        if (!settings.hasDefault(key)) {
            log::warn("default settings " + file.string() + " lack \"" + std::string(key) + "\"");
            return false;
        }
    }
    return true;
}

}  // namespace pg
