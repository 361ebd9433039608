// run() inside the test process, with a recording screenshot hook: the screenshot is taken at
// the first frame at or after --at, a `quit` line ends the run in its frame (seen through a
// screenshot that the run never reaches), hook failures are run errors, a screenshot without
// the hook is refused, the window shell plays scripts (on SDL's dummy video driver, with the
// runner's own surface drawing), and a write that fails is retried on a timer and at exit.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/Files.h"

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/runner/Runner.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/SaveNotice.h"

namespace fs = std::filesystem;

namespace {

class RunnerInProcess : public ::testing::Test {
 protected:
  fs::path tmp = testing_support::testFolder("runner-inproc");
  engine::ComponentRegistry registry;
  engine::RunHooks hooks;
  struct Shot {
    fs::path path;
    double time;
    int frame;
  };
  std::vector<Shot> shots;
  std::optional<std::string> shotError;

  void SetUp() override {
    fs::create_directories(tmp);
    engine::registerEngineComponents(registry);
    ::unsetenv("FOOTBALL_SCENES_DIR");
    hooks.builtInScenesDir = fs::path(FOOTBALL_TEST_DATA) / "runner";
    hooks.screenshot = [this](engine::World& w, const fs::path& p) {
      shots.push_back({p, w.time().unscaledTimePrecise(), w.time().frameCount()});
      return shotError;
    };
  }
  void TearDown() override { fs::remove_all(tmp); }

  int run(std::vector<std::string> args, const std::string& script = "", bool headless = true) {
    if (!script.empty()) {
      std::ofstream(tmp / "script.txt") << script;
      args.push_back("--input");
      args.push_back((tmp / "script.txt").string());
    }
    args.insert(args.begin(), {"football", "--data-dir", (tmp / "data").string()});
    if (headless) args.insert(args.begin() + 1, "--headless");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return engine::run(static_cast<int>(argv.size()), argv.data(), registry, hooks);
  }
};

}  // namespace

TEST_F(RunnerInProcess, TheScreenshotIsTakenOnceAtTheFirstFrameAtOrAfterItsTime) {
  engine::LogCapture log;
  EXPECT_EQ(run({"--duration", "1", "--screenshot", "shot.png", "--at", "0.26"}), 0);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].path, fs::path("shot.png"));
  EXPECT_EQ(shots[0].frame, 16);  // 0.26 s lies in the 16th frame of 1/60 s
  EXPECT_GE(shots[0].time, 0.26);
  EXPECT_TRUE(log.diagnostics().empty());
}

TEST_F(RunnerInProcess, QuitEndsTheRunInItsFrame) {
  engine::LogCapture log;
  EXPECT_EQ(run({"--duration", "5", "--screenshot", "late.png", "--at", "3"}, "0.5 quit\n"), 3);
  EXPECT_TRUE(shots.empty());
  EXPECT_TRUE(log.diagnosticContains("the run ended at 0.5 s, before the screenshot time 3 s"));
}

TEST_F(RunnerInProcess, AFailedScreenshotIsARunError) {
  engine::LogCapture log;
  shotError = "the disk is full";
  EXPECT_EQ(run({"--duration", "1", "--screenshot", "x.png", "--at", "0.5"}), 3);
  EXPECT_EQ(shots.size(), 1u);
  EXPECT_TRUE(log.diagnosticContains("the screenshot x.png failed: the disk is full"));
}

TEST_F(RunnerInProcess, AScreenshotWithoutTheRendererIsRefused) {
  engine::LogCapture log;
  hooks.screenshot = {};
  EXPECT_EQ(run({"--duration", "1", "--screenshot", "x.png", "--at", "0.5"}), 2);
  EXPECT_TRUE(log.diagnosticContains("screenshots need the renderer"));
}

TEST_F(RunnerInProcess, TheWindowPlaysScriptsToo) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  {
    engine::LogCapture log;
    EXPECT_EQ(run({"--duration", "2"}, "0.1 quit\n0.2 tap @Nobody\n", false), 0);
    EXPECT_TRUE(log.diagnostics().empty());
  }
  {
    engine::LogCapture log;
    EXPECT_EQ(run({"--duration", "2", "--scene", "Pitch"}, "0.1 tap @Ball\n0.2 tap @Nobody\n", false), 3);
    EXPECT_TRUE(log.diagnosticContains("script.txt:2: no active object named 'Nobody'"));
  }
  ::unsetenv("SDL_VIDEODRIVER");
}

TEST_F(RunnerInProcess, OnlyARunThatWillDrawSaysFramesAreDrawn) {
  // Each frame's World::framesDrawn, read at its end: a headless run draws only its screenshot.
  std::vector<bool> drawn;
  hooks.beforeStart = [&](engine::World& w, bool) {
    drawn.clear();
    w.addPhaseHook(engine::World::Phase::EndOfFrame, [&w, &drawn] { drawn.push_back(w.framesDrawn()); });
  };
  struct Case {
    std::vector<std::string> args;
    bool headless;
    size_t drawnFrames;  // the first frames that say true; every later one says false
  };
  constexpr size_t kEvery = SIZE_MAX;
  const Case cases[] = {
      {{"--duration", "0.5"}, true, 0},
      {{"--duration", "0.5", "--screenshot", "shot.png", "--at", "0.26"}, true, 16},  // through the 16th
      {{"--duration", "0.5"}, false, kEvery},                                         // a window
  };
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.size());
    engine::LogCapture log;
    ASSERT_EQ(run(c.args, "", c.headless), 0);
    // A headless run's 0.5 s are 30 frames of 1/60 s; a window's follow the real clock, which a
    // busy machine may give fewer.
    ASSERT_GE(drawn.size(), c.headless ? size_t{30} : size_t{1}) << "0.5 s of frames";
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], i < c.drawnFrames) << "frame " << i + 1;
  }
  ::unsetenv("SDL_VIDEODRIVER");
}

// A write that fails (here: over a file-size limit set as the run starts) is shown to the
// player and retried on a timer: once the limit is lifted, at 1 s, the value is on disk before
// the run ends though the game writes nothing more, and the notice has gone. A run that ends
// with the value still unsaved says so and exits 4. Each run is a child process of its own (the
// limit is the process's).
TEST_F(RunnerInProcess, AFailedWriteIsRetriedOnATimerAndARunThatEndsUnsavedExitsFour) {
  for (const bool lifted : {true, false}) {
    SCOPED_TRACE(lifted ? "the limit lifted at 1 s" : "the limit kept");
    fs::remove_all(tmp / "data");
    const fs::path file = tmp / "data" / "prefs.db";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::LogCapture log;
      rlimit limit{};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      const rlim_t unlimited = limit.rlim_cur;
      std::string noticeEarly, noticeLate;
      int onDiskLate = -1;
      int done = 0;  // the steps below taken (the hook is copied each frame: no state of its own)
      hooks.beforeStart = [&](engine::World& w, bool) {
        limit.rlim_cur = 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        engine::PrefStore::Batch reward(w.prefs());  // a video's coins, with a text too long for the limit
        w.prefs().setInt("coin", 500);
        w.prefs().setString("note", std::string(1 << 20, 'x'));
        w.addPhaseHook(engine::World::Phase::EndOfFrame, [&] {
          const double t = w.time().unscaledTimePrecise();
          auto* notice = w.findObjectOfType<engine::SaveNotice>();
          if (done == 0 && t >= 0.5) {
            noticeEarly = notice ? notice->shownText() : "(no notice)";
            ++done;
          } else if (done == 1 && t >= 1.0) {
            limit.rlim_cur = lifted ? unlimited : limit.rlim_cur;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ++done;
          } else if (done == 2 && t >= 8.0) {
            noticeLate = notice ? notice->shownText() : "(no notice)";
            onDiskLate = engine::PrefStore::open(file)->getInt("coin", -1);
            ++done;
          }
        });
      };
      const int code = run({"--duration", "10"});
      int bits = 0;
      if (noticeEarly.rfind("Progress cannot be saved: ", 0) != 0) bits |= 1;
      if (lifted) {
        if (onDiskLate != 500) bits |= 2;
        if (!noticeLate.empty()) bits |= 4;
        if (code != 0) bits |= 8;
      } else {
        if (noticeLate.rfind("Progress cannot be saved: ", 0) != 0) bits |= 16;
        if (code != 4) bits |= 32;
        if (!log.diagnosticContains("could not be saved")) bits |= 64;
      }
      std::fflush(nullptr);
      ::_exit(bits);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no notice while unsaved, 2: not on disk by 8 s, 4: the notice stayed, "
                                         "8: the run failed, 16: the notice went while unsaved, 32: not exit 4, "
                                         "64: no line saying so";
    EXPECT_EQ(engine::PrefStore::open(file)->getInt("coin"), lifted ? 500 : 0);
  }
}
