// The preference store: the durable key-value store that holds everything the game remembers
// between runs (balances, stars, unlocked levels, owned balls, selections, the sound state).
// Values are 32-bit signed integers or strings. Backed by one SQLite file; reads are answered
// from memory. Depends on the debug log (platform/log) and, in the .cpp only, on SQLite.
//
// Contract:
//  - One thread uses a store at a time (the game's main thread). A store is not copyable.
//  - Reads (getInt, getString, hasKey) never touch the file: they look up an in-memory map
//    without allocating, so screens may read keys every frame.
//  - Every write is committed to the file before the call returns: a process killed at any
//    moment loses no write whose call has returned, and leaves a file that opens.
//  - A write that cannot be saved returns false and prints an error line; the new value is
//    still kept in memory, so the running game sees it until it quits. Every later write tries
//    again and, once the file takes writes again, saves every value of memory in one commit:
//    the file is back in order (saveProblem() says why it is behind until then). While the
//    file is behind (unsaved()), its owner calls retrySave() now and then, so that the values
//    reach the disk without waiting for a write; close() (or the destructor) tries once more
//    and says on the error channel when values are lost.
//  - A file that can be read but not written (a full disk, a read-only file or folder) keeps
//    every value read: the store runs from memory with them and tries the file again at the
//    next write.
//  - Keys are arbitrary byte strings (case-sensitive, may be empty, may hold any byte); string
//    values are UTF-8 bytes and may be empty. Writing an int to a key that held a string (or
//    the reverse) replaces it with the new type.
//  - A file at the store's path that cannot be read as a store is never overwritten: it is
//    renamed aside and the game starts from an empty store (see open()). A path that is not a
//    regular file (a folder, a FIFO, a device) or a symlink that leads outside the folder
//    holding the path is never opened at all (see unusablePath()).
//  - Writes made while a Batch is open are saved together, in one SQLite transaction, when the
//    outermost batch ends: a process killed at any moment leaves the file with all of them or
//    none. Memory takes each write at once, as outside a batch. A batch whose commit fails
//    follows the rule for failed writes above: memory keeps all of its values and the next
//    write that succeeds saves them all, again in one commit.
//
//    {
//      engine::PrefStore::Batch purchase(store);  // a change the player sees as one
//      store.setInt("cash", cash - price);
//      store.setInt("BallPurchase_3", 1);
//    }  // both saved here, or neither
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class PrefStore {
 public:
  // Opens or creates the store file at `path` (parent folders are created). Never throws and
  // never crashes: a file that cannot be read as a store (corrupt, foreign, truncated) is
  // renamed aside to "<path>.broken-<YYYYmmdd-HHMMSS>" (with "-2", "-3", ... appended when
  // that name is taken; the file's "-wal"/"-shm"/"-journal" companions move with it), a
  // warning names both paths, and a fresh empty store is created at `path`.
  // If the folder cannot be made, or the file read but not written (read-only file or folder,
  // full disk), the store runs from memory with every value that could be read, warns once,
  // and tries the file again at every write.
  static std::unique_ptr<PrefStore> open(const std::filesystem::path& path);
  // A store that lives only in memory (tests, headless runs without a data dir).
  static std::unique_ptr<PrefStore> inMemory();
  // Why open() would not open `path`: something stands there that is not a regular file (a
  // folder, a FIFO, a device, a socket), or a symlink whose target, all links resolved, lies
  // outside the folder holding `path`; the text names the path (and where it leads). nullopt
  // for an absent path or a regular file inside its folder. open() runs such a store from
  // memory without touching the path; the runner refuses to start.
  static std::optional<std::string> unusablePath(const std::filesystem::path& path);

  // Closes the store: the last try to save what is unsaved (retrySave()), then the file is let
  // go. false, with an error line saying that the latest changes are lost and why, when they
  // could not be saved. Later reads answer from memory; later writes are kept in memory only
  // and return false. The destructor closes a store that is still open.
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Absent key, or a key holding a string: defaultValue.
  int getInt(std::string_view key, int defaultValue = 0) const;
  // Absent key, or a key holding an int: defaultValue.
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  bool hasKey(std::string_view key) const;

  // Durable before they return. false (and an error line) when the file could not be written;
  // the value is kept in memory either way. A store without a file (inMemory(), or open()
  // that fell back to memory) returns true. Inside a batch they return true and are saved when
  // the batch ends (its commit() tells whether they were).
  bool setInt(std::string_view key, int value);
  bool setString(std::string_view key, std::string_view value);
  // Erases one key, durably, as the writes above (a key that is not there: true, nothing
  // written). Memory forgets it even when the file could not be written.
  bool erase(std::string_view key);
  // Erases every key, durably. Memory is emptied even when the file could not be written.
  bool deleteAll();

  // Every key with its value as text (ints in decimal), sorted by key in byte order:
  // what --dump-prefs writes as "key=value" lines.
  std::vector<std::pair<std::string, std::string>> entries() const;
  // Every key with its value as stored (an int or a string), sorted by key in byte order: what
  // a replay file keeps of the store at the start of a run, to start its playback from.
  using Stored = std::variant<int, std::string>;
  std::vector<std::pair<std::string, Stored>> values() const;
  // The file behind the store; empty for a store that lives in memory (also while a store of
  // open() runs from memory because its file cannot be written).
  const std::filesystem::path& path() const { return path_; }
  // Why values of memory are not on disk, in words for the player ("the disk is full", "the
  // data folder is read-only", ...); empty while every value is saved.
  const std::string& saveProblem() const { return problem_; }
  // Whether memory holds values the file does not: a write (or a batch) failed and none has
  // got through since.
  bool unsaved() const { return behind_; }
  // Tries once to put every value of memory on disk, when unsaved(); true when nothing is left
  // unsaved. A try that fails again prints nothing (the first failure was reported) and keeps
  // saveProblem(); one that succeeds says so on the log. Does nothing (false) while a batch is
  // open, or once the store is closed.
  bool retrySave();
  // See the destructor: the last try, then the file is let go; false when values are lost.
  bool close();

  // How the open file is written, as its connection reports it: the journal mode ("wal") and
  // the synchronous level (2 = FULL: every commit is fsync'd before the call returns). Empty
  // and -1 for a store that lives in memory.
  struct Durability {
    std::string journalMode;
    int synchronous = -1;
  };
  Durability durability() const;

  // Groups the writes made while it is open into one commit (see the contract above). Batches
  // nest: only the outermost one saves, so a step that batches its own writes may run inside a
  // larger change. Not copyable; ends (and saves) at the latest when destroyed.
  class Batch {
   public:
    explicit Batch(PrefStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Ends the batch now. The outermost batch saves its writes in one commit and returns
    // whether they are on disk (false: an error line, the values kept in memory); an inner one
    // only ends and returns true. Later calls return the first answer.
    bool commit();

   private:
    PrefStore& store_;
    bool open_ = true;
    bool result_ = true;
  };
  // Whether a batch is open: writes are held for its commit.
  bool inBatch() const { return batchDepth_ > 0; }

 private:
  PrefStore();

  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  using Value = std::variant<int, std::string>;
  using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

  // The SQLite connection and its prepared statements; null for a store in memory.
  struct Database;
  enum class Access { kWrite, kRead, kImmutable };
  struct Connection;
  // Opens `path` and checks it is a store of ours; loads its values into `load` when given.
  static Connection connect(const std::filesystem::path& path, Access access, Map* load);

  void remember(std::string_view key, Value value);
  // Notes a write made inside a batch for its commit; true.
  bool held(std::string_view key);
  // After a change in memory: writes it (`write` runs the one statement), or, while the file
  // is behind memory, reconnects as needed and writes every value. false when not saved.
  bool save(const std::function<bool(std::string&)>& write, const std::string& what);
  bool reconnect(std::string& failure);
  bool writeEverything(std::string& failure);
  bool transaction(const std::function<bool(std::string&)>& body, std::string& failure);
  bool put(const std::string& key, const Value& value, std::string& failure);
  // The keys written during the batch, in one transaction.
  bool writeKeys(const std::vector<std::string>& keys, std::string& failure);
  bool endBatch();
  void runFromMemory(const std::string& problem);

  Map values_;
  std::filesystem::path path_;
  std::unique_ptr<Database> db_;
  std::filesystem::path target_;  // the file of open(), kept while running from memory
  std::string problem_;
  bool behind_ = false;                 // memory holds what the file does not
  int batchDepth_ = 0;                  // batches open
  std::vector<std::string> batchKeys_;  // keys written while a batch is open (may repeat)
  bool batchErased_ = false;            // deleteAll() ran while a batch is open
  bool closed_ = false;                 // close() ran: the file is let go
  bool closedClean_ = true;             // what close() answered
};

}  // namespace engine
