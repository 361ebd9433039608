// Reading the game's data files from a folder or from the app's packaged files (see
// DataFiles.h). On Android every byte goes through SDL's file reader, which also opens the
// APK's assets by name; elsewhere through the C library's, which SDL's is made of there (so a
// run that reads only files need not load SDL).
#include "platform/files/DataFiles.h"

#if defined(__ANDROID__)
#include <SDL.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {

namespace fs = std::filesystem;

namespace {

#if defined(__ANDROID__)

// Why SDL could not open `name`: a relative name is looked up among the APK's assets; SDL says
// which step failed.
std::string openFailure() { return std::string("no such file among the app's assets (") + SDL_GetError() + ")"; }

// The whole stream, at most kMaxDataFileBytes. The stream's size is only a hint: a folder
// opened by mistake reports a huge one, and some streams report none.
bool readAll(SDL_RWops* rw, std::string* out, std::string* why) {
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) out->reserve(static_cast<size_t>(std::min<Sint64>(size, static_cast<Sint64>(kMaxDataFileBytes))));
  char buf[64 * 1024];
  for (;;) {
    SDL_ClearError();
    const size_t n = SDL_RWread(rw, buf, 1, sizeof buf);
    if (n == 0) {
      const char* err = SDL_GetError();
      if (err && *err) {
        *why = std::string("cannot be read (") + err + ")";
        return false;
      }
      return true;
    }
    if (out->size() + n > kMaxDataFileBytes) {
      *why = "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
      return false;
    }
    out->append(buf, n);
  }
}

// Opens and reads `name`; the reason without the file's name on failure.
std::optional<std::string> readWhole(const std::string& name, std::string* why) {
  SDL_RWops* rw = SDL_RWFromFile(name.c_str(), "rb");
  if (!rw) {
    *why = openFailure();
    return std::nullopt;
  }
  std::string text;
  const bool ok = readAll(rw, &text, why);
  SDL_RWclose(rw);
  if (!ok) return std::nullopt;
  return text;
}

#else

std::string openFailure(int savedErrno) {
  if (savedErrno == ENOENT || savedErrno == ENOTDIR) return "no such file";
  return std::string("cannot be read (") + std::strerror(savedErrno != 0 ? savedErrno : EIO) + ")";
}

// Opens and reads `name`, at most kMaxDataFileBytes; the reason without the file's name on
// failure. The file's size is only a hint: a folder opened by mistake reports none that fits.
std::optional<std::string> readWhole(const std::string& name, std::string* why) {
  errno = 0;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) {
    *why = openFailure(errno);
    return std::nullopt;
  }
  std::string text;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long size = std::ftell(f);
    if (size > 0) text.reserve(static_cast<size_t>(std::min<long>(size, static_cast<long>(kMaxDataFileBytes))));
    std::rewind(f);
  }
  char buf[64 * 1024];
  bool ok = true;
  for (;;) {
    errno = 0;
    const size_t n = std::fread(buf, 1, sizeof buf, f);
    if (n == 0) {
      if (std::ferror(f)) {
        *why = std::string("cannot be read (") + std::strerror(errno != 0 ? errno : EIO) + ")";
        ok = false;
      }
      break;
    }
    if (text.size() + n > kMaxDataFileBytes) {
      *why = "larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB";
      ok = false;
      break;
    }
    text.append(buf, n);
  }
  std::fclose(f);
  if (!ok) return std::nullopt;
  return text;
}

#endif

// A relative name of plain parts: what may follow a packaged root.
bool plainRelative(const fs::path& name) {
  if (name.empty() || name.has_root_path()) return false;
  for (const fs::path& part : name) {
    if (part.empty() || part == "." || part == "..") return false;
  }
  // "a//b" keeps an empty part in its text, which the loop above does not see.
  return name.native().find("//") == std::string::npos;
}

// `base / name` as the file's resolved path when that is what resolving it gives: `name` is
// plain and no part of it is a symlink (a part that does not exist ends the walk: resolving
// keeps the rest as written), with the file's status (not found when a part is missing). False
// when the whole path must be resolved.
bool resolvedWithin(const fs::path& base, const fs::path& name, fs::path* out, fs::file_status* status) {
  if (!plainRelative(name)) return false;
  fs::path p = base;
  fs::file_status st(fs::file_type::not_found);
  for (const fs::path& part : name) {
    p /= part;
    std::error_code ec;
    st = fs::symlink_status(p, ec);
    if (ec || !fs::exists(st)) {
      st = fs::file_status(fs::file_type::not_found);
      break;
    }
    if (fs::is_symlink(st)) return false;
  }
  *out = base / name;
  *status = st;
  return true;
}

}  // namespace

DataFiles DataFiles::folder(fs::path dir, std::string label) {
  DataFiles files(Kind::Folder, std::move(dir), std::move(label));
  std::error_code ec;
  files.resolvedRoot_ = fs::canonical(files.root_, ec);
  if (ec) files.resolvedRoot_.clear();
  return files;
}

DataFiles DataFiles::packaged(fs::path root, std::string label) {
  return DataFiles(Kind::Packaged, std::move(root), std::move(label));
}

std::string DataFiles::where(const fs::path& name) const {
  if (kind_ == Kind::Folder) return (root_ / name).string();
  return root_.empty() ? name.generic_string() : (root_ / name).generic_string();
}

std::optional<std::string> DataFiles::read(const fs::path& name, std::string* error) const {
  const std::string file = where(name);
  auto failed = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = file + ": " + why;
    return std::nullopt;
  };
  std::string why;
  if (kind_ == Kind::Packaged) {
    if (!plainRelative(name)) return failed("lies outside the " + label_ + " " + root_.generic_string());
    auto text = readWhole(file, &why);
    return text ? text : failed(why);
  }
  // A folder: the file, its symlinks resolved, must lie inside the folder (also resolved).
  std::error_code ec;
  const fs::path base = resolvedRoot_.empty() ? fs::canonical(root_, ec) : resolvedRoot_;
  if (ec) return failed("the " + label_ + " " + root_.string() + " cannot be read");
  fs::path real;
  fs::file_status st;
  if (!resolvedWithin(base, name, &real, &st)) {
    real = fs::weakly_canonical(base / name, ec);
    if (ec) return failed("cannot be read");
    st = fs::status(real, ec);
    if (ec) st = fs::file_status(fs::file_type::not_found);
  }
  const fs::path rel = real.lexically_relative(base);
  if (rel.empty() || *rel.begin() == "..") return failed("lies outside the " + label_ + " " + base.string());
  if (!fs::exists(st)) return failed("no such file");
  if (!fs::is_regular_file(st)) return failed("not a regular file");
  auto text = readWhole(real.string(), &why);
  return text ? text : failed(why);
}

std::optional<std::string> readAppFile(const std::string& path, std::string* error) {
  std::string why;
  auto text = readWhole(path, &why);
  if (!text && error) *error = path + ": " + why;
  return text;
}

}  // namespace engine
