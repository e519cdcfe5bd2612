#include "pg/services/save_store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <stdexcept>
#include <vector>

#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/base/read_file.hpp"
#include "pg/display/domain.hpp"
#include "pg/runtime/app.hpp"

namespace pg {

std::function<void(const std::string&)> SaveStore::onWrite;

namespace {

// Stores hold game state, not untrusted input, so the bounds are generous.
constexpr ParseLimits kStoreLimits{std::size_t{64} << 20, 512};
constexpr std::size_t kMaxEncodedName = 200;

// Who keeps a store open: the host for the whole run, a module's domain until it ends.
struct OpenStore {
    std::shared_ptr<SaveStore> store;
    bool hostHolds = false;
    std::map<Domain*, std::uint64_t> holds;   // domain -> its stop action
};

// Never destroyed: a module domain that ends during the program's exit still finds it.
std::map<std::string, OpenStore>& openStores() {
    static auto* stores = new std::map<std::string, OpenStore>();
    return *stores;
}

// A domain's end lets go of the store; the last one to let go closes it.
void release(const std::weak_ptr<SaveStore>& weak, Domain* domain) {
    auto store = weak.lock();
    if (!store) return;
    auto& stores = openStores();
    auto it = stores.find(store->name());
    if (it == stores.end() || it->second.store != store) return;
    it->second.holds.erase(domain);
    if (it->second.holds.empty() && !it->second.hostHolds) store->close();
}

void hold(OpenStore& entry) {
    Domain& domain = Domain::current();
    if (&domain == &Domain::host()) {
        entry.hostHolds = true;
        return;
    }
    // A domain already torn down would never run the stop action.
    if (domain.tornDown() || entry.holds.count(&domain)) return;
    std::weak_ptr<SaveStore> weak = entry.store;
    Domain* d = &domain;
    entry.holds[d] = domain.own([weak, d] { release(weak, d); });
}

std::optional<std::filesystem::path>& chosenDirectory() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

bool isPlain(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// Reversible, so distinct names stay distinct; a leading dot is encoded too, which rules out
// ".", ".." and hidden files. Over-long names keep a prefix plus a hash of the whole name ('~'
// never appears in a short encoding, so the two forms cannot meet).
std::string fileNameFor(const std::string& name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        auto c = static_cast<unsigned char>(name[i]);
        if (isPlain(c) && !(i == 0 && c == '.')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (out.size() > kMaxEncodedName) {
        std::uint64_t h = 14695981039346656037ull;  // FNV-1a
        for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
        char hash[17];
        for (int i = 15; i >= 0; --i, h >>= 4) hash[i] = kHex[h & 15];
        hash[16] = 0;
        out.resize(kMaxEncodedName - 17);
        out += '~';
        out += hash;
    }
    return out + ".json";
}

std::string errnoText() { return std::strerror(errno); }

StoreFileIdentity identityOf(const struct stat& st) {
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_size), std::int64_t(st.st_mtim.tv_sec),
            std::int64_t(st.st_mtim.tv_nsec), std::uint32_t(st.st_mode & 07777)};
}

// What is at the path now; nothing when there is no file to examine.
std::optional<StoreFileIdentity> identityAt(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return identityOf(st);
}

// A temporary file of ours: "<store file>.tmp-XXXXXX" (and the older fixed "<store file>.tmp").
bool isTemporaryName(const std::string& name) {
    constexpr std::string_view kMark = ".json.tmp";
    std::size_t at = name.rfind(kMark);
    if (at == std::string::npos) return false;
    std::string_view rest = std::string_view(name).substr(at + kMark.size());
    if (rest.empty()) return true;
    return rest.size() == 7 && rest[0] == '-' &&
           std::all_of(rest.begin() + 1, rest.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Returns an empty string on success, else what failed. Each write has a temporary file of its
// own, so two writers of one store (two processes) never write into the same file, and the file
// is readable by its owner only (mkostemp creates it 0600): a store may hold a device token.
// *written is what the file is once renamed into place. The rename is made durable by
// syncDirectory, which a batch of writes into one directory calls once at its end.
std::string writeAtomically(const std::filesystem::path& file, const std::string& text, StoreFileIdentity* written) {
    std::string temp = file.string() + ".tmp-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return "cannot create a temporary file beside " + file.string() + ": " + errnoText();
    std::string error;
    for (std::size_t done = 0; done < text.size() && error.empty();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            error = "cannot write " + temp + ": " + errnoText();
    }
    if (error.empty() && ::fsync(fd) != 0) error = "cannot sync " + temp + ": " + errnoText();
    struct stat st {};
    if (error.empty() && ::fstat(fd, &st) != 0) error = "cannot examine " + temp + ": " + errnoText();
    if (::close(fd) != 0 && error.empty()) error = "cannot close " + temp + ": " + errnoText();
    if (error.empty() && ::rename(temp.c_str(), file.c_str()) != 0)
        error = "cannot rename " + temp + ": " + errnoText();
    if (!error.empty()) {
        ::unlink(temp.c_str());
        return error;
    }
    *written = identityOf(st);
    return {};
}

// Makes the renames into a directory durable; the data is already safe if this fails.
void syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::filesystem::path setAsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(aside, ec)) return aside;
    }
}

}  // namespace

SaveStore::SaveStore(std::string name, std::filesystem::path file) : name_(std::move(name)), file_(std::move(file)) {}

std::shared_ptr<SaveStore> SaveStore::open(const std::string& name) {
    if (name.empty()) throw std::invalid_argument("a save store needs a name");
    App::get().setPersist(&SaveStore::flushAll, &SaveStore::closeAll);
    auto& stores = openStores();
    auto it = stores.find(name);
    if (it == stores.end()) {
        std::shared_ptr<SaveStore> store(new SaveStore(name, fileFor(name)));
        store->load();
        it = stores.emplace(name, OpenStore{std::move(store)}).first;
    }
    hold(it->second);
    return it->second.store;
}

std::filesystem::path SaveStore::fileFor(const std::string& name) { return dataDirectory() / fileNameFor(name); }

void SaveStore::load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    // The file may hold a device token: what is reported is where it broke, never what it says.
    std::string problem;
    std::uintmax_t bytes = std::filesystem::file_size(file_, ec);
    // Examined before it is read: a change made during the read shows as a different file.
    const std::optional<StoreFileIdentity> identity = identityAt(file_);
    try {
        if (auto text = readFileLimited(file_, kStoreLimits.maxBytes, &problem)) {
            if (auto parsed = tryParseJson(*text, &problem, kStoreLimits)) {
                if (parsed->isObject()) {
                    data_ = *parsed;
                    savedText_ = std::move(*text);
                    savedAs_ = identity;
                    return;
                }
                problem = "it does not hold an object";
            }
        }
    } catch (const std::bad_alloc&) {
        problem = "it needs more memory than there is";
    }
    std::filesystem::path aside = setAsideName(file_);
    std::filesystem::rename(file_, aside, ec);
    log::warn("save store \"" + name_ + "\" (" + file_.filename().string() + ", " +
              (bytes == std::uintmax_t(-1) ? std::string("size unknown") : std::to_string(bytes) + " bytes") +
              ") is damaged: " + problem + "; " +
              (ec ? "could not move it aside: " + ec.message() : "kept as " + aside.string()) + "; starting empty");
}

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::take(const std::filesystem::path& dir, std::string* why) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = dir / ".lock";
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Nothing shows that another copy runs; the stores report their own write failures.
        log::warn("cannot lock the data directory " + dir.string() + ": " + errnoText());
        return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) {
            if (why) *why = "the data directory " + dir.string() + " is in use by another running copy of the program";
            return nullptr;
        }
        errno = err;
        log::warn("cannot lock the data directory " + dir.string() + ": " + errnoText());
        return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
    }
    // No other copy runs, so every temporary file here is one that a write cut short left.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (isTemporaryName(entry.path().filename().string())) std::filesystem::remove(entry.path(), ec);
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

void SaveStore::setDataDirectory(std::filesystem::path dir) {
    if (dir.empty()) {
        chosenDirectory().reset();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::warn("cannot create the data directory " + dir.string() + ": " + ec.message());
    chosenDirectory() = std::move(dir);
}

std::filesystem::path SaveStore::dataDirectory() {
    if (chosenDirectory()) return *chosenDirectory();
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::filesystem::path(xdg) / "petalgrove";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "petalgrove";
    return std::filesystem::current_path() / "petalgrove-data";
}

// Each changed store is written and renamed into place, then each directory written into is
// synced once.
void SaveStore::flushAll() {
    std::vector<std::filesystem::path> renamedInto;
    for (auto& [name, entry] : openStores()) entry.store->write(&renamedInto);
    for (const auto& dir : renamedInto) syncDirectory(dir);
}

void SaveStore::closeAll() {
    std::vector<std::shared_ptr<SaveStore>> stores;
    for (auto& [name, entry] : openStores()) stores.push_back(entry.store);
    std::vector<std::filesystem::path> renamedInto;
    for (auto& store : stores) store->close(&renamedInto);
    for (const auto& dir : renamedInto) syncDirectory(dir);
}

void SaveStore::clear() {
    for (const std::string& key : data_.keys()) data_.erase(key);
}

bool SaveStore::flush() { return write(nullptr); }

bool SaveStore::write(std::vector<std::filesystem::path>* renamedInto) {
    if (closed_) {
        log::warn("save store \"" + name_ + "\" was closed; not written");
        return false;
    }
    std::string text;
    try {
        text = toJson(data_);
    } catch (const std::exception& ex) {
        log::warn("save store \"" + name_ + "\" cannot be written: " + ex.what());
        return false;
    }
    // Only a file written by an earlier version can be readable by others; writing it again
    // narrows that.
    const bool upToDate = savedAs_ && text == savedText_ && (savedAs_->mode & 0777) == 0600 &&
                          identityAt(file_) == savedAs_;
    if (!upToDate) {
        std::error_code ec;
        std::filesystem::create_directories(file_.parent_path(), ec);
        StoreFileIdentity written;
        if (std::string error = writeAtomically(file_, text, &written); !error.empty()) {
            log::warn("save store \"" + name_ + "\" not written: " + error);
            return false;
        }
        savedText_ = std::move(text);
        savedAs_ = written;
        const std::filesystem::path dir = file_.parent_path();
        if (!renamedInto) syncDirectory(dir);
        else if (std::find(renamedInto->begin(), renamedInto->end(), dir) == renamedInto->end()) renamedInto->push_back(dir);
    }
    if (onWrite) onWrite(name_);
    return true;
}

void SaveStore::close() { close(nullptr); }

void SaveStore::close(std::vector<std::filesystem::path>* renamedInto) {
    if (closed_) return;
    // Forgetting a store that could not be written would lose its data: it stays open, and the
    // next flush, close or deactivation tries again.
    if (!write(renamedInto)) {
        log::warn("save store \"" + name_ + "\" stays open until it can be written");
        return;
    }
    closed_ = true;
    auto& stores = openStores();
    auto it = stores.find(name_);
    if (it == stores.end() || it->second.store.get() != this) return;
    auto holds = std::move(it->second.holds);
    stores.erase(it);
    for (auto& [domain, id] : holds) domain->disown(id);
}

}  // namespace pg
