// The .mo reader (see MoFile.h). Layout: a 28-byte header (magic, revision, count, offset of the
// originals' table, offset of the translations' table, hash size and offset), then per table a
// (length, offset) pair of 32-bit words for each string.
#include "platform/lang/MoFile.h"

#include <cstdint>

namespace engine::lang {

namespace {

constexpr uint32_t kMagic = 0x950412deu;

struct Words {
  std::string_view bytes;
  bool swap = false;

  std::optional<uint32_t> at(uint64_t offset) const {
    if (offset + 4 > bytes.size()) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + offset);
    return swap ? (uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3])
                : (uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
  }

  // String `i` of the table at `table`; nullopt when it lies outside the bytes.
  std::optional<std::string_view> string(uint32_t table, uint32_t i) const {
    const auto length = at(uint64_t(table) + 8ull * i);
    const auto offset = at(uint64_t(table) + 8ull * i + 4);
    if (!length || !offset || uint64_t(*offset) + *length > bytes.size()) return std::nullopt;
    return bytes.substr(*offset, *length);
  }
};

std::optional<Messages> fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return std::nullopt;
}

}  // namespace

std::optional<Messages> readMo(std::string_view bytes, std::string* error) {
  Words w{bytes};
  const auto magic = w.at(0);
  if (!magic) return fail(error, "too short for a catalogue");
  if (*magic != kMagic) {
    w.swap = true;
    if (w.at(0) != kMagic) return fail(error, "not a compiled catalogue (wrong magic number)");
  }
  const auto revision = w.at(4), count = w.at(8), originals = w.at(12), translations = w.at(16);
  if (!revision || !count || !originals || !translations) return fail(error, "the header is cut short");
  if ((*revision >> 16) != 0) return fail(error, "catalogue revision " + std::to_string(*revision) + " is not known");
  Messages out;
  for (uint32_t i = 0; i < *count; ++i) {
    const auto id = w.string(*originals, i);
    const auto text = w.string(*translations, i);
    if (!id || !text) return fail(error, "entry " + std::to_string(i) + " lies outside the catalogue");
    if (id->empty() || text->empty()) continue;
    // A plural entry holds "singular\0plural" and "form0\0form1...": keep the singular pair.
    const std::string_view key = id->substr(0, id->find('\0'));
    const std::string_view value = text->substr(0, text->find('\0'));
    if (!value.empty()) out.emplace(std::string(key), std::string(value));
  }
  return out;
}

}  // namespace engine::lang
