#include <gtest/gtest.h>

#include <string>

#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_dialoge.h"
#include "pfahl1/testing/pfh_dialog_testing.h"
#include "platform/events.h"
#include "platform/propsheet.h"
#include "platform/scripted_user.h"
#include "platform/vukmsg.h"

namespace pfh_widerstandslinie_test {

class WiderstandslinieTest : public pfh_testing::PfhDialogTest {
 protected:
  int Run(const std::string& script) {
    return Run_Dialog("Kraft-Setzungs-Beziehung  vorgeben", "widerstandslinie", [] { return Edit_Widerstandslinie(); }, script);
  }
};

// A point typed below an earlier one moves up as soon as its settlement is
// in; the line is stored with settlements in m.
TEST_F(WiderstandslinieTest, PointsAreSortedAndStoredInMetres) {
  EXPECT_EQ(Run("click \"neue Zeile anfügen\"\n"
                "set \"[cm] 1\" 2\n"
                "set \"[kN] 1\" 800\n"
                "click \"neue Zeile anfügen\"\n"
                "set \"[cm] 2\" 0.5\n"
                "expect value \"[cm] 1\" 0.5\n"
                "expect value \"[kN] 2\" 800\n"
                "set \"[kN] 1\" 300\n"
                "click \"bestätigen\"\n"),
            1);
  ASSERT_EQ(Pile().given_count, 2);
  EXPECT_DOUBLE_EQ(Pile().given_b[0], 0.005);
  EXPECT_DOUBLE_EQ(Pile().given_a[0], 300.0);
  EXPECT_DOUBLE_EQ(Pile().given_b[1], 0.02);
  EXPECT_DOUBLE_EQ(Pile().given_a[1], 800.0);

  // Opened again it shows the line in cm; a falling resistance is refused
  // and the record keeps its line until the user cancels.
  EXPECT_EQ(Run("expect value \"[cm] 2\" 2\n"
                "set \"[kN] 2\" 299.99\n"
                "click \"bestätigen\"\n"
                "expect message \"Bei der vorgebenen Widerstands-Setzungs-Linie steigen die\"\n"
                "sheet \"Kraft-Setzungs-Beziehung  vorgeben\"\n"
                "click \"abbrechen\"\n"),
            0);
  ASSERT_EQ(Pile().given_count, 2);
  EXPECT_DOUBLE_EQ(Pile().given_a[1], 800.0);

  // Equal resistances (to 2 decimals) still rise; deleting every row
  // clears the line.
  EXPECT_EQ(Run("set \"[kN] 2\" 299.996\n"
                "click \"bestätigen\"\n"),
            1);
  EXPECT_NEAR(Pile().given_a[1], 300.0, 0.005);
  EXPECT_EQ(Run("click \"Zeile löschen 1\"\nclick \"Zeile löschen 1\"\nclick \"bestätigen\"\n"), 1);
  EXPECT_EQ(Pile().given_count, 0);
  EXPECT_EQ(Pile().given_a, nullptr);
}

}  // namespace pfh_widerstandslinie_test
