// The per-frame trace of moving bodies (--trace-bodies): which bodies it lists, that its
// numbers read back to the very bits the physics holds, and a file it cannot write.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

#include "platform/physics/Rigidbody.h"
#include "platform/runner/BodyTrace.h"

namespace fs = std::filesystem;

namespace {

// Runs a small physics scene, writes a body trace to a temporary file and reads it back. The first
// test records the falling body's position beside each traced frame and compares the two lists
// line by line; the second opens the trace in a folder that does not exist. The fixture owns the
// file's path and removes the file after each test. The trace has to be closed before its lines
// are read.
class BodyTraceTest : public testing_support::SceneFixture {
 protected:
  // The process id keeps test processes running at the same time from sharing a file.
  fs::path file = fs::temp_directory_path() / ("body-trace-" + std::to_string(::getpid()) + ".txt");
  void TearDown() override { fs::remove(file); }

  std::vector<std::string> traceLines() {
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
};

// Compares the bytes, so it is stricter than ==, which treats 0.0 and -0.0 as equal.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST_F(BodyTraceTest, EachFrameListsTheMovingBodiesWithTheirExactPosition) {
  loadScene("Trace", [&] {
    ball("Falling", {0.0f, 2.0f, 0.0f});
    // This body and the next two each miss one condition for being listed: it is kinematic, the
    // second has its Rigidbody disabled and the third is on an inactive object.
    ball("Carried", {1.0f, 2.0f, 0.0f}).getComponent<engine::Rigidbody>()->setKinematic(true);
    ball("Switched Off", {2.0f, 2.0f, 0.0f}).getComponent<engine::Rigidbody>()->setEnabled(false);
    ball("Hidden", {3.0f, 2.0f, 0.0f}).setActive(false);
    box("Ground", {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  });
  engine::BodyTrace trace(file);
  ASSERT_TRUE(trace.ok());
  auto* body = object("Falling").getComponent<engine::Rigidbody>();
  std::vector<glm::vec3> positions;
  for (int i = 0; i < 30; ++i) {
    frame();
    // The trace and the recorded position are both taken after the same frame, so line i belongs
    // to positions[i].
    trace.frame(*world);
    positions.push_back(body->position());
  }
  ASSERT_TRUE(trace.close());

  const auto lines = traceLines();
  ASSERT_EQ(lines.size(), positions.size());  // one body moves: "Falling"
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    long frameNumber = 0;
    // The coordinates are read as text and converted with strtof, which also accepts hexadecimal
    // floats and so can restore the exact bits. Reading by whitespace works because the name
    // "Falling" is one word.
    std::string name, p, x, y, z, q;
    in >> frameNumber >> name >> p >> x >> y >> z >> q;
    EXPECT_EQ(frameNumber, static_cast<long>(i + 1));
    EXPECT_EQ(name, "Falling");
    EXPECT_EQ(p, "p");
    EXPECT_EQ(q, "q");
    EXPECT_TRUE(sameBits(std::strtof(x.c_str(), nullptr), positions[i].x)) << lines[i];
    EXPECT_TRUE(sameBits(std::strtof(y.c_str(), nullptr), positions[i].y)) << lines[i];
    EXPECT_TRUE(sameBits(std::strtof(z.c_str(), nullptr), positions[i].z)) << lines[i];
  }
  EXPECT_LT(positions.back().y, 2.0f);  // it fell: the lines follow a moving body
}

TEST_F(BodyTraceTest, AFileThatCannotBeOpenedIsReportedAndNothingIsWritten) {
  loadScene("Trace", [&] { ball("Falling", {0.0f, 2.0f, 0.0f}); });
  engine::BodyTrace trace(fs::temp_directory_path() / "no-such-folder-for-a-trace" / "trace.txt");
  EXPECT_FALSE(trace.ok());
  frame();
  // Tracing on a file that failed to open must be harmless, and close() must still report the
  // failure afterwards.
  trace.frame(*world);
  EXPECT_FALSE(trace.close());
}
