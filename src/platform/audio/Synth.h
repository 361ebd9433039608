// Sound clips synthesized at start-up: the game ships no sound files.
//
// Every clip the game plays is built here from oscillators, seeded noise and simple filters.
// Depends on the standard library only (no SDL): the clips are plain mono 16-bit PCM that the
// audio device (AudioDevice.h) turns into mixer chunks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// One mono clip of signed 16-bit samples at `sampleRate` samples per second.
struct Clip {
  std::string name;
  int sampleRate = 44100;
  std::vector<int16_t> samples;  // mono

  // Length in seconds (0 for an empty clip or a non-positive rate).
  float duration() const;
};

// Builds the game's clips. Deterministic: the same samples on every run (noise comes from a
// fixed-seed generator of our own, not from the standard library's distributions).
// Names and character:
//   "kick"    short low thump: sine falling ~150 -> 50 Hz plus a noise click, ~0.25 s
//   "whistle" referee's trill: ~2.8 kHz tone with a fast warble and rattle, ~0.8 s
//   "cheer"   crowd roar: many voices through "ah" formants plus band-passed noise, swelling, ~2 s
//   "groan"   disappointed "ohh": voices and formants falling in pitch, ~1.5 s
//   "coin"    bright two-note chime (B5 then E6), ~0.5 s
//   "click"   very short UI tick, ~0.03 s
//   "win"     rising major arpeggio C5 E5 G5 C6, ~1.1 s
//   "lost"    falling minor line G4 Eb4 D4 C4 with a sagging last note, ~1.5 s
//   "bag"     paper rustle followed by a sparkle of high bell pings, ~1 s
//   "music"   light background tune, 4 bars at 100 bpm (9.6 s), periodic so it loops seamlessly
// Peaks are normalised below full scale (effects at most -1 dBFS, the music lower).
// Takes a few tens of milliseconds; call once at start-up.
std::vector<Clip> synthesizeGameClips();

// The clip with that name, or nullptr.
const Clip* findClip(const std::vector<Clip>& clips, std::string_view name);

}  // namespace engine::audio
