#include "calcrun/resgraph.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>

#include "calcrun/nwlayout.h"
#include "calcrun/nwstab.h"
#include "platform/vukstate.h"
#include "resview/resprint.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"

namespace resgraph_test {

using G = Result_Graph_Group;

int Slots(const std::vector<G>& groups) {
  int n = 0;
  for (G g : groups) n += Result_Graph_Group_Size(g);
  return n;
}

TEST(ResultGraphics, GroupsPerTypeAndKind) {
  struct Row {
    const char* name;
    int type, kind;
    std::vector<G> groups;
  } rows[] = {
      {"kind 3 extreme set: base only", 7, 3, {G::Envelope_Base}},
      {"kind 3 verification", 15, 3, {G::Envelope_Base, G::Common_A, G::H}},
      {"group summary", 5, 31, {G::Summary}},
      {"kind 31 verification", 15, 31, {G::Envelope_Base, G::Common_A, G::B, G::C2}},
      {"kind 31 combination", 11, 31, {G::Combination_Base, G::Common_A, G::B, G::C3}},
      {"steel", 21, 212, {G::Envelope_Base, G::Common_A, G::F}},
      {"other kind", 15, 452, {G::Envelope_Base}},
  };
  for (const Row& r : rows) EXPECT_EQ(Select_Result_Graph_Groups(r.type, r.kind), r.groups) << r.name;
  // The kind's envelope layout fills exactly the chosen slots: 84 + 11 + 9 + 9.
  EXPECT_EQ(Slots(rows[3].groups), 113);
  EXPECT_EQ(Slots(rows[3].groups), static_cast<int>(Objekt_Component_Layout(15, 31).size()));
  bool fire = false;
  Select_Result_Graph_Groups(15, 72, &fire);
  EXPECT_TRUE(fire);
}

int Option_Word_1() { return 0x1; }

// A kind-1 node of a verification over many points, with the given number
// of values per point; its one row's object is a verification.
ResultNode* Node(int number, int values, int points = 300) {
  static Nachweis* verification = nullptr;
  if (!verification) verification = Create_Nachweis(0, 3, 3, "Biegung", 31, nullptr);
  ResultNode* node = Create_Result_Node(1, number, points, 1, 0, values, 1);
  node->row_objects[0] = verification;
  return node;
}

TEST(ResultGraphics, SelectionOfAVerificationNode) {
  Reset_All_State();
  Set_Global_Option_Word_Source(&Option_Word_1);
  // More points than slots: the slots cover a point's values.
  Node(31 * 100 + 15, 113, 400);
  FILE* f = std::tmpfile();
  ASSERT_EQ(Print_Result_Graphics(f), 1);
  std::fclose(f);
  ASSERT_EQ(Printed_Result_Views().size(), 1u);
  const std::vector<int>& s = Printed_Result_Views()[0].selection;
  ASSERT_EQ(s.size(), 113u);
  EXPECT_EQ(s[0], -1) << "MAX of component 0";
  EXPECT_EQ(s[3], 0) << "component 3 needs option bit 0x4";
  EXPECT_EQ(s[42 + 3], 0) << "the same in the MIN half";
  EXPECT_EQ(s[32], 0) << "content flag 4 not present";
  EXPECT_EQ(s[84], 61) << "common A's first record";
  EXPECT_EQ(s[85], 0) << "content flag 1 not present";
  EXPECT_EQ(Printed_Result_Views()[0].title, "Zusammenfassung Nachweis 3: Biegung");
}

TEST(ResultGraphics, NothingBeyondTheSlots) {
  Reset_All_State();
  Set_Global_Option_Word_Source(&Option_Word_1);
  Node(31 * 100 + 15, 185);
  Node(7 * 100 + 5, 10);  // a group summary prints, once per point
  Node(7 * 100 + 6, 10);  // not a level node
  FILE* f = std::tmpfile();
  Print_Result_Graphics(f);
  std::fclose(f);
  ASSERT_EQ(Printed_Result_Views().size(), 1u);
  EXPECT_EQ(Printed_Result_Views()[0].title, "Zusammenfassung");
  int selection[kResultGraphSlots];
  EXPECT_EQ(Evaluate_Result_Graph_Selection({G::Envelope_Base, G::Envelope_Base, G::Common_A, G::B}, 100, selection), -1)
      << "84 + 84 + 11 + 9 slots";
}

// Without an option word no record counts; the program's word is read when
// the list is written.
TEST(ResultGraphics, NothingWithoutTheOptionWord) {
  Reset_All_State();
  Node(31 * 100 + 15, 113);
  FILE* f = std::tmpfile();
  Print_Result_Graphics(f);
  EXPECT_TRUE(Printed_Result_Views().empty());
  static int word = 0;
  Set_Global_Option_Word_Source([] { return word; });
  word = 0xB;
  Print_Result_Graphics(f);
  std::fclose(f);
  EXPECT_EQ(Printed_Result_Views().size(), 1u);
}

std::vector<void*> g_fire;
int Fire_Graphics(FILE*, void* verification) {
  g_fire.push_back(verification);
  return 1;
}

// The fire graphics follow the diagrams of a fire verification's node
// (kinds 71, 72, 81, 82, result type 15), once, for its first object.
TEST(ResultGraphics, FireGraphicsOfAFireVerificationNode) {
  Reset_All_State();
  g_fire.clear();
  Set_Global_Option_Word_Source(&Option_Word_1);
  Get_Result_Graphics_Settings().fire_graphics = &Fire_Graphics;
  ResultNode* fire = Node(72 * 100 + 15, 84, 5);
  Node(72 * 100 + 11, 42, 5);  // a combination of it: no fire graphics
  Node(31 * 100 + 15, 113, 5);
  FILE* f = std::tmpfile();
  Print_Result_Graphics(f);
  std::fclose(f);
  ASSERT_EQ(g_fire.size(), 1u);
  EXPECT_EQ(g_fire[0], fire->row_objects[0]);
  EXPECT_EQ(Printed_Result_Views().size(), 3u);
}

// The support tables of a printed set read the supports' node of the same
// number and object. The load cases' node has a row of the same id (LF 1 for
// verification 1), and a second verification of the kind has a node of the
// same number: neither is the set's, both lie before it in the walk.
std::vector<double> g_support;
int Capture_Support(FILE*, const ResultPrintRecord* set) {
  const ResultBlock& b = set->blocks[1];
  g_support.assign(b.values, b.values + (b.values ? b.codeCount : 0));
  return 1;
}

TEST(ResultGraphics, SupportValuesOfTheSetItself) {
  Reset_All_State();
  Set_Global_Option_Word_Source(&Option_Word_1);
  setResultPagePrinter(&Capture_Support);
  const ResultNode* beam = Node(31 * 100 + 15, 113, 5);
  Nachweis* other = Create_Nachweis(0, 4, 4, "Biegung", 31, nullptr);
  // One support point: 14 values of a load case, MIN then MAX of an envelope.
  const auto support = [](int number, int values, void* object, double fz) {
    ResultNode* node = Create_Result_Node(2, number, 1, 1, 0, values, 1);
    node->row_objects[0] = object;
    for (int k = 0; k < values; ++k) node->row_values[k] = k == 9 ? fz : k == 23 ? fz + 100.0 : 0.0;
  };
  support(2, 14, other, -1304.11);
  support(31 * 100 + 15, 28, other, 1.0);
  support(31 * 100 + 15, 28, beam->row_objects[0], 438.37);
  FILE* f = std::tmpfile();
  Print_Result_Graphics(f);
  std::fclose(f);
  setResultPagePrinter(nullptr);
  ASSERT_EQ(Printed_Result_Views().size(), 1u);
  EXPECT_EQ(Printed_Result_Views()[0].support_kind, 2);
  Reset_All_State();  // the nodes go before the verification they name
  Free_Nachweis(other);
  ASSERT_EQ(g_support.size(), 28u);
  EXPECT_EQ(g_support[9], 438.37);
  EXPECT_EQ(g_support[23], 538.37);
}

}  // namespace
