/*
 * Checks the detail point tables from entry to output: points are put into the process's tables
 * over a small chain of elements, written as document and run blocks, and compared with exact
 * text. Reading is tried with old, newer, cut and damaged blocks, and the fault list is read back
 * from a view area on an open sheet. The packing of the 18 scope settings into one integer is
 * tested here too, since it carries a scope as a single number. Each test starts its own program
 * state before it touches the tables, which are shared by the whole process.
 */
#include "frame/detailpt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bexalib/system0.h"
#include "frame/oliprops.h"
#include "frame/testing/frame_testing.h"
#include "platform/testing/test_files.h"
#include "platform/propsheet.h"
#include "platform/vukmsg.h"
#include "vuklib/viewarea.h"
#include "vuklib/viewarea_items.h"

namespace detailpt_test {

using frame_testing::Started_Program;
using testing_files::Stream;
using testing_files::Written;

// The 18 settings of the maximal record as the blocks print them, separated by single blanks.
const char kAllOnes[] = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";

// A chain of lengths 3.0 and 1.0 and the end node: member 2 runs from x 3.0.
void Build_Chain() {
  // Each call hangs the new element behind the one given. The positions are worked out last, from
  // the lengths: starts at 0, 3.0 and 4.0, so node 3 is the end node at x 4.0.
  Abschnitt* a = New_Abschnitt(nullptr);
  a->length = 3.0;
  Abschnitt* b = New_Abschnitt(a);
  b->length = 1.0;
  New_Abschnitt(b);
  Update_Abschnitt_Positions();
}

TEST(DetailPointsTest, MemberPointFromTheEndNodeInDocumentAndRunBlocks) {
  Started_Program program;
  Build_Chain();
  Detail_Member_Point p;
  p.member = 2;
  p.from_end = 1;
  p.kind = kScopeIndividual;
  p.s = 0.25;
  p.settings = *Oli_Props_Maximal();
  Detail_Point_Tables().members.push_back(p);

  // The document keeps the distance as entered, 0.250 with from_end 1 and kind 2; only the run
  // blocks convert it to a distance from the start.
  const std::string doc = Written(Write_Detail_Points_Block);
  EXPECT_NE(doc.find(std::string("\n    2     0.250 1 2    ") + kAllOnes + "\n"), std::string::npos) << doc;
  // rfind with position 0 matches at the start only, so this demands that the block opens with the
  // version line and the two counts, nodes before members.
  EXPECT_EQ(doc.rfind("\n#SPECIALPOINTS 2\n0 1\n", 0), 0u) << doc;

  const std::string run = Written(Write_Detail_Points_Run_Blocks);
  // s' = 1.0 - 0.25 from the member's start; x = 3.0 + 0.75.
  EXPECT_NE(run.find("\nSPECIALPOINTS\n 0 /\n 1 /\n    2 0.750000 /\n"), std::string::npos) << run;
  EXPECT_NE(run.find(std::string("\n2DETAILPOINTS\n0 /\n1 /\n    2 3.750000    18 ") + kAllOnes + " /\n"),
            std::string::npos)
      << run;
  double x = 0;
  ASSERT_EQ(Get_Member_Detail_Point(0, nullptr, &x, nullptr, nullptr), 1);
  EXPECT_DOUBLE_EQ(x, 3.75);

  // Read back: the same table.
  Stream in(doc);
  // Reading frees the tables first, so the point found afterwards comes from the text and not from
  // the push_back above.
  ASSERT_EQ(Read_Detail_Points_Block(in.f), 1);
  ASSERT_EQ(Detail_Point_Tables().members.size(), 1u);
  EXPECT_EQ(Written(Write_Detail_Points_Block), doc);
}

TEST(DetailPointsTest, NodePointsAndMissingElements) {
  Started_Program program;
  Build_Chain();
  Detail_Node_Point n;
  n.node = 1;
  n.kind = kScopeStandard;
  Detail_Point_Tables().nodes.push_back(n);
  n.node = 3;  // the end node exists as a node
  n.kind = kScopeMaximal;
  Detail_Point_Tables().nodes.push_back(n);
  n.node = 9;  // missing: kept, not handed on
  Detail_Point_Tables().nodes.push_back(n);
  Detail_Member_Point m;
  m.member = 3;  // the end node carries no member
  Detail_Point_Tables().members.push_back(m);
  // Of the three node points, 1 and 3 exist and 9 does not, hence 2. Member 3 would start at the
  // end node, so the only member point does not count.
  EXPECT_EQ(Count_Node_Detail_Points(), 2);
  EXPECT_EQ(Count_Detail_Points_On_Sections(), 0);
  const std::string run = Written(Write_Detail_Points_Run_Blocks);
  // The settings of the points were not filled in here; the kind picks the record. Node 1 prints
  // the node standard, node 3 the maximal record with its 18 ones.
  EXPECT_NE(run.find("\n4DETAILPOINTS\n2 /\n    1    15 1 1 0 1 1 1 0 1 1 2 1 0 1 2 1 0 0 0 /\n"
                     "    3    15 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 /\n0 /\n"),
            std::string::npos)
      << run;
  EXPECT_NE(run.find("\nSPECIALPOINTS\n 2 /\n    1 /\n    3 /\n 0 /\n"), std::string::npos) << run;
}

TEST(DetailPointsTest, ReadingOlderNewerAndDamagedBlocks) {
  Started_Program program;
  struct Row {
    const char* name;
    const char* text;
    int result;
    int nodes, members;
    int member_kind;
    int member_field17;
  };
  // Version 1 records hold 15 settings, fields 0 to 14. The two lines after the points are the
  // node and member standard of that document, also 15 long; field 17 is 1 because the reader
  // fills 15 to 17 from the member standard.
  const Row rows[] = {
      // Version 0: kind "standard" and the standard record, s from the start.
      {"version 0", "#SPECIALPOINTS\n1 1\n4\n2 0.5\n", 1, 1, 1, kScopeStandard, 1},
      {"version 1 takes 15-17 from the member standard",
       "#SPECIALPOINTS 1\n0 1\n2 0.5 0 2 0 0 0 0 0 0 0 0 0 1 0 0 0 1 0\n"
       "1 1 0 1 1 1 0 1 1 2 1 0 1 2 1\n1 1 1 1 1 1 0 1 1 1 1 1 1 1 1\n",
       1, 0, 1, kScopeIndividual, 1},
      // Damaged or cut records are refused and leave no points (a save would
      // write the half that was read).
      {"letter in the settings", "#SPECIALPOINTS 2\n0 1\n2 0.5 0 2  0 0 0 x\n", 0, 0, 0, 0, 0},
      {"letter in the distance", "#SPECIALPOINTS 2\n0 1\n2 0.5x 0 2\n", 0, 0, 0, 0, 0},
      {"decimal comma in the distance", "#SPECIALPOINTS 0\n0 1\n2 0,5\n", 0, 0, 0, 0, 0},
      {"cut inside a record", "#SPECIALPOINTS 2\n1 1\n4 2 1 1 0 1 1 1 0 1 1 2 1 0 1 2 1 0 0 0\n2 0.5 0", 0, 0, 0, 0, 0},
      {"cut before the standard records", "#SPECIALPOINTS 2\n0 0\n", 0, 0, 0, 0, 0},
      {"cut before the counts", "#SPECIALPOINTS 2\n", 0, 0, 0, 0, 0},
      {"no block", "1 2 3\n", 1, 0, 0, 0, 0},
      {"version 3 refused", "#SPECIALPOINTS 3\n0 0\n", 0, 0, 0, 0, 0},
      {"negative count", "#SPECIALPOINTS 2\n-1 0\n", 0, 0, 0, 0, 0},
      {"count above 10000", "#SPECIALPOINTS 2\n0 10001\n", 0, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    // Five stale node points go in before each row, so a row expecting 0 also proves that a
    // refused block empties the tables.
    Detail_Point_Tables().nodes.resize(5);
    Stream in(r.text);
    EXPECT_EQ(Read_Detail_Points_Block(in.f), r.result) << r.name;
    EXPECT_EQ(Detail_Point_Tables().nodes.size(), static_cast<size_t>(r.nodes)) << r.name;
    // An ASSERT, because members[0] is indexed below and must exist.
    ASSERT_EQ(Detail_Point_Tables().members.size(), static_cast<size_t>(r.members)) << r.name;
    if (r.members) {
      EXPECT_EQ(Detail_Point_Tables().members[0].kind, r.member_kind) << r.name;
      EXPECT_EQ(Detail_Point_Tables().members[0].settings.v[17], r.member_field17) << r.name;
    }
  }
  EXPECT_EQ(Shown_Message_Boxes().back().lines.at(0), "Alte Programmversion -> kann Daten nicht lesen!");
}

TEST(DetailPointsTest, PilePointsReplaceTheTables) {
  Started_Program program;
  Build_Chain();
  // Member 0 is ignored, so the table has to stay empty.
  Add_Member_Detail_Point(0, 0, 1.0);
  EXPECT_TRUE(Detail_Point_Tables().members.empty());
  Add_Member_Detail_Point(1, 0, 1.5);
  ASSERT_EQ(Detail_Point_Tables().members.size(), 1u);
  EXPECT_EQ(Detail_Point_Tables().members[0].kind, kScopeIndividual);
  const Oli_Props pile = Oli_Props_Pile_Point(0);
  EXPECT_EQ(Pack_Oli_Props(&Detail_Point_Tables().members[0].settings), Pack_Oli_Props(&pile));
  Free_Detail_Points();
  EXPECT_TRUE(Detail_Point_Tables().members.empty());
}

// Layout that the expected numbers follow: bits 0 to 8 hold fields 0 to 8, bits 9 to 12 fields 10,
// 11, 12 and 14, bit 13 field 9 less 1, bits 14 and 15 field 13 less 1, bits 16 to 18 fields 15 to
// 17. The member standard 0x41FBF thus has field 6 at 0 (bit 6 clear) and field 17 at 1 (bit 18
// set).
TEST(OliPropsTest, PackAndUnpack) {
  EXPECT_EQ(Pack_Oli_Props(Oli_Props_Maximal()), 0x71FFF);
  EXPECT_EQ(Pack_Oli_Props(Oli_Props_Node_Standard()), 0x7BBB);
  EXPECT_EQ(Pack_Oli_Props(Oli_Props_Member_Standard()), 0x41FBF);
  Oli_Props p;
  Unpack_Oli_Props(&p, 0);
  // Fields 9 and 13 are stored less 1, so a packed 0 unpacks to 1 in both and to 0 elsewhere.
  for (int i = 0; i < kOliPropsFields; ++i) EXPECT_EQ(p.v[i], i == 9 || i == 13 ? 1 : 0) << i;
  Unpack_Oli_Props(&p, 3 << 14);
  EXPECT_EQ(p.v[13], 4);
  for (const Oli_Props* r : {Oli_Props_Maximal(), static_cast<const Oli_Props*>(Oli_Props_Node_Standard()),
                             static_cast<const Oli_Props*>(Oli_Props_Member_Standard())}) {
    Unpack_Oli_Props(&p, Pack_Oli_Props(r));
    for (int i = 0; i < kOliPropsFields; ++i) EXPECT_EQ(p.v[i], r->v[i]) << i;
  }
}

}  // namespace

namespace detailpt_test {

// Texts of a view area in list order; items without a text are skipped.
std::vector<std::string> Area_Texts(int slot) {
  std::vector<std::string> texts;
  for (const View_Area_Item* i = View_Area_Record(slot)->first_item; i; i = i->next)
    if (i->text) texts.push_back(i->text);
  return texts;
}

TEST(DetailPointsTest, CheckListsMissingElementsAndDistancesOutsideTheMember) {
  Started_Program program;
  Build_Chain();
  Init_Prop_Sheets();
  Define_Prop_Sheet(0, 0, 500, 400, 0, 0, "Hinweise", 5, 1);
  const int slot = Add_Scrollable_View_Area(10, 40, 490, 390, 0, 0);
  int y = 10;
  EXPECT_EQ(Check_Detail_Points(slot, &y), 0);
  EXPECT_EQ(y, 30);
  EXPECT_EQ(Area_Texts(slot), (std::vector<std::string>{"Detailnachweispunkte \x06"}));
  // Removes the tick line, which would otherwise be counted among the eight texts below.
  View_Area_Clear(slot);

  Detail_Node_Point n;
  n.node = 4;
  Detail_Point_Tables().nodes.push_back(n);
  Detail_Member_Point m;
  m.member = 3;  // the end node carries no member
  Detail_Point_Tables().members.push_back(m);
  m.member = 2;
  m.s = -0.5;
  Detail_Point_Tables().members.push_back(m);
  m.s = 1.02;  // member length 1.0 plus the tolerance 0.01 exceeded
  m.from_end = 1;
  Detail_Point_Tables().members.push_back(m);
  // Beyond the length 1.0 but within the tolerance, so this fifth point is no fault and the count
  // stays at 4.
  m.s = 1.005;
  Detail_Point_Tables().members.push_back(m);
  y = 0;
  EXPECT_EQ(Check_Detail_Points(slot, &y), 4);
  EXPECT_EQ(y, 4 * 27 + 5);
  const std::vector<std::string> texts = Area_Texts(slot);
  // Each fault gives two texts, the fault at an even index and the advice at the odd one after it.
  ASSERT_EQ(texts.size(), 8u);
  EXPECT_EQ(texts[0], "Detailnachweispunkte: Der Knoten 4 existiert nicht.");
  EXPECT_EQ(texts[2], "Detailnachweispunkte: Der Stab 3 existiert nicht.");
  EXPECT_EQ(texts[4], "Detailnachweispunkte: Die s-Koordinate des Stabes 2 ist kleiner als 0.");
  EXPECT_EQ(texts[6], "Detailnachweispunkte: Die s-Koordinate des Stabes 2 ist größer als die Stablänge.");
  EXPECT_EQ(texts[7], "Korrigieren Sie den Wert in der Detailnachweispunkttabelle (unter Druckoptionen).");
  View_Area_Delete(slot);
  Undefine_Prop_Sheet();
}

}  // namespace
