#include <gtest/gtest.h>

#include "platform/log/Log.h"

using engine::toText;

TEST(LogText, ValuesPrintAsTheGameExpects) {
  EXPECT_EQ(toText(true), "True");
  EXPECT_EQ(toText(false), "False");
  EXPECT_EQ(toText(0.357f), "0.357");
  EXPECT_EQ(toText(1.2f), "1.2");
  EXPECT_EQ(toText(19.0f), "19");
  EXPECT_EQ(toText(-0.6f), "-0.6");
  EXPECT_EQ(toText(glm::vec3(0.0f, 1.5f, -3.254f)), "(0.00, 1.50, -3.25)");
  // -0.001 rounds to zero at two decimals, and the text must then drop the minus sign too.
  EXPECT_EQ(toText(glm::vec3(-0.001f, 0.0f, 0.0f)), "(0.00, 0.00, 0.00)");
  EXPECT_EQ(engine::concat("greencounter ", 3), "greencounter 3");
  EXPECT_EQ(engine::concat("LineTrue ", true), "LineTrue True");
}

TEST(LogText, CaptureRecordsBothChannelsAndRestores) {
  {
    engine::LogCapture cap;
    engine::Debug::Log("outCounter ", 2);
    engine::warn("something odd");
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(cap.lines()[0], "outCounter 2");
    EXPECT_TRUE(cap.diagnosticContains("something odd"));
  }
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    engine::Debug::Log("inner");
  }
  engine::Debug::Log("outer");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"outer"});
}
