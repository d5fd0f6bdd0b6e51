#include "bexalib/punktlager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "bexacalc/beammember.h"
#include "bexalib/bondutil.h"
#include "bexalib/testing/sheet_watch.h"
#include "platform/events.h"
#include "platform/scripted_user.h"
#include "platform/transcript.h"
#include "platform/vukmsg.h"

namespace punktlager_test {

using sheet_watch::Watch_Sheets;

constexpr unsigned kPile = 0x40001;  // plane view, no warping row

BondCond Support(double x, double y, double z, double rx, double ry, double rz) {
  BondCond b{};
  b.type = 1;
  const double v[7] = {x, y, z, rx, ry, rz, 0.0};
  for (int i = 0; i < 7; ++i) b.values[i] = v[i];
  return b;
}

int Run_Support_Sheet(const std::string& script, BondCond* b, Punktlager_Options options, const char* title = "Auflager A") {
  Start_Script(script);
  const int result = Edit_Punktlager(title, b, &options);
  Finish_Script();
  return result;
}

TEST(PunktlagerSheet, StatesAndValuesGoBackAsTheUserLeftThem) {
  struct Case {
    const char* name;
    const char* script;
    double want[6];
  } cases[] = {
      // Rigid opens on rigid with 0.00 shown; unchanged it stays -1.
      {"untouched", "click OK\n", {-1, 500, 0, -1, 20, 0}},
      // Spring -> free stores 0 whatever the field still shows.
      {"spring to free", "click #70\nclick OK\n", {-1, 0, 0, -1, 20, 0}},
      // A typed negative spring constant is stored as its magnitude.
      {"typed negative", "click #74\nset #63 -250\nclick OK\n", {-1, 500, 250, -1, 20, 0}},
      {"free to rigid", "click #95\nclick OK\n", {-1, 500, 0, -1, 20, -1}},
      {"rigid to spring keeps the shown 0", "click #77\nclick OK\n", {-1, 500, 0, 0, 20, 0}},
      {"cancel after changes", "click #70\nclick #95\nclick abbrechen\n", {-1, 500, 0, -1, 20, 0}},
  };
  for (const Case& c : cases) {
    BondCond b = Support(-1, 500, 0, -1, 20, 0);
    Watch_Sheets watch;
    const int result = Run_Support_Sheet(c.script, &b, {0.0, 1, kPile});
    EXPECT_EQ(result, std::string(c.name) == "cancel after changes" ? 0 : 1) << c.name;
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(b.values[i], c.want[i]) << c.name << " dof " << i;
    const auto& first = watch.first();
    EXPECT_EQ(first.title, "Auflager A");
    EXPECT_EQ(first.value(69), "on") << "X rigid";
    EXPECT_EQ(first.activity(61), -1) << "a rigid field is inactive";
    EXPECT_DOUBLE_EQ(std::stod(first.value(61)), 0.0);
    EXPECT_EQ(first.activity(62), 1) << "a spring field is active";
    EXPECT_DOUBLE_EQ(std::stod(first.value(62)), 500.0);
    EXPECT_EQ(first.value(73), "on") << "Z free";
    EXPECT_EQ(first.activity(105), -9) << "no warping row";
  }
}

TEST(PunktlagerSheet, OffsetsAndAngleByView) {
  const double deg = std::numbers::pi / 180.0;
  struct Case {
    const char* name;
    unsigned flags;
    const char* script;
    double g[3];  // g1, g2 (the offsets) and g3 (the turn) of the record
    const char* labels[3];
  } cases[] = {
      // Plane view: the first field is g2 in cm, the angle turns the other way.
      {"plane", kPile, "set #154 12.5\nset #158 -3\nset #163 10\nclick OK\n", {-0.03, 0.125, -10 * deg},
       {"úX", "úY", "XY-Verdrehung"}},
      {"spatial", 0x2, "set #154 12.5\nset #158 -3\nset #163 10\nclick OK\n", {0.125, -0.03, 10 * deg},
       {"úY", "úZ", "YZ-Verdrehung um (úY, úZ)"}},
      // Neither view: the fields show 0, are inactive and the geometry stays.
      {"neither", 0x0, "click OK\n", {0.5, 0.25, 1.0}, {"ú1", "ú2", "Verdrehung"}},
  };
  for (const Case& c : cases) {
    BondCond b = Support(0, 0, 0, 0, 0, 0);
    // g0, g4 and g5 are carried along and never shown.
    const double kept[3] = {0.7, 0.8, 0.9};
    b.geometry[0] = kept[0];
    b.geometry[1] = 0.5;
    b.geometry[2] = 0.25;
    b.geometry[3] = 1.0;
    b.geometry[4] = kept[1];
    b.geometry[5] = kept[2];
    Watch_Sheets watch;
    ASSERT_EQ(Run_Support_Sheet(c.script, &b, {0.0, 2, c.flags}), 1) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.geometry[i + 1], c.g[i], 1e-12) << c.name << " g" << i + 1;
    EXPECT_EQ(b.geometry[0], kept[0]) << c.name;
    EXPECT_EQ(b.geometry[4], kept[1]) << c.name;
    EXPECT_EQ(b.geometry[5], kept[2]) << c.name;
    const auto& first = watch.first();
    EXPECT_EQ(first.controls.at(154).label, c.labels[0]) << c.name;
    EXPECT_EQ(first.controls.at(158).label, c.labels[1]) << c.name;
    EXPECT_EQ(first.controls.at(163).label, c.labels[2]) << c.name;
    if (std::string(c.name) == "plane") {
      EXPECT_DOUBLE_EQ(std::stod(first.value(154)), 25.0) << "g2 shown first, in cm";
      EXPECT_NEAR(std::stod(first.value(163)), -1.0 / deg, 0.005);
    }
    if (std::string(c.name) == "neither") {
      EXPECT_EQ(first.activity(154), -1);
      EXPECT_DOUBLE_EQ(std::stod(first.value(154)), 0.0);
      EXPECT_EQ(first.activity(106), 1) << "warping row shown";
    }
  }
}

// What the sheet stores is what the drawing and the engine read: the turn
// typed in the plane view turns the support symbol, and the offsets typed
// move the spring off the axis.
TEST(PunktlagerSheet, TheTypedTurnAndOffsetsReachTheDrawingAndTheEngine) {
  // X rigid, Y free: turned by 90 degrees the drawing plane X-Z meets the
  // free Y direction, so the projected displacement restraint is free.
  BondCond turned = Support(-1, 0, 0, 0, 0, 0);
  ASSERT_EQ(Run_Support_Sheet("set #163 90\nclick OK\n", &turned, {0.0, 1, kPile}), 1);
  BondCond out{};
  ASSERT_EQ(Project_BondCond_To_Plane(&turned, &out, 3), 1);
  EXPECT_EQ(out.values[0], 0.0) << "the free Y direction faces the X-Z plane";
  BondCond straight = Support(-1, 0, 0, 0, 0, 0);
  ASSERT_EQ(Run_Support_Sheet("click OK\n", &straight, {0.0, 1, kPile}), 1);
  ASSERT_EQ(Project_BondCond_To_Plane(&straight, &out, 3), 1);
  EXPECT_EQ(out.values[0], -1.0);

  // An axial spring of 1000 kN/m 20 cm off the axis (the plane view's
  // first field, g2): the engine sees a lever arm that couples the axial
  // translation with a bending rotation (a full matrix, result 2); on the
  // axis it is a plain diagonal spring (result 1).
  double vector[11], matrix[121];
  BondCond off = Support(0, 0, 1000, 0, 0, 0);
  ASSERT_EQ(Run_Support_Sheet("set #154 20\nclick OK\n", &off, {0.0, 1, kPile}), 1);
  EXPECT_DOUBLE_EQ(off.geometry[2], 0.2);
  EXPECT_EQ(BondCond_Stiffness(&off, vector, matrix), 2);
  EXPECT_DOUBLE_EQ(matrix[4 * 11 + 0], 0.2 * 1000.0) << "lever 0.2 m times 1000 kN/m";
  BondCond on_axis = Support(0, 0, 1000, 0, 0, 0);
  ASSERT_EQ(Run_Support_Sheet("click OK\n", &on_axis, {0.0, 1, kPile}), 1);
  EXPECT_EQ(BondCond_Stiffness(&on_axis, vector, matrix), 1);
}

TEST(PunktlagerSheet, LockedDegreesOfFreedomKeepTheirValues) {
  // X translation and Y rotation locked: shown free and inactive; OK must
  // not turn the spring and the rigid support into "free".
  BondCond b = Support(800, -1, 0, 0, -1, 0);
  Watch_Sheets watch;
  ASSERT_EQ(Run_Support_Sheet("click #74\nclick OK\n", &b, {0.0, 1, kPile | 0x1000 | 0x10000}), 1);
  EXPECT_DOUBLE_EQ(b.values[0], 800.0);
  EXPECT_DOUBLE_EQ(b.values[4], -1.0);
  EXPECT_DOUBLE_EQ(b.values[2], 0.0) << "Z spring with the shown 0";
  EXPECT_EQ(watch.first().value(67), "on") << "locked shows free";
  EXPECT_EQ(watch.first().activity(67), -1);
  EXPECT_EQ(watch.first().activity(90), -1);
}

TEST(PunktlagerSheet, DeleteAsksAndUnifyingCannotDelete) {
  sheet_watch::Sheet_Pictures pictures;
  BondCond b = Support(-1, -1, -1, 0, 0, 0);
  // No keeps editing, yes deletes and leaves the record.
  EXPECT_EQ(Run_Support_Sheet("click #70\nclick #165\nanswer no\nclick #165\nanswer yes\n", &b, {0.0, 3, kPile}, "Auflager C"),
            -1);
  EXPECT_DOUBLE_EQ(b.values[1], -1.0);
  const auto& boxes = Shown_Message_Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].lines,
            (std::vector<std::string>{"       Das ausgewählte", "       Auflager soll", "       gelöscht werden ?"}));

  Watch_Sheets watch;
  EXPECT_EQ(Run_Support_Sheet("snapshot \"punktlager\"\nclick OK\n", &b, {0.0, 0, kPile}, "3 Auflager vereinheitlichen"), 1);
  EXPECT_EQ(watch.first().title, "3 Auflager vereinheitlichen");
  EXPECT_EQ(watch.first().activity(165), -1);
  EXPECT_FALSE(Transcript_Contains("PICTURE MISSING"));
  // Without a title the sheet names itself; null records are refused.
  EXPECT_EQ(Run_Support_Sheet("click abbrechen\n", &b, {0.0, 1, kPile}, nullptr), 0);
  EXPECT_EQ(watch.last().title, "Punktlager");
  Punktlager_Options o{0.0, 1, kPile};
  EXPECT_EQ(Edit_Punktlager("x", nullptr, &o), 0);
}

}  // namespace punktlager_test
