// The game's sound clips, registered by name for AudioSources (registerGameSounds). Built
// with the engine's synthesis blocks (platform/audio/Synth.h); deterministic: the same samples
// on every run. Names and character:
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
// Peaks are normalised below full scale (effects at most -1 dBFS, the music lower). Building
// all of them takes a few tens of milliseconds.
#pragma once

#include <vector>

#include "platform/audio/Synth.h"

namespace game {

// Every clip above, built now, in the order listed.
std::vector<engine::audio::Clip> synthesizeGameClips();
// Registers a generator for each clip above with the engine's clip table, with the length it
// makes (so a headless run learns a clip's length without synthesizing it).
void registerGameSounds();

}  // namespace game
