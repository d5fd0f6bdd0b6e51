// For the design-options tests only: the application number of a test, a
// record that frees itself, the fields two records differ in, and a sheet
// with one view area.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "btnfelka2/stbemop.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_test_sheet.h"

namespace stbemop_testing {

// The component's application number while the guard lives.
struct AppGuard {
  explicit AppGuard(int app) { setenv("VUK_CUROB_APPNUMBER", std::to_string(app).c_str(), 1); }
  ~AppGuard() { unsetenv("VUK_CUROB_APPNUMBER"); }
};

// A new record, freed at the end of the scope.
struct Record {
  Stbemop* r = New_Stbemop();
  ~Record() { Delete_Stbemop(r); }
  Stbemop* operator->() { return r; }
};

// Names of the fields in which a and b differ, in record order.
inline std::string Differences(const Stbemop& a, const Stbemop& b) {
  std::string out;
#define I(name, def, groups) \
  if (a.name != b.name) out += std::string(#name) + " ";
#define J(name, def, groups) I(name, def, groups)
#define D(name, def, groups) I(name, def, groups)
#include "btnfelka2/stbemop_felder.inc"
#undef I
#undef J
#undef D
  return out;
}

// An open sheet with one view area.
class AreaTest : public viewarea_testing::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    area = Add_Scrollable_View_Area(viewarea_testing::kSheetX + 10, viewarea_testing::kSheetY + 40,
                                    viewarea_testing::kSheetX + 700,
                                    viewarea_testing::kSheetY + 500, 0, 1);
  }
  int area = -1;
};

}  // namespace stbemop_testing
