/*
 * Checks the slot rotation by comparing returned pointers as well as texts, at ten slots, one slot
 * and none.
 */
#include "outlist/numtext.h"

#include <gtest/gtest.h>

#include <string>

namespace numtext_test {

TEST(NumberTexts, SlotsComeRound) {
  char buffer[200];
  Set_Number_Text_Buffer(buffer, sizeof buffer);  // ten slots
  const char* first = Number_Text(1.5, 2);
  EXPECT_STREQ(first, "1.50");
  for (int i = 2; i <= 10; ++i) Number_Text(i, 0);
  EXPECT_STREQ(first, "1.50");  // still valid through the tenth
  const char* eleventh = Number_Text(-7.26, 1);
  EXPECT_EQ(eleventh, first);
  EXPECT_STREQ(first, "-7.3");
}

TEST(NumberTexts, TooSmallBuffers) {
  char small[39];
  // 19 bytes are one short of a slot, so the count is 0; further down 39 / 20 gives one slot,
  // which both numbers share.
  Set_Number_Text_Buffer(small, 19);
  EXPECT_STREQ(Number_Text(3.0, 1), "****");
  Set_Number_Text_Buffer(small, 39);  // one slot
  const char* a = Number_Text(3.0, 1);
  const char* b = Number_Text(4.0, 1);
  EXPECT_EQ(a, b);
  EXPECT_STREQ(b, "4.0");
  Set_Number_Text_Buffer(nullptr, 0);
  EXPECT_STREQ(Number_Text(3.0, 1), "****");
}

}  // namespace numtext_test
