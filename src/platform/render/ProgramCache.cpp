// Linked GL programs kept on disk (see ProgramCache.h). One file a program:
//   "FBPROG1\n", the key (8 bytes), the binary format (4), the binary's length (4), a checksum
//   of the driver's name and the binary (8), the binary.
#include "platform/render/ProgramCache.h"

#include <cstring>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/files/CacheFile.h"

namespace engine::render {
namespace {

constexpr char kMagic[8] = {'F', 'B', 'P', 'R', 'O', 'G', '1', '\n'};

struct Header {
  char magic[8];
  uint64_t key;
  uint32_t format;
  uint32_t length;
  uint64_t checksum;
};

// Far above any program of ours (a few tens of KB), far below what would trouble a phone.
constexpr uint32_t kMaxBinaryBytes = 16u << 20;

std::string glText(GLenum name) {
  const auto* s = reinterpret_cast<const char*>(glGetString(name));
  return s ? s : "";
}

std::filesystem::path& gameFolder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

void useProgramCacheFolder(std::filesystem::path folder) { gameFolder() = std::move(folder); }

const std::filesystem::path& programCacheFolder() { return gameFolder(); }

void ProgramCache::open(std::filesystem::path folder) {
  folder_.clear();
  loaded_ = stored_ = 0;
  GLint formats = 0;
  glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
  if (folder.empty() || formats <= 0) return;
  driver_ = glText(GL_RENDERER) + "\n" + glText(GL_VERSION);
  folder_ = std::move(folder);
}

uint64_t ProgramCache::keyOf(const std::string& vertexSource, const std::string& fragmentSource) const {
  // Each part with its length before it, so that moving text from one part to the next
  // changes the key.
  uint64_t h = files::kFnvOffset;
  for (const std::string* part : {&driver_, &vertexSource, &fragmentSource}) {
    const uint64_t size = part->size();
    h = files::fnv1a(&size, sizeof size, h);
    h = files::fnv1a(*part, h);
  }
  return h;
}

std::filesystem::path ProgramCache::fileOf(uint64_t key) const { return folder_ / (files::hex64(key) + ".program"); }

uint32_t ProgramCache::load(uint64_t key) {
  if (!enabled()) return 0;
  const std::filesystem::path file = fileOf(key);
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return 0;
  const std::optional<std::string> bytes = files::readWholeFile(file, sizeof(Header) + kMaxBinaryBytes);
  Header h{};
  const char* binary = bytes ? bytes->data() + sizeof h : nullptr;
  bool whole = bytes && bytes->size() >= sizeof h;
  if (whole) {
    std::memcpy(&h, bytes->data(), sizeof h);
    whole = std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key && h.length == bytes->size() - sizeof h &&
            h.checksum == files::fnv1a(binary, h.length, files::fnv1a(driver_));
  }
  GLuint program = 0;
  if (whole) {
    program = glCreateProgram();
    glProgramBinary(program, h.format, binary, static_cast<GLsizei>(h.length));
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A refused binary may leave an error flag; it must not reach the caller's checks.
    while (glGetError() != GL_NO_ERROR) continue;
    if (!linked) {
      glDeleteProgram(program);
      program = 0;
    }
  }
  if (!program) {
    // Whatever stands under the name (an empty folder too) goes, so that store() can write.
    std::filesystem::remove(file, ec);
  } else {
    ++loaded_;
  }
  return program;
}

void ProgramCache::store(uint64_t key, uint32_t program) {
  if (!enabled() || !program) return;
  GLint length = 0;
  glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
  if (length <= 0 || uint32_t(length) > kMaxBinaryBytes) return;
  std::string bytes(sizeof(Header) + size_t(length), '\0');
  GLsizei written = 0;
  GLenum format = 0;
  glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof(Header));
  if (glGetError() != GL_NO_ERROR || written <= 0) return;
  bytes.resize(sizeof(Header) + size_t(written));
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.key = key;
  h.format = format;
  h.length = uint32_t(written);
  h.checksum = files::fnv1a(bytes.data() + sizeof h, h.length, files::fnv1a(driver_));
  std::memcpy(bytes.data(), &h, sizeof h);
  if (files::writeWholeFile(fileOf(key), bytes)) ++stored_;
}

}  // namespace engine::render
