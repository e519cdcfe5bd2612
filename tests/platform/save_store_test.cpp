/*
 * Exercises SaveStore against real files: what a store holds in memory, when that reaches its JSON
 * file, and what survives damage, failed writes and a second process. open() hands back the same
 * object for a name until that store is closed, so tests close a store before checking what a
 * reopening reads from disk. A store is also held by the domain that was current when it was
 * opened, and the last holder to end writes and closes it. The data directory, the onWrite hook
 * and the recent log lines are static state, which the fixture resets around each test.
 */
#include "pg/services/save_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "pg/base/json.hpp"
#include "pg/base/log.hpp"
#include "pg/display/domain.hpp"
#include "pg/runtime/app.hpp"

namespace {

namespace fs = std::filesystem;
using pg::SaveStore;
using pg::Value;

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Searches whatever the log still keeps, so a test clears the recent lines before the step it
// wants to check.
bool logged(const std::string& part) {
    for (const std::string& line : pg::log::recent())
        if (line.find(part) != std::string::npos) return true;
    return false;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "pg-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // The stores get a subdirectory of the temporary root, so a test can walk the root and
        // notice a file that landed outside it.
        dir = root / "data";
        SaveStore::setDataDirectory(dir);
        pg::log::setEcho(false);
        pg::log::clearRecent();
    }
    void TearDown() override {
        SaveStore::onWrite = nullptr;  // it may point into the finished test body
        // Closing writes the open stores and would call onWrite, so the hook goes first; the
        // directory setting and the files have to last until the writing is done.
        SaveStore::closeAll();
        SaveStore::setDataDirectory({});
        pg::log::setEcho(true);
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root, dir;
};

TEST_F(SaveStoreTest, SameObjectWhileOpenAndFreshReadAfterClose) {
    auto a = SaveStore::open("profile");
    EXPECT_EQ(SaveStore::open("profile"), a);
    EXPECT_NE(SaveStore::open("other"), a);
    EXPECT_TRUE(fs::exists(dir));

    a->set("level", 3);
    // Nothing flushed the level before this, so the value read back below was written by close()
    // itself.
    a->close();
    EXPECT_FALSE(a->flush());  // a closed store must not overwrite a reopened one
    auto b = SaveStore::open("profile");
    EXPECT_NE(b, a);
    EXPECT_EQ(b->get("level"), Value(3));
    EXPECT_THROW(SaveStore::open(""), std::invalid_argument);
}

TEST_F(SaveStoreTest, ReopenFromDiskKeepsTypesExactly) {
    std::vector<std::string> writes;
    SaveStore::onWrite = [&](const std::string& name) { writes.push_back(name); };
    {
        auto s = SaveStore::open("game");
        s->set("text1", "1");
        s->set("num1", 1);
        s->set("half", 0.5);
        s->set("yes", true);
        s->set("nothing", nullptr);
        // The number 1 and the text "1" stand side by side, here and in num1 and text1, so a file
        // format that blurred the two types would show up on reading back.
        s->set("mixed", Value::array({1, "1", false, nullptr, Value::array({2})}));
        Value nested = Value::object();
        nested.set("inner", Value::object());
        // get() gives a value that shares the inner object, so this set changes nested itself.
        nested.get("inner").set("deep", "x");
        s->set("nested", nested);
        s->set("gone", 1);
        s->erase("gone");
        ASSERT_TRUE(s->flush());
    }
    EXPECT_EQ(writes, std::vector<std::string>{"game"});
    SaveStore::closeAll();
    EXPECT_EQ(writes.size(), 2u);  // closing writes too

    auto s = SaveStore::open("game");
    EXPECT_EQ(s->data().keys(), (std::vector<std::string>{"text1", "num1", "half", "yes", "nothing", "mixed", "nested"}));
    EXPECT_EQ(s->get("text1"), Value("1"));
    EXPECT_EQ(s->get("num1"), Value(1));
    EXPECT_EQ(s->get("half"), Value(0.5));
    EXPECT_EQ(s->get("yes"), Value(true));
    EXPECT_TRUE(s->get("nothing").isNull());
    EXPECT_FALSE(s->has("gone"));
    Value mixed = s->get("mixed");
    ASSERT_EQ(mixed.size(), 5u);
    EXPECT_EQ(mixed.at(0), Value(1));
    EXPECT_EQ(mixed.at(1), Value("1"));
    EXPECT_EQ(mixed.at(2), Value(false));
    EXPECT_TRUE(mixed.at(3).isNull());
    EXPECT_EQ(mixed.at(4).at(0), Value(2));
    EXPECT_EQ(s->get("nested").get("inner").get("deep"), Value("x"));
}

TEST_F(SaveStoreTest, WritesThroughSharedValuesReachTheFile) {
    auto s = SaveStore::open("shared");
    Value scores = Value::array({10});
    s->set("scores", scores);
    scores.push(20);             // after set: still the same array
    s->data().set("direct", 1);  // data() is the store's own object
    // Drops both keys, so "direct" must be missing from the file below. The array is still held by
    // scores, and goes back in with both its numbers.
    s->clear();
    s->set("scores", scores);
    Value kept = s->data();
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(readFile(s->file()), R"({"scores":[10,20]})");
    scores.setAt(0, 99);
    kept.set("late", true);  // clear() kept the same object, so this reference still writes through
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(readFile(s->file()), R"({"scores":[99,20],"late":true})");
}

TEST_F(SaveStoreTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    const fs::path file = dir / "save.json";
    // The second and fourth texts are valid JSON, but a store needs an object at the top, so they
    // count as damage just as broken or empty text does.
    for (std::string damage : {"not json {", "[1,2,3]", "", "\"text\""}) {
        SaveStore::closeAll();
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        writeFile(file, damage);
        pg::log::clearRecent();

        auto s = SaveStore::open("save");
        EXPECT_EQ(s->file(), file);
        EXPECT_TRUE(s->data().isObject());
        EXPECT_TRUE(s->data().keys().empty()) << damage;
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(readFile(dir / "save.json.damaged-1"), damage);
        EXPECT_TRUE(logged("damaged")) << damage;
    }
    // A second damaged file does not replace the first one kept aside.
    SaveStore::closeAll();
    writeFile(file, "again bad");
    SaveStore::open("save");
    // The loop emptied the directory before each case, so damaged-1 holds its last text, and the
    // new damage takes the next free number.
    EXPECT_EQ(readFile(dir / "save.json.damaged-1"), "\"text\"");
    EXPECT_EQ(readFile(dir / "save.json.damaged-2"), "again bad");
}

// The push store holds the device token: a warning about a damaged file says which file, how big
// and where it broke, and quotes nothing of it (raw bytes included).
TEST_F(SaveStoreTest, DamageIsReportedByFileSizeAndPlaceNeverByContent) {
    struct Case {
        std::string text;
        // Places count from zero. The text before TOKEN is 10 bytes long, so in the second case
        // the first bad byte is at 10 + 5 = 15. In the third the object fills bytes 0 to 16, a
        // space follows at 17 and the stray text begins at 18. The first case breaks off at its
        // full length, 27.
        const char* where;
    } cases[] = {
        {R"({"regId":"TOKEN-4f9a:APA91b)", "byte 27"},          // cut in the middle of the token
        {"{\"regId\":\"TOKEN\xFF\xFE\x01\"}", "byte 15"},       // raw invalid bytes
        {R"({"regId":"TOKEN"} TOKEN)", "byte 18"},              // text after the object
    };
    for (const Case& c : cases) {
        SaveStore::closeAll();
        for (const auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
        writeFile(dir / "gcmSO.json", c.text);
        pg::log::clearRecent();
        SaveStore::open("gcmSO");
        auto lines = pg::log::recent();
        ASSERT_EQ(lines.size(), 1u) << c.text;
        const std::string& line = lines[0];
        EXPECT_NE(line.find("gcmSO.json, " + std::to_string(c.text.size()) + " bytes"), std::string::npos) << line;
        EXPECT_NE(line.find(c.where), std::string::npos) << line;
        EXPECT_EQ(line.find("TOKEN"), std::string::npos) << line;
        // The loop variable is unsigned because a plain char may be signed, and bytes from 0x80 up
        // would then compare as negative.
        for (unsigned char ch : line) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << line;
    }
}

TEST_F(SaveStoreTest, StoreFilesAreReadableByTheirOwnerOnly) {
    const fs::path file = dir / "gcmSO.json";
    writeFile(file, R"({"regId":"old"})");
    // The file starts out readable by group and others, so the check below shows that a flush sets
    // the mode itself and does not carry over that of the file it replaces.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    auto s = SaveStore::open("gcmSO");
    s->set("regId", "new");
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Two processes on one directory (the lock keeps two copies of the program apart, but nothing
// else stops them): every flush of both succeeds and every read of the live file is whole.
TEST_F(SaveStoreTest, TwoProcessesFlushingOneStoreNeverShareATemporaryFile) {
    constexpr int kFlushes = 300;
    auto flushMany = [](const std::string& fill) {
        auto s = SaveStore::open("shared");
        int failed = 0;
        for (int i = 0; i < kFlushes; ++i) {
            // The number differs on each round, so no flush can find this process's previous file
            // already up to date and skip the write.
            s->set("n", i);
            s->set("fill", fill);
            if (!s->flush()) ++failed;
        }
        return failed;
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running TearDown, which would delete the directory under the
    // parent. An exit status keeps 8 bits, so 256 failures would read as 0; the cap at 100
    // prevents that. The two processes write texts of very different length, so a mixture of both
    // is unlikely to parse.
    if (child == 0) _exit(std::min(flushMany(std::string(20000, 'c')), 100));
    int failed = flushMany(std::string(100, 'p'));
    int torn = 0;
    for (int i = 0; i < kFlushes; ++i)
        if (!pg::tryParseJson(readFile(dir / "shared.json"))) ++torn;
    int status = 0;
    // The child has to be finished before the directory is listed, or a temporary file it is still
    // using would be taken for one left behind.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "flushes that failed in the other process";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(torn, 0);
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "shared.json") << "left behind";
}

TEST_F(SaveStoreTest, ASecondLockOfTheDataDirectoryIsRefusedAndTheFirstClearsWhatKillsLeft) {
    fs::create_directories(dir);
    const std::vector<std::string> stale = {"save.json.tmp", "save.json.tmp-a1B2c3"};
    // Near misses that must survive: notes.tmp has no .json before its .tmp, and the last two end
    // in .json as store files do, although they contain .tmp- in the middle.
    const std::vector<std::string> kept = {"save.json", "save.json.damaged-1", "notes.tmp", "x.json.tmp-a.json",
                                           "x.json.tmp-abcdef.json"};
    for (const auto& name : stale) writeFile(dir / name, "{");
    for (const auto& name : kept) writeFile(dir / name, "{}");

    auto first = pg::DataDirectoryLock::take(dir);
    ASSERT_TRUE(first);
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;

    std::string why;
    // The second attempt comes from the same process, so the lock has to hold between two takers
    // within one program too. Releasing the first makes the directory available again.
    EXPECT_FALSE(pg::DataDirectoryLock::take(dir, &why));
    EXPECT_NE(why.find(dir.string() + " is in use"), std::string::npos) << why;
    first.reset();
    EXPECT_TRUE(pg::DataDirectoryLock::take(dir));
}

TEST_F(SaveStoreTest, NamesNeverLeaveTheDataDirectoryAndStayDistinct) {
    // The names are chosen to collide under a careless mapping: "a%2Fb" and "a_2Fb" look like an
    // escaped "a/b", and the long pairs differ in their last character alone, which cutting to
    // length would lose. The explicit length 8 keeps the zero byte and what follows it in the
    // string.
    const std::vector<std::string> names = {
        "../x", "a/b", "a%2Fb", "a_2Fb", ".", "..", ".hidden", "/abs", "..\\..\\y", std::string("nul\0byte", 8),
        "ctl\x01\n", "sp ace", "\xC3\xA9t\xC3\xA9", "x", "X", std::string(300, '/'), std::string(300, '/') + "!",
        std::string(190, 'a') + "1", std::string(190, 'a') + "2"};
    std::set<fs::path> files;
    for (const std::string& name : names) {
        auto s = SaveStore::open(name);
        EXPECT_EQ(s->name(), name);
        EXPECT_EQ(s->file().parent_path(), dir) << s->file();
        EXPECT_LE(s->file().filename().string().size(), 255u);
        s->set("name", name);
        ASSERT_TRUE(s->flush()) << s->file();
        files.insert(s->file());
    }
    EXPECT_EQ(files.size(), names.size());
    std::size_t onDisk = 0;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        EXPECT_TRUE(e.path() == dir || e.path().parent_path() == dir) << e.path();
        ++onDisk;
    }
    EXPECT_EQ(onDisk, names.size() + 1);  // the data directory itself and one file per name

    SaveStore::closeAll();
    // Each store holds its own name, so a file shared by two names would give the wrong text for
    // one of them.
    for (const std::string& name : names) EXPECT_EQ(SaveStore::open(name)->get("name"), Value(name));
}

// Gives 0 when the file cannot be examined.
ino_t inodeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Every write puts a new file in place, so the inode shows whether a flush wrote.
TEST_F(SaveStoreTest, FlushLeavesAFileThatAlreadyHoldsTheStoreAlone) {
    int writes = 0;
    SaveStore::onWrite = [&](const std::string&) { ++writes; };
    auto s = SaveStore::open("same");
    s->set("v", 1);
    ASSERT_TRUE(s->flush());
    const ino_t first = inodeOf(s->file());
    ASSERT_TRUE(s->flush());
    EXPECT_EQ(inodeOf(s->file()), first);
    EXPECT_EQ(writes, 2) << "a flush that finds the file up to date still counts as one";

    s->set("v", 2);
    ASSERT_TRUE(s->flush());
    // The new file is made while the old one still exists, so the two cannot have the same inode
    // number.
    EXPECT_NE(inodeOf(s->file()), first);
    EXPECT_EQ(readFile(s->file()), R"({"v":2})");

    // Read back unchanged after a reopen: nothing to write, on a flush or on the close.
    s->close();
    const ino_t second = inodeOf(s->file());
    SaveStore::open("same");
    SaveStore::closeAll();
    EXPECT_EQ(inodeOf(dir / "same.json"), second);
}

TEST_F(SaveStoreTest, FlushRewritesAFileChangedBehindTheStoresBack) {
    // In each case the store's own data stays as it was and the file alone changes, so remembering
    // the last text written is not enough to skip a flush. The last change leaves even the
    // contents alone and widens the permissions, which the flush must narrow again.
    const std::pair<const char*, std::function<void(const fs::path&)>> changes[] = {
        {"removed", [](const fs::path& f) { fs::remove(f); }},
        {"edited in place", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "{}"; }},
        {"replaced", [](const fs::path& f) {
             writeFile(f.string() + ".other", R"({"v":"x"})");
             fs::rename(f.string() + ".other", f);
         }},
        {"opened to others", [](const fs::path& f) { fs::permissions(f, fs::perms::group_read, fs::perm_options::add); }},
    };
    for (const auto& [what, change] : changes) {
        auto s = SaveStore::open("watched");
        s->set("v", "kept");
        ASSERT_TRUE(s->flush());
        change(s->file());
        ASSERT_TRUE(s->flush()) << what;
        EXPECT_EQ(readFile(s->file()), R"({"v":"kept"})") << what;
        EXPECT_EQ(fs::status(s->file()).permissions(), fs::perms::owner_read | fs::perms::owner_write) << what;
        s->close();
    }
}

// A failed write must leave the last good file in place; nothing half-written takes its place.
void expectFailedFlushKeepsOldFile(const fs::path& dir, const std::function<void()>& breakWriting,
                                   const std::function<void()>& repair) {
    auto s = SaveStore::open("keep");
    s->set("v", "old");
    ASSERT_TRUE(s->flush());
    const std::string before = readFile(s->file());

    // At 64 KiB the new text is far above the 4096 bytes the mid-write test allows, so that write
    // breaks off after it has begun.
    s->set("v", std::string(64 * 1024, 'n'));
    int writes = 0;
    SaveStore::onWrite = [&](const std::string&) { ++writes; };
    pg::log::clearRecent();
    breakWriting();
    bool flushed = s->flush();
    // Repaired before any check, so a failing one cannot leave the process or the directory
    // restricted, and the reads below work normally.
    repair();
    EXPECT_FALSE(flushed);
    EXPECT_EQ(writes, 0);
    EXPECT_TRUE(logged("not written"));
    EXPECT_EQ(readFile(s->file()), before);
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path(), s->file()) << "left behind";
}

TEST_F(SaveStoreTest, FlushFailureInAnUnwritableDirectoryKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    // Without write permission on the directory no new file can be created in it, while read and
    // execute still let the old one be found and read.
    expectFailedFlushKeepsOldFile(
        dir, [&] { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); },
        [&] { fs::permissions(dir, fs::perms::owner_all); });
}

TEST_F(SaveStoreTest, FlushFailureMidWriteKeepsTheOldFile) {
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process when a write passes the size limit; ignored, it lets the
    // write return an error that flush() can report.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    expectFailedFlushKeepsOldFile(
        dir,
        [&] {
            // Just the soft limit is lowered, because an ordinary process can raise that again up
            // to the hard limit but cannot raise the hard limit back.
            rlimit small = saved;
            small.rlim_cur = 4096;  // the write stops part way with EFBIG, even for root
            setrlimit(RLIMIT_FSIZE, &small);
        },
        [&] { setrlimit(RLIMIT_FSIZE, &saved); });
    signal(SIGXFSZ, oldHandler);
}

TEST_F(SaveStoreTest, FlushAllWritesEveryOpenStoreAndGoingToTheBackgroundDoesToo) {
    std::multiset<std::string> writes;
    SaveStore::onWrite = [&](const std::string& name) { writes.insert(name); };
    SaveStore::open("one")->set("k", 1);
    SaveStore::open("two")->set("k", 2);
    SaveStore::flushAll();
    EXPECT_EQ(writes, (std::multiset<std::string>{"one", "two"}));
    EXPECT_EQ(readFile(dir / "two.json"), R"({"k":2})");

    writes.clear();
    SaveStore::open("two")->set("k", 3);
    pg::App::get().deactivate();
    // Store "one" has not changed since flushAll, yet it is reported too: a flush that finds its
    // file up to date still counts. The multiset would show a store written twice.
    EXPECT_EQ(writes, (std::multiset<std::string>{"one", "two"}));
    EXPECT_EQ(readFile(dir / "two.json"), R"({"k":3})");
    pg::App::get().activate();
}

// A module's domain holds the stores it opened until it ends.
std::shared_ptr<SaveStore> openIn(pg::Domain& d, const std::string& name) {
    // The scope makes d the current domain just for this call, so d becomes a holder of the store
    // and the caller's domain does not.
    pg::Domain::Scope scope(d);
    return SaveStore::open(name);
}

TEST_F(SaveStoreTest, StoreOfAModuleIsWrittenAndForgottenWhenItsDomainEnds) {
    pg::Domain game("game", &pg::Domain::host());
    auto s = openIn(game, "jiltwing");
    EXPECT_EQ(openIn(game, "jiltwing"), s);
    s->set("skip", true);   // set only, never flushed
    game.teardown();
    EXPECT_EQ(readFile(dir / "jiltwing.json"), R"({"skip":true})");
    // s still keeps the old object alive, so a new store cannot turn up at the same address and
    // the comparison means something.
    EXPECT_NE(SaveStore::open("jiltwing"), s);
}

TEST_F(SaveStoreTest, StoreStaysOpenWhileTheHostOrAnotherDomainHoldsIt) {
    auto host = SaveStore::open("LevelData");
    {
        pg::Domain game("game", &pg::Domain::host());
        openIn(game, "LevelData")->set("previouslyViewed", true);
    }
    EXPECT_EQ(SaveStore::open("LevelData"), host);
    EXPECT_EQ(host->get("previouslyViewed"), Value(true));

    // Held by pointer so that the test can end the two domains one at a time, in the order it
    // chooses.
    auto first = std::make_unique<pg::Domain>("first", &pg::Domain::host());
    auto second = std::make_unique<pg::Domain>("second", &pg::Domain::host());
    auto shared = openIn(*first, "shared");
    openIn(*second, "shared")->set("k", 1);
    first.reset();
    EXPECT_EQ(openIn(*second, "shared"), shared);
    // The first domain's end wrote nothing, since the second still held the store; the file
    // appears when that last holder goes.
    EXPECT_FALSE(fs::exists(dir / "shared.json"));
    second.reset();
    EXPECT_EQ(readFile(dir / "shared.json"), R"({"k":1})");
}

TEST_F(SaveStoreTest, DomainThatLetGoEarlyNeverClosesALaterOpening) {
    pg::Domain early("early", &pg::Domain::host());
    pg::Domain later("later", &pg::Domain::host());
    openIn(early, "profile")->close();
    EXPECT_EQ(early.ownedCount(), 0u);
    auto reopened = openIn(later, "profile");
    // The early domain gave up its store at close(), so its teardown must not close the one now
    // open under the same name.
    early.teardown();
    EXPECT_EQ(openIn(later, "profile"), reopened);
}

TEST_F(SaveStoreTest, StoreThatCannotBeWrittenStaysOpenRatherThanLoseItsData) {
    pg::Domain game("game", &pg::Domain::host());
    auto s = openIn(game, "loop");
    s->set("score", 7);
    Value self = Value::object();
    // Values share their object, so this makes self contain itself and writing it out would have
    // no end.
    self.set("me", self);   // no JSON for this
    s->set("bad", self);
    game.teardown();
    EXPECT_TRUE(logged("stays open"));
    EXPECT_EQ(SaveStore::open("loop"), s);
    // With the unwritable entry gone the same open store can be written, and the score that the
    // failed teardown kept in memory reaches the file.
    s->erase("bad");
    self.erase("me");   // break the cycle, or it is never freed
    SaveStore::closeAll();
    EXPECT_EQ(readFile(dir / "loop.json"), R"({"score":7})");
}

}  // namespace
