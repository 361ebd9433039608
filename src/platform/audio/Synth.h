// Sound clips and the building blocks that synthesize them: the game ships no sound files,
// every clip is built from oscillators, seeded noise and simple filters (the clips a game plays
// are registered by name, see Clips.h).
// Depends on the standard library only (no SDL): the clips are plain mono 16-bit PCM that the
// audio device (AudioDevice.h) turns into mixer chunks.
//
// A clip is rendered in double precision into a Buffer at kRate, shaped by envelopes, then
// normalised to a fixed peak and quantised to 16 bits (finish). Building blocks: phasor sine
// oscillators, a band-limited sawtooth (for voices), a seeded xorshift noise source (fixed for a
// seed on every platform, so the same samples on every run) and second-order (biquad) filters.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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

// The length in seconds of `sampleCount` samples at `sampleRate` (0 for a non-positive rate):
// what Clip::duration gives for a clip of that size.
float durationOfSamples(std::size_t sampleCount, int sampleRate);

// The clip with that name, or nullptr.
const Clip* findClip(const std::vector<Clip>& clips, std::string_view name);

namespace synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;

inline std::size_t samplesFor(double seconds) { return static_cast<std::size_t>(std::lround(std::max(0.0, seconds) * kRate)); }

inline double timeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

inline double smoothstep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3.0 - 2.0 * t);
}

// Equal-tempered pitch: semitones relative to C5 (523.25 Hz).
inline double noteHz(int semitonesFromC5) { return 523.2511306 * std::pow(2.0, semitonesFromC5 / 12.0); }

// xorshift32: a tiny generator whose sequence is fixed for a seed on every platform.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
  uint32_t nextU32() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double uniform() { return static_cast<double>(nextU32() >> 8) * (1.0 / 16777216.0); }  // [0, 1)
  double bipolar() { return uniform() * 2.0 - 1.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint32_t state_;
};

// Second-order filter (transposed direct form II); coefficients after the usual
// audio-equaliser formulas. Coefficients may be changed while running (state is kept).
class Biquad {
 public:
  static Biquad bandPass(double freq, double q) {
    Biquad f;
    f.setBandPass(freq, q);
    return f;
  }
  static Biquad highPass(double freq, double q) {
    Biquad f;
    const double w = kTwoPi * freq / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    f.set((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    return f;
  }
  static Biquad lowPass(double freq, double q) {
    Biquad f;
    const double w = kTwoPi * freq / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    f.set((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
    return f;
  }
  // Band-pass with 0 dB gain at the centre frequency.
  void setBandPass(double freq, double q) {
    const double w = kTwoPi * freq / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    set(alpha, 0.0, -alpha, 1.0 + alpha, -2.0 * std::cos(w), 1.0 - alpha);
  }
  double process(double x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }

 private:
  void set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// Sine oscillator by rotating a unit phasor: one complex multiply per sample, starting at
// phase 0 so a note begins without a step.
class Phasor {
 public:
  void setFrequency(double hz) {
    const double w = kTwoPi * hz / kRate;
    cr_ = std::cos(w);
    ci_ = std::sin(w);
  }
  double next() {
    const double v = im_;
    const double r = re_ * cr_ - im_ * ci_;
    im_ = re_ * ci_ + im_ * cr_;
    re_ = r;
    return v;
  }
  void setPhase(double radians) {
    re_ = std::cos(radians);
    im_ = std::sin(radians);
  }
  void renormalise() {
    const double m = std::sqrt(re_ * re_ + im_ * im_);
    re_ /= m;
    im_ /= m;
  }

 private:
  double re_ = 1.0, im_ = 0.0, cr_ = 1.0, ci_ = 0.0;
};

// Correction that removes most aliasing from a naive sawtooth at its reset.
inline double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A band-limited sawtooth with a variable frequency: the glottal buzz of a voice.
class Saw {
 public:
  explicit Saw(double phase) : phase_(phase) {}
  double next(double hz) {
    const double dt = hz / kRate;
    const double v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return v;
  }

 private:
  double phase_;
};

struct Partial {
  double ratio;
  double amp;
};

struct NoteShape {
  double attack = 0.005;  // linear rise, seconds
  double decay = 0.0;     // exponential time constant after the attack; 0 holds the level
  double release = 0.05;  // linear fall after the hold time, seconds
};

// Adds one note: `hold` seconds from `start`, then the release. With `wrap`, samples past
// the end of the buffer continue at its start (used for the loop). `bendTo` glides the pitch
// to freq * bendTo over the hold time.
void addNote(Buffer& out, double start, double hold, double freq, double amp, std::initializer_list<Partial> partials,
             const NoteShape& shape, bool wrap, double bendTo = 1.0);

// Scales the buffer to unit RMS (no change for silence).
void normaliseRms(Buffer& b);

// Short linear fades so a clip neither starts nor stops with a step.
void fadeEdges(Buffer& b, double fadeIn, double fadeOut);

// Normalises to `peak` (fraction of full scale) and quantises.
Clip finish(std::string name, const Buffer& b, double peak);

}  // namespace synth

}  // namespace engine::audio
