// The preference store over SQLite: one table of key/value rows in one file, mirrored in an
// in-memory map that answers every read. Depends on SQLite, POSIX (folder fsync) and the
// engine's log for warnings and errors.
//
// File layout: table prefs(key TEXT PRIMARY KEY, value) WITHOUT ROWID; the value column has no
// declared type, so SQLite keeps each value's own class (INTEGER or TEXT) and a text "5" stays
// text. The file is marked with our application id and a layout version in its header; a file
// without both is not ours and is moved aside rather than touched.
//
// Durability: WAL journal with synchronous=FULL, so each write is fsync'd before its call
// returns (it survives a killed process and a power cut). A fresh store is built under a
// temporary name and renamed into place, so the store's path never holds a half-made file.
#include "platform/store/PrefStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"
#include "platform/store/StoreFlush.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kApplicationId = 0x46425053;  // "FBPS" in the file header
constexpr int kLayoutVersion = 1;
// The new file is made under a temporary name, unsynced and already in WAL mode (so that the
// first open need not convert it, which syncs four times), then synced once as a whole before
// it is renamed into place: a crash before the rename leaves only the temporary file, which
// the next start removes.
constexpr const char* kCreateSql =
    "PRAGMA synchronous = OFF;"
    "PRAGMA journal_mode = WAL;"
    "BEGIN;"
    "CREATE TABLE prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1178751059;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kLayoutVersion
    "COMMIT;";
static_assert(kApplicationId == 1178751059 && kLayoutVersion == 1, "keep kCreateSql in step");

constexpr const char* kPutSql =
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kClearSql = "DELETE FROM prefs";
constexpr const char* kEraseSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kSelectSql = "SELECT key, value FROM prefs";
// What the file's schema must hold: the one table, exactly as kCreateSql makes it.
constexpr const char* kSchemaSql = "SELECT group_concat(type || ' ' || name || ' ' || ifnull(sql, ''), ';') FROM sqlite_master";
constexpr const char* kTableSql =
    "table prefs CREATE TABLE prefs("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID";

// The companions SQLite keeps beside a database file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string quoted(const fs::path& p) { return "\"" + p.string() + "\""; }

fs::path withSuffix(const fs::path& p, std::string_view suffix) {
  fs::path out = p;
  out += std::string(suffix);
  return out;
}

bool existsQuietly(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Makes a rename or creation inside `folder` durable.
// Makes the file's content durable; false when it cannot be opened or synced.
// In the browser the files are in memory, and durable once the page has copied them into
// IndexedDB (StoreFlush.h): there is nothing to sync.
bool syncFile(const fs::path& file) {
#if defined(__EMSCRIPTEN__)
  return existsQuietly(file);
#endif
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

void syncFolder(const fs::path& folder) {
#if defined(__EMSCRIPTEN__)
  return;
#endif
  const std::string name = folder.empty() ? std::string(".") : folder.string();
  int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

bool isBrokenCode(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string describe(sqlite3* db, int rc) {
  std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return text + " (code " + std::to_string(rc) + ")";
}

// Binds a string_view as text without copying; an empty view still binds "" (never NULL).
int bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

struct PrefStore::Database {
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* clear = nullptr;
  sqlite3_stmt* erase = nullptr;
  int lastCode = SQLITE_OK;  // of the last failed statement, with the system's errno
  int lastErrno = 0;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    sqlite3_finalize(put);
    sqlite3_finalize(clear);
    sqlite3_finalize(erase);
    if (db) sqlite3_close_v2(db);
  }

  // Runs a prepared write statement to completion; on failure returns SQLite's message.
  bool run(sqlite3_stmt* stmt, std::string& failure) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) {
      failure = describe(db, rc);
      lastCode = rc;
      lastErrno = sqlite3_system_errno(db);
    }
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
  }
};

namespace {

enum class Outcome { kOk, kBroken, kUnavailable };

// Reads the first column of the first row of `sql` as an integer or as text.
int queryFirst(sqlite3* db, const char* sql, sqlite3_int64* number, std::string* text) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
      if (number) *number = sqlite3_column_int64(stmt, 0);
      if (text) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        *text = t ? reinterpret_cast<const char*>(t) : "";
      }
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(stmt);
  return rc;
}

// Builds a new empty store under a temporary name and renames it to `path`, so that `path`
// never holds a half-made file. `path` must not exist.
bool createFresh(const fs::path& path, std::string& failure) {
  std::error_code ec;
  // Companions left beside a missing file cannot be read without it, and a stale WAL would
  // be replayed into the new file: clear them first.
  for (const char* suffix : kCompanions) {
    fs::path companion = withSuffix(path, suffix);
    if (!existsQuietly(companion)) continue;
    if (std::string_view(suffix) != "-shm" && fs::file_size(companion, ec) > 0)
      warn("preference store: removing " + quoted(companion) + " left without its store file");
    fs::remove(companion, ec);
  }
  const fs::path temp = withSuffix(path, ".init");
  fs::remove(temp, ec);
  for (const char* suffix : kCompanions) fs::remove(withSuffix(temp, suffix), ec);

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateSql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    failure = "cannot create " + quoted(temp) + ": " + describe(db, rc);
    sqlite3_close_v2(db);
    fs::remove(temp, ec);
    return false;
  }
  rc = sqlite3_close(db);
  if (rc != SQLITE_OK) {
    failure = "cannot close " + quoted(temp) + ": " + std::string(sqlite3_errstr(rc));
    return false;
  }
  if (!syncFile(temp)) {
    failure = "cannot sync " + quoted(temp) + ": " + std::strerror(errno);
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    failure = "cannot rename " + quoted(temp) + " to " + quoted(path) + ": " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  syncFolder(path.parent_path());
  return true;
}

// Renames a file that is not a readable store (and its companions) to a free
// "<path>.broken-<stamp>[-N]" name. Never replaces an existing file.
bool moveAside(const fs::path& path, fs::path& target, std::string& failure) {
  const std::string base = path.string() + ".broken-" + timestamp();
  auto taken = [](const fs::path& candidate) {
    if (existsQuietly(candidate)) return true;
    for (const char* suffix : kCompanions)
      if (existsQuietly(withSuffix(candidate, suffix))) return true;
    return false;
  };
  target = base;
  for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);

  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    failure = ec.message();
    return false;
  }
  for (const char* suffix : kCompanions) {
    fs::path companion = withSuffix(path, suffix);
    if (!existsQuietly(companion)) continue;
    fs::rename(companion, withSuffix(target, suffix), ec);
    if (ec) fs::remove(companion, ec);  // never replay it into the new store
  }
  syncFolder(path.parent_path());
  return true;
}

// Words for the player about why the file cannot be written.
std::string problemInWords(int rc, int err) {
  const int primary = rc & 0xff;
  if (primary == SQLITE_FULL || err == ENOSPC) return "the disk is full";
  if (err == EFBIG) return "the file size limit is reached";
  if (primary == SQLITE_READONLY || err == EROFS || err == EACCES || err == EPERM) return "the data folder is read-only";
  return "the data file cannot be written";
}

// A file the store may open at `path`: absent, or a regular file that lies, with its symlinks
// resolved, inside the folder that holds `path`. The reason otherwise, naming the path.
std::optional<std::string> fileRefusal(const fs::path& path) {
  std::error_code ec;
  const fs::file_status link = fs::symlink_status(path, ec);
  if (ec || !fs::exists(link)) return std::nullopt;  // made afresh where it is named
  if (fs::is_symlink(link)) {
    const fs::path folder = fs::canonical(path.parent_path().empty() ? fs::path(".") : path.parent_path(), ec);
    // Followed link by link: a link to a file not made yet would be made where it leads.
    fs::path at = path;
    for (int hops = 0; !ec && hops < 40 && fs::is_symlink(fs::symlink_status(at, ec)); ++hops) {
      const fs::path next = fs::read_symlink(at, ec);
      at = next.is_absolute() ? next : at.parent_path() / next;
    }
    const fs::path real = ec ? fs::path() : fs::weakly_canonical(at, ec);
    const fs::path rel = ec ? fs::path() : real.lexically_relative(folder);
    if (ec || rel.empty() || *rel.begin() == "..") {
      return quoted(path) + " lies outside the data folder " + quoted(folder.empty() ? path.parent_path() : folder) +
             (real.empty() ? std::string() : " (it leads to " + quoted(real) + ")");
    }
  }
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st) || fs::is_regular_file(st)) return std::nullopt;
  const char* kind = fs::is_directory(st)                                 ? "a folder"
                     : fs::is_fifo(st)                                    ? "a FIFO"
                     : fs::is_socket(st)                                  ? "a socket"
                     : fs::is_character_file(st) || fs::is_block_file(st) ? "a device"
                                                                          : "not a file";
  return quoted(path) + " is not a regular file (it is " + std::string(kind) + ")";
}

// The store's file and the companions SQLite keeps beside it (beside the file a symlink leads
// to, too: that is where SQLite puts them), each as fileRefusal says: a "-wal" that is a FIFO or
// leads out of the folder would block the start or put the saves elsewhere as surely as the
// file itself.
std::optional<std::string> refusal(const fs::path& path) {
  if (auto refused = fileRefusal(path)) return refused;
  std::error_code ec;
  std::vector<fs::path> beside = {path};
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    const fs::path real = fs::weakly_canonical(path, ec);
    if (!ec) beside.push_back(real);
  }
  for (const fs::path& file : beside) {
    for (const char* companion : kCompanions) {
      if (auto refused = fileRefusal(withSuffix(file, companion))) return refused;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> PrefStore::unusablePath(const std::filesystem::path& path) { return refusal(path); }

struct PrefStore::Connection {
  Outcome outcome = Outcome::kUnavailable;
  std::string reason;   // for the log
  std::string words;    // for the player
  bool loaded = false;  // every value of the file was read into `load`
  std::unique_ptr<Database> database;

  // The steps of connect, in order. Each step that can refuse the file returns false, this
  // connection then saying why.
  static int open(const fs::path& path, Access access, sqlite3** db);
  static void configure(sqlite3* db);
  bool checkIsOurs(sqlite3* db);
  bool loadValues(sqlite3* db, const fs::path& path, Map& load);
  bool prepareForWriting(Database& database);
  // Refuses the file for SQLite's result `code`: broken or unavailable as the code says. false.
  bool fail(sqlite3* db, int code, std::string reason);
  // Refuses a file that opens but is not a preference store of ours. false.
  bool foreign(std::string reason);
};

PrefStore::PrefStore() = default;
PrefStore::~PrefStore() { close(); }

std::unique_ptr<PrefStore> PrefStore::inMemory() { return std::unique_ptr<PrefStore>(new PrefStore()); }

// Reads before it writes anything, so a file that turns out not to be ours is left as it was.
PrefStore::Connection PrefStore::connect(const fs::path& path, Access access, Map* load) {
  Connection result;
  auto database = std::make_unique<Database>();
  const int rc = Connection::open(path, access, &database->db);
  if (rc != SQLITE_OK) {
    result.fail(database->db, rc, "cannot open: " + describe(database->db, rc));
    return result;
  }
  Connection::configure(database->db);
  if (!result.checkIsOurs(database->db)) return result;
  if (load && !result.loadValues(database->db, path, *load)) return result;
  if (access != Access::kWrite) {
    result.outcome = Outcome::kUnavailable;
    result.reason = "opened for reading only";
    return result;
  }
  if (sqlite3_db_readonly(database->db, "main") == 1) {
    result.reason = "the file is read-only";
    result.words = "the data file is read-only";
    return result;
  }
  if (!result.prepareForWriting(*database)) return result;
  result.outcome = Outcome::kOk;
  result.database = std::move(database);
  return result;
}

int PrefStore::Connection::open(const fs::path& path, Access access, sqlite3** db) {
  if (access != Access::kImmutable)
    return sqlite3_open_v2(path.c_str(), db, access == Access::kWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
  // A read-only folder without the WAL's companions: read the file as it stands.
  sqlite3_str* uri = sqlite3_str_new(nullptr);
  sqlite3_str_appendall(uri, "file:");
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') sqlite3_str_appendchar(uri, 1, static_cast<char>(c));
    else sqlite3_str_appendf(uri, "%%%02X", c);
  }
  sqlite3_str_appendall(uri, "?immutable=1");
  char* name = sqlite3_str_finish(uri);
  const int rc = sqlite3_open_v2(name, db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  sqlite3_free(name);
  return rc;
}

void PrefStore::Connection::configure(sqlite3* db) {
#if defined(__ANDROID__)
  // An app has no /tmp (SQLite's folder for its few temporary files): they stay in memory.
  sqlite3_exec(db, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
#endif
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, 5000);
  // Closing must not checkpoint a WAL into a file we may yet move aside.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

bool PrefStore::Connection::checkIsOurs(sqlite3* db) {
  sqlite3_int64 number = 0;
  int rc = queryFirst(db, "PRAGMA application_id", &number, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, describe(db, rc));
  if (number != kApplicationId)
    return foreign("not a preference store of this game (application id " + std::to_string(number) + ")");
  rc = queryFirst(db, "PRAGMA user_version", &number, nullptr);
  if (rc != SQLITE_OK) return fail(db, rc, describe(db, rc));
  if (number != kLayoutVersion) return foreign("unknown layout version " + std::to_string(number));
  // The one table, exactly as we create it: a table of another layout would refuse our writes.
  std::string schema;
  rc = queryFirst(db, kSchemaSql, nullptr, &schema);
  if (rc != SQLITE_OK) return fail(db, rc, describe(db, rc));
  if (schema != kTableSql) return foreign("its tables are not those of a preference store");
  // The full check: quick_check does not compare the keys' order in the table's b-tree, so a
  // flipped bit in a key would pass it and later writes would work on a broken tree.
  std::string check;
  rc = queryFirst(db, "PRAGMA integrity_check", nullptr, &check);
  if (rc != SQLITE_OK) return fail(db, rc, describe(db, rc));
  if (check != "ok") return foreign("integrity check failed: " + check);
  return true;
}

bool PrefStore::Connection::loadValues(sqlite3* db, const fs::path& path, Map& load) {
  load.clear();
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectSql, -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(select);
    return foreign("no table of preferences: " + describe(db, rc));
  }
  int skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    std::string key(k ? k : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    if (sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(select, 1);
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        ++skipped;
        continue;
      }
      load.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
    } else if (sqlite3_column_type(select, 1) == SQLITE_TEXT) {
      const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
      std::string text(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
      load.insert_or_assign(std::move(key), Value(std::move(text)));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    load.clear();
    return fail(db, rc, "cannot read: " + describe(db, rc));
  }
  loaded = true;
  if (skipped > 0)
    warn("preference store " + quoted(path) + ": ignored " + std::to_string(skipped) +
         " value(s) that are neither a 32-bit integer nor text");
  return true;
}

bool PrefStore::Connection::prepareForWriting(Database& database) {
  // The file is ours: from here on it may be written.
  sqlite3_db_config(database.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  std::string mode;
  int rc = queryFirst(database.db, "PRAGMA journal_mode = WAL", nullptr, &mode);
  if (rc == SQLITE_OK) rc = sqlite3_exec(database.db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(database.db, kPutSql, -1, SQLITE_PREPARE_PERSISTENT, &database.put, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(database.db, kClearSql, -1, SQLITE_PREPARE_PERSISTENT, &database.clear, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(database.db, kEraseSql, -1, SQLITE_PREPARE_PERSISTENT, &database.erase, nullptr);
  if (rc != SQLITE_OK) return fail(database.db, rc, "cannot prepare for writing: " + describe(database.db, rc));
  return true;
}

bool PrefStore::Connection::fail(sqlite3* db, int code, std::string reason) {
  outcome = isBrokenCode(code) ? Outcome::kBroken : Outcome::kUnavailable;
  this->reason = std::move(reason);
  words = problemInWords(code, db ? sqlite3_system_errno(db) : 0);
  return false;
}

bool PrefStore::Connection::foreign(std::string reason) {
  outcome = Outcome::kBroken;
  this->reason = std::move(reason);
  return false;
}

void PrefStore::runFromMemory(const std::string& problem) {
  db_.reset();
  path_.clear();
  problem_ = problem;
}

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& path) {
  std::unique_ptr<PrefStore> store(new PrefStore());
  store->target_ = path;
  // Runs from memory with whatever could be read; later writes try the file again.
  auto fallBack = [&](const std::string& reason, const std::string& words) {
    warn("preference store " + quoted(path) + ": " + reason +
         (store->values_.empty() ? std::string()
                                 : "; keeping the " + std::to_string(store->values_.size()) + " saved value(s) read") +
         "; running from memory, nothing is saved until the file can be written again");
    store->runFromMemory(words.empty() ? "the data file cannot be written" : words);
    return std::move(store);
  };

  if (auto refused = refusal(path)) {
    return fallBack(*refused + "; it is not opened", "the data file is not a regular file inside its folder");
  }
  std::error_code ec;
  if (!path.parent_path().empty()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec)
      return fallBack("cannot create folder " + quoted(path.parent_path()) + ": " + ec.message(),
                      problemInWords(SQLITE_CANTOPEN, ec.value()));
  }

  if (!existsQuietly(path)) {
    std::string failure;
    if (!createFresh(path, failure)) return fallBack(failure, problemInWords(SQLITE_CANTOPEN, errno));
  }
  // A file or folder we may not write is only read, as it stands: opening it for writing would
  // leave read-only companions beside it that keep refusing writes once it is writable again.
  const std::string folder = path.parent_path().empty() ? std::string(".") : path.parent_path().string();
  if (::access(path.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0) {
    const bool fileReadOnly = ::access(path.c_str(), W_OK) != 0;
    Connection reading = connect(path, Access::kImmutable, &store->values_);
    if (reading.outcome != Outcome::kBroken) {
      return fallBack(fileReadOnly ? "the file is read-only" : "the folder is read-only",
                      fileReadOnly ? "the data file is read-only" : "the data folder is read-only");
    }
  }
  Connection first = connect(path, Access::kWrite, &store->values_);
  if (first.outcome == Outcome::kOk) {
    store->db_ = std::move(first.database);
    store->path_ = path;
    return store;
  }
  if (first.outcome == Outcome::kUnavailable) {
    // Readable, maybe, though not writable: keep what can be read.
    for (Access access : {Access::kRead, Access::kImmutable}) {
      if (first.loaded) break;
      Connection reading = connect(path, access, &store->values_);
      if (reading.outcome == Outcome::kBroken) {
        first = std::move(reading);
        break;
      }
      first.loaded = reading.loaded;
    }
    if (first.outcome == Outcome::kUnavailable) return fallBack(first.reason, first.words);
  }

  fs::path aside;
  std::string failure;
  store->values_.clear();
  if (!moveAside(path, aside, failure))
    return fallBack("could not be read as a store (" + first.reason + ") and could not be moved aside: " + failure,
                    problemInWords(SQLITE_CANTOPEN, errno));
  warn("preference store " + quoted(path) + " could not be read as a store (" + first.reason + "); moved it aside to " +
       quoted(aside) + " and started an empty store");
  if (!createFresh(path, failure)) return fallBack(failure, problemInWords(SQLITE_CANTOPEN, errno));
  Connection second = connect(path, Access::kWrite, &store->values_);
  if (second.outcome != Outcome::kOk) return fallBack(second.reason, second.words);
  store->db_ = std::move(second.database);
  store->path_ = path;
  return store;
}

// Opens the file of open() again for writing, once it can be; never moves anything aside and
// never reads its values (memory holds the newer ones).
bool PrefStore::reconnect(std::string& failure) {
  if (auto refused = refusal(target_)) {
    failure = *refused;
    problem_ = "the data file is not a regular file inside its folder";
    return false;
  }
  std::error_code ec;
  if (!target_.parent_path().empty()) fs::create_directories(target_.parent_path(), ec);
  if (!existsQuietly(target_) && !createFresh(target_, failure)) {
    problem_ = problemInWords(SQLITE_CANTOPEN, errno);
    return false;
  }
  const std::string folder = target_.parent_path().empty() ? std::string(".") : target_.parent_path().string();
  if (::access(target_.c_str(), W_OK) != 0 || ::access(folder.c_str(), W_OK) != 0) {
    // Not even opened: a connection to a file it cannot write would leave read-only companions.
    failure = "the file or its folder is read-only";
    problem_ = ::access(target_.c_str(), W_OK) != 0 ? "the data file is read-only" : "the data folder is read-only";
    return false;
  }
  Connection c = connect(target_, Access::kWrite, nullptr);
  if (c.outcome != Outcome::kOk) {
    failure = c.reason;
    if (!c.words.empty()) problem_ = c.words;
    return false;
  }
  db_ = std::move(c.database);
  path_ = target_;
  return true;
}

// Runs `body` in one transaction: committed when it succeeds, rolled back otherwise.
bool PrefStore::transaction(const std::function<bool(std::string&)>& body, std::string& failure) {
  int rc = sqlite3_exec(db_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  bool ok = rc == SQLITE_OK;
  if (!ok) failure = describe(db_->db, rc);
  ok = ok && body(failure);
  if (ok) {
    rc = sqlite3_exec(db_->db, "COMMIT", nullptr, nullptr, nullptr);
    ok = rc == SQLITE_OK;
    if (!ok) failure = describe(db_->db, rc);
  }
  if (!ok) sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

bool PrefStore::put(const std::string& key, const Value& value, std::string& failure) {
  bindText(db_->put, 1, key);
  if (const int* n = std::get_if<int>(&value)) sqlite3_bind_int(db_->put, 2, *n);
  else bindText(db_->put, 2, std::get<std::string>(value));
  return db_->run(db_->put, failure);
}

// One commit that makes the file hold exactly the values of memory.
bool PrefStore::writeEverything(std::string& failure) {
  return transaction(
      [&](std::string& f) {
        bool ok = db_->run(db_->clear, f);
        for (auto it = values_.begin(); ok && it != values_.end(); ++it) ok = put(it->first, it->second, f);
        return ok;
      },
      failure);
}

bool PrefStore::retrySave() {
  if (!behind_) return true;
  if (inBatch() || closed_) return false;
  std::string failure;
  if ((db_ || reconnect(failure)) && writeEverything(failure)) {
    warn("preference store " + quoted(target_) + ": saved again; every value is on disk");
    behind_ = false;
    problem_.clear();
    return true;
  }
  if (db_ && db_->lastCode != SQLITE_OK) problem_ = problemInWords(db_->lastCode, db_->lastErrno);
  if (problem_.empty()) problem_ = "the data file cannot be written";
  return false;
}

bool PrefStore::close() {
  if (closed_) return closedClean_;
  closedClean_ = retrySave();
  if (!closedClean_) {
    error("preference store " + quoted(target_) + ": the latest changes could not be saved (" + problem_ +
          ") and are lost; the file keeps what it held before the first write that failed");
  }
  closed_ = true;
  db_.reset();
  return closedClean_;
}

bool PrefStore::save(const std::function<bool(std::string&)>& write, const std::string& what) {
  if (closed_) {
    if (!target_.empty()) error("preference store " + quoted(target_) + ": closed; " + what + " is kept in memory only");
    return target_.empty();
  }
  if (target_.empty() && !db_) return true;  // a store that lives in memory
  std::string failure;
  bool ok = false;
  if (!db_ && !reconnect(failure)) {
    behind_ = true;
  } else if (behind_) {
    ok = writeEverything(failure);
  } else {
    ok = write(failure);
  }
  if (ok) {
    flushCommittedStore();
    if (behind_) warn("preference store " + quoted(target_) + ": saved again; every value is on disk");
    behind_ = false;
    problem_.clear();
    return true;
  }
  behind_ = true;
  if (db_) problem_ = problemInWords(db_->lastCode, db_->lastErrno);
  if (problem_.empty()) problem_ = "the data file cannot be written";
  error("preference store " + quoted(target_) + ": could not save " + what + ": " + failure +
        "; the value is kept in memory and saved at the next write that succeeds");
  return false;
}

void PrefStore::remember(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end()) it->second = std::move(value);
  else values_.emplace(std::string(key), std::move(value));
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
  return std::string(defaultValue);
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

bool PrefStore::setInt(std::string_view key, int value) {
  remember(key, Value(value));
  if (inBatch()) return held(key);
  return save(
      [&](std::string& failure) {
        bindText(db_->put, 1, key);
        sqlite3_bind_int(db_->put, 2, value);
        return db_->run(db_->put, failure);
      },
      "\"" + std::string(key) + "\" = " + std::to_string(value));
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
  remember(key, Value(std::string(value)));
  if (inBatch()) return held(key);
  return save(
      [&](std::string& failure) {
        bindText(db_->put, 1, key);
        bindText(db_->put, 2, value);
        return db_->run(db_->put, failure);
      },
      "\"" + std::string(key) + "\" (text of " + std::to_string(value.size()) + " bytes)");
}

bool PrefStore::deleteAll() {
  values_.clear();
  if (inBatch()) {
    batchErased_ = true;  // the commit makes the file hold memory as a whole
    batchKeys_.clear();
    return true;
  }
  return save([&](std::string& failure) { return db_->run(db_->clear, failure); }, "the erasing of every key");
}

bool PrefStore::erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return true;
  values_.erase(it);
  if (inBatch()) return held(key);
  return save(
      [&](std::string& failure) {
        bindText(db_->erase, 1, key);
        return db_->run(db_->erase, failure);
      },
      "the erasing of \"" + std::string(key) + "\"");
}

bool PrefStore::held(std::string_view key) {
  if (!batchErased_) batchKeys_.emplace_back(key);
  return true;
}

// One commit of the current value of each key, or of its erasing when memory no longer holds
// it (a batch that erased the whole store writes everything instead).
bool PrefStore::writeKeys(const std::vector<std::string>& keys, std::string& failure) {
  return transaction(
      [&](std::string& f) {
        bool ok = true;
        for (auto key = keys.begin(); ok && key != keys.end(); ++key) {
          if (auto it = values_.find(*key); it != values_.end()) {
            ok = put(it->first, it->second, f);
          } else {  // erased in the batch
            bindText(db_->erase, 1, *key);
            ok = db_->run(db_->erase, f);
          }
        }
        return ok;
      },
      failure);
}

bool PrefStore::endBatch() {
  if (--batchDepth_ > 0) return true;
  std::vector<std::string> keys = std::move(batchKeys_);
  batchKeys_.clear();
  const bool erased = std::exchange(batchErased_, false);
  if (keys.empty() && !erased) return true;
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::string what = erased ? "the erasing of every key with " + std::to_string(values_.size()) + " value(s) written after it"
                            : "one commit of " + std::to_string(keys.size()) + " key(s) (";
  if (!erased) {
    for (std::size_t i = 0; i < keys.size(); ++i) what += (i ? ", \"" : "\"") + keys[i] + "\"";
    what += ")";
  }
  return save([&](std::string& failure) { return erased ? writeEverything(failure) : writeKeys(keys, failure); }, what);
}

PrefStore::Batch::Batch(PrefStore& store) : store_(store) { ++store_.batchDepth_; }

PrefStore::Batch::~Batch() { commit(); }

bool PrefStore::Batch::commit() {
  if (!open_) return result_;
  open_ = false;
  result_ = store_.endBatch();
  return result_;
}

PrefStore::Durability PrefStore::durability() const {
  Durability out;
  if (!db_) return out;
  sqlite3_int64 level = -1;
  if (queryFirst(db_->db, "PRAGMA synchronous", &level, nullptr) == SQLITE_OK) out.synchronous = static_cast<int>(level);
  (void)queryFirst(db_->db, "PRAGMA journal_mode", nullptr, &out.journalMode);
  return out;
}

std::vector<std::pair<std::string, PrefStore::Stored>> PrefStore::values() const {
  std::vector<std::pair<std::string, Stored>> out(values_.begin(), values_.end());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

std::vector<std::pair<std::string, std::string>> PrefStore::entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value)) out.emplace_back(key, std::to_string(*number));
    else out.emplace_back(key, std::get<std::string>(value));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

}  // namespace engine
