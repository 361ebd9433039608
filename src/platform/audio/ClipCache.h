// Built sound clips kept on disk between runs of one build of the game, so that a clip is
// synthesized once per build instead of at every start (the start scene's 9.6 s of music took
// two thirds of the first frame). Depends on Synth.h (clips) and the standard library.
//
// Contract:
//  - Off until useClipCache() names a folder and a build key (the runner does, with a folder in
//    the data folder); tests and tools that do not ask build every clip as before.
//  - A cached clip is used only by the build that wrote it (the key names the executable file)
//    and only when its file is whole (size and checksum): what is loaded is sample for sample
//    what its generator makes, so a run plays and logs exactly the same with or without it.
//  - Nothing is reported: a folder that cannot be written or a damaged file only means the clip
//    is synthesized. Files are written whole to a temporary name and renamed into place, so
//    runs at the same time never read half a file; a build's file replaces the other builds'
//    files of that clip.
//  - Main thread only, like the clip table that calls it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/Synth.h"

namespace engine::audio {

// Keeps clips in `folder` under `buildKey`; an empty folder or key turns the cache off.
void useClipCache(std::filesystem::path folder, std::string buildKey);
// The identity of the file holding the game's code (size, modification time and file number),
// or "" when it cannot be read: a new build or an update of the game gets a new key.
std::string executableBuildKey();

namespace clipcache {
// The cached clip of that name for this build, or nothing (no cache, no file, damaged file).
std::optional<Clip> load(std::string_view name);
// Writes the clip for later runs of this build (nothing when the cache is off).
void store(const Clip& clip);
}  // namespace clipcache

}  // namespace engine::audio
