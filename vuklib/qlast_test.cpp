/*
 * Builds load records in memory, sends them through the typed-data writer and reader and checks
 * the arithmetic and clean-up functions of QLast on them. The Add_ helpers grow the owned arrays
 * with Tool_Realloc and call QLast_Relink, since a moved array leaves stale owner links behind.
 * Write_Loads and Read_Loads turn a record into bytes and back, so that a test can compare text,
 * damage a count or feed an older structure. A Loads object starts with the standard twelve
 * actions, and the expected counts and sums below include their one load case with its point load.
 */
#include "vuklib/qlast.h"

#include <gtest/gtest.h>

#include <string>

#include "itools/ombu.h"
#include "itools/typdata.h"
#include "platform/testing/test_files.h"

namespace qlast_test {

using testing_files::Has;
using testing_files::Stream;
using testing_files::Written;

// The data header must come before the structure, as Read_Loads expects it there. The ASSERT
// leaves just the lambda; the bytes written up to then are still returned.
std::string Write_Loads(const QLast& q) {
  return Written([&](FILE* f) {
    Begin_Write_Data(f, 1.0);
    ASSERT_EQ(Write_QLast(&q), 0);
  });
}

// Gives -1 when the data header fails, which keeps that apart from the 0 and 1 of Read_QLast.
int Read_Loads(const std::string& bytes, QLast* q) {
  Stream s(bytes);
  if (Begin_Read_Data(s.f, 1.0) != 0) return -1;
  return Read_QLast(q);
}

// Owns one record from Init_QLast to Free_QLast. Copying is forbidden because QLast holds raw
// arrays: a memberwise copy would free them twice. Copy_QLast is the way to duplicate the
// contents.
struct Loads {
  QLast q{};
  Loads() { Init_QLast(&q); }
  ~Loads() { Free_QLast(&q); }
  Loads(const Loads&) = delete;
  Loads& operator=(const Loads&) = delete;
};

// Appends a load case to the action with this index. Tool_Realloc may move the action's array, so
// references to its earlier cases must not be used after the call; cases of other actions stay
// where they are.
QLastfall& Add_Case(QLast& q, int action, const char* name) {
  QEinw& a = q.actions[action];
  a.loadCases = static_cast<QLastfall*>(Tool_Realloc(a.loadCases, sizeof(QLastfall) * (a.loadCaseCount + 1), 0));
  Init_QLastfall(&a.loadCases[a.loadCaseCount], &a, name);
  QLastfall& lf = a.loadCases[a.loadCaseCount++];
  // Comes after the count was raised, so the new case is relinked along with the moved ones.
  QLast_Relink(&q);
  return lf;
}

// Appends a point load for the caller to fill in. The reference holds until the next point load is
// added to the same case.
QEinzellast& Add_Point(QLast& q, QLastfall& lf) {
  lf.pointLoads = static_cast<QEinzellast*>(Tool_Realloc(lf.pointLoads, sizeof(QEinzellast) * (lf.pointLoadCount + 1), 0));
  Init_QEinzellast(&lf.pointLoads[lf.pointLoadCount], lf.owner, &lf);
  QLast_Relink(&q);
  return lf.pointLoads[lf.pointLoadCount++];
}

// Appends a line load in direction 0 x, 1 y or 2 z between two heights, with its value at each
// end. Negative heights stand for the whole column.
QLinienlast& Add_Line(QLast& q, QLastfall& lf, int direction, double lower, double upper, double q_lower,
                      double q_upper) {
  lf.lineLoads = static_cast<QLinienlast*>(Tool_Realloc(lf.lineLoads, sizeof(QLinienlast) * (lf.lineLoadCount + 1), 0));
  QLinienlast& l = lf.lineLoads[lf.lineLoadCount++];
  Init_QLinienlast(&l, lf.owner, &lf);
  l.direction = direction;
  l.lowerHeight = lower, l.upperHeight = upper;
  l.qLower = q_lower, l.qUpper = q_upper;
  QLast_Relink(&q);
  return l;
}

// The standard set survives writing and reading, including the links, which are not part of the
// written data.
TEST(QLast, StandardSetRoundTrips) {
  Loads in;
  const QLast& q = in.q;
  ASSERT_EQ(q.actionCount, 12);
  EXPECT_STREQ(q.actions[0].name, "ständige Lasten");
  EXPECT_EQ(q.actions[1].loadCaseCount, 0);
  EXPECT_EQ(q.actions[4].category, 3);
  EXPECT_EQ(q.actions[5].category, 3) << "both vehicle actions";
  EXPECT_EQ(q.actions[10].kind, 4);
  EXPECT_EQ(q.actions[11].kind, 5);
  const std::string bytes = Write_Loads(q);
  // The fourth line holds the self-weight settings: switched on, taken from the unit weight, 25
  // kN/m3, and 0 kN/m as weight per length. The count of 12 actions follows. Exponents are written
  // with three digits.
  EXPECT_TRUE(Has(bytes, "# QLAST START\n 1.460000 # Strukturversionsnummer\n 1  0  2.500000e+001  0.000000e+000 \n 12 \n# QEINW\n"))
      << bytes;
  EXPECT_TRUE(Has(bytes, " 1 \n 0 \n# QLAST ENDE\n")) << "no imperfections: the end follows the count";
  Loads out;
  // Frees the standard contents first, so that what is checked below comes from the bytes.
  Free_QLast(&out.q);
  ASSERT_EQ(Read_Loads(bytes, &out.q), 0);
  ASSERT_EQ(out.q.actionCount, 12);
  const QLastfall& lf = out.q.actions[0].loadCases[0];
  EXPECT_STREQ(lf.name, "Eigengewicht");
  ASSERT_EQ(lf.pointLoadCount, 1);
  EXPECT_EQ(lf.pointLoads[0].N, 20.0);
  EXPECT_EQ(lf.pointLoads[0].height, 3.0);
  EXPECT_EQ(lf.pointLoads[0].type, 2);
  // Owner and load case must point into the record just read, not into the one that was written.
  EXPECT_EQ(lf.owner, &out.q.actions[0]);
  EXPECT_EQ(lf.pointLoads[0].loadCase, &lf);
  EXPECT_EQ(out.q.imperfectionCount, 0);
  // Writing the result again covers the fields that are not compared one by one.
  EXPECT_EQ(Write_Loads(out.q), bytes);
}

// Imperfections and a line load go through file and copy unchanged, and the copy's links stay
// inside the copy.
TEST(QLast, ImperfectionsAndCopies) {
  Loads in;
  in.q.imperfections = static_cast<QImperfektion*>(Tool_Realloc(nullptr, sizeof(QImperfektion) * 2, 0));
  in.q.imperfectionCount = 2;
  Init_QImperfektion(&in.q.imperfections[0], "Schiefstellung");
  Init_QImperfektion(&in.q.imperfections[1], "Imperfektion");
  // Index 5 is value6, one of those that make an imperfection non-empty. The second one stays
  // empty and is still written and read, as dropping empty entries is left to QLast_Remove_Empty.
  in.q.imperfections[0].value[5] = 0.002;
  QLinienlast& l = Add_Line(in.q, Add_Case(in.q, 8, "Wind"), 2, 0.5, 2.5, 1, 3);
  l.option = 4;
  const std::string bytes = Write_Loads(in.q);
  EXPECT_TRUE(Has(bytes, " 2 # QIMPERFEKTION\n")) << "the first comment stands on the count line";
  EXPECT_TRUE(Has(bytes, "\n\n# QLAST ENDE\n"));
  Loads out;
  ASSERT_EQ(Read_Loads(bytes, &out.q), 0);
  ASSERT_EQ(out.q.imperfectionCount, 2);
  EXPECT_STREQ(out.q.imperfections[0].name, "Schiefstellung");
  EXPECT_EQ(out.q.imperfections[0].value[5], 0.002);
  Loads copy;
  // The target already holds the standard set, so the equal bytes below also show that nothing of
  // it remains.
  Copy_QLast(&copy.q, &out.q);
  EXPECT_EQ(Write_Loads(copy.q), bytes);
  const QLastfall& wind = copy.q.actions[8].loadCases[0];
  EXPECT_EQ(wind.lineLoads[0].loadCase, &wind) << "copies link to their own records";
  EXPECT_EQ(wind.owner, &copy.q.actions[8]);
}

// A structure of version 1.41: no action switch, no point-load type, no
// line-load option and limits.
TEST(QLast, OlderStructureReadsWithDefaults) {
  // The short records leave out what version 1.41 did not have. The reader has to fill in active
  // 1, point-load type 0, line-load option 7 and -1 for both limits.
  const std::string old =
      " 1.000000  # Datenversionsnummer\n# QLAST START\n 1.410000 # Strukturversionsnummer\n"
      " 1 0 25.0 0.0\n 1\n# QEINW\n -1 st\x8cLasten 0 10\n 1\n# QLASTFALL\n -1 G 0\n"
      " 1\n# QEINZELLAST\n -1 1.5 0 0 10 0 0 0 0 0\n"
      " 1\n# QLINIENLAST\n -1 0 1 0 0 0 0 2 2\n 1\n 0\n";
  Loads q;
  ASSERT_EQ(Read_Loads(old, &q.q), 0);
  ASSERT_EQ(q.q.actionCount, 1);
  EXPECT_EQ(q.q.actions[0].active, 1);
  const QLastfall& lf = q.q.actions[0].loadCases[0];
  EXPECT_EQ(lf.pointLoads[0].type, 0);
  EXPECT_EQ(lf.pointLoads[0].height, 1.5);
  EXPECT_EQ(lf.pointLoads[0].N, 10.0);
  const QLinienlast& l = lf.lineLoads[0];
  EXPECT_EQ(l.option, 7);
  EXPECT_EQ(l.lowerHeight, -1.0);
  EXPECT_EQ(l.upperHeight, -1.0);
  double y = 0;
  // Limits -1: the whole column, 3.0 m × 2 kN/m.
  QLastfall_Resultants(&lf, 0, 3.0, nullptr, &y, nullptr);
  EXPECT_DOUBLE_EQ(y, 6.0);
}

// Counts must lie in 0 to kQLastMaxCount. The cases take -1 and 10001, the first value above the
// limit, for the actions, then bad counts for imperfections and point loads.
TEST(QLast, CountsOutOfRangeFailTheRead) {
  Loads in;
  const std::string bytes = Write_Loads(in.q);
  for (const std::string bad : {" -1 \n# QEINW", " 10001 \n# QEINW"}) {
    std::string b = bytes;
    const std::string was = " 12 \n# QEINW";
    // Swaps the action count for the bad one and leaves the rest intact. If the written layout
    // changes, find gives npos and replace throws instead of testing an undamaged text.
    b.replace(b.find(was), was.size(), bad);
    Loads q;
    EXPECT_EQ(Read_Loads(b, &q.q), 1) << bad;
  }
  std::string b = bytes;
  // Replaces the three characters of the imperfection count; the line end and the closing mark
  // stay.
  b.replace(b.find(" 0 \n# QLAST ENDE"), 3, " -5 ");
  Loads q;
  EXPECT_EQ(Read_Loads(b, &q.q), 1) << "imperfections";
  b = bytes;
  b.replace(b.find(" 1 \n# QEINZELLAST"), 3, " 20000 ");
  EXPECT_EQ(Read_Loads(b, &q.q), 1) << "point loads";
}

// Resultants are checked per load case and for the whole record, with and without the sign filter.
TEST(QLast, Resultants) {
  Loads q;
  QLastfall& lf = Add_Case(q.q, 8, "Wind");
  // y from 0.5 to 2.5 m, 1 to 3 kN/m: 2.0 m × 2.0 kN/m = 4.0 kN.
  Add_Line(q.q, lf, 1, 0.5, 2.5, 1, 3);
  double x = 0, y = 0, z = 0;
  QLastfall_Resultants(&lf, 0, 3.0, &x, &y, &z);
  EXPECT_DOUBLE_EQ(y, 4.0);
  EXPECT_EQ(x, 0.0);
  // Upper limit 5.0 is cut at the column's 3.0 m: 2.5 m × 1 kN/m.
  QLastfall& cut = Add_Case(q.q, 9, "cut");
  Add_Line(q.q, cut, 2, 0.5, 5.0, 1, 1);
  // qLower = -qUpper: mean 0; lower above upper: length 0.
  Add_Line(q.q, cut, 2, 0.0, 3.0, -2, 2);
  Add_Line(q.q, cut, 2, 2.5, 1.0, 4, 4);
  QLastfall_Resultants(&cut, 0, 3.0, nullptr, nullptr, &z);
  EXPECT_DOUBLE_EQ(z, 2.5);
  // The case has loads in z alone, so the question for y must give 0.
  EXPECT_EQ(QLastfall_Has_Direction(&cut, 'z'), 1);
  EXPECT_EQ(QLastfall_Has_Direction(&cut, 'y'), 0);
  // Signs: the point load N 20 of the standard set and a suction.
  QEinzellast& p = Add_Point(q.q, Add_Case(q.q, 2, "Sog"));
  p.N = -5;
  // N counts as force in x: 20 of the standard set and -5 here give 15. The filtered calls below
  // return the two parts, -5 and 20.
  QLast_Resultants(&q.q, 0, 3.0, &x, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(x, 15.0);
  QLast_Resultants(&q.q, -1, 3.0, &x, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(x, -5.0);
  QLast_Resultants(&q.q, 1, 3.0, &x, &y, nullptr);
  EXPECT_DOUBLE_EQ(x, 20.0);
  EXPECT_DOUBLE_EQ(y, 4.0);
  // Load cases: the standard one, "Wind", "cut" and "Sog". Line loads: one in "Wind" and three in
  // "cut". Point loads: the standard one and the one in "Sog".
  EXPECT_EQ(QLast_Count_Lastfaelle(&q.q), 4);
  EXPECT_EQ(QLast_Count_Linienlasten(&q.q), 4);
  EXPECT_EQ(QLast_Count_Einzellasten(&q.q), 2);
}

// Clearing one direction leaves the others alone, and removal then drops what the clearing
// emptied.
TEST(QLast, ClearDirectionAndRemoveEmpty) {
  Loads q;
  QEinzellast& p = Add_Point(q.q, Add_Case(q.q, 2, "Q"));
  // Qy and Mz belong to the direction cleared below; Qz and My must survive it.
  p.Qy = 3, p.Mz = 4, p.Qz = 5, p.My = 6;
  Add_Line(q.q, Add_Case(q.q, 8, "Wy"), 1, -1, -1, 1, 1);
  Add_Line(q.q, Add_Case(q.q, 8, "Wz"), 2, -1, -1, 1, 1);
  Add_Point(q.q, Add_Case(q.q, 8, "klein")).N = 0.00004;
  q.q.imperfections = static_cast<QImperfektion*>(Tool_Realloc(nullptr, sizeof(QImperfektion) * 2, 0));
  q.q.imperfectionCount = 2;
  Init_QImperfektion(&q.q.imperfections[0], "y");
  Init_QImperfektion(&q.q.imperfections[1], "z");
  q.q.imperfections[0].value[3] = 0.01;
  // Direction 1 is z, so clearing y has to pass over this imperfection.
  q.q.imperfections[1].direction = 1;
  q.q.imperfections[1].value[3] = 0.01;
  EXPECT_EQ(QLast_Has_Direction(&q.q, 'y'), 1);
  QLast_Clear_Direction(&q.q, 'y', 'z');
  const QEinzellast& cleared = q.q.actions[2].loadCases[0].pointLoads[0];
  EXPECT_EQ(cleared.Qy, 0);
  EXPECT_EQ(cleared.Mz, 0);
  EXPECT_EQ(cleared.Qz, 5) << "other directions stay";
  EXPECT_EQ(q.q.actions[8].loadCases[0].lineLoads[0].qUpper, 0);
  EXPECT_EQ(q.q.actions[8].loadCases[1].lineLoads[0].qUpper, 1);
  EXPECT_EQ(q.q.imperfections[0].value[3], 0);
  EXPECT_EQ(q.q.imperfections[1].value[3], 0.01);
  EXPECT_EQ(QLast_Has_Direction(&q.q, 'y'), 0);
  // "Wy" and "klein" (N = 0.00004) are empty; "Wz" stays and moves up.
  QLast_Remove_Empty(&q.q);
  ASSERT_EQ(q.q.actions[8].loadCaseCount, 1);
  const QLastfall& wz = q.q.actions[8].loadCases[0];
  EXPECT_STREQ(wz.name, "Wz");
  EXPECT_EQ(wz.lineLoads[0].loadCase, &wz);
  // This case stays because Qz and My are still non-zero after the clearing.
  EXPECT_EQ(q.q.actions[2].loadCaseCount, 1);
  // Clearing y set value[3] of the first imperfection to 0, which made it empty, so the second one
  // moves to index 0.
  ASSERT_EQ(q.q.imperfectionCount, 1);
  EXPECT_STREQ(q.q.imperfections[0].name, "z");
}

}  // namespace qlast_test
