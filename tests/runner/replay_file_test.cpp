// The replay file's text keeps everything a playback needs, bit for bit: every kind of input
// event, frame lengths as the floats they were, the store's ints and texts, a 64-bit seed.
#include <gtest/gtest.h>

#include "platform/runner/ReplayFile.h"
#include "platform/runner/ReplayPlayback.h"

namespace engine {
namespace {

Replay sample() {
  Replay r;
  r.version = "1.2.3";
  r.seed = 18446744073709551615ull;
  r.startScene = "Menu";
  r.level = "Level 6";
  r.levelFrame = 3;
  r.frames = 10;
  r.network = false;
  r.ads = R"({"banner":{"load":"nofill"}})";
  r.store = {{"cash", -7}, {"name", "a \"quoted\" \n text"}, {"zero", 0}};
  r.lengths = {{0, 1.0f / 60.0f}, {4, 0.0173411f}, {5, 1.0f / 60.0f}};
  auto ev = [](InputEvent::Kind k, float x, float y, int finger = 0, std::string key = "") {
    InputEvent e;
    e.kind = k;
    e.position = {x, y};
    e.finger = finger;
    e.key = std::move(key);
    return e;
  };
  r.inputs = {{0, ev(InputEvent::Kind::PointerDown, 240.123456f, 1e-7f)},
              {0, ev(InputEvent::Kind::PointerMove, -3.5f, 799.99994f)},
              {2, ev(InputEvent::Kind::PointerUp, 1.0f / 3.0f, 2.0f / 3.0f)},
              {4, ev(InputEvent::Kind::Back, 0, 0)},
              {5, ev(InputEvent::Kind::FingerDown, 10, 20, 2)},
              {5, ev(InputEvent::Kind::FingerMove, 11, 21, 2)},
              {6, ev(InputEvent::Kind::FingerUp, 12, 22, 2)},
              {7, ev(InputEvent::Kind::Wheel, 0, -2)},
              {9, ev(InputEvent::Kind::Key, 0, 0, 0, "space")}};
  return r;
}

TEST(ReplayFile, ItsTextReadsBackAsItWasWritten) {
  const Replay r = sample();
  const ReplayReadResult back = parseReplay(replayText(r), "x.replay", "1.2.3");
  ASSERT_TRUE(back.replay) << back.error;
  const Replay& b = *back.replay;
  EXPECT_EQ(b.seed, r.seed);
  EXPECT_EQ(b.startScene, "Menu");
  EXPECT_EQ(b.level, "Level 6");
  EXPECT_EQ(b.levelFrame, 3);
  EXPECT_EQ(b.frames, 10);
  EXPECT_FALSE(b.network);
  ASSERT_TRUE(b.ads);
  EXPECT_EQ(*b.ads, *r.ads);
  EXPECT_EQ(b.store, r.store);
  ASSERT_EQ(b.lengths.size(), r.lengths.size());
  for (size_t i = 0; i < r.lengths.size(); ++i) {
    EXPECT_EQ(b.lengths[i].frame, r.lengths[i].frame);
    EXPECT_EQ(b.lengths[i].dt, r.lengths[i].dt) << "bit for bit";
  }
  ASSERT_EQ(b.inputs.size(), r.inputs.size());
  for (size_t i = 0; i < r.inputs.size(); ++i) {
    EXPECT_EQ(b.inputs[i].frame, r.inputs[i].frame) << i;
    EXPECT_EQ(b.inputs[i].event.kind, r.inputs[i].event.kind) << i;
    EXPECT_EQ(b.inputs[i].event.position, r.inputs[i].event.position) << i;
    EXPECT_EQ(b.inputs[i].event.finger, r.inputs[i].event.finger) << i;
    EXPECT_EQ(b.inputs[i].event.key, r.inputs[i].event.key) << i;
  }
}

TEST(ReplayFile, RefusesWhatItCannotPlay) {
  const std::string good = replayText(sample());
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? s : s.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* version;
    const char* says;
  } cases[] = {
      {good, "1.2.4", "a replay of version 1.2.3; this is version 1.2.4"},
      {with("\"format\":1", "\"format\":2"), "1.2.3", "format 2"},
      {with("\"file\":\"football replay\"", "\"file\":\"photo\""), "1.2.3", "not a replay"},
      {with("\"seed\":\"18446744073709551615\"", "\"seed\":\"18446744073709551616\""), "1.2.3", "seed"},
      {with("\"frames\":10", "\"frames\":0"), "1.2.3", "\"frames\" is out of range"},
      {with("\"levelFrame\":3", "\"levelFrame\":10"), "1.2.3", "\"levelFrame\" is out of range"},
      {with("[9,\"key\",\"space\"]", "[1,\"key\",\"space\"]"), "1.2.3", "input 9 is out of order"},
      {with("[7,\"wheel\",", "[7,\"spin\","), "1.2.3", "unknown kind 'spin'"},
      {with("[7,\"wheel\",0.0,-2.0]", "[7,\"wheel\",0.0]"), "1.2.3", "has 3 items, not 4"},
      {with("[5,\"fdown\",2,", "[5,\"fdown\",0,"), "1.2.3", "finger is out of range"},
      {with("\"zero\":0", "\"zero\":4294967296"), "1.2.3", "the store's \"zero\""},
      {with("[4,0.", "[0,0."), "1.2.3", "frame length 2 is out of order"},
      {with("\"network\":false", "\"network\":0"), "1.2.3", "\"network\""},
      {with("240.1234588623047", "1e300"), "1.2.3", "input 1's x is out of range"},
      {"[]", "1.2.3", "not a replay"},
  };
  for (const Case& c : cases) {
    const ReplayReadResult r = parseReplay(c.text, "x.replay", c.version);
    EXPECT_FALSE(r.replay) << c.says;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    EXPECT_EQ(r.error.rfind("x.replay: ", 0), 0u) << r.error;
  }
}

TEST(ReplayPlayback, GivesEachFrameItsLengthAndItsInput) {
  ReplayPlayback play(sample());
  Input input;
  std::vector<InputEvent> queued;
  input.setQueueListener([&](const InputEvent& e) { queued.push_back(e); });
  std::vector<float> dts;
  std::vector<size_t> counts;
  while (!play.finished()) {
    EXPECT_EQ(play.beforeLevel(), dts.size() < 3);
    dts.push_back(play.beforeFrame(input));
    counts.push_back(queued.size());
    play.afterFrame();
  }
  ASSERT_EQ(dts.size(), 10u);
  EXPECT_EQ(dts[3], 1.0f / 60.0f);
  EXPECT_EQ(dts[4], 0.0173411f);
  EXPECT_EQ(dts[9], 1.0f / 60.0f);
  EXPECT_EQ(counts, (std::vector<size_t>{2, 2, 3, 3, 4, 6, 7, 8, 8, 9}));
}

}  // namespace
}  // namespace engine
