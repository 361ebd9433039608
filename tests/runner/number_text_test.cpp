// Decimal numbers of the runner's texts: the grammar the command line and input scripts
// accept, the same on every C++ library.

#include <gtest/gtest.h>

#include "platform/runner/NumberText.h"

using engine::parseDecimal;

TEST(NumberText, PlainDecimalsAreReadAndAnythingElseIsRefusedUntouched) {
  const struct {
    const char* text;
    double value;
  } good[] = {{"0", 0.0},    {"7", 7.0},      {"-2", -2.0},    {"1.5", 1.5},     {".5", 0.5},  {"5.", 5.0},
              {"1e-1", 0.1}, {"2E3", 2000.0}, {"1e+2", 100.0}, {"-0.25", -0.25}, {"0.1", 0.1}, {"12.0625", 12.0625}};
  for (const auto& c : good) {
    double v = -99.0;
    EXPECT_TRUE(parseDecimal(c.text, v)) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  for (const char* bad : {"",   "+1", " 1", "1 ", "1x",  "0x10", "inf",   "-inf",   "nan",   "infinity",
                          "1e", "e5", ".",  "-",  "--1", "1..2", "1e999", "-1e999", "1e2.5", "1,5"}) {
    double v = -99.0;
    EXPECT_FALSE(parseDecimal(bad, v)) << "'" << bad << "'";
    EXPECT_EQ(v, -99.0) << bad;
  }
}
