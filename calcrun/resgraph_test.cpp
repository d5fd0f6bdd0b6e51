#include "calcrun/resgraph.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numeric>

#include "calcrun/nwlayout.h"
#include "platform/vukstate.h"
#include "resview/resprint.h"
#include "tarvextr/loadnchw.h"
#include "tarvextr/resnode.h"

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

// A kind-1 node with one point whose object is a verification.
ResultNode* Node(int number, int components) {
  static Nachweis* verification = nullptr;
  if (!verification) verification = Create_Nachweis(0, 3, 3, "Biegung", 31, nullptr);
  ResultNode* node = Create_Result_Node(1, number, components, 1, 0, 1, 1);
  node->row_objects[0] = verification;
  return node;
}

TEST(ResultGraphics, SelectionOfAVerificationNode) {
  Reset_All_State();
  Get_Result_Graphics_Settings().option_word = 0x1;
  Node(31 * 100 + 15, 113);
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
  Get_Result_Graphics_Settings().option_word = 0x1;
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

}  // namespace
