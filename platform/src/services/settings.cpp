/*
 * Keeps text settings in three layers and answers each lookup from the first layer that has the
 * key: overrides set by the program, then the loaded settings file, then the defaults. Both file
 * loaders go through read, which takes a whole file or nothing. Numbers and bools are stored as
 * text, so get returns a string whatever the file held.
 */
#include "pg/services/settings.hpp"

#include <cstdlib>
#include <new>

#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/base/read_file.hpp"
#include "pg/services/save_store.hpp"

namespace pg {

namespace {
// A settings file is a flat object of a few dozen entries.
constexpr std::size_t kMaxSettingsBytes = std::size_t{256} << 10;
constexpr int kMaxSettingsDepth = 4;
}  // namespace

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

void Settings::setDefaults(std::map<std::string, std::string> defaults) {
    // Merges by key: defaults set earlier stay unless the new map names them too.
    for (auto& [key, value] : defaults) defaults_[key] = std::move(value);
}

bool Settings::loadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // A settings file is optional, so its absence is a success; loadDefaults treats the same case
    // as a failure.
    if (!std::filesystem::exists(file, ec)) return true;
    return read(file, file_);
}

bool Settings::loadDefaults(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log::warn("default settings " + file.string() + " are missing");
        return false;
    }
    return read(file, defaults_);
}

bool Settings::read(const std::filesystem::path& file, Table& into) {
    std::string problem;
    auto text = readFileLimited(file, kMaxSettingsBytes, &problem);
    if (!text) {
        log::warn("settings file " + file.string() + " " + problem + "; nothing of it is used");
        return false;
    }
    Value parsed;
    try {
        parsed = parseJson(*text, {kMaxSettingsBytes, kMaxSettingsDepth});
    } catch (const ParseError& ex) {
        log::warn("settings file " + file.string() + " cannot be read as JSON (" + ex.what() + "); nothing of it is used");
        return false;
    } catch (const std::bad_alloc&) {
        log::warn("settings file " + file.string() + " needs more memory than there is; nothing of it is used");
        return false;
    }
    if (!parsed.isObject()) {
        log::warn("settings file " + file.string() + " does not hold an object; nothing of it is used");
        return false;
    }
    // Entries are collected here first, so an unusable value halfway through leaves the target
    // table as it was.
    Table loaded;
    for (const std::string& key : parsed.keys()) {
        Value v = parsed.get(key);
        if (!v.isText() && !v.isNumber() && !v.isBool()) {
            log::warn("settings file " + file.string() + ": \"" + key + "\" is not text, a number or a bool; nothing of it is used");
            return false;
        }
        loaded[key] = v.toText();
    }
    for (auto& [key, value] : loaded) into[key] = std::move(value);
    return true;
}

bool Settings::hasDefault(std::string_view key) const { return defaults_.find(key) != defaults_.end(); }

std::string Settings::get(std::string_view key) const {
    // The order of this list is the precedence: a key in all three tables yields the override.
    for (const Table* table : {&overrides_, &file_, &defaults_})
        if (auto it = table->find(key); it != table->end()) return it->second;
    // An unknown key and a key set to empty text look the same to the caller; hasDefault tells
    // them apart for defaults.
    return {};
}

void Settings::set(std::string_view key, std::string value) { overrides_[std::string(key)] = std::move(value); }

void Settings::reset() {
    defaults_.clear();
    file_.clear();
    overrides_.clear();
}

std::filesystem::path Settings::defaultFile() {
    const char* env = std::getenv("PETALGROVE_SETTINGS");
    if (env && *env) return env;
    return SaveStore::dataDirectory() / "settings.json";
}

}  // namespace pg
