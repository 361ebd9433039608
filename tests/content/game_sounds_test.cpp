// The game's synthesized clips: the set, each one's level, duration and character, the
// direction of their pitch, determinism, and the music's seamless loop.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/GameSounds.h"
#include "platform/audio/Clips.h"
#include "platform/audio/Synth.h"

using engine::audio::Clip;
using engine::audio::findClip;
using game::synthesizeGameClips;

namespace {

const std::vector<Clip>& gameClips() {
  static const std::vector<Clip> clips = synthesizeGameClips();
  return clips;
}

double rms(const Clip& c, std::size_t from, std::size_t to) {
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += double(c.samples[i]) * c.samples[i];
  return std::sqrt(sum / double(to - from)) / 32768.0;
}

// Zero crossings per second / 2: the frequency of a pure tone, a brightness measure for noise.
double crossingHz(const Clip& c, double fromFraction, double toFraction) {
  const auto n = c.samples.size();
  const auto from = static_cast<std::size_t>(fromFraction * n);
  const auto to = static_cast<std::size_t>(toFraction * n);
  std::size_t crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((c.samples[i - 1] < 0) != (c.samples[i] < 0)) ++crossings;
  }
  return crossings * double(c.sampleRate) / (2.0 * double(to - from));
}

}  // namespace

TEST(SynthClips, TheGameSetIsCompleteAndFindable) {
  std::set<std::string> names;
  for (const Clip& c : gameClips()) names.insert(c.name);
  EXPECT_EQ(names, (std::set<std::string>{"kick", "whistle", "cheer", "groan", "coin", "click", "win", "lost", "bag", "music"}));
  EXPECT_EQ(gameClips().size(), names.size()) << "a name is used twice";
  ASSERT_NE(findClip(gameClips(), "whistle"), nullptr);
  EXPECT_EQ(findClip(gameClips(), "whistle")->name, "whistle");
  EXPECT_EQ(findClip(gameClips(), "trumpet"), nullptr);
  EXPECT_EQ(findClip(gameClips(), ""), nullptr);
}

// Each clip: audible, unclipped, the intended length, and its energy in the band its design
// puts it in (zero-crossing frequency: a tone's pitch, or the brightness of noise).
struct ClipCase {
  const char* name;
  double minSeconds, maxSeconds;
  double minHz, maxHz;
};

class ClipCharacter : public testing::TestWithParam<ClipCase> {};

TEST_P(ClipCharacter, LevelDurationAndBand) {
  const ClipCase& k = GetParam();
  const Clip* c = findClip(gameClips(), k.name);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->sampleRate, 44100);
  EXPECT_GE(c->duration(), k.minSeconds);
  EXPECT_LE(c->duration(), k.maxSeconds);

  EXPECT_GT(rms(*c, 0, c->samples.size()), 0.03) << "too quiet";
  int peak = 0;
  for (int16_t s : c->samples) peak = std::max(peak, std::abs(int(s)));
  EXPECT_LE(peak, int(0.95 * 32767)) << "peaks at full scale: clipped";
  EXPECT_GT(peak, int(0.3 * 32767)) << "peak level far too low";

  const double hz = crossingHz(*c, 0.0, 1.0);
  EXPECT_GE(hz, k.minHz);
  EXPECT_LE(hz, k.maxHz);
}

INSTANTIATE_TEST_SUITE_P(GameClips, ClipCharacter,
                         testing::Values(ClipCase{"kick", 0.2, 0.3, 40, 250},         // ~150 -> 50 Hz thump
                                         ClipCase{"whistle", 0.7, 0.9, 2300, 3300},   // ~2.8 kHz trill
                                         ClipCase{"cheer", 1.8, 2.2, 600, 4000},      // broad roar
                                         ClipCase{"groan", 1.3, 1.7, 200, 1500},      // low "ohh"
                                         ClipCase{"coin", 0.3, 0.8, 900, 2500},       // B5, E6
                                         ClipCase{"click", 0.005, 0.06, 1500, 6000},  // tick
                                         ClipCase{"win", 0.6, 1.6, 450, 1500},        // C5 .. C6
                                         ClipCase{"lost", 0.8, 2.0, 200, 500},        // G4 .. C4
                                         ClipCase{"bag", 0.6, 1.5, 2500, 12000},      // rustle, high pings
                                         ClipCase{"music", 8.0, 16.0, 100, 900}),
                         [](const testing::TestParamInfo<ClipCase>& p) { return std::string(p.param.name); });

TEST(SynthClips, CharactersDifferAsDesigned) {
  auto hz = [](const char* name) { return crossingHz(*findClip(gameClips(), name), 0.0, 1.0); };
  EXPECT_GT(hz("whistle"), 10.0 * hz("kick"));
  EXPECT_GT(hz("cheer"), hz("groan"));  // the roar is brighter than the sigh
  EXPECT_GT(hz("coin"), hz("lost"));
}

// Pitch direction within a clip: early window against late window (fractions of its length).
struct SweepCase {
  const char* name;
  double early0, early1, late0, late1;
  bool rises;
};

class ClipSweep : public testing::TestWithParam<SweepCase> {};

TEST_P(ClipSweep, PitchMovesTheIntendedWay) {
  const SweepCase& k = GetParam();
  const Clip* c = findClip(gameClips(), k.name);
  ASSERT_NE(c, nullptr);
  const double early = crossingHz(*c, k.early0, k.early1);
  const double late = crossingHz(*c, k.late0, k.late1);
  if (k.rises) {
    EXPECT_GT(late, 1.15 * early) << "early " << early << " Hz, late " << late << " Hz";
  } else {
    EXPECT_GT(early, 1.15 * late) << "early " << early << " Hz, late " << late << " Hz";
  }
}

INSTANTIATE_TEST_SUITE_P(GameClips, ClipSweep,
                         // The kick's early window starts after its noise click.
                         testing::Values(SweepCase{"kick", 0.08, 0.3, 0.5, 0.8, false},
                                         SweepCase{"groan", 0.0, 0.25, 0.75, 1.0, false},
                                         SweepCase{"win", 0.0, 0.25, 0.75, 1.0, true},
                                         SweepCase{"lost", 0.0, 0.25, 0.75, 1.0, false}),
                         [](const testing::TestParamInfo<SweepCase>& p) { return std::string(p.param.name); });

TEST(SynthClips, SynthesisIsDeterministic) {
  const std::vector<Clip> again = synthesizeGameClips();
  ASSERT_EQ(again.size(), gameClips().size());
  for (std::size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].name, gameClips()[i].name);
    EXPECT_TRUE(again[i].samples == gameClips()[i].samples) << again[i].name << " differs";
  }
}

TEST(SynthClips, MusicLoopsWithoutASeam) {
  const Clip& m = *findClip(gameClips(), "music");
  const auto n = m.samples.size();
  std::vector<int> steps;
  for (std::size_t i = 1; i < n; ++i) steps.push_back(std::abs(m.samples[i] - m.samples[i - 1]));
  std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
  const int medianStep = steps[steps.size() / 2];
  const int seam = std::abs(m.samples[n - 1] - m.samples[0]);
  // The wrap from last to first sample is an ordinary step of the tune, not a cut.
  EXPECT_LE(seam, 2 * medianStep) << "seam " << seam << ", median step " << medianStep;
  // ...and not hidden by fading both ends to silence: the tune plays through the loop point.
  const std::size_t edge = 44100 / 20;
  const double level = rms(m, 0, n);
  EXPECT_GT(rms(m, 0, edge), 0.25 * level);
  EXPECT_GT(rms(m, n - edge, n), 0.25 * level);
}

TEST(SynthClips, RegisteredClipsAreTheSynthesizedOnes) {
  game::registerGameSounds();
  for (const Clip& c : gameClips()) {
    const Clip* registered = engine::audio::clipNamed(c.name);
    ASSERT_NE(registered, nullptr) << c.name;
    EXPECT_TRUE(registered->samples == c.samples) << c.name;
  }
}

// A headless run takes each clip's length from its registration instead of synthesizing it:
// the registered length must be what the generator makes, sample for sample.
TEST(SynthClips, RegisteredLengthsAreTheSynthesizedOnes) {
  game::registerGameSounds();
  for (const Clip& c : gameClips()) {
    const std::optional<engine::audio::ClipLength> length = engine::audio::registeredClipLength(c.name);
    ASSERT_TRUE(length) << c.name;
    EXPECT_EQ(length->samples, c.samples.size()) << c.name;
    EXPECT_EQ(length->sampleRate, c.sampleRate) << c.name;
    EXPECT_EQ(engine::audio::clipDuration(c.name), c.duration()) << c.name;
  }
}
