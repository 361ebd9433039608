// Tests of clips (their duration, the table of clips by name) and of the audio device's
// playback state, headless and over SDL's dummy audio driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "content/GameSounds.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/Clips.h"
#include "platform/audio/Synth.h"
#include "platform/log/Log.h"

using engine::audio::AudioDevice;
using engine::audio::Bus;
using engine::audio::Clip;
using engine::audio::findClip;

namespace {

// A mono clip of `seconds` of a quiet square wave, for the playback tests.
Clip testClip(const std::string& name, double seconds) {
  Clip c;
  c.name = name;
  // The default rate is 44100, so 0.5 s gives 22050 samples; a fraction of a sample is cut off.
  c.samples.resize(static_cast<std::size_t>(seconds * c.sampleRate));
  // The sign flips every 50 samples: 0 to 49 are -3000, 50 to 99 are 3000, and so on.
  for (std::size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = (i / 50) % 2 ? 3000 : -3000;
  return c;
}

// Sets an environment variable for the life of the object and restores the old value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from `getenv` may not survive the
    // `setenv` below.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // An empty `old_` means the variable was not set at all, which differs from set to an empty
      // string, so it is removed again.
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(ClipTable, BuildsAClipOnceUnderItsNameAndAgainWhenReplaced) {
  int builds = 0;
  // The builder names its clip "whatever", but the table puts the registered name on it.
  engine::audio::registerClip("test-chirp", [&] {
    ++builds;
    return testClip("whatever", 0.1);
  });
  const Clip* first = engine::audio::clipNamed("test-chirp");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "test-chirp");
  // The same address comes back, so the clip is kept after its first build.
  EXPECT_EQ(engine::audio::clipNamed("test-chirp"), first);
  EXPECT_EQ(builds, 1);

  engine::audio::registerClip("test-chirp", [&] {
    ++builds;
    return testClip("", 0.2);
  });
  const Clip* second = engine::audio::clipNamed("test-chirp");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(builds, 2);
  // The new length shows that the second builder was used. The tolerance covers the cut-off
  // fraction of a sample, at most about 0.00002 s.
  EXPECT_NEAR(second->duration(), 0.2f, 1e-4f);
  EXPECT_EQ(engine::audio::clipNamed("test-unregistered"), nullptr);
}

// A clip registered with its length: the length is known without building the clip. Without
// one the clip is built to learn it; a generator that does not make the registered size is
// reported when built, and silent devices keep the registered length.
TEST(ClipTable, ARegisteredLengthIsKnownWithoutBuildingTheClip) {
  using namespace engine::audio;
  int builds = 0;
  auto make = [&builds] {
    ++builds;
    return testClip("", 0.25);  // 11025 samples at 44100 Hz
  };
  const float made = testClip("", 0.25).duration();
  registerClip("test-measured", make, ClipLength{11025, 44100});
  ASSERT_TRUE(registeredClipLength("test-measured"));
  EXPECT_EQ(registeredClipLength("test-measured")->samples, 11025u);
  EXPECT_EQ(clipDuration("test-measured"), made);
  EXPECT_EQ(builds, 0);
  EXPECT_EQ(clipNamed("test-measured")->duration(), made);
  EXPECT_EQ(builds, 1);

  registerClip("test-unmeasured", make);
  EXPECT_FALSE(registeredClipLength("test-unmeasured"));
  EXPECT_EQ(clipDuration("test-unmeasured"), made);
  EXPECT_EQ(builds, 2);

  registerClip("test-misjudged", make, ClipLength{100, 44100});
  engine::LogCapture log;
  EXPECT_EQ(clipNamed("test-misjudged")->samples.size(), 11025u);
  EXPECT_TRUE(log.diagnosticContains("\"test-misjudged\" was registered as 100 samples at 44100 Hz but is 11025"));
  EXPECT_EQ(clipDuration("test-misjudged"), ClipLength({100, 44100}).duration());

  EXPECT_FALSE(clipDuration("test-unregistered"));
  EXPECT_FALSE(registeredClipLength("test-unregistered"));
  for (const char* name : {"test-measured", "test-unmeasured", "test-misjudged"}) registerClip(name, nullptr);
  EXPECT_FALSE(clipDuration("test-measured"));
}

TEST(SynthClips, DurationFollowsRateAndLength) {
  Clip c;
  c.samples.resize(22050);
  EXPECT_FLOAT_EQ(c.duration(), 0.5f);
  // A rate of zero gives a duration of zero instead of a division by zero.
  c.sampleRate = 0;
  EXPECT_EQ(c.duration(), 0.0f);
}

// Headless playback: the state the game sees, advanced by update().
class HeadlessAudio : public testing::Test {
 protected:
  // `true` asks for a headless device, whose voices move on only through `update()`. The lengths
  // of the two clips, 0.5 s and 0.1 s, are what the times in the tests are measured against.
  HeadlessAudio() : dev(true) {
    dev.addClip(testClip("beep", 0.5));
    dev.addClip(testClip("tick", 0.1));
  }
  AudioDevice dev;
};

TEST_F(HeadlessAudio, AVoiceEndsWhenItsClipHasPlayedOut) {
  EXPECT_TRUE(dev.headless());
  // Voice ids are positive; 0 is what `play` returns when it starts nothing.
  const int v = dev.play("beep", 1.0f, false);
  ASSERT_GT(v, 0);
  EXPECT_TRUE(dev.isPlaying(v));
  dev.update(0.3f);
  // The voice is now at 0.49 of 0.5 s; the next 0.02 s takes it to 0.51 and ends it without a
  // `stop`.
  dev.update(0.19f);
  EXPECT_TRUE(dev.isPlaying(v));
  dev.update(0.02f);
  EXPECT_FALSE(dev.isPlaying(v));
  EXPECT_EQ(dev.playingCount(), 0);
}

// A clip added by its length alone plays, loops, ends and is replaced exactly as the whole
// clip: frame by frame both voices read the same.
TEST_F(HeadlessAudio, AClipKnownByItsLengthPlaysAsTheWholeClip) {
  dev.addClipOfLength("beep by length", testClip("", 0.5).duration());
  for (const bool loop : {false, true}) {
    const int whole = dev.play("beep", 1.0f, loop);
    const int byLength = dev.play("beep by length", 1.0f, loop);
    for (int frame = 0; frame < 90; ++frame) {
      ASSERT_EQ(dev.isPlaying(byLength), dev.isPlaying(whole)) << "loop " << loop << ", frame " << frame;
      dev.update(1.0f / 60.0f);
    }
    EXPECT_EQ(dev.isPlaying(byLength), loop);
    dev.stop(whole);
    dev.stop(byLength);
  }
  const int old = dev.play("beep by length", 1.0f, false);
  dev.addClipOfLength("beep by length", 2.0f);
  EXPECT_FALSE(dev.isPlaying(old)) << "replacing a clip stops its voices";
  const int longer = dev.play("beep by length", 1.0f, false);
  dev.update(1.9f);
  EXPECT_TRUE(dev.isPlaying(longer));
  dev.update(0.2f);
  EXPECT_FALSE(dev.isPlaying(longer));
}

TEST_F(HeadlessAudio, NothingAdvancesWithoutPositiveTime) {
  const int v = dev.play("tick", 1.0f, false);
  dev.update(0.0f);
  dev.update(-5.0f);
  // NaN fails every ordered comparison, so a plain test for `<= 0` would let it through and spoil
  // the voice's progress.
  dev.update(std::nanf(""));
  EXPECT_TRUE(dev.isPlaying(v));
}

// The player's two volumes: a voice's mixer channel plays at voice x its bus x the listener, a
// bus change reaches the voices already playing on it and no others, and the sound switch (the
// listener at 0) silences both buses whatever their volumes.
TEST_F(HeadlessAudio, EachBusVolumeReachesItsVoicesChannelsUnderTheListener) {
  const int music = dev.play("beep", 1.0f, true, Bus::Music);
  const int effect = dev.play("tick", 0.5f, false, Bus::Effects);
  const int byDefault = dev.play("tick", 1.0f, false);  // effects unless told
  EXPECT_FLOAT_EQ(dev.channelGain(music), 1.0f);
  EXPECT_FLOAT_EQ(dev.channelGain(effect), 0.5f);

  dev.setBusVolume(Bus::Music, 0.25f);
  EXPECT_FLOAT_EQ(dev.busVolume(Bus::Music), 0.25f);
  EXPECT_FLOAT_EQ(dev.channelGain(music), 0.25f);
  EXPECT_FLOAT_EQ(dev.channelGain(effect), 0.5f) << "the effects are not the music";
  EXPECT_EQ(dev.mixerVolume(music), 32);  // SDL_mixer's 0..128

  dev.setBusVolume(Bus::Effects, 0.6f);
  EXPECT_FLOAT_EQ(dev.channelGain(effect), 0.3f);
  EXPECT_FLOAT_EQ(dev.channelGain(byDefault), 0.6f);
  EXPECT_EQ(dev.mixerVolume(effect), 38);
  const int later = dev.play("tick", 1.0f, false, Bus::Music);
  EXPECT_FLOAT_EQ(dev.channelGain(later), 0.25f) << "a voice started later plays at its bus's volume";

  dev.setMasterVolume(0.0f);  // the sound switch off
  for (int v : {music, effect, byDefault, later}) EXPECT_EQ(dev.mixerVolume(v), 0);
  dev.setMasterVolume(1.0f);
  EXPECT_FLOAT_EQ(dev.channelGain(music), 0.25f) << "switched on again, each bus as it was";

  dev.setBusVolume(Bus::Music, 7.0f);
  EXPECT_FLOAT_EQ(dev.busVolume(Bus::Music), 1.0f) << "clamped";
  dev.setBusVolume(Bus::Music, std::nanf(""));
  EXPECT_FLOAT_EQ(dev.busVolume(Bus::Music), 0.0f);
  dev.stop(music);
  EXPECT_EQ(dev.mixerVolume(music), -1) << "a stale voice has no channel";
  EXPECT_FLOAT_EQ(dev.channelGain(music), 0.0f);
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
  // Five seconds would finish both clips many times over, so both voices surviving shows that
  // neither moved.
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
  // 0 is what a failed `play` returns, so its result can be handed on unchecked; 12345 looks valid
  // but was never given out. Calls with such ids do nothing and add no diagnostics of their own to
  // stop the game.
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
  dev.update(0.2f);                                 // over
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
  // NaN counts as silence. A clamp built on comparisons alone could pass it on to the mixer.
  dev.setMasterVolume(std::nanf(""));
  EXPECT_FLOAT_EQ(dev.masterVolume(), 0.0f);
}

TEST_F(HeadlessAudio, WhenFullTheOldestOneShotIsReplaced) {
  static_assert(AudioDevice::kChannels >= 16);
  const int music = dev.play("beep", 1.0f, true);  // the oldest voice, but looping
  std::vector<int> shots;
  // One loop and `kChannels - 1` one-shots fill the device exactly: with 16 channels, 1 + 15. No
  // `update()` runs in this test, so no voice ends by itself.
  for (int i = 1; i < AudioDevice::kChannels; ++i) shots.push_back(dev.play("beep", 1.0f, false));
  EXPECT_EQ(dev.playingCount(), AudioDevice::kChannels);
  for (int id : shots) EXPECT_TRUE(dev.isPlaying(id));

  const int extra = dev.play("tick", 1.0f, false);
  EXPECT_GT(extra, 0);
  EXPECT_TRUE(dev.isPlaying(extra));
  EXPECT_TRUE(dev.isPlaying(music));
  // The loop is older, but one-shots are given up first, so the oldest of them makes room and the
  // total stays the same.
  EXPECT_FALSE(dev.isPlaying(shots[0]));
  for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_TRUE(dev.isPlaying(shots[i]));
  EXPECT_EQ(dev.playingCount(), AudioDevice::kChannels);
}

TEST_F(HeadlessAudio, WhenEveryVoiceLoopsTheOldestIsReplaced) {
  std::vector<int> loops;
  for (int i = 0; i < AudioDevice::kChannels; ++i) loops.push_back(dev.play("beep", 1.0f, true));
  // With no one-shot to give up, the choice falls back to the oldest loop, so a new sound is still
  // heard.
  const int extra = dev.play("tick", 1.0f, false);
  EXPECT_TRUE(dev.isPlaying(extra));
  EXPECT_FALSE(dev.isPlaying(loops[0]));
  EXPECT_TRUE(dev.isPlaying(loops[1]));
}

TEST_F(HeadlessAudio, ReplacingAClipStopsItsVoices) {
  const int v = dev.play("beep", 1.0f, true);
  const int other = dev.play("tick", 1.0f, true);
  // A clip added under a name already in use replaces the old one, and voices on the old samples
  // are stopped first; voices of other clips play on.
  dev.addClip(testClip("beep", 2.0));
  EXPECT_FALSE(dev.isPlaying(v));
  EXPECT_TRUE(dev.isPlaying(other));
  const int w = dev.play("beep", 1.0f, false);
  // 1.5 s is past the old clip's 0.5 s but within the new one's 2 s.
  dev.update(1.5f);
  EXPECT_TRUE(dev.isPlaying(w)) << "the new, longer clip is played";
}

TEST_F(HeadlessAudio, EmptyClipEndsAtOnce) {
  Clip empty;
  empty.name = "silence";
  dev.addClip(empty);
  // `play` still gives a valid id, and the voice ends at the first `update()` even though it
  // loops, since a clip of no length has nothing to repeat.
  const int v = dev.play("silence", 1.0f, true);
  ASSERT_GT(v, 0);
  dev.update(0.016f);
  EXPECT_FALSE(dev.isPlaying(v));
}

// Without a sound card the sound libraries print lines of their own on stderr (ALSA's); a device
// that cannot open says so in its one warning and nothing else reaches stderr.
TEST(AudioDeviceOpen, AFailedOpenLeavesNothingButItsWarning) {
  // The variables are set before the device is made because SDL reads them when it opens audio; as
  // earlier locals they are also restored after the device is gone.
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  ScopedEnv device("AUDIODEV", "hw:97,0");  // no such card
  engine::LogCapture log;
  std::fflush(stderr);
  std::FILE* caught = std::tmpfile();
  ASSERT_NE(caught, nullptr);
  // The real stderr is kept under a second descriptor so that it can be put back. Redirecting the
  // descriptor itself also catches lines that libraries write without going through this program's
  // streams.
  const int saved = ::dup(STDERR_FILENO);
  ASSERT_GE(::dup2(::fileno(caught), STDERR_FILENO), 0);
  bool headless = false;
  {
    // The inner scope destroys the device while stderr is still redirected, so whatever closing it
    // prints is caught too.
    AudioDevice dev(false);
    headless = dev.headless();
  }
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  // After `dup2` both descriptors share one file offset, so the position of `caught` is the number
  // of bytes written to stderr, though nothing was written through `caught` itself.
  const long written = std::ftell(caught);
  std::fclose(caught);
  // GTEST_SKIP returns from the test, so it must come after stderr is restored and the files are
  // closed.
  if (!headless) GTEST_SKIP() << "an audio device opened";
  EXPECT_EQ(written, 0) << "the sound libraries' lines reached stderr";
  ASSERT_EQ(log.diagnostics().size(), 1u);
  EXPECT_NE(log.diagnostics()[0].find("the game runs silent"), std::string::npos) << log.diagnostics()[0];
}

TEST(AudioDeviceOpen, FailingToOpenFallsBackToHeadlessWithOneWarning) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  engine::LogCapture log;
  AudioDevice dev(false);
  EXPECT_TRUE(dev.headless());
  EXPECT_EQ(log.diagnostics().size(), 1u);
  // The device that fell back must work in full: it takes clips and ends voices by `update()`,
  // here at 0.6 of 0.5 s.
  dev.addClip(testClip("beep", 0.5));
  const int v = dev.play("beep", 1.0f, false);
  EXPECT_TRUE(dev.isPlaying(v));
  dev.update(0.6f);
  EXPECT_FALSE(dev.isPlaying(v));
}

// A real device gets whole clips (AudioSource.h); one known by its length alone has no samples
// to sound, so its voice ends as the mixer sees it, at the next update.
TEST(AudioDeviceOpen, ARealDeviceHasNothingToPlayOfAClipKnownByItsLength) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioDevice dev(false);
  if (dev.headless()) GTEST_SKIP() << "SDL's dummy audio driver could not be opened";
  dev.addClipOfLength("beep", 0.5f);
  const int v = dev.play("beep", 1.0f, false);
  EXPECT_GT(v, 0);
  dev.update(0.01f);
  EXPECT_FALSE(dev.isPlaying(v));
}

// The bus volumes set on the mixer itself: SDL_mixer's own channel volumes, read back from it.
TEST(AudioDeviceOpen, BusVolumesAreTheRealMixersChannelVolumes) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioDevice dev(false);
  if (dev.headless()) GTEST_SKIP() << "SDL's dummy audio driver could not be opened";
  dev.addClip(testClip("beep", 0.5));
  const int music = dev.play("beep", 1.0f, true, Bus::Music);
  const int effect = dev.play("beep", 1.0f, true, Bus::Effects);
  dev.setBusVolume(Bus::Music, 0.5f);
  dev.setBusVolume(Bus::Effects, 0.25f);
  EXPECT_EQ(dev.mixerVolume(music), 64);
  EXPECT_EQ(dev.mixerVolume(effect), 32);
  dev.setMasterVolume(0.0f);
  EXPECT_EQ(dev.mixerVolume(music), 0);
  EXPECT_EQ(dev.mixerVolume(effect), 0);
  dev.setMasterVolume(1.0f);
  EXPECT_EQ(dev.mixerVolume(music), 64);
}

// The same state over a real mixer, on SDL's dummy driver (no sound card needed). Playback
// ends on the mixer's clock, so the end is awaited (bounded) rather than timed.
TEST(AudioDeviceOpen, RealMixerReportsTheSameState) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioDevice dev(false);
  if (dev.headless()) GTEST_SKIP() << "SDL's dummy audio driver could not be opened";
  dev.addClip(testClip("tick", 0.05));
  dev.addClip(testClip("beep", 0.5));
  // The game's own clips go through the real mixer as well; "whistle", played at the end, comes
  // from here.
  for (const Clip& c : game::synthesizeGameClips()) dev.addClip(c);

  const int loop = dev.play("beep", 0.5f, true);
  const int shot = dev.play("tick", 1.0f, false);
  EXPECT_TRUE(dev.isPlaying(loop));
  EXPECT_TRUE(dev.isPlaying(shot));
  EXPECT_EQ(dev.play("trumpet", 1.0f, false), 0);

  // The limit of 10 s is far beyond the clip's 0.05 s, so a slow machine passes and a voice that
  // never ends fails instead of hanging the test.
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
  // A voice started after the stop must not bring the stopped id back to life, as in the headless
  // tests.
  const int next = dev.play("whistle", 1.0f, false);
  EXPECT_TRUE(dev.isPlaying(next));
  EXPECT_FALSE(dev.isPlaying(loop));
}
