// The count-down at the start of a level and the turn cameras of the shoot-out levels.
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "match_flow/BallLauncher.h"
#include "match_flow/CamSwitch.h"
#include "match_flow/ColliderTarget.h"
#include "match_flow/CountDown.h"
#include "match_flow/othergoalcounter.h"
#include "menus/CharacterSelections.h"
#include "platform/store/PrefStore.h"
#include "support/SceneFixture.h"

using namespace engine;
using game::CamSwitch;
using game::CountDown;
using Kind = engine::InputEvent::Kind;

namespace {

// The character selection of a level scene: two hidden models, the stored choice shown.
void characterSelection(World& world, int chosen) {
  // The choice is stored and both models are made children before the component is added, so all
  // of it is in place whenever the component first looks.
  world.prefs().setInt("PreferedModel", chosen);
  auto& sel = world.createObject("CharacterSelection");
  world.createObject("Rusko", &sel.transform());
  world.createObject("Belto", &sel.transform());
  sel.addComponent<game::CharacterSelections>();
}

// The opponent's launcher, published on a hidden holder so that none of its own rules run: each
// ball it is asked for is a copy of the "OpponentBall" template (with its ColliderTarget) at its
// one spawn spot.
void opponentLauncher(World& world) {
  auto& ball = world.createAsset("OpponentBall");
  ball.addComponent<Rigidbody>();
  ball.addComponent<SphereCollider>();
  ball.addComponent<game::ColliderTarget>();
  auto& spot = world.createObject("OpponentSpot");
  spot.transform().setPosition({0.0f, 0.11f, 8.0f});
  auto& holder = world.createObject("LauncherHolder");
  // Hidden before the launcher is added, so the component never gets an active moment in which to
  // wake. That is also why instance has to be set by hand below.
  holder.setActive(false);
  auto& launcher = holder.addComponent<game::BallLauncher>();
  launcher.ballTemplate = ball.getComponent<Rigidbody>()->ref<Rigidbody>();
  launcher.ballpos = spot.ref();
  launcher.pos = {spot.ref()};
  launcher.target = {spot.transformRef()};
  game::BallLauncher::instance = launcher.ref<game::BallLauncher>();
}

// The opponent's balls launched so far.
size_t ballsLaunched(World& world) { return world.findObjectsOfType<game::ColliderTarget>(true).size(); }

// Builds a small level around one CountDown and watches it from outside: through the text it
// shows, its iscountStart flag, the pointer over the controls and the balls ordered from the
// launcher.
class CountDownTest : public testing_support::SceneFixture {
 protected:
  // A level with the count-down, its text, and the controls' panel under a canvas group.
  void level(const std::string& name, int chosen = 0) {
    loadScene(name, [this, chosen] {
      characterSelection(*world, chosen);
      opponentLauncher(*world);
      auto& canvas = newObject("Canvas");
      canvas.addComponent<Canvas>();
      auto& text = world->createObject("CountText", &canvas.transform());
      text.addComponent<RectTransform>();
      text.addComponent<Text>();
      // Starts hidden, so display() is "" until the count-down shows its first text.
      text.setActive(false);
      auto& controls = world->createObject("Controls", &canvas.transform());
      controls.addComponent<CanvasGroup>();
      // The panel is a child of the canvas group, so probing its centre, (240, 100), tells whether
      // the group lets the controls take the pointer.
      uiPanel({240, 100}, {200, 80}, &controls);
      rusko = &newObject("RuskoCount");
      belto = &newObject("BeltoCount");
      auto& cd = newObject("CountDown").addComponent<CountDown>();
      cd.count_down = text.ref();
      cd.canvas_group = controls.ref();
      cd.ruskocount = rusko->ref();
      cd.beltocount = belto->ref();
    });
    // Inside the builder, cd is a local reference that hides the member; the member is only set
    // here, from the published instance.
    cd = CountDown::instance.get();
    ASSERT_NE(cd, nullptr);
  }
  // What the display shows: the text, or "" while hidden.
  std::string display() const {
    GameObject* o = cd->count_down.get();
    return o->activeSelf() ? o->getComponent<Text>()->text : std::string();
  }
  CountDown* cd = nullptr;
  GameObject* rusko = nullptr;
  GameObject* belto = nullptr;
};

TEST_F(CountDownTest, ShowsThreeTwoOneGoThenPlayStartsAtFourAndAHalfSeconds) {
  level("Level 5");
  struct Change {
    std::string shows;
    double at;
  };
  std::vector<Change> changes;
  std::string last;
  double playAt = -1.0;
  bool controlsTookPointerEarly = false;
  while (world->time().timePrecise() < 6.0) {
    frame();
    const double t = world->time().timePrecise();
    if (display() != last) changes.push_back({last = display(), t});
    if (cd->iscountStart && playAt < 0) playAt = t;
    if (!cd->iscountStart && world->isPointerOverUi({240, 100})) controlsTookPointerEarly = true;
  }
  const std::vector<std::pair<std::string, double>> expected = {{"3", 0.5}, {"2", 1.5}, {"1", 2.5}, {"Go", 3.5}, {"", 4.5}};
  ASSERT_EQ(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(changes[i].shows, expected[i].first);
    EXPECT_GE(changes[i].at, expected[i].second - 1e-6) << expected[i].first;
    EXPECT_LT(changes[i].at, expected[i].second + kFrame + 1e-6) << expected[i].first;
  }
  EXPECT_NEAR(playAt, 4.5, kFrame + 1e-6);
  EXPECT_GE(playAt, 4.5 - 1e-6);
  EXPECT_FALSE(controlsTookPointerEarly);
  EXPECT_TRUE(world->isPointerOverUi({240, 100}));  // the controls take the pointer again
  EXPECT_FALSE(log.contains("Level1"));
  EXPECT_EQ(ballsLaunched(*world), 0u);
}

TEST_F(CountDownTest, WaitsFollowTheTimeScale) {
  level("Level 5");
  world->time().setTimeScale(0.0f);
  simulate(3.0f);  // frozen: nothing is shown yet
  EXPECT_EQ(display(), "");
  world->time().setTimeScale(0.5f);
  simulate(8.9f);  // 4.45 s of game time
  EXPECT_FALSE(cd->iscountStart);
  // Another 0.2 s at half speed adds 0.1 s of game time, taking the total from 4.45 to 4.55 s,
  // past the 4.5 s at which play starts. The frozen 3 s count for nothing.
  simulate(0.2f);
  EXPECT_TRUE(cd->iscountStart);
}

TEST_F(CountDownTest, RaceLevelsOrderTheOpponentsFirstBallWhenGoHides) {
  level("Level 3");
  // The two runs end on either side of 4.5 s: no ball at 4.4 s, exactly one by 4.6 s.
  runFor(4.4f);
  EXPECT_EQ(ballsLaunched(*world), 0u);
  runFor(0.2f);
  EXPECT_EQ(ballsLaunched(*world), 1u);
  EXPECT_EQ(log.count("Level1"), 1);
  EXPECT_TRUE(cd->iscountStart);
}

struct CharacterCase {
  const char* scene;
  int chosen;
  bool rusko, belto;  // shown after the scene starts (both are authored shown)
};

// GoogleTest finds this overload through the argument's type and uses it to print the case in
// place of its raw bytes.
void PrintTo(const CharacterCase& k, std::ostream* os) { *os << k.scene << ", character " << k.chosen; }

// The base is already a complete fixture, so the parameter is mixed in through WithParamInterface.
class CountDownCharacter : public CountDownTest, public ::testing::WithParamInterface<CharacterCase> {};

TEST_P(CountDownCharacter, ShootOutLevelsShowTheChosenCharacter) {
  const CharacterCase& k = GetParam();
  level(k.scene, k.chosen);
  frame();
  EXPECT_EQ(rusko->activeSelf(), k.rusko);
  EXPECT_EQ(belto->activeSelf(), k.belto);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CountDownCharacter,
                         ::testing::Values(CharacterCase{"Level 9", 0, true, false}, CharacterCase{"Level 16", 1, false, true},
                                           CharacterCase{"Level 2", 2, true,
                                                         false},  // no such character: the first one stands in
                                           CharacterCase{"Level 5", 1, true, true}),  // not a shoot-out
                         [](const auto& p) {
                           std::string n = std::string(p.param.scene) + "_" + std::to_string(p.param.chosen);
                           for (char& c : n) c = c == ' ' ? '_' : c;
                           return n;
                         });

// --- the turn cameras ---

class Cams : public testing_support::SceneFixture {
 protected:
  // Gives CamSwitch a plain object for each thing it shows or hides, so a test can read the state
  // of a turn from which objects are active. The frame at the end means that tests begin after the
  // opening turn's first update.
  void level(const std::string& name, bool characSelecShown = true) {
    loadScene(name, [this, characSelecShown] {
      kick = &kickController();
      characterSelection(*world, 0);
      opponentLauncher(*world);
      sensor = &newObject("AttemptSensor").addComponent<game::othergoalcounter>();
      for (const char* n : {"Cam1", "Cam2", "Opp1", "Opp2", "CatchPlayer", "FirstP", "Launcher", "AimLine", "Charac"}) {
        objects[n] = &newObject(n);
      }
      objects["Charac"]->setActive(characSelecShown);
      // The triggers fired on these two recorders stay set, so a test can ask afterwards which
      // ones went off.
      camAnim = &triggerRecorder("Cam2Anim", {"iscam2left", "iscam2right", "iscam2rightclose", "iscam2leftclose"});
      keeperAnim = &triggerRecorder("KeeperAnim", {"iscatch_L", "iscatch_R"});
      auto& c = newObject("CamSwitch").addComponent<CamSwitch>();
      c.cam1 = objects["Cam1"]->ref();
      c.cam2 = objects["Cam2"]->ref();
      c.oppcatchPlayer_1 = objects["Opp1"]->ref();
      c.oppcatchPlayer_2 = objects["Opp2"]->ref();
      c.catchplayer = objects["CatchPlayer"]->ref();
      c.first_P = objects["FirstP"]->ref();
      c.ball_Launcher = objects["Launcher"]->ref();
      c.Line_renderer_false = objects["AimLine"]->ref();
      c.characSelec = objects["Charac"]->ref();
      c.cam2Anim = camAnim->ref<Animator>();
      c.Player_catchanim = keeperAnim->ref<Animator>();
    });
    frame();  // start and the first update
    cams = CamSwitch::instance.get();
    ASSERT_NE(cams, nullptr);
  }
  // at() throws on a name that level() did not create, so a misspelt name fails the test instead
  // of reading as hidden.
  bool on(const char* n) { return objects.at(n)->activeSelf(); }
  // Press and release are both sent before any frame runs; two frames then pass, so the checks
  // after a tap do not depend on it being handled in the very first one.
  void tap(glm::vec2 p) {
    pointer(Kind::PointerDown, p);
    pointer(Kind::PointerUp, p);
    frame();
    frame();
  }

  // All of these point at objects owned by the world and are filled in by level(), so they are
  // null or empty before it and must not be used once another scene is loaded.
  std::map<std::string, GameObject*> objects;
  game::throwManager* kick = nullptr;
  game::othergoalcounter* sensor = nullptr;
  Animator* camAnim = nullptr;
  Animator* keeperAnim = nullptr;
  CamSwitch* cams = nullptr;
};

struct StartCase {
  const char* scene;
  bool cam1Turn;  // is_cam1 (else is_cam2)
  bool charac;    // characSelec shown (authored shown)
  bool cam1, cam2, firstP;
};

void PrintTo(const StartCase& k, std::ostream* os) { *os << k.scene; }

class CamsStart : public Cams, public ::testing::WithParamInterface<StartCase> {};

TEST_P(CamsStart, TheTurnTheSceneStartsWith) {
  const StartCase& k = GetParam();
  level(k.scene);
  EXPECT_EQ(cams->is_cam1, k.cam1Turn);
  EXPECT_EQ(cams->is_cam2, !k.cam1Turn);
  EXPECT_EQ(on("Charac"), k.charac);
  EXPECT_EQ(on("Cam1"), k.cam1);
  EXPECT_EQ(on("Cam2"), k.cam2);
  EXPECT_EQ(on("FirstP"), k.firstP);
}

// Levels 2 and 6 open on the player's turn, but only Level 2 hides characSelec; Level 6 leaves it
// as authored. Levels 15 and 16 open on the opponent's turn, with cam2 shown and cam1 and first_P
// hidden.
INSTANTIATE_TEST_SUITE_P(Scenes, CamsStart,
                         ::testing::Values(StartCase{"Level 2", true, false, true, false, true},
                                           StartCase{"Level 6", true, true, true, false, true},
                                           StartCase{"Level 15", false, true, false, true, false},
                                           StartCase{"Level 16", false, true, false, true, false}),
                         [](const auto& p) {
                           std::string n = p.param.scene;
                           for (char& c : n) c = c == ' ' ? '_' : c;
                           return n;
                         });

TEST_F(Cams, OpponentTurnAndBackToThePlayer) {
  level("Level 2");
  // The player's turn, every frame.
  sensor->is_OtherGoal = true;
  // The flag was raised by hand after the turn had begun, so finding it cleared shows that the
  // player's turn resets it in its update, not just once at the start.
  frame();
  EXPECT_FALSE(sensor->is_OtherGoal);
  EXPECT_TRUE(on("AimLine") && on("FirstP") && on("Opp1"));
  EXPECT_FALSE(on("CatchPlayer"));

  kick->isSave = kick->isGoal = true;
  // The call itself flips the turn flags and switches the cameras, characSelec and the aim line.
  // The kick flags, the players and the launcher are checked only after the next frame, whose
  // update prepares the turn.
  cams->toOpponentTurn();
  EXPECT_FALSE(cams->is_cam1);
  EXPECT_TRUE(cams->is_cam2);
  EXPECT_TRUE(on("Charac") && on("Cam2"));
  EXPECT_FALSE(on("AimLine") || on("Cam1"));
  frame();  // the turn is prepared
  EXPECT_FALSE(kick->isSave || kick->isGoal);
  EXPECT_FALSE(on("FirstP") || on("Opp1"));
  EXPECT_TRUE(on("Launcher") && on("CatchPlayer") && on("Opp2"));
  EXPECT_TRUE(cams->isinstanceBall);
  // The ball is due 4.5 s after the turn is prepared: none after 4.4 s, one after 4.55 s.
  runFor(4.4f);
  EXPECT_EQ(ballsLaunched(*world), 0u);
  runFor(0.15f);
  EXPECT_EQ(ballsLaunched(*world), 1u);
  cams->toOpponentTurn();  // already the opponent's turn: nothing
  frame();
  EXPECT_EQ(ballsLaunched(*world), 1u);

  // Raised by hand, as a dive would leave it, so that its reset by toPlayerTurn can be seen.
  cams->iscatch = true;
  cams->toPlayerTurn();
  EXPECT_TRUE(cams->is_cam1);
  EXPECT_FALSE(cams->is_cam2 || cams->isinstanceBall || cams->iscatch);
  EXPECT_TRUE(on("Cam1"));
  EXPECT_FALSE(on("Cam2") || on("Launcher"));
  // As with the opponent's turn, the aim line and the players are left to the next update; the
  // flags, cameras and launcher changed within the call.
  frame();
  EXPECT_TRUE(on("AimLine") && on("FirstP") && on("Opp1"));
  EXPECT_FALSE(on("CatchPlayer"));
}

TEST_F(Cams, OutsideTheShootOutLevelsThePlayersTurnStays) {
  level("Level 5");
  cams->toOpponentTurn();
  EXPECT_TRUE(cams->is_cam1);
  EXPECT_FALSE(cams->is_cam2);
  EXPECT_TRUE(on("Cam1"));
}

TEST_F(Cams, Level15OrdersTheFirstBallFourAndAHalfSecondsAfterTheStart) {
  level("Level 15");
  // The frame run inside level() has already prepared the opponent's turn, so no call to
  // toOpponentTurn is needed here.
  EXPECT_TRUE(cams->isinstanceBall);
  EXPECT_TRUE(on("CatchPlayer"));
  runFor(4.4f);
  EXPECT_EQ(ballsLaunched(*world), 0u);
  runFor(0.15f);
  EXPECT_EQ(ballsLaunched(*world), 1u);
}

// The pointer x that gives exactly -260 when multiplied by -1.05 (in float).
float thresholdX() {
  // The quotient, about 247.619, is itself rounded, so its product with -1.05 may miss -260 by a
  // float step. The search therefore goes back 40 neighbouring floats and tries the next 80 in
  // order, returning the first exact hit, or -1 if there is none.
  float x = 260.0f / 1.05f;
  for (int i = 0; i < 40; ++i) x = std::nextafter(x, 0.0f);
  for (int i = 0; i < 80; ++i, x = std::nextafter(x, 1000.0f)) {
    // volatile makes the product be stored as a float, so the comparison cannot use a value held
    // at higher precision.
    volatile float product = x * -1.05f;
    if (product == -260.0f) return x;
  }
  return -1.0f;
}

// The pointer's x times -1.05 is compared with -260. A tap at 100 gives -105, above it, and dives
// "right" with iscam2left and iscatch_R; a tap at 400 gives -420, below it, and dives "left" with
// iscam2right and iscatch_L. The camera trigger thus names the opposite side to the keeper's.
struct DiveCase {
  const char* what;
  float x;  // pointer x; < 0: the exact threshold
  const char* side;
  const char* camTrigger;
  const char* keeperTrigger;
};

void PrintTo(const DiveCase& k, std::ostream* os) { *os << k.what; }

class CamsDive : public Cams, public ::testing::WithParamInterface<DiveCase> {};

TEST_P(CamsDive, OneTapDivesToTheSideOfThePointer) {
  const DiveCase& k = GetParam();
  const float x = k.x < 0.0f ? thresholdX() : k.x;
  // Stops the test if thresholdX() found no exact value, since its -1 would otherwise be used as a
  // pointer position.
  ASSERT_GT(x, 0.0f);
  level("Level 15");
  tap({x, 300.0f});
  const std::string value = toText(x * -1.05f);
  EXPECT_TRUE(log.contains("CAm2 " + value));
  EXPECT_TRUE(log.contains(std::string(k.side) + " " + value));
  EXPECT_TRUE(camAnim->triggerSet(k.camTrigger));
  EXPECT_TRUE(keeperAnim->triggerSet(k.keeperTrigger));
  EXPECT_TRUE(cams->iscatch);
  EXPECT_FALSE(camAnim->triggerSet("iscam2rightclose"));
  // The closing triggers come later than the dive: not yet set right after the tap, and within 1.5
  // s both are set, whichever side was chosen.
  runFor(1.5f);
  EXPECT_TRUE(camAnim->triggerSet("iscam2rightclose"));
  EXPECT_TRUE(camAnim->triggerSet("iscam2leftclose"));
  tap({20.0f, 300.0f});  // a second tap in the same turn does nothing
  tap({460.0f, 300.0f});
  // The later taps would log -21 and -483, which none of the cases produces, so a second dive to
  // either side would show in these counts.
  EXPECT_EQ(log.count("CAm2 " + value), 1);
  EXPECT_EQ(log.count("CAm2 -21"), 0);
  EXPECT_EQ(log.count("CAm2 -483"), 0);
}

// The cases close in on the limit: 247 gives -259.35 and still goes right, 248 gives -260.4 and
// goes left, and exactly -260 belongs to the left.
INSTANTIATE_TEST_SUITE_P(Taps, CamsDive,
                         ::testing::Values(DiveCase{"left_of_the_threshold", 100.0f, "right", "iscam2left", "iscatch_R"},
                                           DiveCase{"right_of_the_threshold", 400.0f, "left", "iscam2right", "iscatch_L"},
                                           DiveCase{"exactly_minus_260", -1.0f, "left", "iscam2right", "iscatch_L"},
                                           // just either side of the threshold (about 247.6 px)
                                           DiveCase{"at_240", 240.0f, "right", "iscam2left", "iscatch_R"},
                                           DiveCase{"at_247", 247.0f, "right", "iscam2left", "iscatch_R"},
                                           DiveCase{"at_248", 248.0f, "left", "iscam2right", "iscatch_L"},
                                           DiveCase{"at_252", 252.0f, "left", "iscam2right", "iscatch_L"}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST_F(Cams, ATapOnAControlOrInThePlayersTurnDoesNotDive) {
  level("Level 2");
  tap({100.0f, 300.0f});  // the player's turn
  EXPECT_FALSE(cams->iscatch);
  cams->toOpponentTurn();
  frame();
  // The panel covers x 40 to 160 and y 670 to 730, so the tap at y 700 lands on it while the one
  // at y 300, with the same x, misses it.
  uiPanel({100.0f, 700.0f}, {120.0f, 60.0f});
  tap({100.0f, 700.0f});  // on a control
  EXPECT_FALSE(cams->iscatch);
  // Any tap at x 100 that got through would log -105, so a count of zero covers both the tap in
  // the player's turn and the one on the panel.
  EXPECT_EQ(log.count("CAm2 -105"), 0);
  tap({100.0f, 300.0f});
  EXPECT_TRUE(cams->iscatch);
  EXPECT_EQ(log.count("CAm2 -105"), 1);
}

}  // namespace
