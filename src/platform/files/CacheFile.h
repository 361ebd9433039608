// Helpers of the on-disk caches kept in the data folder (built sound clips, linked GL
// programs): a stable 64-bit hash, its hex form, and whole-file reads and writes that never
// leave half a file under the real name. Depends on the standard library and POSIX getpid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

inline constexpr uint64_t kFnvOffset = 14695981039346656037ull;

// FNV-1a over the bytes, continuing from `h` (the same value on every machine and run).
uint64_t fnv1a(const void* data, std::size_t bytes, uint64_t h = kFnvOffset);
inline uint64_t fnv1a(std::string_view text, uint64_t h = kFnvOffset) { return fnv1a(text.data(), text.size(), h); }
// 16 lower-case hex digits.
std::string hex64(uint64_t v);
// The whole file if it is a regular file of at most `maxBytes`, else nothing.
std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t maxBytes);
// Writes `bytes` to a temporary name beside `file` and renames it into place (the folder is
// created); false, leaving no temporary file, when any step fails.
bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine::files
