// Synthesis building blocks (see Synth.h). Depends on the standard library only.
#include "platform/audio/Synth.h"

#include <utility>

namespace engine::audio {

float durationOfSamples(std::size_t sampleCount, int sampleRate) {
  if (sampleRate <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(sampleCount) / sampleRate);
}

float Clip::duration() const { return durationOfSamples(samples.size(), sampleRate); }

const Clip* findClip(const std::vector<Clip>& clips, std::string_view name) {
  for (const Clip& c : clips) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

namespace synth {

// Adds one note: `hold` seconds from `start`, then the release. With `wrap`, samples past
// the end of the buffer continue at its start (used for the loop). `bendTo` glides the pitch
// to freq * bendTo over the hold time.
void addNote(Buffer& out, double start, double hold, double freq, double amp, std::initializer_list<Partial> partials,
             const NoteShape& shape, bool wrap, double bendTo) {
  struct Osc {
    Phasor phasor;
    double ratio;
    double amp;
  };
  std::vector<Osc> oscs;
  for (const Partial& p : partials) {
    // Partials that would pass the Nyquist limit would fold back as noise: leave them out.
    if (freq * p.ratio * std::max(1.0, bendTo) < 0.45 * kRate) oscs.push_back({Phasor{}, p.ratio, p.amp});
  }
  auto tune = [&](double hz) {
    for (Osc& o : oscs) o.phasor.setFrequency(hz * o.ratio);
  };
  tune(freq);
  const std::size_t total = samplesFor(hold + shape.release);
  const std::size_t first = samplesFor(start);
  const std::size_t attackN = std::max<std::size_t>(1, samplesFor(shape.attack));
  const double decayStep = shape.decay > 0.0 ? std::exp(-1.0 / (shape.decay * kRate)) : 1.0;
  double decayLevel = 1.0;
  for (std::size_t i = 0; i < total; ++i) {
    const double t = timeOf(i);
    if (i % 64 == 63) {
      for (Osc& o : oscs) o.phasor.renormalise();
      if (bendTo != 1.0) tune(freq * std::pow(bendTo, std::min(1.0, t / hold)));
    }
    double env = i < attackN ? static_cast<double>(i) / attackN : decayLevel;
    if (i >= attackN) decayLevel *= decayStep;
    if (t > hold) env *= std::max(0.0, 1.0 - (t - hold) / shape.release);
    double v = 0.0;
    for (Osc& o : oscs) v += o.amp * o.phasor.next();
    std::size_t idx = first + i;
    if (wrap) {
      idx %= out.size();
    } else if (idx >= out.size()) {
      break;
    }
    out[idx] += amp * env * v;
  }
}

// Scales the buffer to unit RMS (no change for silence).
void normaliseRms(Buffer& b) {
  double sum = 0.0;
  for (double x : b) sum += x * x;
  if (sum <= 0.0) return;
  const double g = 1.0 / std::sqrt(sum / static_cast<double>(b.size()));
  for (double& x : b) x *= g;
}

// Short linear fades so a clip neither starts nor stops with a step.
void fadeEdges(Buffer& b, double fadeIn, double fadeOut) {
  const std::size_t in = std::min(b.size(), samplesFor(fadeIn));
  const std::size_t out = std::min(b.size(), samplesFor(fadeOut));
  for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<double>(i) / in;
  for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<double>(i) / out;
}

// Normalises to `peak` (fraction of full scale) and quantises.
Clip finish(std::string name, const Buffer& b, double peak) {
  double maxAbs = 0.0;
  for (double x : b) maxAbs = std::max(maxAbs, std::abs(x));
  const double gain = maxAbs > 0.0 ? peak * 32767.0 / maxAbs : 0.0;
  Clip c;
  c.name = std::move(name);
  c.sampleRate = kRate;
  c.samples.reserve(b.size());
  for (double x : b) {
    const long v = std::lround(x * gain);
    c.samples.push_back(static_cast<int16_t>(std::clamp(v, -32767L, 32767L)));
  }
  return c;
}

}  // namespace synth

}  // namespace engine::audio
