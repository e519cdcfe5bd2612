#pragma once
// Named local key-value stores of Values, one JSON file each in the data directory.
//
// A store stays open (one object per name) until it is closed; the module's domain closes its
// stores on unload, and the app flushes every store on deactivation. Writes are atomic, so a
// failed flush never loses what was already on disk. A damaged file is renamed aside as
// "<file>.damaged-<n>", a warning naming the file, its size and where it broke (never what it
// says) is logged, and the store starts empty. Store files are readable by their owner only.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pg/base/value.hpp"

namespace pg {

// Which file stood at a store's path when the store last read or wrote it.
struct StoreFileIdentity {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = 0, modifiedSec = 0, modifiedNsec = 0;
    std::uint32_t mode = 0;
    bool operator==(const StoreFileIdentity&) const = default;
};

class SaveStore {
public:
    // The same object for the same name while it is open. The name is encoded into a file name
    // (unsafe bytes as %XX), so no name reaches outside the data directory and distinct names
    // give distinct files. An empty name throws std::invalid_argument.
    static std::shared_ptr<SaveStore> open(const std::string& name);
    // The file a store of this name is written to, without opening it (opening holds it open).
    static std::filesystem::path fileFor(const std::string& name);
    // Created if needed. Stores already open keep their files. An empty path restores the default.
    static void setDataDirectory(std::filesystem::path dir);
    // $XDG_DATA_HOME/petalgrove, else ~/.local/share/petalgrove.
    static std::filesystem::path dataDirectory();
    static void flushAll();
    static void closeAll();   // write and forget every open store
    // After each successful flush: the file then holds what the store holds.
    static std::function<void(const std::string& storeName)> onWrite;

    const std::string& name() const { return name_; }
    const std::filesystem::path& file() const { return file_; }
    Value data() const { return data_; }  // the store's own object: writes through it are the store's
    bool has(std::string_view key) const { return data_.has(key); }
    Value get(std::string_view key) const { return data_.get(key); }
    void set(std::string_view key, Value v) { data_.set(key, std::move(v)); }
    void erase(std::string_view key) { data_.erase(key); }
    void clear();

    // Temp file in the same directory, fsync, rename, fsync of the directory. A file that already
    // holds exactly what would be written, untouched since this store read or wrote it, is left
    // as it is. False and a warning on failure, and always false once the store is closed (a
    // closed store must not overwrite a reopened one).
    bool flush();
    void close();             // write, then forget it: a later open reads the file again

private:
    SaveStore(std::string name, std::filesystem::path file);
    void load();
    // flush() and close() in a batch when renamedInto is given: a directory a file was renamed
    // into is added to it instead of synced, for the caller to sync once for the whole batch.
    bool write(std::vector<std::filesystem::path>* renamedInto);
    void close(std::vector<std::filesystem::path>* renamedInto);

    std::string name_;
    std::filesystem::path file_;
    Value data_ = Value::object();
    bool closed_ = false;
    // The bytes the file held when last read or written, and which file that was.
    std::string savedText_;
    std::optional<StoreFileIdentity> savedAs_;
};

// The program holds this for its whole run, so that a second copy started on the same data
// directory cannot write over the first one's stores (an flock on "<dir>/.lock").
class DataDirectoryLock {
public:
    // Null, with *why, when another process holds the directory. Taking it also removes the
    // temporary files that writes cut short (a kill during a flush) left behind. When the lock
    // file cannot be made at all, a warning is logged and a lock that holds nothing is returned.
    static std::unique_ptr<DataDirectoryLock> take(const std::filesystem::path& dir, std::string* why = nullptr);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace pg
