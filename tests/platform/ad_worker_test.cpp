// The ad network's worker: jobs run only inside advance(), in due order, on the worker thread,
// whether or not the frames in between had anything due.
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ads/AdWorker.h"

using engine::ads::AdWorker;

namespace {

struct Record {
  std::mutex mutex;
  std::vector<std::string> ran;
  bool allOnWorker = true;
  void add(const AdWorker& w, const std::string& what) {
    std::lock_guard<std::mutex> lock(mutex);
    ran.push_back(what);
    if (!w.onWorkerThread()) allOnWorker = false;
  }
  std::vector<std::string> take() {
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(ran, {});
  }
};

}  // namespace

TEST(AdWorker, RunsEachJobAtTheFirstFrameItIsDueAndNotBefore) {
  AdWorker w;
  Record r;
  w.at(0.5, [&] { r.add(w, "b at 0.5"); });
  w.at(0.25, [&] { r.add(w, "a at 0.25"); });
  w.at(0.5, [&] { r.add(w, "c at 0.5, added later"); });
  w.at(2.0, [&] { r.add(w, "d at 2"); });

  // Frames with nothing due run nothing, however many there are.
  for (double t = 0.0; t < 0.25; t += 1.0 / 60.0) w.advance(t);
  EXPECT_TRUE(r.take().empty());

  w.advance(0.5);
  EXPECT_EQ(r.take(), (std::vector<std::string>{"a at 0.25", "b at 0.5", "c at 0.5, added later"}));
  for (double t = 0.5; t < 1.9; t += 1.0 / 60.0) w.advance(t);
  EXPECT_TRUE(r.take().empty());
  w.advance(2.0);
  EXPECT_EQ(r.take(), (std::vector<std::string>{"d at 2"}));
  EXPECT_TRUE(r.allOnWorker);
  EXPECT_FALSE(w.onWorkerThread());
}

TEST(AdWorker, JobsAddedBetweenFramesWaitForTheNextFrameAndJobsAddedByJobsRunInTheSameOne) {
  AdWorker w;
  Record r;
  w.at(1.0, [&] {
    r.add(w, "first");
    w.at(1.0, [&] { r.add(w, "added by first, due now"); });
    w.at(3.0, [&] { r.add(w, "added by first, due at 3"); });
  });
  w.advance(0.0);
  w.at(0.0, [&] { r.add(w, "added between frames, due already"); });
  // Give a wrongly woken worker the time to run it outside a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(r.take().empty());

  w.advance(1.0);
  EXPECT_EQ(r.take(), (std::vector<std::string>{"added between frames, due already", "first", "added by first, due now"}));
  w.advance(3.0);
  EXPECT_EQ(r.take(), (std::vector<std::string>{"added by first, due at 3"}));
  EXPECT_TRUE(r.allOnWorker);
}
