// The main-thread queue and the debug log's lock, driven from several threads.
#include <atomic>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/MainThreadQueue.h"
#include "platform/log/Log.h"

using engine::MainThreadQueue;

TEST(MainThreadQueue, RunsInOrderAndLeavesWhatADrainPostsForTheNext) {
  MainThreadQueue q;
  std::vector<std::string> ran;
  q.post("a", [&] { ran.push_back("a"); });
  q.post("b", [&] {
    ran.push_back("b");
    q.post("posted during the drain", [&] { ran.push_back("posted during the drain"); });
  });
  EXPECT_EQ(q.drain(), 2u);
  EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(q.pending(), 1u);
  q.drain();
  EXPECT_EQ(ran.back(), "posted during the drain");
  EXPECT_EQ(q.drain(), 0u);
}

TEST(MainThreadQueue, AThrowingActionEndsOnlyItself) {
  engine::LogCapture log;
  MainThreadQueue q;
  int after = 0;
  q.post("thrower", [] { throw std::runtime_error("boom"); });
  q.post("after", [&] { ++after; });
  q.drain();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.diagnosticContains("boom"));
}

// The report of a failed action names the work that failed, and only that one.
TEST(MainThreadQueue, AThrowingActionIsReportedByItsName) {
  engine::LogCapture log;
  MainThreadQueue q;
  q.post("rewarded ad closed", [] { throw std::runtime_error("no window to pay into"); });
  q.post("banner ad loaded", [] {});
  q.drain();
  ASSERT_EQ(log.diagnostics().size(), 1u);
  const std::string& report = log.diagnostics().front();
  EXPECT_NE(report.find("\"rewarded ad closed\""), std::string::npos) << report;
  EXPECT_NE(report.find("no window to pay into"), std::string::npos) << report;
  EXPECT_EQ(report.find("banner ad loaded"), std::string::npos) << report;
}

// Several threads post while the main thread drains: every action runs once, on the thread
// that drains, and each thread's actions keep their order.
TEST(MainThreadQueue, ActionsFromManyThreadsRunOnceOnTheDrainingThread) {
  MainThreadQueue q;
  constexpr int kThreads = 4, kEach = 2000;
  std::vector<int> lastSeen(kThreads, -1);
  int ran = 0;
  bool ordered = true, onMain = true;
  const std::thread::id main = std::this_thread::get_id();
  std::atomic<int> done{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        q.post("thread " + std::to_string(t) + " action " + std::to_string(i), [&, t, i] {
          ordered = ordered && lastSeen[static_cast<size_t>(t)] == i - 1;
          lastSeen[static_cast<size_t>(t)] = i;
          onMain = onMain && std::this_thread::get_id() == main;
          ++ran;
        });
      }
      ++done;
    });
  }
  while (done < kThreads) q.drain();
  for (auto& th : threads) th.join();
  q.drain();
  EXPECT_EQ(ran, kThreads * kEach);
  EXPECT_TRUE(ordered);
  EXPECT_TRUE(onMain);
}

// Lines written from several threads at once arrive whole, each exactly once.
TEST(LogLock, LinesFromManyThreadsStayWhole) {
  engine::LogCapture log;
  constexpr int kThreads = 4, kEach = 500;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kEach; ++i) {
        if (i % 2) engine::Debug::Log("thread ", t, " line ", i, " ", std::string(40, static_cast<char>('a' + t)));
        else engine::warn(engine::concat("thread ", t, " warning ", i));
      }
    });
  }
  (void)log.snapshot();  // read while the threads write: the ThreadSanitizer build checks it
  for (auto& th : threads) th.join();
  std::set<std::string> lines(log.lines().begin(), log.lines().end());
  EXPECT_EQ(log.lines().size(), static_cast<std::size_t>(kThreads * kEach / 2));
  EXPECT_EQ(lines.size(), log.lines().size());
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(lines.count(engine::concat("thread ", t, " line ", 1, " ", std::string(40, static_cast<char>('a' + t)))));
  }
  EXPECT_EQ(log.diagnostics().size(), static_cast<std::size_t>(kThreads * kEach / 2));
}
