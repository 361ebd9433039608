// Parsing of input scripts: every event form read back, comments and order, and a table of
// malformed lines, each refused with the file, its line number and the problem.
#include <gtest/gtest.h>

#include "platform/runner/InputScript.h"

using engine::parseInputScript;
using engine::ScriptEvent;
using engine::ScriptPoint;

// Parses scripts held in strings and checks the events that come back, their order and the error
// texts. A line is a time in seconds, an event word and its arguments, where a point is a pixel
// pair, an @name or a #tag. Success yields a script with its events; failure yields no script and
// an error that starts with the file name and line number. The file name passed in is just a label
// for messages, except in the last test, which reads from disk.
TEST(InputScript, EveryEventFormIsRead) {
  auto r = parseInputScript(
      "# a comment\n"
      "\n"
      "0 down 10 20\n"
      "  0.5\tmove 11.5 -3\n"
      "1 up @Ball\n"
      "1.5 tap #target\n"
      "6 drag @Ball #target 0.3   # from the ball to the target\n"
      "7 drag 0 0 100 200 1\n"
      "8 key back\n"
      "9 button Play Button  \r\n"
      "9.5 button Pause   # the pause button\n"
      "10 quit\n",
      "s.txt");
  ASSERT_TRUE(r.script) << r.error;
  const auto& ev = r.script->events;
  // Twelve lines give ten events: the comment and the blank line produce none.
  ASSERT_EQ(ev.size(), 10u);
  EXPECT_EQ(r.script->file, "s.txt");

  EXPECT_EQ(ev[0].kind, ScriptEvent::Kind::Down);
  EXPECT_EQ(ev[0].from.kind, ScriptPoint::Kind::Pixel);
  EXPECT_EQ(ev[0].from.pixel, glm::vec2(10, 20));
  EXPECT_EQ(ev[0].line, 3);

  EXPECT_EQ(ev[1].kind, ScriptEvent::Kind::Move);
  EXPECT_EQ(ev[1].time, 0.5);
  // The line was indented and used a tab, and a coordinate may be negative, that is, off the
  // screen.
  EXPECT_EQ(ev[1].from.pixel, glm::vec2(11.5f, -3.0f));

  EXPECT_EQ(ev[2].kind, ScriptEvent::Kind::Up);
  EXPECT_EQ(ev[2].from.kind, ScriptPoint::Kind::Named);
  EXPECT_EQ(ev[2].from.ref, "Ball");

  EXPECT_EQ(ev[3].kind, ScriptEvent::Kind::Tap);
  EXPECT_EQ(ev[3].from.kind, ScriptPoint::Kind::Tagged);
  // The mark is stripped and kept as the point's kind. A '#' touching a word where a point is
  // expected is a tag, while the one after the finished drag starts a comment.
  EXPECT_EQ(ev[3].from.ref, "target");

  EXPECT_EQ(ev[4].kind, ScriptEvent::Kind::Drag);
  EXPECT_EQ(ev[4].from.ref, "Ball");
  EXPECT_EQ(ev[4].to.kind, ScriptPoint::Kind::Tagged);
  EXPECT_EQ(ev[4].to.ref, "target");
  EXPECT_DOUBLE_EQ(ev[4].duration, 0.3);

  EXPECT_EQ(ev[5].from.pixel, glm::vec2(0, 0));
  EXPECT_EQ(ev[5].to.pixel, glm::vec2(100, 200));
  EXPECT_EQ(ev[5].duration, 1.0);

  EXPECT_EQ(ev[6].kind, ScriptEvent::Kind::Back);
  EXPECT_EQ(ev[7].kind, ScriptEvent::Kind::Button);
  // A button's name runs to the end of the line: the inner space stays, while trailing spaces and
  // the carriage return go.
  EXPECT_EQ(ev[7].name, "Play Button");
  EXPECT_EQ(ev[8].name, "Pause");
  EXPECT_EQ(ev[9].kind, ScriptEvent::Kind::Quit);
  EXPECT_EQ(ev[9].line, 12);
}

TEST(InputScript, EventsAreOrderedByTimeKeepingFileOrderForTies) {
  auto r = parseInputScript("2 tap 1 1\n1 down 2 2\n2 quit\n1 up 2 2\n", "s");
  ASSERT_TRUE(r.script) << r.error;
  std::vector<int> lines;
  for (const auto& e : r.script->events) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{2, 4, 1, 3}));
}

TEST(InputScript, MalformedLinesAreRefusedWithFileLineAndProblem) {
  struct Case {
    std::string line;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"tap 1 2", "expected a time in seconds, got 'tap'"},
      {"-1 tap 1 2", "before the start"},
      {"nan tap 1 2", "expected a time"},
      {"3", "expected an event after the time"},
      {"3 jump 1 2", "unknown event 'jump'"},
      {"3 tap", "'tap' needs a point"},
      {"3 tap 10", "the Y coordinate is missing"},
      {"3 down x 10", "'x' is not a coordinate"},
      {"3 move 10 y", "'y' is not a coordinate"},
      {"3 up 1 2 3", "unexpected '3' after the 'up' event"},
      {"3 tap @", "'@' needs a name"},
      {"3 tap #", "'#' needs a tag"},
      {"3 drag 0 0 1 1", "'drag' needs a duration"},
      {"3 drag @Ball 0.3", "'drag' needs an end point"},
      {"3 drag 0 0 1 1 0", "greater than 0"},
      {"3 drag 0 0 1 1 -1", "greater than 0"},
      {"3 drag 0 0 1 1 fast", "'fast' is not a number"},
      {"3 drag 0 0 1 1 1 extra", "unexpected 'extra'"},
      {"3 key", "'key' needs a key name"},
      {"3 key enter", "unknown key 'enter' (expected back, space, left, right, tab, a to z or 0 to 9)"},
      {"3 key P", "unknown key 'P'"},
      {"3 key p q", "unexpected 'q'"},
      {"3 key back now", "unexpected 'now'"},
      {"3 button", "'button' needs the name"},
      {"3 button # no name", "'button' needs the name"},
      {"3 tap # comment", "'#' needs a tag"},
      {"3 quit now", "unexpected 'now'"},
  };
  for (const auto& c : cases) {
    // The bad line is line 3, after a comment and a good line.
    auto r = parseInputScript("# header\n0 tap 1 1\n" + c.line + "\n4 quit\n", "play.txt");
    EXPECT_FALSE(r.script) << c.line;
    EXPECT_EQ(r.error.rfind("play.txt:3: ", 0), 0u) << c.line << " -> " << r.error;
    EXPECT_NE(r.error.find(c.fragment), std::string::npos) << c.line << " -> " << r.error;
  }
}

TEST(InputScript, AMissingFileIsNamed) {
  // A file that cannot be read is reported through the same error field, with its full path.
  auto r = engine::readInputScript("/nonexistent/dir/script.txt");
  EXPECT_FALSE(r.script);
  EXPECT_NE(r.error.find("/nonexistent/dir/script.txt"), std::string::npos);
}
