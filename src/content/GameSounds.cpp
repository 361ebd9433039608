// The game's sound clips (see GameSounds.h).
#include "content/GameSounds.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/audio/Clips.h"

namespace game {

// The tables below are laid out by hand, a row per pose, part or note: clang-format leaves them.
// clang-format off

namespace {

using namespace engine::audio;
using namespace engine::audio::synth;

// Each clip's length: its generator makes samplesFor(that) samples at kRate, and the clip is
// registered with it, so a silent (headless) device gets the length without synthesis.
constexpr double kKickSeconds = 0.25;
constexpr double kWhistleSeconds = 0.8;
constexpr double kCheerSeconds = 2.0;
constexpr double kGroanSeconds = 1.5;
constexpr double kCoinSeconds = 0.55;
constexpr double kClickSeconds = 0.03;
constexpr double kWinSeconds = 1.1;
constexpr double kLostSeconds = 1.5;
constexpr double kBagSeconds = 1.0;
constexpr double kMusicBeat = 0.6;               // 100 bpm
constexpr double kMusicBar = 4 * kMusicBeat;
constexpr double kMusicSeconds = 4 * kMusicBar;  // four bars, one period of the loop

Clip makeKick() {
  Buffer b(samplesFor(kKickSeconds));
  Noise noise(0x4B1C0001u);
  Biquad clickFilter = Biquad::highPass(1800.0, 0.7);
  double phase = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double hz = 50.0 + 100.0 * std::exp(-t / 0.035);  // 150 Hz falling to 50 Hz
    phase += kTwoPi * hz / kRate;
    const double body = std::sin(phase) * std::exp(-t / 0.08);
    const double click = clickFilter.process(noise.bipolar()) * std::exp(-t / 0.005);
    b[i] = body + 0.7 * click;
  }
  fadeEdges(b, 0.001, 0.02);
  return finish("kick", b, 0.89);
}

Clip makeWhistle() {
  Buffer b(samplesFor(kWhistleSeconds));
  Noise noise(0x77150002u);
  Biquad breathFilter = Biquad::bandPass(2800.0, 3.0);
  double phase = 0.0;
  double warble = 0.0;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    // The pea rattles at ~27 Hz, a little unevenly.
    warble += kTwoPi * (27.0 + 3.0 * std::sin(kTwoPi * 0.9 * t)) / kRate;
    const double hz = 2750.0 + 220.0 * std::sin(warble);
    phase += kTwoPi * hz / kRate;
    const double trill = 0.55 + 0.45 * (0.5 + 0.5 * std::sin(warble + 0.6));
    const double tone = std::sin(phase) + 0.12 * std::sin(2.0 * phase);
    const double breath = breathFilter.process(noise.bipolar());
    const double blow = 1.0 + 0.15 * std::exp(-t / 0.1);  // the first puff is the strongest
    const double env = std::min(1.0, t / 0.025) * std::min(1.0, (kWhistleSeconds - t) / 0.08);
    b[i] = std::max(0.0, env) * blow * (trill * tone + 0.8 * breath);
  }
  fadeEdges(b, 0.001, 0.005);
  return finish("whistle", b, 0.8);
}

// Many voices summed: each a buzzing sawtooth with its own pitch, vibrato and entry.
// `pitchAt(voice base pitch, t)` shapes the pitch over time.
template <class PitchFn>
Buffer crowdVoices(std::size_t n, int count, double loHz, double hiHz, double maxOnset,
                   uint32_t seed, PitchFn pitchAt) {
  // All voices draw from one generator in a fixed order, so adding, removing or reordering a draw
  // changes the voices after it too. The sum is not scaled by the voice count; the callers level
  // it.
  Buffer sum(n, 0.0);
  Noise rnd(seed);
  for (int v = 0; v < count; ++v) {
    const double base = rnd.range(loHz, hiHz);
    const double vibRate = rnd.range(4.5, 7.0);
    const double vibDepth = rnd.range(0.01, 0.03);
    const double vibPhase = rnd.range(0.0, kTwoPi);
    const double onset = rnd.range(0.0, maxOnset);
    const double rise = rnd.range(0.08, 0.35);
    const double amp = rnd.range(0.5, 1.0);
    Saw saw(rnd.uniform());
    Phasor vib;
    vib.setFrequency(vibRate);
    vib.setPhase(vibPhase);
    for (std::size_t i = 0; i < n; ++i) {
      const double t = timeOf(i);
      // The vibrato advances before the onset test, so it keeps running while the voice is silent;
      // the sawtooth only starts at the onset.
      const double wobble = vib.next();
      if (i % 64 == 63) vib.renormalise();
      if (t < onset) continue;
      const double hz = pitchAt(base, t) * (1.0 + vibDepth * wobble);
      const double env = smoothstep(onset, onset + rise, t);
      sum[i] += amp * env * saw.next(hz);
    }
  }
  return sum;
}

Clip makeCheer() {
  const double len = kCheerSeconds;
  const std::size_t n = samplesFor(len);
  // Voices rise a little in pitch as the excitement builds.
  Buffer voices = crowdVoices(n, 28, 170.0, 420.0, 0.6, 0xC4EE0003u, [](double base, double t) {
    return base * (1.0 + 0.08 * smoothstep(0.0, 1.2, t));
  });
  // An open "ah": formants near 800, 1200 and 2500 Hz.
  Biquad f1 = Biquad::bandPass(800.0, 4.0), f2 = Biquad::bandPass(1200.0, 5.0),
         f3 = Biquad::bandPass(2500.0, 6.0);
  for (double& x : voices) x = f1.process(x) + 0.6 * f2.process(x) + 0.25 * f3.process(x);
  normaliseRms(voices);

  Buffer hiss(n);
  Noise noise(0xC4EE1003u);
  Biquad body = Biquad::bandPass(900.0, 0.6), air = Biquad::bandPass(2500.0, 1.5);
  for (double& x : hiss) {
    const double w = noise.bipolar();
    x = body.process(w) + 0.4 * air.process(w);
  }
  normaliseRms(hiss);

  Buffer b(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    const double swell = (0.25 + 0.75 * smoothstep(0.0, 0.8, t)) * (1.0 - smoothstep(1.5, len, t));
    b[i] = std::min(1.0, t / 0.05) * swell * (0.65 * voices[i] + 0.35 * hiss[i]);
  }
  fadeEdges(b, 0.001, 0.01);
  return finish("cheer", b, 0.85);
}

Clip makeGroan() {
  const double len = kGroanSeconds;
  const std::size_t n = samplesFor(len);
  // The pitch sinks by about a third: the "ohh" of a missed chance.
  Buffer voices = crowdVoices(n, 18, 150.0, 300.0, 0.12, 0x6A0A0004u, [](double base, double t) {
    return base * (1.0 - 0.3 * smoothstep(0.1, 1.4, t));
  });
  // A rounded "oh" whose formants fall with the voice.
  Biquad f1, f2, f3 = Biquad::bandPass(2400.0, 6.0);
  for (std::size_t i = 0; i < n; ++i) {
    if (i % 32 == 0) {
      const double fall = smoothstep(0.1, 1.4, timeOf(i));
      f1.setBandPass(550.0 - 170.0 * fall, 4.0);
      f2.setBandPass(950.0 - 250.0 * fall, 5.0);
    }
    const double x = voices[i];
    voices[i] = f1.process(x) + 0.5 * f2.process(x) + 0.15 * f3.process(x);
  }
  normaliseRms(voices);

  Buffer murmur(n);
  Noise noise(0x6A0A1004u);
  Biquad low = Biquad::bandPass(400.0, 0.8);
  for (double& x : murmur) x = low.process(noise.bipolar());
  normaliseRms(murmur);

  Buffer b(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    const double env = smoothstep(0.0, 0.15, t) * std::exp(-std::max(0.0, t - 0.3) / 0.7) *
                       (1.0 - smoothstep(len - 0.3, len, t));
    b[i] = env * (0.75 * voices[i] + 0.25 * murmur[i]);
  }
  fadeEdges(b, 0.001, 0.01);
  return finish("groan", b, 0.85);
}

Clip makeCoin() {
  Buffer b(samplesFor(kCoinSeconds));
  const std::initializer_list<Partial> bright = {{1, 1.0}, {2, 0.2}, {3, 0.33}, {5, 0.2}};
  addNote(b, 0.0, 0.07, noteHz(11), 0.8, bright, {0.002, 0.0, 0.01}, false);       // B5
  addNote(b, 0.075, 0.4, noteHz(16), 1.0, bright, {0.002, 0.12, 0.07}, false);     // E6
  fadeEdges(b, 0.0, 0.005);
  return finish("coin", b, 0.7);
}

Clip makeClick() {
  Buffer b(samplesFor(kClickSeconds));
  Noise noise(0xC11C0006u);
  Biquad tickFilter = Biquad::highPass(3000.0, 0.7);
  for (std::size_t i = 0; i < b.size(); ++i) {
    const double t = timeOf(i);
    const double tone = std::sin(kTwoPi * 2200.0 * t) * std::exp(-t / 0.004);
    const double tick = tickFilter.process(noise.bipolar()) * std::exp(-t / 0.0015);
    b[i] = 0.7 * tone + 0.5 * tick;
  }
  fadeEdges(b, 0.0002, 0.003);
  return finish("click", b, 0.5);
}

Clip makeWin() {
  Buffer b(samplesFor(kWinSeconds));
  const std::initializer_list<Partial> brass = {{1, 1.0}, {2, 0.3}, {3, 0.25}, {4, 0.1}, {5, 0.08}};
  const NoteShape step{0.006, 0.0, 0.02};
  addNote(b, 0.00, 0.10, noteHz(0), 0.8, brass, step, false);   // C5
  addNote(b, 0.11, 0.10, noteHz(4), 0.8, brass, step, false);   // E5
  addNote(b, 0.22, 0.10, noteHz(7), 0.8, brass, step, false);   // G5
  const NoteShape last{0.008, 0.6, 0.25};
  addNote(b, 0.33, 0.45, noteHz(12), 1.0, brass, last, false);  // C6, over the chord
  addNote(b, 0.33, 0.45, noteHz(4), 0.3, brass, last, false);
  addNote(b, 0.33, 0.45, noteHz(7), 0.3, brass, last, false);
  fadeEdges(b, 0.0, 0.01);
  return finish("win", b, 0.8);
}

Clip makeLost() {
  Buffer b(samplesFor(kLostSeconds));
  const std::initializer_list<Partial> muted = {{1, 1.0}, {2, 0.5}, {3, 0.3}, {4, 0.15}};
  const NoteShape step{0.015, 0.0, 0.03};
  addNote(b, 0.0, 0.26, noteHz(-5), 0.8, muted, step, false);  // G4
  addNote(b, 0.3, 0.26, noteHz(-9), 0.8, muted, step, false);  // Eb4
  addNote(b, 0.6, 0.26, noteHz(-10), 0.8, muted, step, false); // D4
  // C4, sagging by a semitone as it fades.
  addNote(b, 0.9, 0.45, noteHz(-12), 0.9, muted, {0.015, 0.5, 0.14}, false, std::pow(2.0, -1.0 / 12.0));
  fadeEdges(b, 0.0, 0.01);
  return finish("lost", b, 0.8);
}

Clip makeBag() {
  const std::size_t n = samplesFor(kBagSeconds);
  Buffer rustle(n, 0.0);
  Noise noise(0xBA600007u);
  Biquad paper = Biquad::highPass(2000.0, 0.7), crisp = Biquad::bandPass(5000.0, 1.2);
  double crinkle = 0.0;
  const double crinkleDecay = std::exp(-1.0 / (0.003 * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const double t = timeOf(i);
    // Crinkles arrive at random, densest in the middle of the rustle.
    const double density = 250.0 * smoothstep(0.0, 0.05, t) * (1.0 - smoothstep(0.3, 0.5, t));
    if (noise.uniform() < density / kRate) crinkle = std::max(crinkle, noise.range(0.3, 1.0));
    crinkle *= crinkleDecay;
    const double w = noise.bipolar();
    rustle[i] = crinkle * (paper.process(w) + 0.8 * crisp.process(w));
  }
  normaliseRms(rustle);

  Buffer sparkle(n, 0.0);
  const std::initializer_list<Partial> bell = {{1, 1.0}, {2.76, 0.3}, {5.4, 0.1}};
  const double pings[] = {2093.0, 2637.0, 3136.0, 2349.0, 3520.0, 2794.0, 4186.0};
  Noise jitter(0xBA601007u);
  for (int k = 0; k < 7; ++k) {
    const double at = 0.45 + 0.07 * k + jitter.range(0.0, 0.02);
    addNote(sparkle, at, 0.3, pings[k], 1.0 - 0.07 * k, bell, {0.002, 0.12, 0.05}, false);
  }
  normaliseRms(sparkle);

  Buffer b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = 0.7 * rustle[i] + 0.6 * sparkle[i];
  fadeEdges(b, 0.001, 0.01);
  return finish("bag", b, 0.75);
}

// Four bars at 100 bpm over C, Am, F, G. Every note is written modulo the loop length, so
// tails that run past the end sound at the start: the clip is one period of a periodic
// signal and loops without a seam.
Clip makeMusic() {
  constexpr double beat = kMusicBeat;
  constexpr double bar = kMusicBar;
  constexpr double eighth = beat / 2;
  Buffer b(samplesFor(kMusicSeconds), 0.0);

  // Chords as semitones from C5; bass roots likewise.
  const int chords[4][3] = {{-12, -8, -5}, {-15, -12, -8}, {-19, -15, -12}, {-17, -13, -10}};
  const int roots[4] = {-24, -27, -31, -29};
  const int fifths[4] = {-17, -20, -24, -22};
  const int melody[4][8] = {{4, 7, 12, 7, 9, 7, 4, 2},
                            {0, 4, 9, 4, 7, 4, 0, 2},
                            {5, 9, 12, 9, 7, 5, 4, 2},
                            {2, 7, 11, 7, 14, 11, 7, 2}};
  const std::initializer_list<Partial> pad = {{1, 1.0}, {2, 0.15}};
  const std::initializer_list<Partial> pluck = {{1, 1.0}, {2, 0.4}, {3, 0.15}};
  const std::initializer_list<Partial> keys = {{1, 1.0}, {2, 0.25}, {3, 0.1}, {4, 0.05}};

  for (int m = 0; m < 4; ++m) {
    const double t0 = m * bar;
    for (int k = 0; k < 3; ++k) {
      addNote(b, t0, bar - 0.2, noteHz(chords[m][k]), 0.12, pad, {0.3, 0.0, 0.5}, true);
    }
    addNote(b, t0, 0.5, noteHz(roots[m]), 0.35, pluck, {0.005, 0.25, 0.08}, true);
    addNote(b, t0 + 2 * beat, 0.5, noteHz(fifths[m]), 0.3, pluck, {0.005, 0.25, 0.08}, true);
    addNote(b, t0 + 3.5 * beat, 0.25, noteHz(roots[m]), 0.25, pluck, {0.005, 0.2, 0.06}, true);
    for (int e = 0; e < 8; ++e) {
      addNote(b, t0 + e * eighth, 0.25, noteHz(melody[m][e]), e % 2 == 0 ? 0.22 : 0.17, keys,
              {0.004, 0.18, 0.1}, true);
    }
  }

  // A soft thump on beats 1 and 3 and a light hi-hat on the off-beats.
  Noise noise(0x30510008u);
  const std::size_t n = b.size();
  for (int q = 0; q < 16; ++q) {
    const std::size_t at = samplesFor(q * beat);
    if (q % 2 == 0) {
      double phase = 0.0;
      for (std::size_t i = 0; i < samplesFor(0.15); ++i) {
        const double t = timeOf(i);
        phase += kTwoPi * (50.0 + 60.0 * std::exp(-t / 0.03)) / kRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.05);
        b[(at + i) % n] += 0.3 * env * std::sin(phase);
      }
    }
    Biquad hat = Biquad::highPass(7000.0, 0.7);
    const std::size_t off = samplesFor(q * beat + eighth);
    for (std::size_t i = 0; i < samplesFor(0.06); ++i) {
      const double t = timeOf(i);
      const double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.015);
      b[(off + i) % n] += 0.08 * env * hat.process(noise.bipolar());
    }
  }
  return finish("music", b, 0.5);
}

struct GameClip {
  const char* name;
  double seconds;
  Clip (*make)();
};
constexpr GameClip kClips[] = {
    {"kick", kKickSeconds, makeKick},   {"whistle", kWhistleSeconds, makeWhistle}, {"cheer", kCheerSeconds, makeCheer},
    {"groan", kGroanSeconds, makeGroan}, {"coin", kCoinSeconds, makeCoin},          {"click", kClickSeconds, makeClick},
    {"win", kWinSeconds, makeWin},       {"lost", kLostSeconds, makeLost},          {"bag", kBagSeconds, makeBag},
    {"music", kMusicSeconds, makeMusic}};

}  // namespace

std::vector<Clip> synthesizeGameClips() {
  std::vector<Clip> clips;
  for (const GameClip& c : kClips) clips.push_back(c.make());
  return clips;
}

void registerGameSounds() {
  for (const GameClip& c : kClips) registerClip(c.name, c.make, ClipLength{samplesFor(c.seconds), kRate});
}

// clang-format on
}  // namespace game
