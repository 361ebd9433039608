// The sound clips by name: a game registers a generator for every clip it plays (registerClip),
// and each audio device gets the clips built from them (AudioSource.h). Process-wide, like the
// engine's other tables of named content; fill it at start-up, before the first World is made.
// Depends on Synth.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Synth.h"

namespace engine::audio {

using ClipGenerator = std::function<Clip()>;

// Adds a clip name (or replaces the generator of that name; a clip built from the old one is
// built again when next asked for).
void registerClip(std::string name, ClipGenerator make);
// Every registered clip name, in alphabetical order.
std::vector<std::string> clipNames();
// The clip of that name, built by its generator the first time it is asked for and kept for the
// process (its name is the registered one); null for an unknown name.
const Clip* clipNamed(std::string_view name);

}  // namespace engine::audio
