// The on-disk cache of built clips (see ClipCache.h). One file a clip:
// "<name>.<build key>.clip" holding a header (magic, sample rate, sample count, checksum of
// the samples) and the mono 16-bit samples in the machine's byte order (only the build that
// wrote a file reads it). Depends on the standard library, CacheFile.h, POSIX stat (and dladdr on
// Android).
#include "platform/audio/ClipCache.h"

#if defined(__ANDROID__)
#include <dlfcn.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/files/CacheFile.h"

namespace engine::audio {

namespace {

constexpr char kMagic[8] = {'F', 'B', 'C', 'L', 'I', 'P', '2', '\n'};
constexpr uint64_t kMaxSamples = 44100ull * 600;  // ten minutes: a larger count is a damaged file

struct Header {
  char magic[8];
  uint32_t sampleRate;
  uint32_t reserved;
  uint64_t count;
  uint64_t checksum;
};

struct Settings {
  std::filesystem::path folder;
  std::string key;
};
Settings& settings() {
  static Settings s;
  return s;
}

using files::fnv1a;

// The checksum of a clip's samples: FNV-1a over 8-byte words (a tenth of the byte-wise time on
// a clip of a megabyte), the tail byte-wise.
uint64_t checksum(const std::vector<int16_t>& samples) {
  const size_t bytes = samples.size() * sizeof(int16_t);
  const size_t words = bytes / sizeof(uint64_t);
  uint64_t h = files::kFnvOffset;
  for (size_t i = 0; i < words; ++i) {
    uint64_t w;
    std::memcpy(&w, reinterpret_cast<const char*>(samples.data()) + i * sizeof w, sizeof w);
    h = (h ^ w) * 1099511628211ull;
  }
  return fnv1a(reinterpret_cast<const char*>(samples.data()) + words * sizeof(uint64_t), bytes - words * sizeof(uint64_t), h);
}

std::string hex(uint64_t v) { return files::hex64(v); }

// A file name part from a clip name: letters, digits, '-' and '_' kept, anything else '_',
// then a hash of the whole name so that two names never share a file.
std::string fileStem(std::string_view name) {
  std::string s;
  for (char c : name.substr(0, 40)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    s += plain ? c : '_';
  }
  return s + "-" + hex(fnv1a(name.data(), name.size())).substr(0, 8);
}

std::filesystem::path fileOf(std::string_view name) {
  const Settings& s = settings();
  return s.folder / (fileStem(name) + "." + s.key + ".clip");
}

bool enabled() { return !settings().folder.empty() && !settings().key.empty(); }

}  // namespace

void useClipCache(std::filesystem::path folder, std::string buildKey) { settings() = {std::move(folder), std::move(buildKey)}; }

std::string executableBuildKey() {
  struct stat st {};
#if defined(__ANDROID__)
  // The game's library holds this code; the process itself is the system's app starter.
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&executableBuildKey), &info) == 0 || !info.dli_fname) return {};
  if (::stat(info.dli_fname, &st) != 0) return {};
#else
  if (::stat("/proc/self/exe", &st) != 0) return {};
#endif
  const uint64_t parts[] = {uint64_t(st.st_size), uint64_t(st.st_mtim.tv_sec), uint64_t(st.st_mtim.tv_nsec),
                            uint64_t(st.st_ino),  uint64_t(st.st_dev),         sizeof(Header)};
  return hex(fnv1a(parts, sizeof parts));
}

namespace clipcache {

std::optional<Clip> load(std::string_view name) {
  if (!enabled()) return std::nullopt;
  std::ifstream in(fileOf(name), std::ios::binary);
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return std::nullopt;
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.count > kMaxSamples || h.sampleRate == 0) {
    return std::nullopt;
  }
  Clip c;
  c.name = std::string(name);
  c.sampleRate = int(h.sampleRate);
  c.samples.resize(size_t(h.count));
  const auto bytes = std::streamsize(c.samples.size() * sizeof(int16_t));
  if (!in.read(reinterpret_cast<char*>(c.samples.data()), bytes)) return std::nullopt;
  if (in.peek() != std::ifstream::traits_type::eof()) return std::nullopt;  // longer than its header says
  if (checksum(c.samples) != h.checksum) return std::nullopt;
  return c;
}

void store(const Clip& clip) {
  if (!enabled() || clip.sampleRate <= 0 || clip.samples.size() > kMaxSamples) return;
  const Settings& s = settings();
  std::error_code ec;
  std::filesystem::create_directories(s.folder, ec);
  if (ec) return;
  // Other builds' files of this clip go: only the newest build's is kept.
  const std::string stem = fileStem(clip.name) + ".";
  const std::string own = fileOf(clip.name).filename().string();
  for (std::filesystem::directory_iterator it(s.folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    std::error_code ignored;
    if (file.rfind(stem, 0) == 0 && file != own) std::filesystem::remove(it->path(), ignored);
  }
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.sampleRate = uint32_t(clip.sampleRate);
  h.count = clip.samples.size();
  h.checksum = checksum(clip.samples);
  std::string bytes(reinterpret_cast<const char*>(&h), sizeof h);
  bytes.append(reinterpret_cast<const char*>(clip.samples.data()), clip.samples.size() * sizeof(int16_t));
  files::writeWholeFile(fileOf(clip.name), bytes);
}

}  // namespace clipcache

}  // namespace engine::audio
