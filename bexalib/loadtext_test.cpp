/*
 * Checks the exact text line for single loads, line loads and load objects, byte for byte
 * including the format codes. The two record tests keep one record and change a few fields between
 * comparisons, so earlier values stay in force and reordering the steps changes the expected text.
 * The records carry an aux part, which the payload free functions release along with the record.
 */
#include "bexalib/loadtext.h"

#include <gtest/gtest.h>

#include <string>

#include "bexalib/load.h"
#include "bexalib/loadutil.h"
#include "bexalib/lload.h"
#include "bexalib/sload.h"
#include "tarvextr/actions/loadcase.h"

namespace loadtext_test {

// The int result is dropped; a picture without text shows up here as an empty string.
std::string Text_Of(const Einzellast* r) {
  char buf[400];
  Einzellast_Text(r, buf, sizeof buf);
  return buf;
}
std::string Text_Of(const Linienlast* r) {
  char buf[400];
  Linienlast_Text(r, buf, sizeof buf);
  return buf;
}

TEST(LoadTexts, SingleLoads) {
  Einzellast* r = Create_Einzellast_Object();
  r->aux->picture = 1;
  r->aux->load[0] = 12.5;
  r->aux->side = 1;
  r->global_x = 3.0;
  EXPECT_EQ(Text_Of(r), "Einzellast:  F╬\\X╬r = 12.500 kN  bei  x = 3.000 m (unten)");
  r->aux->picture = 7;  // beam convention: picture 1
  EXPECT_EQ(Text_Of(r), "Einzellast:  F╬\\X╬r = 12.500 kN  bei  x = 3.000 m (unten)");

  r->aux->picture = 4;
  r->aux->load[0] = 5.0;
  r->section = 2;
  // Section index 2 prints as point C and the negative local_x as "- 0.500 m"; at 0 the offset is
  // left out.
  r->local_x = -0.5;
  r->global_x = 3.5;
  EXPECT_EQ(Text_Of(r), "Lagerzwangsverschiebung:  úu╬\\X╬r = 5.000 mm  bei  Punkt C - 0.500 m, x = 3.500 m");
  r->local_x = 0.0;
  EXPECT_EQ(Text_Of(r), "Lagerzwangsverschiebung:  úu╬\\X╬r = 5.000 mm  bei  Punkt C, x = 3.500 m");

  // Picture 6 shows the displacement even when only the rotation is set.
  r->aux->picture = 6;
  r->aux->load[0] = 0.0;
  r->aux->load[3] = 2.0;
  EXPECT_EQ(Text_Of(r), "Lagerzwangsverschiebung:  úu╬\\Z╬r = 0.000 mm  bei  Punkt C, x = 3.500 m");

  // Moment with offsets and angle.
  r->aux->picture = 2;
  r->aux->load[0] = 1.0;
  r->aux->geometry[0] = 0.25;
  r->aux->geometry[4] = 45.0;
  r->aux->side = 0;
  EXPECT_EQ(Text_Of(r),
            "Einzellast/moment:  F╬\\Y╬r = 1.000 kN,  M╬\\X╬r = 2.000 kNm, úX = 0.250 m, ┌╬\\XY╬r = 45.00 °"
            "  bei  x = 3.500 m (oben)");

  // General force with both triples.
  r->aux->picture = 20;
  // The first three values fill the force triple, the last three the moment triple; zeros inside a
  // triple are still printed.
  const double l[6] = {1, 2, 3, 0, 0, 4};
  for (int i = 0; i < 6; ++i) r->aux->load[i] = l[i];
  r->aux->geometry[0] = 0.0;
  r->aux->geometry[4] = 0.0;
  EXPECT_EQ(Text_Of(r),
            "Einzellast/moment:  F╬\\X/Y/Z╬r = 1.000/2.000/3.000 kN,  M╬\\X/Y/Z╬r = 0.000/0.000/4.000 kNm"
            "  bei  x = 3.500 m (rechts)");
  r->aux->picture = 19;
  EXPECT_EQ(Text_Of(r), "");
  Free_Einzellast_Payload(r, nullptr);
}

TEST(LoadTexts, LineLoads) {
  Linienlast* r = Create_Linienlast_Object();
  r->start_x = 1.0;
  r->length = 3.0;
  r->aux->picture = 2;
  r->aux->start[0] = 5.0;
  r->aux->end[0] = 6.0;
  EXPECT_EQ(Text_Of(r),
            "Linienlast:  q╬\\uX╬r = 5.000 kN/m  bei  x╬\\u╬r = 1.000 m,  q╬\\oX╬r = 6.000 kN/m  bei  x╬\\o╬r = "
            "4.000 m");
  r->aux->end[0] = 5.0;
  EXPECT_EQ(Text_Of(r), "Gleichlast:  q╬\\X╬r = 5.000 kN/m  von  x╬\\u╬r = 1.000 m  bis  x╬\\o╬r = 4.000 m");

  r->aux->picture = 21;
  r->aux->start[0] = 0.0;
  r->aux->end[0] = 15.0;
  // The depth is held in m and printed in cm: 0.4 becomes 40.000.
  r->aux->start[6] = r->aux->start[7] = 0.4;
  EXPECT_EQ(Text_Of(r),
            "Temperaturdifferenz:  úT = 15.000 °K, b╬\\X╬r = 40.000 cm  von  x╬\\u╬r = 1.000 m  bis  x╬\\o╬r = "
            "4.000 m");

  r->aux->picture = 5;
  r->aux->start[0] = r->aux->end[0] = 4.0;
  r->aux->start[6] = r->aux->start[7] = 0.0;
  // The inner points follow from a and b: x1 = 1 + 1 = 2 and x2 = 4 - 0.5 = 3.5.
  r->a = 1.0;
  r->b = 0.5;
  EXPECT_EQ(Text_Of(r),
            "Trapezlast:  q╬\\X╬r = 4.000 kN/m  von  x╬\\u╬r = 1.000 m, x╬\\1╬r = 2.000 m  bis  x╬\\2╬r = 3.500 m, "
            "x╬\\o╬r = 4.000 m");
  Free_Linienlast_Payload(r, nullptr);
}

TEST(LoadTexts, OtherLoadTypesAreUnknown) {
  // The table has no callbacks, so the text has to come about without a call through it.
  const Einw_Type_Ops other = {4, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  Lastobjekt load{nullptr, &other, nullptr};
  char buf[64];
  EXPECT_EQ(Lastobjekt_Text(&load, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "unbekanntes Lastbild");
  EXPECT_EQ(Lastobjekt_Text(nullptr, buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "unbekanntes Lastbild");
}

}  // namespace
