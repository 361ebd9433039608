// Tests of the synthesized clips (level, duration, character, determinism, the music loop)
// and of the audio device's playback state, headless and over SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Synth.h"
#include "platform/log/Log.h"

using engine::audio::AudioDevice;
using engine::audio::Clip;
using engine::audio::findClip;
using engine::audio::synthesizeGameClips;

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

// A mono clip of `seconds` of a quiet square wave, for the playback tests.
Clip testClip(const std::string& name, double seconds) {
  Clip c;
  c.name = name;
  c.samples.resize(static_cast<std::size_t>(seconds * c.sampleRate));
  for (std::size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = (i / 50) % 2 ? 3000 : -3000;
  return c;
}

// Sets an environment variable for the life of the object and restores the old value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(SynthClips, TheGameSetIsCompleteAndFindable) {
  std::set<std::string> names;
  for (const Clip& c : gameClips()) names.insert(c.name);
  EXPECT_EQ(names, (std::set<std::string>{"kick", "whistle", "cheer", "groan", "coin", "click",
                                          "win", "lost", "bag", "music"}));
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

INSTANTIATE_TEST_SUITE_P(
    GameClips, ClipCharacter,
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

INSTANTIATE_TEST_SUITE_P(
    GameClips, ClipSweep,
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

TEST(SynthClips, DurationFollowsRateAndLength) {
  Clip c;
  c.samples.resize(22050);
  EXPECT_FLOAT_EQ(c.duration(), 0.5f);
  c.sampleRate = 0;
  EXPECT_EQ(c.duration(), 0.0f);
}

// Headless playback: the state the game sees, advanced by update().
class HeadlessAudio : public testing::Test {
 protected:
  HeadlessAudio() : dev(true) {
    dev.addClip(testClip("beep", 0.5));
    dev.addClip(testClip("tick", 0.1));
  }
  AudioDevice dev;
};

TEST_F(HeadlessAudio, AVoiceEndsWhenItsClipHasPlayedOut) {
  EXPECT_TRUE(dev.headless());
  const int v = dev.play("beep", 1.0f, false);
  ASSERT_GT(v, 0);
  EXPECT_TRUE(dev.isPlaying(v));
  dev.update(0.3f);
  dev.update(0.19f);
  EXPECT_TRUE(dev.isPlaying(v));
  dev.update(0.02f);
  EXPECT_FALSE(dev.isPlaying(v));
  EXPECT_EQ(dev.playingCount(), 0);
}

TEST_F(HeadlessAudio, NothingAdvancesWithoutPositiveTime) {
  const int v = dev.play("tick", 1.0f, false);
  dev.update(0.0f);
  dev.update(-5.0f);
  dev.update(std::nanf(""));
  EXPECT_TRUE(dev.isPlaying(v));
}

TEST_F(HeadlessAudio, ALoopPlaysUntilStopped) {
  const int v = dev.play("beep", 0.5f, true);
  for (int i = 0; i < 50; ++i) dev.update(0.2f);  // 10 s: twenty times the clip
  EXPECT_TRUE(dev.isPlaying(v));
  dev.stop(v);
  EXPECT_FALSE(dev.isPlaying(v));
}

TEST_F(HeadlessAudio, PauseFreezesProgress) {
  const int early = dev.play("beep", 1.0f, false);
  dev.update(0.4f);
  dev.setPaused(true);
  EXPECT_TRUE(dev.paused());
  const int duringPause = dev.play("tick", 1.0f, false);  // starts paused
  dev.update(5.0f);
  EXPECT_TRUE(dev.isPlaying(early));
  EXPECT_TRUE(dev.isPlaying(duringPause));
  dev.setPaused(false);
  dev.update(0.05f);
  EXPECT_TRUE(dev.isPlaying(early));  // 0.45 of 0.5 s played
  dev.update(0.06f);
  EXPECT_FALSE(dev.isPlaying(early));
  EXPECT_FALSE(dev.isPlaying(duringPause));  // 0.11 of 0.1 s
}

TEST_F(HeadlessAudio, UnknownClipsAndInvalidIds) {
  engine::LogCapture log;
  EXPECT_EQ(dev.play("trumpet", 1.0f, false), 0);
  EXPECT_EQ(dev.play("trumpet", 1.0f, true), 0);
  EXPECT_EQ(log.diagnostics().size(), 1u) << "an unknown clip is reported once";
  EXPECT_TRUE(log.diagnosticContains("trumpet"));
  for (int id : {0, -1, 12345}) {
    EXPECT_FALSE(dev.isPlaying(id));
    dev.stop(id);
    dev.setVolume(id, 0.3f);
    EXPECT_EQ(dev.volume(id), 0.0f);
  }
  EXPECT_EQ(dev.playingCount(), 0);
}

TEST_F(HeadlessAudio, StaleIdsNeverReachANewerVoice) {
  const int old = dev.play("tick", 1.0f, false);
  dev.update(0.2f);  // over
  const int fresh = dev.play("tick", 0.8f, false);  // reuses the freed channel
  ASSERT_GT(fresh, 0);
  EXPECT_NE(fresh, old);
  EXPECT_FALSE(dev.isPlaying(old));
  dev.setVolume(old, 0.1f);
  dev.stop(old);
  EXPECT_TRUE(dev.isPlaying(fresh));
  EXPECT_FLOAT_EQ(dev.volume(fresh), 0.8f);

  dev.stop(fresh);
  const int third = dev.play("tick", 1.0f, false);
  EXPECT_FALSE(dev.isPlaying(fresh));
  EXPECT_TRUE(dev.isPlaying(third));
}

TEST_F(HeadlessAudio, VolumesAreClampedToUnit) {
  const int v = dev.play("beep", 1.7f, true);
  EXPECT_FLOAT_EQ(dev.volume(v), 1.0f);
  dev.setVolume(v, -0.5f);
  EXPECT_FLOAT_EQ(dev.volume(v), 0.0f);
  dev.setVolume(v, 0.25f);
  EXPECT_FLOAT_EQ(dev.volume(v), 0.25f);
  EXPECT_FLOAT_EQ(dev.masterVolume(), 1.0f);
  dev.setMasterVolume(0.4f);
  EXPECT_FLOAT_EQ(dev.masterVolume(), 0.4f);
  dev.setMasterVolume(3.0f);
  EXPECT_FLOAT_EQ(dev.masterVolume(), 1.0f);
  dev.setMasterVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(dev.masterVolume(), 0.0f);
}

TEST_F(HeadlessAudio, WhenFullTheOldestOneShotIsReplaced) {
  static_assert(AudioDevice::kChannels >= 16);
  const int music = dev.play("beep", 1.0f, true);  // the oldest voice, but looping
  std::vector<int> shots;
  for (int i = 1; i < AudioDevice::kChannels; ++i) shots.push_back(dev.play("beep", 1.0f, false));
  EXPECT_EQ(dev.playingCount(), AudioDevice::kChannels);
  for (int id : shots) EXPECT_TRUE(dev.isPlaying(id));

  const int extra = dev.play("tick", 1.0f, false);
  EXPECT_GT(extra, 0);
  EXPECT_TRUE(dev.isPlaying(extra));
  EXPECT_TRUE(dev.isPlaying(music));
  EXPECT_FALSE(dev.isPlaying(shots[0]));
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(dev.isPlaying(shots[i]));
  EXPECT_EQ(dev.playingCount(), AudioDevice::kChannels);
}

TEST_F(HeadlessAudio, WhenEveryVoiceLoopsTheOldestIsReplaced) {
  std::vector<int> loops;
  for (int i = 0; i < AudioDevice::kChannels; ++i) loops.push_back(dev.play("beep", 1.0f, true));
  const int extra = dev.play("tick", 1.0f, false);
  EXPECT_TRUE(dev.isPlaying(extra));
  EXPECT_FALSE(dev.isPlaying(loops[0]));
  EXPECT_TRUE(dev.isPlaying(loops[1]));
}

TEST_F(HeadlessAudio, ReplacingAClipStopsItsVoices) {
  const int v = dev.play("beep", 1.0f, true);
  const int other = dev.play("tick", 1.0f, true);
  dev.addClip(testClip("beep", 2.0));
  EXPECT_FALSE(dev.isPlaying(v));
  EXPECT_TRUE(dev.isPlaying(other));
  const int w = dev.play("beep", 1.0f, false);
  dev.update(1.5f);
  EXPECT_TRUE(dev.isPlaying(w)) << "the new, longer clip is played";
}

TEST_F(HeadlessAudio, EmptyClipEndsAtOnce) {
  Clip empty;
  empty.name = "silence";
  dev.addClip(empty);
  const int v = dev.play("silence", 1.0f, true);
  ASSERT_GT(v, 0);
  dev.update(0.016f);
  EXPECT_FALSE(dev.isPlaying(v));
}

TEST(AudioDeviceOpen, FailingToOpenFallsBackToHeadlessWithOneWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  engine::LogCapture log;
  AudioDevice dev(false);
  EXPECT_TRUE(dev.headless());
  EXPECT_EQ(log.diagnostics().size(), 1u);
  dev.addClip(testClip("beep", 0.5));
  const int v = dev.play("beep", 1.0f, false);
  EXPECT_TRUE(dev.isPlaying(v));
  dev.update(0.6f);
  EXPECT_FALSE(dev.isPlaying(v));
}

// The same state over a real mixer, on SDL's dummy driver (no sound card needed). Playback
// ends on the mixer's clock, so the end is awaited (bounded) rather than timed.
TEST(AudioDeviceOpen, RealMixerReportsTheSameState) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioDevice dev(false);
  if (dev.headless()) GTEST_SKIP() << "SDL's dummy audio driver could not be opened";
  dev.addClip(testClip("tick", 0.05));
  dev.addClip(testClip("beep", 0.5));
  for (const Clip& c : gameClips()) dev.addClip(c);

  const int loop = dev.play("beep", 0.5f, true);
  const int shot = dev.play("tick", 1.0f, false);
  EXPECT_TRUE(dev.isPlaying(loop));
  EXPECT_TRUE(dev.isPlaying(shot));
  EXPECT_EQ(dev.play("trumpet", 1.0f, false), 0);

  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (dev.isPlaying(shot) && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    dev.update(0.01f);
  }
  EXPECT_FALSE(dev.isPlaying(shot)) << "the one-shot never finished on the mixer";
  EXPECT_TRUE(dev.isPlaying(loop));

  dev.setPaused(true);
  const int whilePaused = dev.play("tick", 1.0f, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // 4x the clip's length
  dev.update(0.2f);
  EXPECT_TRUE(dev.isPlaying(whilePaused)) << "a paused voice must not play out";
  dev.setPaused(false);

  dev.stop(loop);
  EXPECT_FALSE(dev.isPlaying(loop));
  const int next = dev.play("whistle", 1.0f, false);
  EXPECT_TRUE(dev.isPlaying(next));
  EXPECT_FALSE(dev.isPlaying(loop));
}
