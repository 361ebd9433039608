// Kill points for crash tests: a layer under SQLite's files that counts every write, sync,
// truncation and deletion the preference store makes, and kills its own process with SIGKILL at
// the Nth. Installed in a forked child only (install() makes it SQLite's default file layer for
// that process), so that a test can end a real process at each moment the file changes and
// then read what the file holds. Depends on SQLite and POSIX signals.
#pragma once

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>

namespace testing_support::kill_points {

struct State {
  sqlite3_vfs* real = nullptr;
  sqlite3_vfs layer{};
  sqlite3_io_methods methods{};
  long seen = 0;    // write points passed
  long killAt = 0;  // 0: never
};

inline State& state() {
  static State s;
  return s;
}

// One write point: the process dies here when it is the chosen one.
inline void point() {
  State& s = state();
  if (++s.seen == s.killAt) ::kill(::getpid(), SIGKILL);
}

// A file of the layer: its own header, then the real file's storage.
struct File {
  sqlite3_file base;
  sqlite3_file* real;
};

inline sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

inline int xClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
inline int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), buf, n, at); }
inline int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
  point();
  return real(f)->pMethods->xWrite(real(f), buf, n, at);
}
inline int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  point();
  return real(f)->pMethods->xTruncate(real(f), size);
}
inline int xSync(sqlite3_file* f, int flags) {
  point();
  return real(f)->pMethods->xSync(real(f), flags);
}
inline int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
inline int xLock(sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); }
inline int xUnlock(sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); }
inline int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
inline int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
inline int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
inline int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
inline int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
inline int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
inline void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
inline int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
inline int xFetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return real(f)->pMethods->xFetch(real(f), at, n, out); }
inline int xUnfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return real(f)->pMethods->xUnfetch(real(f), at, p); }

inline int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  State& s = state();
  auto* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  const int rc = s.real->xOpen(s.real, name, file->real, flags, outFlags);
  file->base.pMethods = file->real->pMethods ? &s.methods : nullptr;
  if (file->real->pMethods) s.methods.iVersion = file->real->pMethods->iVersion;
  return rc;
}

inline int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
  point();
  return state().real->xDelete(state().real, name, syncDir);
}

// Makes the counting layer SQLite's default for this process; the Nth write point (counted
// from now, 0: none) kills it. Returns false when SQLite has no default layer to wrap.
inline bool install(long killAt) {
  State& s = state();
  s.seen = 0;
  s.killAt = killAt;
  if (s.real) return true;
  s.real = sqlite3_vfs_find(nullptr);
  if (!s.real) return false;
  s.layer = *s.real;
  s.layer.zName = "kill-points";
  s.layer.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
  s.layer.xOpen = xOpen;
  s.layer.xDelete = xDelete;
  s.methods = sqlite3_io_methods{3,
                                 xClose,
                                 xRead,
                                 xWrite,
                                 xTruncate,
                                 xSync,
                                 xFileSize,
                                 xLock,
                                 xUnlock,
                                 xCheckReservedLock,
                                 xFileControl,
                                 xSectorSize,
                                 xDeviceCharacteristics,
                                 xShmMap,
                                 xShmLock,
                                 xShmBarrier,
                                 xShmUnmap,
                                 xFetch,
                                 xUnfetch};
  return sqlite3_vfs_register(&s.layer, 1) == SQLITE_OK;
}

// Write points passed since install().
inline long seen() { return state().seen; }

}  // namespace testing_support::kill_points
