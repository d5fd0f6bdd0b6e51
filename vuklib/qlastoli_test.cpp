/*
 * Prints load records into a string and looks for the expected cells and sentences. A Loads object
 * holds the standard set plus whatever a test adds, and Table prints it for a 3.0 m column. The
 * standard point load takes case number 1 as long as its action is active, so added cases start at
 * 2.
 */
#include "vuklib/qlastoli.h"

#include <gtest/gtest.h>

#include <string>

#include "itools/ombu.h"
#include "platform/testing/test_files.h"

namespace qlastoli_test {

using testing_files::Has;
using testing_files::In_Order;
using testing_files::Written;

// Owns its record and frees it at the end of the test; a copy would free the same arrays again,
// hence none is allowed.
struct Loads {
  QLast q{};
  Loads() { Init_QLast(&q); }
  ~Loads() { Free_QLast(&q); }
  Loads(const Loads&) = delete;
  Loads& operator=(const Loads&) = delete;
  // Appends a case and returns it. The array may move, so references to earlier cases of the same
  // action go stale.
  QLastfall& Add_Case(int action, const char* name) {
    QEinw& a = q.actions[action];
    a.loadCases = static_cast<QLastfall*>(Tool_Realloc(a.loadCases, sizeof(QLastfall) * (a.loadCaseCount + 1), 0));
    Init_QLastfall(&a.loadCases[a.loadCaseCount], &a, name);
    QLast_Relink(&q);
    return a.loadCases[a.loadCaseCount++];
  }
  // Appends a line load whose values the test fills in. The reference holds until the case gets
  // another line load.
  QLinienlast& Add_Line(QLastfall& lf) {
    lf.lineLoads = static_cast<QLinienlast*>(Tool_Realloc(lf.lineLoads, sizeof(QLinienlast) * (lf.lineLoadCount + 1), 0));
    Init_QLinienlast(&lf.lineLoads[lf.lineLoadCount], lf.owner, &lf);
    return lf.lineLoads[lf.lineLoadCount++];
  }
  QEinzellast& Add_Point(QLastfall& lf) {
    lf.pointLoads = static_cast<QEinzellast*>(Tool_Realloc(lf.pointLoads, sizeof(QEinzellast) * (lf.pointLoadCount + 1), 0));
    Init_QEinzellast(&lf.pointLoads[lf.pointLoadCount], lf.owner, &lf);
    return lf.pointLoads[lf.pointLoadCount++];
  }
};

std::string Table(const QLast& q, int biaxial) {
  return Written([&](FILE* f) { Print_QLast_Lastbilder(f, 2, &q, biaxial, 3.0); });
}

// The standard set has N = 20 at the head as its sole non-zero component, hence a single row.
TEST(QLastOli, StandardLoadsGiveOneRow) {
  Loads l;
  const std::string t = Table(l.q, 0);
  In_Order o{t};
  EXPECT_TRUE(o.Next("Tabelle der Lastbilder")) << t;
  for (const char* cell : {"   1", "Punktlast", "Kopf", "N", "20.00", "kN"}) EXPECT_TRUE(o.Next(cell)) << cell << "\n" << t;
}

// Labels, places and numbering for a line load with different ends and a point load with two
// components.
TEST(QLastOli, LineAndPointLoads) {
  Loads l;
  QLastfall& wind = l.Add_Case(8, "Wind");
  QLinienlast& z = l.Add_Line(wind);
  // Non-zero ranges make the table print the heights instead of "volle Höhe".
  z.direction = 2, z.range1 = 1, z.range2 = 1;
  z.lowerHeight = 0.5, z.upperHeight = 2.5, z.qLower = 1, z.qUpper = 3;
  // Direction z is shown in both modes, so the same load serves for the label with and without its
  // letter.
  const std::string both = Table(l.q, 1);
  In_Order o{both};
  EXPECT_TRUE(o.Next("   2"));
  EXPECT_TRUE(o.Next("Streckenlast"));
  EXPECT_TRUE(o.Next("h = 0.50 bis 2.50 m"));
  EXPECT_TRUE(o.Next("q╬\\z,oben╬r"));
  EXPECT_TRUE(o.Next("3.00"));
  EXPECT_TRUE(o.Next("q╬\\z,unten╬r"));
  EXPECT_TRUE(o.Next("1.00")) << both;
  const std::string plane = Table(l.q, 0);
  EXPECT_TRUE(Has(plane, "q╬\\oben╬r")) << "no letter and no comma";
  EXPECT_TRUE(Has(plane, "q╬\\unten╬r"));
  // A point load at 1.5 m with N and My, biaxial: My first.
  QLastfall& p = l.Add_Case(2, "P");
  QEinzellast& e = l.Add_Point(p);
  // Type 0 at 1.5 m is neither marked as a head load nor level with the 3.0 m column end, so the
  // height is printed.
  e.type = 0, e.height = 1.5, e.N = 10, e.My = 2;
  const std::string t = Table(l.q, 1);
  In_Order k{t};
  EXPECT_TRUE(k.Next("   2"));
  EXPECT_TRUE(k.Next("h = 1.50 m"));
  // The component table puts My before N, whatever the order of assignment.
  EXPECT_TRUE(k.Next("M╬\\y╬r"));
  EXPECT_TRUE(k.Next("N"));
  EXPECT_TRUE(k.Next("   3")) << "the wind case after the point load's action";
}

// Shows which cases use up a number: an inactive action does not, a case with nothing but zero
// loads does.
TEST(QLastOli, InactiveActionsAndZeroLoadCases) {
  Loads l;
  QLastfall& zero = l.Add_Case(2, "leer");
  l.Add_Point(zero);  // all components 0: a number but no row
  QLastfall& q = l.Add_Case(3, "Q");
  l.Add_Point(q).N = 5;
  // With the standard action off, "leer" becomes number 1 without a row, and "Q" prints as 2.
  l.q.actions[0].active = 0;
  const std::string t = Table(l.q, 0);
  EXPECT_FALSE(Has(t, "20.00")) << "inactive action";
  EXPECT_TRUE(Has(t, "   2")) << "the empty case used number 1";
  EXPECT_FALSE(Has(t, "   1 "));
}

// A line load is zero as the table shows it, at two decimals: 0.004 kN/m
// would print as a row of 0.00.
TEST(QLastOli, LineLoadsZeroAtTwoDecimalsGiveNoRow) {
  Loads l;
  l.q.actions[0].active = 0;
  QLastfall& tiny = l.Add_Case(8, "fast null");
  QLinienlast& z = l.Add_Line(tiny);
  // Both ends are judged without their sign, so 0.004 and -0.004 each count as zero.
  z.direction = 2, z.qLower = 0.004, z.qUpper = -0.004;
  const std::string t = Table(l.q, 1);
  EXPECT_FALSE(Has(t, "Streckenlast")) << t;
  z.qUpper = 0.006;  // 0.01 at two decimals
  EXPECT_TRUE(Has(Table(l.q, 1), "Streckenlast"));
}

// The byte 0xFA of the sentence is printed as a raised 3.
TEST(QLastOli, SelfWeightParagraph) {
  // The standard settings use the unit weight of 25 kN/m3; the second half switches to weight per
  // length and its unit.
  Loads l;
  const std::string t = Written([&](FILE* f) { Print_QLast_Eigengewicht(f, 2, &l.q, 1); });
  EXPECT_TRUE(Has(t, "Eigengewicht der Stütze"));
  EXPECT_TRUE(Has(t, "Das Gewicht der Stütze wird mit 25.00 kN/m╬/3╬r im Lastfall 1 berücksichtigt.")) << t;
  l.q.selfWeightPerLength = 1;
  l.q.weightPerLength = 1.25;
  EXPECT_TRUE(Has(Written([&](FILE* f) { Print_QLast_Eigengewicht(f, 2, &l.q, 4); }),
                  "mit 1.25 kN/m im Lastfall 4"));
  l.q.selfWeight = 0;
  // Switched off, the paragraph leaves no heading behind either.
  EXPECT_EQ(Written([&](FILE* f) { Print_QLast_Eigengewicht(f, 2, &l.q, 1); }), "");
}

}  // namespace qlastoli_test
