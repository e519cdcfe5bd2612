#pragma once
// The one settings file: back-end addresses, ids and keys, and tunables. Callers register their
// keys with defaults; the file and command-line overrides take precedence. Some values are
// secrets, so no value is ever logged.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace pg {

class Settings {
public:
    static Settings& instance();

    void setDefaults(std::map<std::string, std::string> defaults);  // merged into the defaults table
    // A JSON object of text values (numbers and bools are taken as their text). A missing file is
    // fine (true). An unreadable or malformed file, or one holding another kind of value, is
    // rejected whole: warning, false, and nothing from it is used.
    bool loadFile(const std::filesystem::path& file);
    // The package's defaults, in the same form; unlike a settings file it must be there (a
    // missing one is a warning and false). Merged into the defaults table.
    bool loadDefaults(const std::filesystem::path& file);
    bool hasDefault(std::string_view key) const;
    std::string get(std::string_view key) const;        // override, else file, else default, else ""
    void set(std::string_view key, std::string value);  // an override (tests, command line)
    void reset();                                       // forget everything

    static std::filesystem::path defaultFile();  // $PETALGROVE_SETTINGS, else <data dir>/settings.json

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    static bool read(const std::filesystem::path& file, Table& into);
    Table defaults_, file_, overrides_;
};

}  // namespace pg
