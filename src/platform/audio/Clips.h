// The sound clips by name: a game registers a generator for every clip it plays (registerClip),
// and each audio device gets the clips built from them (AudioSource.h). Process-wide, like the
// engine's other tables of named content; fill it at start-up, before the first World is made.
// Depends on Synth.h.
//
// A clip may be registered with its length (the sample count and rate its generator makes).
// A device that only keeps time (a headless one: no sound is heard) then gets the clip's
// duration without the clip being synthesized; a clip registered without a length is built
// to learn it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Synth.h"

namespace engine::audio {

using ClipGenerator = std::function<Clip()>;

// The size of a clip before it is built: what its generator makes, sample for sample.
struct ClipLength {
  std::size_t samples = 0;
  int sampleRate = synth::kRate;

  // Seconds, exactly as the built clip's Clip::duration().
  float duration() const { return durationOfSamples(samples, sampleRate); }
};

// Adds a clip name (or replaces the generator of that name; a clip built from the old one is
// built again when next asked for). `length`, when given, is the generator's promise of the
// size it makes; a built clip of another size is kept as built, with a warning.
void registerClip(std::string name, ClipGenerator make, std::optional<ClipLength> length = std::nullopt);
// Every registered clip name, in alphabetical order.
std::vector<std::string> clipNames();
// The clip of that name, built by its generator the first time it is asked for and kept for the
// process (its name is the registered one); null for an unknown name.
const Clip* clipNamed(std::string_view name);
// The length registered with that clip (nothing is built); nothing for an unknown name or a
// clip registered without one.
std::optional<ClipLength> registeredClipLength(std::string_view name);
// The clip's length in seconds: from its registered length when it has one (nothing is built),
// else from the clip, built as clipNamed builds it; nothing for an unknown name.
std::optional<float> clipDuration(std::string_view name);

}  // namespace engine::audio
