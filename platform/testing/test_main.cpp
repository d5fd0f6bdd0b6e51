// The main of every test executable: switches the desktop stand-in to test
// mode and puts all process-wide state back before each test.
#include <gtest/gtest.h>

#include "platform/vukstate.h"

// The class registry's start-up step, when the executable links the class
// library (a weak reference pulls nothing in and stays null otherwise).
void Register_All_Classes() __attribute__((weak));

namespace {

class ResetListener : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override { Reset_All_State(); }
  void OnTestEnd(const testing::TestInfo&) override { Reset_All_State(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  VUK_Set_Test_Mode(true);
  if (Register_All_Classes) Register_All_Classes();
  testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
  return RUN_ALL_TESTS();
}
