// AudioSource and the listener on the World's audio device, headless: playing, the end of a
// clip by frames, looping, stopping when hidden or destroyed, volume, mute and pause.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Clips.h"
#include "platform/audio/Synth.h"
#include "platform/present/Presenter.h"
#include "platform/runner/Runner.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class AudioSources : public testing_support::WorldFixture {
 protected:
  void SetUp() override { game::registerGameContent(); }  // the game's clips
  AudioSource& source(const char* clip, bool loop = false) {
    auto& s = object(std::string("Speaker ") + clip).addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = clip;
    s.loop = loop;
    return s;
  }
  static float clipLength(const char* name) { return audio::clipNamed(name)->duration(); }
};

TEST_F(AudioSources, AClipIsBuiltOnceWhenFirstPlayedAndNeverWhenNotPlayed) {
  int built = 0;
  audio::registerClip("counted beep", [&built] {
    ++built;
    audio::Clip c;
    c.samples.assign(441, 0);
    return c;
  });
  AudioSource& here = source("counted beep");
  // Neither fetching the device nor running frames may build the clip; only `play()` does.
  audioOf(world);
  simulate(0.5f);
  EXPECT_EQ(built, 0);

  here.play();
  EXPECT_TRUE(here.isPlaying());
  // A second world has a device of its own, so its first `play()` would build the clip again if
  // clips were kept per device.
  World other;
  auto& elsewhere = other.createObject("Other speaker").addComponent<AudioSource>();
  elsewhere.playOnAwake = false;
  elsewhere.clip = "counted beep";
  elsewhere.play();
  EXPECT_TRUE(elsewhere.isPlaying());
  EXPECT_EQ(built, 1);  // one build for the process, shared by every device
  // The builder holds a reference to the local `built`, so it must not stay in the process-wide
  // table once the test returns.
  audio::registerClip("counted beep", nullptr);
}

// Nobody hears a headless device: a clip registered with its length is not synthesized for it,
// and its voice still ends after that length.
TEST_F(AudioSources, AHeadlessSourceTakesTheRegisteredLengthAndBuildsNothing) {
  int built = 0;
  audio::registerClip(
      "measured beep",
      [&built] {
        ++built;
        audio::Clip c;
        c.samples.assign(4410, 0);
        return c;
      },
      audio::ClipLength{4410, 44100});
  AudioSource& beep = source("measured beep");
  beep.play();
  EXPECT_TRUE(beep.isPlaying());
  simulate(0.05f);
  EXPECT_TRUE(beep.isPlaying());
  simulate(0.1f);
  EXPECT_FALSE(beep.isPlaying());
  EXPECT_EQ(built, 0);
  audio::registerClip("measured beep", nullptr);
}

TEST_F(AudioSources, APlayedClipEndsAfterItsLengthOfFrames) {
  AudioSource& kick = source("kick");
  EXPECT_FALSE(kick.isPlaying());
  kick.play();
  EXPECT_TRUE(kick.isPlaying());
  EXPECT_EQ(audioOf(world).playingCount(), 1);
  const float len = clipLength("kick");
  // The checks fall 0.05 s before the clip's end and 0.05 s after it, which leaves room for the
  // end landing on a frame.
  simulate(len - 0.05f);
  EXPECT_TRUE(kick.isPlaying());
  simulate(0.1f);
  EXPECT_FALSE(kick.isPlaying());
  EXPECT_EQ(audioOf(world).playingCount(), 0);
}

TEST_F(AudioSources, SoundsRunOnUnscaledTimeAndHoldWhilePaused) {
  AudioSource& kick = source("kick");
  world.time().setTimeScale(0);  // a paused game still finishes its sounds
  kick.play();
  // At time scale 0 the scaled time stands still, so only unscaled time can bring the clip to its
  // end.
  simulate(clipLength("kick") + 0.05f);
  EXPECT_FALSE(kick.isPlaying());

  kick.play();
  setListenerPaused(world, true);
  EXPECT_TRUE(listenerPaused(world));
  simulate(2.0f);
  EXPECT_TRUE(kick.isPlaying());
  setListenerPaused(world, false);
  // No frame ran between `play()` and the pause, so the whole clip is still to be heard and its
  // full length must pass.
  simulate(clipLength("kick") + 0.05f);
  EXPECT_FALSE(kick.isPlaying());
}

// While the World is suspended (an ad over the game) every voice holds; the game's own pause
// is kept apart and is what it was when the game resumes.
TEST_F(AudioSources, SoundsHoldWhileTheWorldIsSuspendedAndTheGamesPauseIsKept) {
  for (bool gamePaused : {false, true}) {
    SCOPED_TRACE(gamePaused ? "the game's sound paused" : "the game's sound on");
    AudioSource& kick = source("kick");
    kick.play();
    setListenerPaused(world, gamePaused);
    int ad = 0;
    world.suspend(&ad);
    simulate(clipLength("kick") + 1.0f);
    EXPECT_TRUE(audioOf(world).held());
    EXPECT_TRUE(kick.isPlaying());
    EXPECT_EQ(listenerPaused(world), gamePaused) << "the game's pause is not overwritten";
    world.resume(&ad);
    frame();
    EXPECT_FALSE(audioOf(world).held());
    EXPECT_EQ(listenerPaused(world), gamePaused);
    simulate(clipLength("kick") + 0.05f);
    EXPECT_EQ(kick.isPlaying(), gamePaused) << "it plays on from where it held";
    setListenerPaused(world, false);
    kick.stop();
  }
}

// The window's hook for the app going to the background (minimised, hidden) and back, as the
// game's window runs it: every voice holds while away, and coming back gives the sound back
// as the game had it, switched off by the player included.
TEST_F(AudioSources, AWindowSentAwayAndBackKeepsTheGamesSoundSwitch) {
  engine::RunHooks hooks;
  engine::addPresentationHooks(hooks);
  ASSERT_TRUE(hooks.appActive);
  for (bool gamePaused : {false, true}) {
    SCOPED_TRACE(gamePaused ? "the game's sound switched off" : "the game's sound on");
    AudioSource& kick = source("kick");
    kick.play();
    setListenerPaused(world, gamePaused);
    hooks.appActive(world, false);
    simulate(clipLength("kick") + 1.0f);
    EXPECT_TRUE(kick.isPlaying()) << "held while away";
    hooks.appActive(world, true);
    EXPECT_EQ(listenerPaused(world), gamePaused) << "the player's switch is as it was";
    simulate(clipLength("kick") + 0.05f);
    EXPECT_EQ(kick.isPlaying(), gamePaused);
    setListenerPaused(world, false);
    kick.stop();
  }
}

TEST_F(AudioSources, ALoopPlaysUntilStoppedAndPlayRestartsTheSource) {
  AudioSource& music = source("music", true);
  music.play();
  // Two and a half lengths end in the middle of the third pass, well after a one-shot would have
  // stopped.
  simulate(clipLength("music") * 2.5f);
  EXPECT_TRUE(music.isPlaying());
  // The source gives up its earlier voice when it plays again, so the count stays 1 instead of
  // rising to 2.
  music.play();  // one clip at a time per source
  EXPECT_EQ(audioOf(world).playingCount(), 1);
  music.stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(audioOf(world).playingCount(), 0);
}

TEST_F(AudioSources, PlayOnAwakeAndStopWhenDisabledHiddenOrDestroyed) {
  auto& o = object("Crowd");
  auto& s = o.addComponent<AudioSource>();  // playOnAwake by default, but no clip: silence
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FALSE(log.diagnosticContains("without a clip"));

  struct Case {
    const char* what;
    void (*off)(World&, GameObject&, AudioSource&);
  };
  const Case cases[] = {
      {"disabled", [](World&, GameObject&, AudioSource& a) { a.setEnabled(false); }},
      {"hidden", [](World&, GameObject& g, AudioSource&) { g.setActive(false); }},
      {"destroyed", [](World& w, GameObject& g, AudioSource&) { w.destroy(g); }},
  };
  for (const Case& c : cases) {
    auto& g = world.createObject(std::string("Speaker ") + c.what);
    auto& a = g.addComponent<AudioSource>();
    a.clip = "cheer";
    a.loop = true;
    // The clip was set after the component was added, too late for that first enabling to play it.
    // Switching off and on enables the source again, now with a clip.
    a.setEnabled(false);
    a.setEnabled(true);  // playOnAwake plays each time it is enabled
    ASSERT_TRUE(a.isPlaying()) << c.what;
    // The clip loops and cannot run out during the frame below, so a drop by one can only come
    // from `c.off`.
    const int voices = audioOf(world).playingCount();
    c.off(world, g, a);  // `g` and `a` are gone after the frame when destroyed
    frame();
    EXPECT_EQ(audioOf(world).playingCount(), voices - 1) << c.what;
    if (std::string(c.what) != "destroyed") {
      EXPECT_FALSE(a.isPlaying()) << c.what;
    }
  }
}

TEST_F(AudioSources, VolumeMuteAndTheListenerVolume) {
  AudioSource& music = source("music", true);
  music.volume = 0.5f;
  music.play();
  auto& dev = audioOf(world);
  // The source's voice is the device's only one; read its volume through a second id-free path.
  auto voiceVolume = [&] {
    // Volumes lie between 0 and 1, so -1 marks "not found yet": the search ends at the first
    // playing id, even a muted one at volume 0, and a result of -1 means that no voice plays.
    float v = -1;
    for (int id = 1; id < 1 << 20 && v < 0; ++id)
      if (dev.isPlaying(id)) v = dev.volume(id);
    return v;
  };
  EXPECT_FLOAT_EQ(voiceVolume(), 0.5f);
  // The field set before `play()` gave the voice its starting volume; `setVolume` also reaches a
  // voice that is already playing.
  music.setVolume(0.25f);
  EXPECT_FLOAT_EQ(voiceVolume(), 0.25f);
  music.setVolume(3.0f);
  EXPECT_FLOAT_EQ(music.volume, 1.0f);
  // Muting sends 0 to the voice but leaves the `volume` field at 1.0, which is how unmuting can
  // restore it.
  music.setMute(true);
  EXPECT_FLOAT_EQ(voiceVolume(), 0.0f);
  EXPECT_TRUE(music.isPlaying());  // muted, not stopped
  music.setMute(false);
  EXPECT_FLOAT_EQ(voiceVolume(), 1.0f);

  EXPECT_FLOAT_EQ(listenerVolume(world), 1.0f);
  // The listener's volume is the master volume of the world's device, apart from the volume of
  // each voice.
  setListenerVolume(world, 0.3f);
  EXPECT_FLOAT_EQ(listenerVolume(world), 0.3f);
  EXPECT_FLOAT_EQ(dev.masterVolume(), 0.3f);
  setListenerVolume(world, -1.0f);
  EXPECT_FLOAT_EQ(listenerVolume(world), 0.0f);
}

TEST_F(AudioSources, EachWorldHasItsOwnDeviceAndAReplacedDeviceEndsOldVoices) {
  World other;
  setListenerVolume(other, 0.2f);
  EXPECT_FLOAT_EQ(listenerVolume(world), 1.0f);
  EXPECT_NE(&audioOf(world), &audioOf(other));

  AudioSource& music = source("music", true);
  music.play();
  // Volume and pause are set on the old device so that the checks below can tell carried-over
  // settings from a new device's defaults.
  setListenerVolume(world, 0.7f);
  setListenerPaused(world, true);
  auto fresh = std::make_unique<audio::AudioDevice>(true);
  // The pointer is taken before the move, which leaves `fresh` empty.
  audio::AudioDevice* raw = fresh.get();
  setAudioDevice(world, std::move(fresh));
  EXPECT_EQ(&audioOf(world), raw);
  EXPECT_FALSE(raw->hasClip("kick"));  // clips reach a device when first played on it
  EXPECT_FLOAT_EQ(listenerVolume(world), 0.7f);
  EXPECT_TRUE(listenerPaused(world));
  // The looping voice lived on the replaced device, so the source reports silence although nobody
  // stopped it. It does not start again on the new device until `play()` is called.
  EXPECT_FALSE(music.isPlaying());
  setListenerPaused(world, false);
  music.play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(raw->hasClip("music"));
  EXPECT_FALSE(raw->hasClip("kick"));
  EXPECT_EQ(raw->playingCount(), 1);
}

}  // namespace
