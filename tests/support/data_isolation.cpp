#include "data_isolation.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "pg/services/save_store.hpp"

namespace pgtest {

namespace fs = std::filesystem;

namespace {
// What a directory holds, as text: every entry's path, size and change time ("" when absent).
std::string describeDirectory(const fs::path& dir) {
    std::string out;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return out;
    out = dir.string() + "\n";
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0) continue;
        out += it->path().string() + " " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
               std::to_string(st.st_mtim.tv_nsec) + "\n";
    }
    return out;
}

// A copy of the program running on the real data directory (it holds the directory's lock)
// writes there on its own; a change then says nothing about the test. Looking leaves no trace:
// the lock file is not created, only tried.
bool programRunsOn(const fs::path& dir) {
    int fd = ::open((dir / ".lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}
}  // namespace

DataIsolation::DataIsolation() : real_(pg::SaveStore::dataDirectory()) {
    // A settings file named by the user's environment is the user's.
    ::unsetenv("PETALGROVE_SETTINGS");
}

void DataIsolation::OnTestStart(const ::testing::TestInfo& test) {
    // Made with the first test, so that only listing the tests leaves nothing behind.
    if (run_.empty()) {
        std::string pattern = (fs::temp_directory_path() / "pg-tests-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("cannot make the tests' scratch folder");
            std::abort();
        }
        run_ = pattern;
    }
    std::string name = std::string(test.test_suite_name()) + "." + test.name();
    for (char& c : name)
        if (c == '/') c = '_';
    const fs::path dir = run_ / name;
    fs::create_directories(dir / "tmp");
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    ::setenv("TMPDIR", (dir / "tmp").c_str(), 1);
    ::setenv("TEST_TMPDIR", (dir / "tmp").c_str(), 1);
    pg::SaveStore::setDataDirectory({});
    seen_ = describeDirectory(real_);
}

void DataIsolation::OnTestEnd(const ::testing::TestInfo&) {
    std::string now = describeDirectory(real_);
    if (now != seen_ && !programRunsOn(real_))
        ADD_FAILURE() << "the test wrote into the real data directory " << real_ << "; before:\n"
                      << seen_ << "after:\n"
                      << now;
}

void DataIsolation::OnTestProgramEnd(const ::testing::UnitTest&) {
    std::error_code ec;
    if (!run_.empty()) fs::remove_all(run_, ec);
}

}  // namespace pgtest
