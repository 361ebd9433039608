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
#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kApplicationId = 0x46425053;  // "FBPS" in the file header
constexpr int kLayoutVersion = 1;
constexpr const char* kCreateSql =
    "PRAGMA synchronous = FULL;"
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
constexpr const char* kSelectSql = "SELECT key, value FROM prefs";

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
void syncFolder(const fs::path& folder) {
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
  return sqlite3_bind_text64(stmt, index, text.data() ? text.data() : "", text.size(),
                             SQLITE_STATIC, SQLITE_UTF8);
}

}  // namespace

struct PrefStore::Database {
  sqlite3* db = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* clear = nullptr;

  Database() = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() {
    sqlite3_finalize(put);
    sqlite3_finalize(clear);
    if (db) sqlite3_close_v2(db);
  }

  // Runs a prepared write statement to completion; on failure returns SQLite's message.
  bool run(sqlite3_stmt* stmt, std::string& failure) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE;
    if (!ok) failure = describe(db, rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
  }
};

namespace {

enum class Outcome { kOk, kBroken, kUnavailable };

struct Attempt {
  Outcome outcome = Outcome::kUnavailable;
  std::string reason;
};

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
  fs::remove(withSuffix(temp, "-journal"), ec);

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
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

}  // namespace

PrefStore::PrefStore() = default;
PrefStore::~PrefStore() = default;

std::unique_ptr<PrefStore> PrefStore::inMemory() {
  return std::unique_ptr<PrefStore>(new PrefStore());
}

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& path) {
  std::unique_ptr<PrefStore> store(new PrefStore());
  auto fallBack = [&](const std::string& reason) {
    warn("preference store " + quoted(path) + ": " + reason +
         "; running from memory, nothing is saved this run");
    store->values_.clear();
    store->db_.reset();
    store->path_.clear();
    return std::move(store);
  };

  std::error_code ec;
  if (!path.parent_path().empty()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return fallBack("cannot create folder " + quoted(path.parent_path()) + ": " +
                            ec.message());
  }

  // Opens `path` as a store and loads it into `store`, reading before writing anything, so a
  // file that turns out not to be ours is left as it was.
  auto attempt = [&]() -> Attempt {
    Attempt result;
    store->values_.clear();
    auto database = std::make_unique<Database>();
    int rc = sqlite3_open_v2(path.c_str(), &database->db, SQLITE_OPEN_READWRITE, nullptr);
    auto fail = [&](int code, std::string reason) {
      result.outcome = isBrokenCode(code) ? Outcome::kBroken : Outcome::kUnavailable;
      result.reason = std::move(reason);
      return result;
    };
    if (rc != SQLITE_OK) return fail(rc, "cannot open: " + describe(database->db, rc));
    sqlite3_extended_result_codes(database->db, 1);
    sqlite3_busy_timeout(database->db, 5000);
    // Closing must not checkpoint a WAL into a file we may yet move aside.
    sqlite3_db_config(database->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    sqlite3_int64 number = 0;
    rc = queryFirst(database->db, "PRAGMA application_id", &number, nullptr);
    if (rc != SQLITE_OK) return fail(rc, describe(database->db, rc));
    if (number != kApplicationId) {
      result.outcome = Outcome::kBroken;
      result.reason = "not a preference store of this game (application id " +
                      std::to_string(number) + ")";
      return result;
    }
    rc = queryFirst(database->db, "PRAGMA user_version", &number, nullptr);
    if (rc != SQLITE_OK) return fail(rc, describe(database->db, rc));
    if (number != kLayoutVersion) {
      result.outcome = Outcome::kBroken;
      result.reason = "unknown layout version " + std::to_string(number);
      return result;
    }
    std::string check;
    rc = queryFirst(database->db, "PRAGMA quick_check", nullptr, &check);
    if (rc != SQLITE_OK) return fail(rc, describe(database->db, rc));
    if (check != "ok") {
      result.outcome = Outcome::kBroken;
      result.reason = "integrity check failed: " + check;
      return result;
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(database->db, kSelectSql, -1, &select, nullptr);
    if (rc != SQLITE_OK) {
      std::string reason = "no table of preferences: " + describe(database->db, rc);
      sqlite3_finalize(select);
      result.outcome = Outcome::kBroken;
      result.reason = std::move(reason);
      return result;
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
        store->values_.insert_or_assign(std::move(key), Value(static_cast<int>(v)));
      } else if (sqlite3_column_type(select, 1) == SQLITE_TEXT) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        std::string text(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        store->values_.insert_or_assign(std::move(key), Value(std::move(text)));
      } else {
        ++skipped;
      }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc, "cannot read: " + describe(database->db, rc));
    if (skipped > 0)
      warn("preference store " + quoted(path) + ": ignored " + std::to_string(skipped) +
           " value(s) that are neither a 32-bit integer nor text");

    // The file is ours: from here on it may be written.
    sqlite3_db_config(database->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::string mode;
    rc = queryFirst(database->db, "PRAGMA journal_mode = WAL", nullptr, &mode);
    if (rc == SQLITE_OK) rc = sqlite3_exec(database->db, "PRAGMA synchronous = FULL", nullptr,
                                           nullptr, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v3(database->db, kPutSql, -1, SQLITE_PREPARE_PERSISTENT,
                              &database->put, nullptr);
    if (rc == SQLITE_OK)
      rc = sqlite3_prepare_v3(database->db, kClearSql, -1, SQLITE_PREPARE_PERSISTENT,
                              &database->clear, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot prepare for writing: " +
                                             describe(database->db, rc));
    store->db_ = std::move(database);
    store->path_ = path;
    result.outcome = Outcome::kOk;
    return result;
  };

  if (!existsQuietly(path)) {
    std::string failure;
    if (!createFresh(path, failure)) return fallBack(failure);
  }
  Attempt first = attempt();
  if (first.outcome == Outcome::kOk) return store;
  if (first.outcome == Outcome::kUnavailable) return fallBack(first.reason);

  fs::path aside;
  std::string failure;
  if (!moveAside(path, aside, failure))
    return fallBack("could not be read as a store (" + first.reason +
                    ") and could not be moved aside: " + failure);
  warn("preference store " + quoted(path) + " could not be read as a store (" + first.reason +
       "); moved it aside to " + quoted(aside) + " and started an empty store");
  if (!createFresh(path, failure)) return fallBack(failure);
  Attempt second = attempt();
  if (second.outcome != Outcome::kOk) return fallBack(second.reason);
  return store;
}

void PrefStore::remember(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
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
  if (!db_) return true;
  std::string failure;
  bindText(db_->put, 1, key);
  sqlite3_bind_int(db_->put, 2, value);
  if (db_->run(db_->put, failure)) return true;
  error("preference store " + quoted(path_) + ": could not save \"" + std::string(key) + "\" = " +
        std::to_string(value) + ": " + failure + "; the value is kept for this run only");
  return false;
}

bool PrefStore::setString(std::string_view key, std::string_view value) {
  remember(key, Value(std::string(value)));
  if (!db_) return true;
  std::string failure;
  bindText(db_->put, 1, key);
  bindText(db_->put, 2, value);
  if (db_->run(db_->put, failure)) return true;
  error("preference store " + quoted(path_) + ": could not save \"" + std::string(key) +
        "\" (text of " + std::to_string(value.size()) + " bytes): " + failure +
        "; the value is kept for this run only");
  return false;
}

bool PrefStore::deleteAll() {
  values_.clear();
  if (!db_) return true;
  std::string failure;
  if (db_->run(db_->clear, failure)) return true;
  error("preference store " + quoted(path_) + ": could not erase the saved keys: " + failure +
        "; they are erased for this run only");
  return false;
}

PrefStore::Durability PrefStore::durability() const {
  Durability out;
  if (!db_) return out;
  sqlite3_int64 level = -1;
  if (queryFirst(db_->db, "PRAGMA synchronous", &level, nullptr) == SQLITE_OK)
    out.synchronous = static_cast<int>(level);
  (void)queryFirst(db_->db, "PRAGMA journal_mode", nullptr, &out.journalMode);
  return out;
}

std::vector<std::pair<std::string, std::string>> PrefStore::entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value))
      out.emplace_back(key, std::to_string(*number));
    else
      out.emplace_back(key, std::get<std::string>(value));
  }
  std::sort(out.begin(), out.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  return out;
}

}  // namespace engine
