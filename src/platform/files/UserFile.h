// Files a user names on the command line (the input script, the test ad network's settings),
// read whole. Such a name may point anywhere: at a folder, a FIFO that nobody writes, a device
// that never ends (/dev/zero). Depends on the standard library and POSIX open/fstat.
//
// Contract:
//  - readUserFile(file, maxBytes, why) gives the whole content of a regular file (symlinks
//    followed) of at most maxBytes, or nullopt and the reason in `why`, without the file's name:
//    "no such file", "it is a folder", "it is a FIFO, not a regular file" (also a device or a
//    socket), "it is larger than 16 MB", "<the system's message>".
//  - It never blocks on what it refuses: the file is opened without waiting for a writer and
//    checked before a byte is read. A file that grows past maxBytes while it is read is refused.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The largest input script or settings file read: far above any written by hand or by a tool
// (the longest bot script is under 2 KB), far below what would trouble the machine.
inline constexpr std::size_t kMaxUserFileBytes = std::size_t{16} << 20;

std::optional<std::string> readUserFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* why);

}  // namespace engine
