#include "vank/editbeam_liro.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "itools/compfile.h"
#include "platform/testing/test_files.h"
#include "vank/testing/liro_stand_in.h"
#include "platform/vukmsg.h"
#include "vank/querschnitt.h"

namespace editbeam_liro_test {

using testing_files::EnvGuard;
using testing_files::Read_All;
using testing_files::ScratchDir;
using testing_files::Stream;
using testing_files::Write_All;

// Every line of the boxes shown since the mark, one string.
size_t g_mark = 0;
// The list of shown boxes is never emptied, only the mark moves to its end. Without this call
// before a case, Shown would still return the messages of the cases before it.
void Reset_Message_Boxes() { g_mark = Shown_Message_Boxes().size(); }
std::string Shown() {
  std::string all;
  const auto& boxes = Shown_Message_Boxes();
  for (size_t i = g_mark; i < boxes.size(); ++i)
    for (const std::string& l : boxes[i].lines) all += l + "\n";
  return all;
}

AbschnittQuerschnitt Rectangle_Cm(double b, double h) {
  AbschnittQuerschnitt q;
  Init_Querschnitt(&q);
  Set_Rechteck_Querschnitt(&q, b, h, b, h);
  return q;
}

// An answer with n outline points on a circle-like square path, the given
// openings (point counts) and the fourth value of the first point.
std::string Answer(int n, std::initializer_list<int> openings, const char* bulge = "0") {
  // The last two numbers of the line "2 11 12" are the ones that return as the view's values; the
  // bytes AE and AF enclose the name.
  std::string s = "\nOBJECT 7\n2 11 12\n\xAEQuerschnitt A\xAF\n\nPOLYS " + std::to_string(openings.size()) + "\n";
  s += std::to_string(n) + "\n";
  // The points only have to be countable: n = 4 gives (-10,20), (10,20), (-10,-20), (10,-20), a
  // path that crosses itself. Tests that depend on area or direction need their own text.
  for (int i = 0; i < n; ++i)
    s += std::to_string(i + 1) + " " + std::to_string(i % 2 ? 10 : -10) + " " + std::to_string(i < n / 2 ? 20 : -20) +
         " " + (i == 0 ? bulge : "0") + "\n";
  // Identifiers run on through the openings: Answer(6, {4}) numbers the outline 1 to 6 and the
  // opening 7 to 10.
  int id = n + 1;
  for (int m : openings) {
    s += std::to_string(m) + "\n";
    for (int i = 0; i < m; ++i) s += std::to_string(id++) + " 1 1 0\n";
  }
  return s;
}

TEST(LiroExchange, RectangleIsWrittenAsFourStraightPoints) {
  AbschnittQuerschnitt q = Rectangle_Cm(30.0, 50.0);
  q.exchange[0] = 11;
  q.exchange[1] = 12;
  Set_Liro_Exchange("Bauteil", &q, 1.0);
  Stream out;
  ASSERT_EQ(Write_Liro_Exchange(out.f), 0);
  const std::string text = out.Bytes();
  // rfind with position 0 can match only at the very start, so this is a prefix test. The literal
  // is split after \xAE because B and a are hex digits and would be read as part of the escape.
  EXPECT_EQ(text.rfind("\nOBJECT\n2 11 12\n\xAE" "Bauteil\xAF\n\nPOLYS 0\n4\n", 0), 0u) << text;
  // Four point lines "id y z 0", the corners of 30 × 50 about the origin.
  int lines = 0;
  // The 10 is the length of "POLYS 0\n4\n". The step relies on a newline after the last point:
  // without one, npos + 1 wraps to 0 and the loop would start again at the head of the text.
  for (size_t p = text.find("POLYS 0\n4\n") + 10; p < text.size(); p = text.find('\n', p) + 1) {
    int id = 0;
    double y = 0, z = 0, bulge = 1;
    ASSERT_EQ(std::sscanf(text.c_str() + p, "%d %lf %lf %lf", &id, &y, &z, &bulge), 4);
    EXPECT_EQ(id, ++lines);
    EXPECT_DOUBLE_EQ(std::fabs(y), 15.0);
    EXPECT_DOUBLE_EQ(std::fabs(z), 25.0);
    EXPECT_EQ(bulge, 0.0);
  }
  EXPECT_EQ(lines, 4);
  // Read back, the same buffers write the same bytes.
  Stream back(text);
  ASSERT_EQ(Read_Liro_Answer(back.f), 0);
  Stream again;
  ASSERT_EQ(Write_Liro_Exchange(again.f), 0);
  EXPECT_EQ(again.Bytes(), text);
  Reset_Liro_Exchange();
  EXPECT_EQ(Write_Liro_Exchange(again.f), 1) << "nothing to write";
  EXPECT_EQ(Write_Liro_Exchange(nullptr), 1);
}

TEST(LiroExchange, ReaderRefusesBeyondTheLimitsBeforeHoldingAnything) {
  struct Case {
    const char* name;
    std::string text;
    int result;
    const char* message;  // part of the message shown, "" none
  } cases[] = {
      {"32 points", Answer(32, {}), 0, ""},
      {"33 points", Answer(33, {}), 1, "Querschnitte mit mehr als 32 Koordinaten können nicht von kx-Liro importiert werden"},
      {"3 openings", Answer(4, {3, 3, 3}), 0, ""},
      {"4 openings", Answer(4, {3, 3, 3, 3}), 1, "Querschnitte mit mehr als 3 Aussparungen"},
      {"an opening of 33", Answer(4, {33}), 1, "Aussparungen von mehr als 32 Koordinaten"},
      {"negative count", "\nOBJECT\n2 0 0\n\xAE" "a\xAF\nPOLYS 0\n-4\n", 1, ""},
      {"negative openings", "\nOBJECT\n2 0 0\n\xAE" "a\xAF\nPOLYS -2\n4\n", 1, ""},
      {"no OBJECT", "POLYS 0\n1\n1 0 0 0\n", 1, ""},
      {"POLYS without a number", "\nOBJECT\n2 3 4\n\xAE" "a\xAF\nPOLYS\n1\n1 0 0 0\n", 0, ""},
      {"short point line", "\nOBJECT\n2 3 4\n\xAE" "a\xAF\nPOLYS\n2\n1 0 0 0\n2 1\n", 1, ""},
      {"bulge 0.000004 rounds to 0", Answer(4, {}, "0.000004"), 0, ""},
      {"bulge 0.00001 is an arc", Answer(4, {}, "-0.00001"), 2, "Querschnitte mit Kreisbögen können nicht übernommen werden"},
  };
  for (const Case& c : cases) {
    Reset_Message_Boxes();
    Stream in(c.text);
    EXPECT_EQ(Read_Liro_Answer(in.f), c.result) << c.name;
    // An empty expected message is found in any string, so this line proves nothing for such
    // cases; the check below demands that no box was shown at all.
    EXPECT_NE(Shown().find(c.message), std::string::npos) << c.name << ": " << Shown();
    if (!*c.message) {
      EXPECT_EQ(Shown(), "") << c.name;
    }
    // A refused answer must leave no outline behind, or a later write or take-over could use half
    // of it. Result 2, for arcs, is not held to this here.
    if (c.result == 1) {
      EXPECT_EQ(Liro_Exchange_Points().outline, 0) << c.name;
    }
  }
  Stream polys("\nOBJECT\n2 3 4\n\xAE" "a\xAF\nPOLYS\n1\n1 0 0 0\n");
  ASSERT_EQ(Read_Liro_Answer(polys.f), 0);
  EXPECT_EQ(Liro_Exchange_Points().openings, 0);
  EXPECT_EQ(Liro_Exchange_Points().values[0], 3);
  EXPECT_EQ(Liro_Exchange_Points().values[1], 4);
  EXPECT_EQ(Read_Liro_Answer_File(nullptr), 1);
}

TEST(LiroExchange, TakeOverTurnsTheOutlineAndSetsTheEndOpeningsToo) {
  // A clockwise square with a counter-clockwise hole.
  Stream in("\nOBJECT\n2 5 6\n\xAEQ\xAF\nPOLYS 1\n4\n1 -10 10 0\n2 10 10 0\n3 10 -10 0\n4 -10 -10 0\n"
            "4\n5 -1 -1 0\n6 1 -1 0\n7 1 1 0\n8 -1 1 0\n");
  ASSERT_EQ(Read_Liro_Answer(in.f), 0);
  AbschnittQuerschnitt q = Rectangle_Cm(30.0, 50.0);
  ASSERT_EQ(Store_Liro_Section(&q, 1.0), 0);
  EXPECT_EQ(q.exchange[0], 5);
  EXPECT_EQ(q.exchange[1], 6);
  ASSERT_EQ(q.outline_count, 4);
  ASSERT_EQ(q.opening_count, 1);
  // Half the sum of the cross products, positive for counter-clockwise with y to the right and z
  // up. The outline as read gives four times -200, halved -400, and must be stored as +400; the
  // hole is read as +4 and must be stored as -4.
  auto Signed_Area = [](int n, const double* y, const double* z) {
    double a = 0;
    for (int i = 0; i < n; ++i) a += y[i] * z[(i + 1) % n] - y[(i + 1) % n] * z[i];
    return a / 2;
  };
  EXPECT_DOUBLE_EQ(Signed_Area(4, q.start.y, q.start.z), 400.0) << "outline counter-clockwise";
  EXPECT_DOUBLE_EQ(Signed_Area(4, q.start.opening_y[0], q.start.opening_z[0]), -4.0) << "opening clockwise";
  // The record held a 30 × 50 rectangle before, so an end left untouched would still show corners
  // at 15 and 25 instead of 10.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q.end.y[i], q.start.y[i]);
    EXPECT_EQ(q.end.opening_y[0][i], q.start.opening_y[0][i]) << "no stale end opening";
    EXPECT_EQ(q.end.opening_z[0][i], q.start.opening_z[0][i]);
  }
}

// The order of the members matters: they are initialised as declared, and the guards and paths
// below use exec.path() and liro_dir, which must exist by then.
class LiroProgram : public ::testing::Test {
 protected:
  ScratchDir exec, work;
  EnvGuard exec_dir{"EXEC", exec.path().c_str()};
  // Companions start only from EXEC itself or the directories listed here.
  std::string liro_dir = exec.path() + "/KX-LIRO";
  EnvGuard dirs{"VUK_SPAWN_DIRS", liro_dir.c_str()};
  EnvGuard no_wait{"COMPANION_WAIT", nullptr};
  std::string answer = exec.path() + "/KX-LIRO/L.EXE.answer";
  void SetUp() override {
    ASSERT_TRUE(vank_testing::Write_Liro_Stand_In(exec.path()));
    // The exchange file's name is built from this identifier, so it lands in the scratch directory
    // as B1_KXQ.tmp.
    Set_Component_Id(work.File("B1").c_str());
  }
};

TEST_F(LiroProgram, SectionComesBackThroughTheExchangeFile) {
  const AbschnittQuerschnitt q = Rectangle_Cm(30.0, 50.0);
  Set_Liro_Exchange("B1", &q, 1.0);
  ASSERT_TRUE(Write_All(answer, Answer(6, {4})));
  ASSERT_EQ(Run_Liro_Editor("KX-Vank"), 0);
  EXPECT_EQ(Liro_Exchange_Points().outline, 6);
  EXPECT_EQ(Read_All(exec.path() + "/KX-LIRO/L.EXE.args"), "2\n" + work.File("B1") + "_KXQ.tmp\nKX-Vank\n0\n0\n");
  EXPECT_EQ(Read_All(work.File("B1_KXQ.tmp")), Answer(6, {4})) << "the file stays";
  EXPECT_FALSE(Message_Is_Shown()) << "the wait box is gone";

  // No answer at all, an unreadable one, arcs.
  struct Case {
    const char* name;
    const char* text;  // null: no answer file
    const char* message;
  } cases[] = {
      {"none", nullptr, "gültiger Querschnitt"},
      {"garbage", "nichts\n", "Fehler beim Lesen"},
      {"arcs", nullptr, "Kreisbögen"},
  };
  for (const Case& c : cases) {
    Reset_Message_Boxes();
    // The answer of the case before must go, otherwise the case without an answer would receive
    // it. The arcs case has a null text because its answer is built by Answer below.
    std::remove(answer.c_str());
    if (c.text) {
      ASSERT_TRUE(Write_All(answer, c.text));
    }
    if (std::strcmp(c.name, "arcs") == 0) {
      ASSERT_TRUE(Write_All(answer, Answer(4, {}, "0.5")));
    }
    // Needed in every round: a failed read leaves no outline points, and the next run would then
    // stop at writing the file instead of reaching the fault under test.
    Set_Liro_Exchange("B1", &q, 1.0);
    EXPECT_EQ(Run_Liro_Editor("KX-Vank"), 1) << c.name;
    EXPECT_NE(Shown().find(c.message), std::string::npos) << c.name << ": " << Shown();
  }
}

}  // namespace editbeam_liro_test
