// Tests of the preference store: values across reopening, types and defaults, erase-all,
// stores without a file, write failures, crash safety under SIGKILL and the handling of files
// that are not a readable store. Uses real files in a private temporary folder per test.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/SaveNotice.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;
using Value = std::variant<int, std::string>;

// "prefs.db" + "-wal": a companion SQLite keeps beside a store file.
fs::path withName(fs::path p, const char* suffix) { return p += suffix; }

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// For a forked child: a file-size limit of `bytes` on this process, with SIGXFSZ ignored, so
// that a write over it fails as on a full disk; lift() puts the limit back as it was.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &limit_);
    before_ = limit_.rlim_cur;
    limit_.rlim_cur = bytes;
    ok_ = ::setrlimit(RLIMIT_FSIZE, &limit_) == 0;
  }
  bool ok() const { return ok_; }
  bool lift() {
    limit_.rlim_cur = before_;
    return ::setrlimit(RLIMIT_FSIZE, &limit_) == 0;
  }

 private:
  rlimit limit_{};
  rlim_t before_ = 0;
  bool ok_ = false;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("store_test-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = dir_ / "data" / "prefs.db";  // "data" does not exist yet: open() makes it
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Files set aside as "prefs.db.broken-..." (without their -wal/-shm companions).
  std::vector<fs::path> brokenFiles(const fs::path& store) const {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::exists(store.parent_path(), ec)) return out;
    const std::string prefix = store.filename().string() + ".broken-";
    for (const auto& entry : fs::directory_iterator(store.parent_path())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      if (name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal")) continue;
      out.push_back(entry.path());
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  // Expects `store` to hold `value` at `key`, and the other type's default.
  static void expectValue(const PrefStore& store, const std::string& key, const Value& value) {
    EXPECT_TRUE(store.hasKey(key));
    if (const int* n = std::get_if<int>(&value)) {
      EXPECT_EQ(store.getInt(key, *n == -99 ? -98 : -99), *n);
      EXPECT_EQ(store.getString(key, "not text"), "not text");
    } else {
      EXPECT_EQ(store.getString(key, "not this"), std::get<std::string>(value));
      EXPECT_EQ(store.getInt(key, -99), -99);
    }
  }

  fs::path dir_;
  fs::path path_;
};

TEST_F(StoreTest, ValuesSurviveClosingAndReopening) {
  const std::vector<std::pair<std::string, Value>> cases = {
      {"coin", 400},
      {"negative", -7},
      {"max", INT_MAX},
      {"min", INT_MIN},
      {"zero", 0},
      {"soundImag", std::string("Off")},
      {"empty text", std::string()},
      {"digits as text", std::string("5")},  // stays text, never read back as the int 5
      {"", 12},
      {"it's \"quoted\"", std::string("a 'quoted' \"value\"")},
      {"'); DROP TABLE prefs; --", 3},
      {"Ünïcødé ⚽", std::string("ゴール")},
      {std::string("nul\0inside", 10), 9},
      {"nul", 8},  // a prefix of the key above: must stay a separate key
      {"long", std::string(100000, 'x')},
  };
  {
    auto store = PrefStore::open(path_);
    ASSERT_EQ(store->path(), path_);
    for (const auto& [key, value] : cases) {
      if (const int* n = std::get_if<int>(&value)) EXPECT_TRUE(store->setInt(key, *n)) << key;
      else EXPECT_TRUE(store->setString(key, std::get<std::string>(value))) << key;
    }
  }
  engine::LogCapture cap;
  auto store = PrefStore::open(path_);
  EXPECT_TRUE(cap.diagnostics().empty());
  for (const auto& [key, value] : cases) {
    SCOPED_TRACE(key);
    expectValue(*store, key, value);
  }
  EXPECT_EQ(store->entries().size(), cases.size());
}

// The promise that each write is on disk when its call returns rests on these two settings of
// the open connection, for a store just created and for one opened again.
TEST_F(StoreTest, WritesAreJournalledAndSyncedBeforeTheyReturn) {
  for (const char* when : {"created", "reopened"}) {
    SCOPED_TRACE(when);
    auto store = PrefStore::open(path_);
    ASSERT_EQ(store->path(), path_);
    EXPECT_EQ(store->durability().journalMode, "wal");
    EXPECT_EQ(store->durability().synchronous, 2);  // FULL
  }
  EXPECT_EQ(PrefStore::inMemory()->durability().synchronous, -1);
}

TEST_F(StoreTest, ANewStoreIsMadeInWalModeAndLeavesOnlyItsFile) {
  {
    auto store = PrefStore::open(path_);
    ASSERT_EQ(store->path(), path_);
    ASSERT_TRUE(store->setInt("coins", 3));
  }
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(path_.parent_path())) names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{path_.filename().string()}) << "no temporary file or journal is left";
  // The header's read and write versions (bytes 18 and 19) are 2 in WAL mode.
  std::ifstream file(path_, std::ios::binary);
  char header[20] = {};
  file.read(header, sizeof header);
  EXPECT_EQ(header[18], 2);
  EXPECT_EQ(header[19], 2);
  EXPECT_EQ(PrefStore::open(path_)->getInt("coins"), 3);
}

TEST_F(StoreTest, WritingTheOtherTypeReplacesTheValue) {
  {
    auto store = PrefStore::open(path_);
    store->setString("k", "On");
    store->setInt("k", 3);
    store->setInt("j", 4);
    store->setString("j", "Off");
    expectValue(*store, "k", 3);
    expectValue(*store, "j", std::string("Off"));
  }
  auto store = PrefStore::open(path_);
  expectValue(*store, "k", 3);
  expectValue(*store, "j", std::string("Off"));
  EXPECT_EQ(store->entries().size(), 2u);
}

TEST_F(StoreTest, AbsentKeysReadAsTheirDefaults) {
  auto store = PrefStore::open(path_);
  store->setInt("present", 1);
  EXPECT_FALSE(store->hasKey("absent"));
  EXPECT_EQ(store->getInt("absent"), 0);
  EXPECT_EQ(store->getInt("absent", 7), 7);
  EXPECT_EQ(store->getString("absent"), "");
  EXPECT_EQ(store->getString("absent", "Off"), "Off");
  EXPECT_FALSE(store->hasKey("Present"));  // keys are case-sensitive
}

TEST_F(StoreTest, EntriesAreSortedByKeyBytes) {
  auto store = PrefStore::open(path_);
  store->setInt("b", 2);
  store->setString("é", "accent");
  store->setInt("a", -5);
  store->setString("B", "");
  store->setInt("9", 9);
  store->setInt(std::string("a\0b", 3), 1);
  store->setInt("10", 10);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"10", "10"}, {"9", "9"}, {"B", ""}, {"a", "-5"}, {std::string("a\0b", 3), "1"}, {"b", "2"}, {"é", "accent"}};
  EXPECT_EQ(store->entries(), expected);
}

TEST_F(StoreTest, DeleteAllErasesEveryKeyDurably) {
  {
    auto store = PrefStore::open(path_);
    store->setInt("coin", 400);
    store->setString("soundImag", "On");
    store->setInt("1Levelclearedcount", 3);
    EXPECT_TRUE(store->deleteAll());
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(store->hasKey("coin"));
    EXPECT_EQ(store->getInt("coin"), 0);
    store->setInt("after", 1);
  }
  auto store = PrefStore::open(path_);
  const std::vector<std::pair<std::string, std::string>> expected = {{"after", "1"}};
  EXPECT_EQ(store->entries(), expected);
}

// Erasing one key takes it from memory and from the file, alone or inside a batch (where the
// batch's commit erases it with the other writes), and a key written again after its erasing
// in the same batch is saved with its new value.
TEST_F(StoreTest, EraseRemovesOneKeyDurablyAloneOrInABatch) {
  {
    auto store = PrefStore::open(path_);
    store->setString("settings/language", "fr");
    store->setInt("coin", 400);
    store->setInt("cash", 7);
    EXPECT_TRUE(store->erase("settings/language"));
    EXPECT_FALSE(store->hasKey("settings/language"));
    EXPECT_TRUE(store->erase("never/written")) << "nothing to erase is no failure";
    {
      PrefStore::Batch change(*store);
      store->setInt("coin", 300);
      EXPECT_TRUE(store->erase("cash"));
      store->erase("coin");
      store->setInt("coin", 200);  // written again after its erasing
      EXPECT_EQ(PrefStore::open(path_)->getInt("cash", -1), 7) << "the file waits for the commit";
    }
  }
  auto store = PrefStore::open(path_);
  EXPECT_EQ(store->entries(), (std::vector<std::pair<std::string, std::string>>{{"coin", "200"}}));
}

TEST_F(StoreTest, InMemoryStoreKeepsValuesAndWritesNoFile) {
  auto store = PrefStore::inMemory();
  EXPECT_TRUE(store->path().empty());
  EXPECT_TRUE(store->setInt("coin", 5));
  EXPECT_TRUE(store->setString("soundImag", "Off"));
  EXPECT_EQ(store->getInt("coin"), 5);
  EXPECT_EQ(store->getString("soundImag"), "Off");
  EXPECT_TRUE(store->deleteAll());
  EXPECT_FALSE(store->hasKey("coin"));
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(StoreTest, UnwritableLocationRunsFromMemoryAndWarns) {
  writeFile(dir_ / "a-file", "not a folder");
  fs::create_directories(dir_ / "a-folder");
  const std::vector<fs::path> locations = {
      dir_ / "a-file" / "sub" / "prefs.db",  // the parent folder cannot be made
      dir_ / "a-folder",                     // a folder stands where the file should be
  };
  for (const fs::path& location : locations) {
    SCOPED_TRACE(location.string());
    engine::LogCapture cap;
    auto store = PrefStore::open(location);
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->path().empty());
    EXPECT_TRUE(cap.diagnosticContains(location.string()));
    EXPECT_TRUE(cap.diagnosticContains("running from memory"));
    EXPECT_FALSE(store->saveProblem().empty());
    EXPECT_FALSE(store->setInt("coin", 400));  // not saved, and it says so
    EXPECT_EQ(store->getInt("coin"), 400);
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "a-folder"));  // left where it was, not moved aside
  EXPECT_EQ(readFile(dir_ / "a-file"), "not a folder");
  EXPECT_TRUE(brokenFiles(dir_ / "a-folder").empty());
}

// What stands at the store's path and is not a regular file inside its folder is never opened
// (a FIFO would block the start for ever, a symlink out of the folder would put the store and
// its companions elsewhere): the store runs from memory and says why. A symlink that stays
// inside the folder is followed. Each open runs in a child with an alarm, so a store that
// blocks fails the test instead of hanging it.
TEST_F(StoreTest, APathThatIsNotARegularFileInsideItsFolderIsNeverOpened) {
  const fs::path data = dir_ / "data";
  const fs::path outside = dir_ / "elsewhere";
  fs::create_directories(data / "saves");
  fs::create_directories(outside);
  struct Case {
    std::string name;
    std::function<void(const fs::path&)> make;
    std::string reason;  // empty: the store opens the file
  };
  const std::vector<Case> cases = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "is not a regular file (it is a FIFO)"},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }, "is not a regular file (it is a folder)"},
      {"a symlink to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "lies outside the data folder"},
      {"a symlink to a missing file outside", [&](const fs::path& p) { fs::create_symlink(outside / "prefs.db", p); },
       "lies outside the data folder"},
      {"a symlink to a store outside",
       [&](const fs::path& p) {
         PrefStore::open(outside / "theirs.db")->setInt("coin", 7);
         fs::create_symlink(fs::path("..") / "elsewhere" / "theirs.db", p);
       },
       "lies outside the data folder"},
      {"a journal beside it that is a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(withName(p, "-wal").c_str(), 0600), 0); },
       "-wal\" is not a regular file (it is a FIFO)"},
      {"a journal beside it that leads out of the folder",
       [&](const fs::path& p) { fs::create_symlink(outside / "stolen-shm", withName(p, "-shm")); },
       "lies outside the data folder"},
      {"a symlink to a store inside the folder",
       [&](const fs::path& p) {
         PrefStore::open(data / "saves" / "prefs.db");
         fs::create_symlink(fs::path("saves") / "prefs.db", p);
       },
       ""},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = data / ("prefs" + std::to_string(n++) + ".db");
    c.make(path);
    const auto before = std::distance(fs::directory_iterator(outside), fs::directory_iterator());
    const auto reason = PrefStore::unusablePath(path);
    EXPECT_EQ(reason.has_value(), !c.reason.empty());
    if (reason) {
      EXPECT_NE(reason->find(c.reason), std::string::npos) << *reason;
      EXPECT_NE(reason->find(path.string()), std::string::npos) << *reason;
    }
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::alarm(20);
      engine::LogCapture cap;
      auto store = PrefStore::open(path);
      const bool refused =
          store->path().empty() && cap.diagnosticContains(path.string()) && cap.diagnosticContains("running from memory");
      if (refused == c.reason.empty()) ::_exit(1);
      if (!c.reason.empty() && store->setInt("coin", 400)) ::_exit(2);  // never saved through it
      if (store->getInt("coin") != (c.reason.empty() ? 0 : 400)) ::_exit(3);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "the open blocked or crashed (signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << ")";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: opened (or refused) wrongly, 2: a write claimed saved, 3: memory wrong";
    EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), before)
        << "nothing is made outside the data folder";
  }
  EXPECT_EQ(PrefStore::open(outside / "theirs.db")->getInt("coin"), 7);
}

// A write the file cannot take (here: over the process's file size limit) returns false, says
// so on the error channel and keeps the value for the rest of the run; the file stays sound.
TEST_F(StoreTest, FailedWriteReturnsFalseAndKeepsTheValueInMemory) {
  PrefStore::open(path_)->setInt("before", 1);
  std::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PrefStore::open(path_);
    if (store->path().empty()) ::_exit(10);
    FileSizeLimit limit(256 * 1024);
    if (!limit.ok()) ::_exit(11);
    engine::LogCapture cap;
    const std::string big(1 << 20, 'x');
    int code = 0;
    if (store->setString("big", big)) code |= 1;
    if (store->getString("big") != big) code |= 2;
    if (!cap.diagnosticContains("error: ") || !cap.diagnosticContains("\"big\"")) code |= 4;
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bit 1: write claimed success, 2: value lost in memory, "
                                       "4: no error line";
  engine::LogCapture cap;
  auto store = PrefStore::open(path_);
  EXPECT_TRUE(cap.diagnostics().empty());
  EXPECT_EQ(store->getInt("before"), 1);
  EXPECT_FALSE(store->hasKey("big"));
}

// Runs `body` in a child process without root's power to write anything (nobody's ids when the
// test runs as root), and returns its exit code.
template <class Body>
int inUnprivilegedChild(Body body) {
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A store that can be read but not written (a read-only folder, a read-only file): every value
// read stays, writes are kept in memory and return false, the store says why; once the file can
// be written again the next write saves every value of memory, and the file holds them all.
TEST_F(StoreTest, AStoreThatCanBeReadButNotWrittenKeepsItsValuesAndSavesOnceItCan) {
  for (const bool folderReadOnly : {true, false}) {
    SCOPED_TRACE(folderReadOnly ? "read-only folder" : "read-only file");
    const fs::path top = dir_ / (folderReadOnly ? "ro-folder" : "ro-file");
    fs::create_directories(top);
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(top, fs::perms::all);
    const fs::path folder = top / "data";  // made by the child, so the child owns it
    const fs::path file = folder / "prefs.db";
    const int code = inUnprivilegedChild([&] {
      {
        auto store = PrefStore::open(file);
        if (store->path() != file) return 10;
        store->setInt("coin", 800);
        store->setString("BallSelected", "Fire");
      }
      fs::permissions(folderReadOnly ? folder : file,
                      folderReadOnly ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read);
      engine::LogCapture cap;
      auto store = PrefStore::open(file);
      if (store->getInt("coin") != 800 || store->getString("BallSelected") != "Fire") return 11;
      if (store->saveProblem().empty()) return 12;
      if (!cap.diagnosticContains(file.string())) return 13;
      if (store->setInt("coin", 1200)) return 14;  // not saved, kept
      if (store->getInt("coin") != 1200) return 15;
      if (!cap.diagnosticContains("could not save \"coin\" = 1200")) return 16;
      if (brokenFiles(file).size() != 0) return 17;
      fs::permissions(folderReadOnly ? folder : file, fs::perms::owner_all);
      if (!store->setInt("1Levelclearedcount", 3)) {  // saves everything
        for (const auto& d : cap.diagnostics()) std::fprintf(stderr, "%s\n", d.c_str());
        return 18;
      }
      if (!store->saveProblem().empty()) return 19;
      store.reset();
      auto again = PrefStore::open(file);
      if (again->getInt("coin") != 1200 || again->getInt("1Levelclearedcount") != 3 ||
          again->getString("BallSelected") != "Fire" || !again->saveProblem().empty()) {
        return 20;
      }
      return 0;
    });
    EXPECT_EQ(code, 0) << "10: no store, 11: values lost, 12: no reason, 13: no warning, 14: write "
                          "claimed saved, 15: write lost, 16: no error line, 17: moved aside, 18-19: "
                          "not saved once writable, 20: the file lacks a value";
  }
}

// The player is told on screen for as long as progress cannot be saved, and no longer.
TEST_F(StoreTest, ThePlayerIsToldOnScreenWhileProgressCannotBeSaved) {
  writeFile(dir_ / "a-file", "not a folder");
  engine::LogCapture cap;
  auto store = PrefStore::open(dir_ / "a-file" / "sub" / "prefs.db");
  ASSERT_FALSE(store->saveProblem().empty());
  engine::World world(engine::WorldOptions{1, store.get()});
  engine::addSaveNotice(world);
  auto* notice = world.findObjectOfType<engine::SaveNotice>();
  ASSERT_NE(notice, nullptr);
  world.tick(1.0f / 60.0f);
  EXPECT_EQ(notice->shownText(), "Progress cannot be saved: " + store->saveProblem());
  world.time().setTimeScale(0.0f);  // a paused game shows it too
  EXPECT_FALSE(store->setInt("coin", 5));
  for (int i = 0; i < 60 * 60; ++i) world.tick(1.0f / 60.0f);
  EXPECT_EQ(notice->shownText(), "Progress cannot be saved: " + store->saveProblem()) << "still, after a minute";

  fs::remove(dir_ / "a-file");  // the folder can be made now
  ASSERT_TRUE(store->retrySave());
  world.tick(1.0f / 60.0f);
  EXPECT_EQ(notice->shownText(), "") << "gone once every value is on disk";
  EXPECT_EQ(PrefStore::open(dir_ / "a-file" / "sub" / "prefs.db")->getInt("coin"), 5);
}

// A write that fails is kept in memory; with no later write it still reaches the disk, by
// retrySave() once the file takes writes again, or when the store is closed. When even the
// last try fails, close() says on the error channel that the changes are lost.
TEST_F(StoreTest, AFailedWriteReachesTheDiskWithoutAnotherWrite) {
  enum class Then { kRetry, kClose, kCloseStillFull };
  for (const Then then : {Then::kRetry, Then::kClose, Then::kCloseStillFull}) {
    const fs::path path = dir_ / ("case" + std::to_string(static_cast<int>(then))) / "prefs.db";
    SCOPED_TRACE(path.string());
    PrefStore::open(path)->setInt("coin", 0);
    std::fflush(nullptr);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      auto store = PrefStore::open(path);
      FileSizeLimit limit(64 * 1024);
      if (!limit.ok()) ::_exit(11);
      engine::LogCapture cap;
      int code = 0;
      {
        PrefStore::Batch reward(*store);  // a video's coins with a long text: over the limit
        store->setInt("coin", 500);
        store->setString("note", std::string(1 << 20, 'x'));
        if (reward.commit()) code |= 1;
      }
      if (!store->unsaved()) code |= 2;
      if (store->retrySave()) code |= 4;             // still over the limit
      if (cap.diagnostics().size() != 1) code |= 8;  // one error line, the retry stays quiet
      if (then != Then::kCloseStillFull && !limit.lift()) ::_exit(12);
      if (then == Then::kRetry) {
        if (!store->retrySave() || store->unsaved() || !store->saveProblem().empty()) code |= 16;
        if (!cap.diagnosticContains("saved again")) code |= 32;
        ::_exit(code);  // no close, no destructor: the retry alone put it on disk
      }
      const bool closed = store->close();
      if (closed != (then == Then::kClose)) code |= 64;
      if ((then == Then::kCloseStillFull) != cap.diagnosticContains("are lost")) code |= 128;
      if (store->getInt("coin") != 500) code |= 256;  // memory still answers
      store.reset();
      ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the batch claimed success, 2: not unsaved, 4: a retry over the limit "
                                         "claimed success, 8: not exactly one error line, 16: the retry did not "
                                         "save, 32: no line saying so, 64: close() answered wrongly, 128: the loss "
                                         "not said (or said wrongly), 256: memory lost the value";
    engine::LogCapture cap;
    auto store = PrefStore::open(path);
    EXPECT_TRUE(cap.diagnostics().empty());
    EXPECT_EQ(store->getInt("coin"), then == Then::kCloseStillFull ? 0 : 500);
  }
}

// The file-size limit (as a full disk would) fails a write; once lifted, the next write puts
// every value on disk, the failed one included.
TEST_F(StoreTest, AWriteAfterSpaceIsFreedPutsTheStoreBackInOrder) {
  PrefStore::open(path_)->setInt("coin", 400);
  std::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PrefStore::open(path_);
    FileSizeLimit limit(64 * 1024);
    if (!limit.ok()) ::_exit(11);
    engine::LogCapture cap;
    int code = 0;
    if (store->setString("big", std::string(1 << 20, 'x'))) code |= 1;
    if (store->setInt("coin", 800)) code |= 2;  // the file is behind: this one fails too
    if (store->saveProblem().empty()) code |= 4;
    if (!limit.lift()) ::_exit(12);
    if (!store->setInt("Levelcleared", 7)) code |= 8;
    if (!store->saveProblem().empty()) code |= 16;
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1, 2: a write over the limit claimed success, 4: no reason, 8: not saved "
                                       "after the limit was lifted, 16: the reason stayed";
  auto store = PrefStore::open(path_);
  EXPECT_EQ(store->getInt("coin"), 800);
  EXPECT_EQ(store->getInt("Levelcleared"), 7);
  EXPECT_EQ(store->getString("big").size(), 1u << 20);
}

// The burst a child process writes: write i goes to one of 700 keys, alternating ints and
// texts of varying length, so the file grows, keys change type and the WAL checkpoints.
std::string burstKey(int i) { return "k" + std::to_string(i % 700); }
Value burstValue(int i) {
  if (i % 3 == 0) return std::string(static_cast<std::size_t>(i * 53 % 3000), 'a' + i % 26) + std::to_string(i);
  return i;
}

// A writer killed mid-write. A child process opens the store at `path`, runs `prepare` once and
// then `write(store, i)` for i = 1, 2, ..., telling the parent each i whose write returned true
// (it exits 10 when the store has no file, 11 when a write fails). The parent lets
// `confirmations` through, waits up to 3 ms more so that the kill lands mid-write, kills the
// child with SIGKILL and returns every i confirmed before it died, in order.
std::vector<int> killedWriter(const fs::path& path, int confirmations, std::mt19937& rng,
                              const std::function<bool(PrefStore&, int)>& write,
                              const std::function<void(PrefStore&)>& prepare = {}) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  EXPECT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    auto store = PrefStore::open(path);
    if (store->path().empty()) ::_exit(10);
    if (prepare) prepare(*store);
    for (int i = 1; i < 10000000; ++i) {
      if (!write(*store, i)) ::_exit(11);
      if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(12);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::vector<int> confirmed;
  auto readOne = [&] {
    int i = 0;
    if (::read(fds[0], &i, sizeof i) != sizeof i) return false;
    confirmed.push_back(i);
    return true;
  };
  while (static_cast<int>(confirmed.size()) < confirmations && readOne()) {
  }
  ::usleep(std::uniform_int_distribution<unsigned>(0, 3000)(rng));
  ::kill(child, SIGKILL);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  while (readOne()) {  // confirmations sent before the kill
  }
  ::close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed (exit " << WEXITSTATUS(status) << ")";
  EXPECT_GE(static_cast<int>(confirmed.size()), confirmations);
  return confirmed;
}

TEST_F(StoreTest, KilledWriterLosesNoConfirmedWrite) {
  const int killAfter[] = {1, 40, 300, 900, 1500};
  std::mt19937 rng(20240607);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path path = dir_ / ("round" + std::to_string(round)) / "prefs.db";
    const std::vector<int> confirmed = killedWriter(path, killAfter[round], rng, [](PrefStore& store, int i) {
      const Value v = burstValue(i);
      return std::holds_alternative<int>(v) ? store.setInt(burstKey(i), std::get<int>(v))
                                            : store.setString(burstKey(i), std::get<std::string>(v));
    });
    ASSERT_FALSE(confirmed.empty());

    std::map<std::string, Value> expected;
    for (int i : confirmed) expected[burstKey(i)] = burstValue(i);
    const int inFlight = confirmed.back() + 1;  // may or may not have been committed

    engine::LogCapture cap;
    auto store = PrefStore::open(path);
    EXPECT_TRUE(cap.diagnostics().empty());
    EXPECT_EQ(store->path(), path);
    EXPECT_TRUE(brokenFiles(path).empty());
    std::size_t extra = 0;
    for (const auto& [key, value] : expected) {
      SCOPED_TRACE(key);
      if (key == burstKey(inFlight) && store->hasKey(key)) {
        auto got = std::holds_alternative<int>(burstValue(inFlight)) ? Value(store->getInt(key, INT_MIN))
                                                                     : Value(store->getString(key, "?"));
        if (got == burstValue(inFlight)) continue;
      }
      expectValue(*store, key, value);
    }
    if (!expected.count(burstKey(inFlight)) && store->hasKey(burstKey(inFlight))) {
      expectValue(*store, burstKey(inFlight), burstValue(inFlight));
      extra = 1;
    }
    EXPECT_EQ(store->entries().size(), expected.size() + extra);
  }
}

// A batch's writes are seen in memory at once and reach the file together when the outermost
// batch ends; a second reader of the file sees none of them before and all of them after.
TEST_F(StoreTest, ABatchSavesItsWritesInOneCommitWhenTheOutermostBatchEnds) {
  auto store = PrefStore::open(path_);
  store->setInt("coin", 1000);
  auto onDisk = [&](const char* key) { return PrefStore::open(path_)->getInt(key, -1); };
  {
    PrefStore::Batch exchange(*store);
    EXPECT_TRUE(store->inBatch());
    EXPECT_TRUE(store->setInt("cash", 25));
    {
      PrefStore::Batch inner(*store);  // a step that batches its own writes
      EXPECT_TRUE(store->setInt("coin", 0));
      EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(store->setString("soundImag", "Off"));
    EXPECT_EQ(store->getInt("coin"), 0);  // memory has them at once
    EXPECT_EQ(store->getInt("cash"), 25);
    EXPECT_EQ(onDisk("coin"), 1000);  // the file has none of them yet
    EXPECT_EQ(onDisk("cash"), -1);
    EXPECT_TRUE(exchange.commit());
    EXPECT_TRUE(exchange.commit()) << "a second commit repeats the answer";
    EXPECT_FALSE(store->inBatch());
  }
  auto again = PrefStore::open(path_);
  EXPECT_EQ(again->getInt("coin"), 0);
  EXPECT_EQ(again->getInt("cash"), 25);
  EXPECT_EQ(again->getString("soundImag"), "Off");

  {  // erasing inside a batch: the file ends as memory does
    PrefStore::Batch reset(*store);
    store->setInt("cash", 99);
    store->deleteAll();
    store->setInt("level1:2", 0);
  }
  auto erased = PrefStore::open(path_);
  EXPECT_EQ(erased->entries(), (std::vector<std::pair<std::string, std::string>>{{"level1:2", "0"}}));
}

// A batch the file cannot take keeps every value in memory, says so once and returns false; the
// next write that gets through saves them all, in one commit.
TEST_F(StoreTest, ABatchThatCannotBeSavedKeepsItsValuesAndIsSavedWithTheNextWrite) {
  PrefStore::open(path_)->setInt("coin", 1000);
  std::fflush(nullptr);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = PrefStore::open(path_);
    FileSizeLimit limit(64 * 1024);
    if (!limit.ok()) ::_exit(11);
    engine::LogCapture cap;
    int code = 0;
    {
      PrefStore::Batch big(*store);
      store->setInt("coin", 0);
      store->setString("big", std::string(1 << 20, 'x'));
      if (big.commit()) code |= 1;
    }
    if (store->getInt("coin") != 0) code |= 2;
    if (store->saveProblem().empty() || !cap.diagnosticContains("error: ") || !cap.diagnosticContains("\"big\"")) code |= 4;
    if (!limit.lift()) ::_exit(12);
    if (!store->setInt("cash", 25)) code |= 8;
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the batch claimed success, 2: a value lost in memory, 4: no reason or "
                                       "error line, 8: not saved once the limit was lifted";
  auto store = PrefStore::open(path_);
  EXPECT_EQ(store->getInt("coin"), 0);
  EXPECT_EQ(store->getInt("cash"), 25);
  EXPECT_EQ(store->getString("big").size(), 1u << 20);
}

// A writer killed at random moments while it moves value between two keys in batches (and
// changes a text with them): the file always holds one batch's writes whole, never a mix.
TEST_F(StoreTest, AKilledWriterLeavesEveryBatchWholeOrAbsent) {
  std::mt19937 rng(20270104);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path path = dir_ / ("round" + std::to_string(round)) / "prefs.db";
    const int wait = std::uniform_int_distribution<int>(1, 400)(rng);
    const std::vector<int> moves = killedWriter(
        path, wait, rng,
        [](PrefStore& store, int i) {
          PrefStore::Batch move(store);
          store.setInt("coin", 100000 - i);
          store.setString("last", std::string(static_cast<std::size_t>(i % 900), 'z') + std::to_string(i));
          store.setInt("cash", i);
          return move.commit();
        },
        [](PrefStore& store) { store.setInt("coin", 100000); });
    const int confirmed = moves.empty() ? 0 : moves.back();

    auto store = PrefStore::open(path);
    const int cash = store->getInt("cash");
    EXPECT_GE(cash, confirmed);
    EXPECT_LE(cash, confirmed + 1);
    EXPECT_EQ(store->getInt("coin"), 100000 - cash);
    EXPECT_EQ(store->getString("last"),
              cash == 0 ? "" : std::string(static_cast<std::size_t>(cash % 900), 'z') + std::to_string(cash));
  }
}

// The bytes of a real store holding a few values, closed cleanly.
std::string sampleStoreBytes(const fs::path& scratch) {
  {
    auto store = PrefStore::open(scratch);
    for (int i = 0; i < 50; ++i) store->setInt("key" + std::to_string(i), i);
    store->setString("soundImag", "On");
  }
  return readFile(scratch);
}

// A well-formed SQLite file of another program: our bytes with the header's application id
// cleared and, when `renameTable`, the table renamed. Pages carry no checksums: still valid.
std::string foreignDatabase(std::string bytes, bool renameTable) {
  for (int i = 68; i < 72; ++i) bytes[static_cast<std::size_t>(i)] = 0;
  if (!renameTable) return bytes;
  std::size_t at = 0;
  while ((at = bytes.find("prefs", at)) != std::string::npos && at < 4096) {
    bytes.replace(at, 5, "goals");
  }
  return bytes;
}

// Our header, our table name, another layout (the key column holds blobs, not text): every
// write would fail on such a table.
std::string otherLayout(std::string bytes) {
  const std::string ours = "key TEXT PRIMARY KEY";
  const std::size_t at = bytes.find(ours);
  if (at != std::string::npos) bytes.replace(at, ours.size(), "key BLOB PRIMARY KEY");
  return bytes;
}

// One bit of the key "key10" flipped ("key90"): every page and cell still reads, only the
// table's key order is broken, which the quick check does not look at.
std::string flippedKeyBit(std::string bytes) {
  const std::size_t at = bytes.find("key10");
  if (at != std::string::npos) bytes[at + 3] = static_cast<char>(bytes[at + 3] ^ 0x08);
  return bytes;
}

TEST_F(StoreTest, UnreadableFilesAreMovedAsideAndTheStoreStartsEmpty) {
  const std::string sample = sampleStoreBytes(dir_ / "scratch" / "sample.db");
  ASSERT_GT(sample.size(), 4096u);
  std::mt19937 rng(7);
  std::string garbage(8192, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  struct Case {
    std::string name;
    std::string bytes;
    std::string wal;  // a "-wal" companion beside the file, when not empty
  };
  const std::vector<Case> cases = {
      {"random bytes", garbage, ""},
      {"random bytes with a WAL beside them", garbage, garbage.substr(0, 1000)},
      {"zero bytes", "", ""},
      {"truncated to its header", sample.substr(0, 100), ""},
      {"truncated to its first page", sample.substr(0, 4096), ""},
      {"SQLite database with a foreign table", foreignDatabase(sample, true), ""},
      {"another program's database with a table named prefs", foreignDatabase(sample, false), ""},
      {"our header over a prefs table of another layout", otherLayout(sample), ""},
      {"one flipped bit in a key (the table's order broken)", flippedKeyBit(sample), ""},
  };
  int n = 0;
  for (const auto& [name, bytes, wal] : cases) {
    SCOPED_TRACE(name);
    const fs::path path = dir_ / ("case" + std::to_string(n++)) / "prefs.db";
    writeFile(path, bytes);
    if (!wal.empty()) writeFile(fs::path(path.string() + "-wal"), wal);
    {
      engine::LogCapture cap;
      auto store = PrefStore::open(path);
      EXPECT_EQ(store->path(), path);
      EXPECT_TRUE(store->entries().empty());
      const auto broken = brokenFiles(path);
      ASSERT_EQ(broken.size(), 1u);
      EXPECT_TRUE(readFile(broken[0]) == bytes) << "the broken file changed";
      if (!wal.empty()) {
        EXPECT_TRUE(readFile(broken[0].string() + "-wal") == wal) << "its WAL was not kept";
      }
      EXPECT_TRUE(cap.diagnosticContains("warning: "));
      EXPECT_TRUE(cap.diagnosticContains("\"" + path.string() + "\""));
      EXPECT_TRUE(cap.diagnosticContains("\"" + broken[0].string() + "\""));
      EXPECT_TRUE(store->setInt("coin", 5));
    }
    engine::LogCapture cap;
    auto store = PrefStore::open(path);
    EXPECT_TRUE(cap.diagnostics().empty());
    EXPECT_EQ(store->getInt("coin"), 5);
    EXPECT_EQ(brokenFiles(path).size(), 1u);
  }
}

TEST_F(StoreTest, MovingAsideNeverReplacesAnEarlierBrokenFile) {
  // Occupy the names of the seconds around now, so the store must pick a counter suffix.
  std::map<fs::path, std::string> placeholders;
  const std::time_t now = std::time(nullptr);
  for (std::time_t t = now - 1; t <= now + 3; ++t) {
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    fs::path p = path_;
    p += std::string(".broken-") + stamp;
    placeholders[p] = "placeholder " + std::string(stamp);
    writeFile(p, placeholders[p]);
  }
  for (const std::string garbage : {"first garbage", "second garbage"}) {
    writeFile(path_, garbage);
    engine::LogCapture cap;
    auto store = PrefStore::open(path_);
    EXPECT_EQ(store->path(), path_);
    EXPECT_TRUE(store->entries().empty());
  }
  for (const auto& [p, text] : placeholders) EXPECT_EQ(readFile(p), text) << p;
  std::vector<std::string> moved;
  for (const fs::path& p : brokenFiles(path_))
    if (!placeholders.count(p)) moved.push_back(readFile(p));
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, (std::vector<std::string>{"first garbage", "second garbage"}));
}

}  // namespace
