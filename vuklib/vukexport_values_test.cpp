/*
 * Checks the component lookups, axes, cut data and labels against small records and objects built
 * in memory. Two guards create the library's structures and free them when a test ends. Each test
 * fills blocks directly with values that reveal their index or source, then changes one key, flag
 * or angle at a time and asks again. The steps within a test therefore build on each other, and
 * their order matters.
 */
#include "vuklib/vukexport_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace vukexport_values_test {

// Owns the object and frees it on leaving the scope; a copy would free the same pointer again, so
// tests keep it as a local. A data_flag of 1 gives the object the data that the cut functions
// need.
struct Object {
  VUKExportObject* o;
  Object(int type, int number, int id, const char* name, int data_flag = 0)
      : o(New_VUKExportObject(type, number, id, name, data_flag, nullptr)) {}
  ~Object() { Free_VUKExportObject(o); }
};

// Holds the record by value and frees only its block. Owner, item and object may therefore point
// at locals of the test.
struct Record {
  VUKExportParam r;
  explicit Record(int result_kind, int kind = 3) {
    // Has to come before the keys are set, as it initialises the whole record.
    Init_VUKExportParam(&r);
    r.key[3] = kind;
    r.key[6] = result_kind;
  }
  ~Record() { Free_VUKExportParam_Block(&r); }
};

TEST(VUKExportValues, ComponentsByTheirIds) {
  Record rec(0);
  ASSERT_EQ(Resize_VUKExportParam(&rec.r, 0, 13, 0), 1);
  // Each double carries its own index, so a result of 106 shows that index 6 was read.
  for (int i = 0; i < 13; ++i) rec.r.block.doubles[i] = 100 + i;
  const int ids[] = {6, 24, 18};
  // Starting at -1 shows that a 0.0 found later was really written.
  double out[3] = {-1, -1, -1};
  ASSERT_EQ(Get_VUKExportParam_Components(&rec.r, ids, 3, out), 1);
  EXPECT_EQ(out[0], 106) << "N is the member's component 6";
  EXPECT_EQ(out[1], 112) << "kmod at index 12";
  EXPECT_EQ(out[2], 0.0) << "a support component is not in the member table";
  // The tables as given: moments in "kN/m", rotations in the byte 0x89.
  const VUKExportComponent* support = VUKExport_Component_Table(3);
  // Id and index differ in the support table, so mixing them up would fail here.
  EXPECT_EQ(Find_Component_Index(support, 18), 6);
  EXPECT_STREQ(Find_Component_Entry(support, 21)->unit, "kN/m");
  EXPECT_STREQ(Find_Component_Entry(VUKExport_Component_Table(2), 10)->name, "M\xC1");
  EXPECT_STREQ(Find_Component_Entry(support, 15)->unit, "\x89");
  EXPECT_EQ(VUKExport_Component_Table(4), nullptr);
  // Without ids the first doubles; kinds without a table fail with ids.
  ASSERT_EQ(Get_VUKExportParam_Components(&rec.r, nullptr, 2, out), 1);
  EXPECT_EQ(out[1], 101);
  // Kind 7 has no table, so ids can't be resolved, yet out must still be zeroed.
  rec.r.key[6] = 7;
  EXPECT_EQ(Get_VUKExportParam_Components(&rec.r, ids, 2, out), 0);
  EXPECT_EQ(out[0], 0.0);
  EXPECT_EQ(Get_VUKExportParam_Components(nullptr, ids, 2, out), 0);
  // Further values only for result kinds 2 and 3.
  EXPECT_EQ(Get_VUKExportParam_Kmod(&rec.r), 0.0);
  // The same block as before; only the kind now lets double 12 through.
  rec.r.key[6] = 2;
  EXPECT_EQ(Get_VUKExportParam_Kmod(&rec.r), 112);
  EXPECT_EQ(VUKExportParam_Text1(&rec.r), nullptr) << "key 4 unset";
  EXPECT_STREQ(VUKExportParam_Text0(&rec.r), "") << "out of range: the shared empty string";
}

TEST(VUKExportValues, AxesOfCutsAndPoints) {
  Object cut(3, 1, 1, nullptr);
  // Fourteen doubles, since the angle is read at index 13.
  ASSERT_EQ(Resize_VUKParamBlock(&cut.o->block, 3, 14, 0), 1);
  double* d = cut.o->block.doubles;
  d[1] = 1, d[2] = 2, d[3] = 3;
  // The first row is (0, 1, 0): its last two entries (1, 0) make the turn of mode 1 easy to
  // follow.
  const double m[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  for (int i = 0; i < 9; ++i) d[4 + i] = m[i];
  double out[12];
  ASSERT_EQ(Get_VUKExportObject_Axes(cut.o, out, 1, 0), 1);
  EXPECT_EQ(std::vector<double>(out, out + 12), (std::vector<double>{1, 2, 3, 0, 1, 0, -1, 0, 0, 0, 0, 1}))
      << "angle 0: the matrix unchanged";
  d[13] = std::numbers::pi / 2;
  ASSERT_EQ(Get_VUKExportObject_Axes(cut.o, out, 2, 0), 1);
  const double expected[9] = {1, 0, 0, 0, 0, 1, 0, -1, 0};
  // The cosine of a rounded quarter turn is not exactly 0, so these compare with a tolerance,
  // unlike the case without an angle.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(out[3 + i], expected[i], 1e-12) << i;
  ASSERT_EQ(Get_VUKExportObject_Axes(cut.o, out, 2, 1), 1);
  // Entry 5 is row 2, column 3. It was 1 before transposing and now holds the -1 from row 3,
  // column 2.
  EXPECT_NEAR(out[3 + 5], -1, 1e-12) << "transposed";
  // Mode 1 turns columns 2 and 3 of each row by the angle: (1, 0) -> (0, 1).
  ASSERT_EQ(Get_VUKExportObject_Axes(cut.o, out, 1, 0), 1);
  EXPECT_NEAR(out[3 + 1], 0, 1e-12);
  EXPECT_NEAR(out[3 + 2], 1, 1e-12);
  EXPECT_EQ(Get_VUKExportObject_Axes(nullptr, out, 0, 0), 0);
  EXPECT_EQ(out[3], 1) << "defaults written for no object";
  EXPECT_EQ(Get_VUKExportObject_Axes(cut.o, nullptr, 0, 0), 0);
}

TEST(VUKExportValues, CutDataKeptInTheObjectsData) {
  Object cut(3, 1, 1, nullptr, 1);
  VUKExportCutData in{{1, 2, 3, 4, 5}, {0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4}, "Fuge"};
  // The last int, last double and name are checked afterwards, so a store that stops short would
  // show.
  ASSERT_EQ(Set_VUKExportObject_CutData(cut.o, &in), 1);
  VUKExportCutData back;
  ASSERT_EQ(Get_VUKExportObject_CutData(cut.o, &back), 1);
  EXPECT_EQ(back.ints[4], 5);
  EXPECT_EQ(back.doubles[7], 4);
  EXPECT_STREQ(back.name, "Fuge");
  ASSERT_EQ(Set_VUKExportObject_CutData(cut.o, nullptr), 1);
  // Still 1: the object has its data, and the cleared flag only means there is nothing to fill in.
  ASSERT_EQ(Get_VUKExportObject_CutData(cut.o, &back), 1);
  EXPECT_EQ(back.ints[4], 0) << "flag cleared: nothing filled";
  // Has data like the cut, so the refusal comes from its type alone.
  Object point(4, 1, 1, nullptr, 1);
  EXPECT_EQ(Set_VUKExportObject_CutData(point.o, &in), 0);
  // Right type but created without data.
  Object bare(3, 1, 1, nullptr);
  EXPECT_EQ(Get_VUKExportObject_CutData(bare.o, &back), 0);
}

TEST(VUKExportValues, Labels) {
  Object point(4, 3, 3, nullptr);
  ASSERT_EQ(Resize_VUKParamBlock(&point.o->block, 3, 12, 0), 1);
  point.o->block.ints[0] = 7;
  // Two coordinates: x and y appear in the text, and z does not.
  point.o->block.ints[1] = 2;
  point.o->block.doubles[0] = 1.5;
  point.o->block.doubles[1] = 2;
  Record rec(0);
  rec.r.key[1] = 4;
  rec.r.object = point.o;
  char buffer[100];
  EXPECT_STREQ(VUKExportParam_Location_Label(&rec.r, buffer, sizeof buffer), "Punkt 7 bei x = 1.50 m, y = 2.00 m");
  // Seven characters and the terminator fit into 8.
  EXPECT_STREQ(VUKExportParam_Location_Label(&rec.r, buffer, 8), "Punkt 7") << "cut to the buffer";
  // Key 1 of the record stays 4, so only the new name changes the label.
  Set_VUKParam(4, 3, 3, "Kopf", &point.o->param);
  EXPECT_STREQ(VUKExportParam_Location_Label(&rec.r, buffer, sizeof buffer), "Kopf");
  EXPECT_STREQ(VUKExportParam_Location_Text(&rec.r, buffer, sizeof buffer), "Punkt 7 bei x = 1.50 m, y = 2.00 m");

  // Owner and item: kind 3 never names the action; kind 10 numbers the
  // sub-set under its parent.
  VUKParam action{0, 4, 4, const_cast<char*>("Wind"), nullptr};
  rec.r.owner = rec.r.item = &action;
  // Owner and item are the same parameter, so the missing name in the next line comes from the
  // item flags of kind 3.
  EXPECT_STREQ(VUKExportParam_Owner_Label(&rec.r, buffer, sizeof buffer, 0), "Einwirkung 4: Wind");
  EXPECT_STREQ(VUKExportParam_Item_Label(&rec.r, buffer, sizeof buffer, 0), "Einwirkung 4");
  // Number and id differ in this and the next two parameters, so a label showing the id would be
  // noticed. The names are literals, so these must never go to Free_VUKParam.
  VUKParam verification{0, 1, 9, const_cast<char*>("Biegung"), nullptr};
  VUKParam parent{0, 5, 2, const_cast<char*>("Grund"), nullptr};
  VUKParam sub{0, 2, 30, const_cast<char*>("Wind"), nullptr};
  rec.r.key[3] = 10;
  rec.r.owner = &verification;
  rec.r.item = &sub;
  rec.r.item_link = &parent;
  const char* first = VUKExportParam_Item_Label(&rec.r, nullptr, 0, 0);
  EXPECT_STREQ(first, "Extremierung 5/2: Wind");
  // Flags 3 drop number and name together, leaving the bare wording.
  EXPECT_STREQ(VUKExportParam_Item_Label(&rec.r, nullptr, 0, 3), "Extremierung");
  const char* second = VUKExportParam_Owner_Label(&rec.r, nullptr, 0, 0);
  // The pointer from the earlier call now shows the later text, as the next check confirms.
  EXPECT_EQ(first, second) << "one static buffer";
  EXPECT_STREQ(first, "Nachweis 1: Biegung");
  rec.r.key[3] = 9;
  // The owner has a number and a name, but the flags of kind 9 hide both.
  EXPECT_STREQ(VUKExportParam_Owner_Label(&rec.r, buffer, sizeof buffer, 0), "Zusammenfassung");
  // Beyond the last row of the wording table.
  rec.r.key[3] = 12;
  EXPECT_STREQ(VUKExportParam_Owner_Label(&rec.r, buffer, sizeof buffer, 0), "????");
  EXPECT_STREQ(VUKExportParam_Item_Label(nullptr, buffer, sizeof buffer, 0), "????");
  // Result kind 2 with key 4 set: string 1 in brackets on request.
  rec.r.key[3] = 4;
  // Any value from 0 up admits string 1; the initial value does not.
  rec.r.key[4] = 0;
  rec.r.key[6] = 2;
  rec.r.item = &parent;
  const char* strings[] = {"a", "Pfahl"};
  // Two strings, so that index 1 exists; index 0 plays no part in the label.
  Put_VUKParamBlock_Values(&rec.r.block, nullptr, nullptr, 0, nullptr, nullptr, nullptr, 0, nullptr, strings, nullptr,
                           2, nullptr);
  // The caller passes no flags: the bracket comes from kind 4 itself. The link is still set but
  // this kind ignores it, so the number is a plain 5.
  EXPECT_STREQ(VUKExportParam_Item_Label(&rec.r, buffer, sizeof buffer, 0), "Extremierung 5 [Pfahl]: Grund");
}

}  // namespace vukexport_values_test
