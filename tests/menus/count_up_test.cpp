// A reward bag's prize counts up from 0 to its value once it shows, and ends on its own text.
#include <string>

#include <gtest/gtest.h>

#include "menus/CountUp.h"

namespace {

TEST(CountUp, TheNumberRisesFromZeroAndEndsOnTheText) {
  struct Case {
    const char* text;
    float t;
    const char* shown;
  };
  for (const Case& c : {Case{"+25", 0.0f, "+0"}, Case{"+25", 0.3f, "+12"}, Case{"+25", 0.59f, "+24"}, Case{"+25", 0.6f, "+25"},
                        Case{"+25", 5.0f, "+25"}, Case{"+100", 0.15f, "+25"}, Case{"65 CASH", 0.3f, "32 CASH"},
                        Case{"CASH", 0.3f, "CASH"}, Case{"", 0.0f, ""}}) {
    EXPECT_EQ(game::CountUp::at(c.text, c.t, 0.6f), c.shown) << '"' << c.text << "\" at " << c.t;
  }
}

}  // namespace
