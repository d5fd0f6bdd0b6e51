#include "outlist/resultwin.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bexalib/load_fenster.h"
#include "bexalib/scales.h"
#include "bexalib/sysview.h"
#include "calcrun/nwstab.h"
#include "calcrun/resgraph.h"
#include "outlist/resdiag.h"
#include "outlist/reslabel.h"
#include "pfahl1/pfahl.h"
#include "pfahl1/pfh_abschnitt.h"
#include "pfahl1/pfh_lastfaelle.h"
#include "pfahl1/pfh_nachweise.h"
#include "bexacalc/beammember.h"
#include "bexalib/system0.h"
#include "pfahl1/pfh_lfstr.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/tarvctx.h"
#include "platform/canvas.h"
#include "platform/xyplot.h"
#include "resview/outkeys.h"
#include "resview/testing/outsel_testing.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/results/resnode.h"

namespace resultwin_test {

int g_options = 0xF;
int Options() { return g_options; }
int g_content = 0x3FFFF;
int Content(int mask) { return (mask & g_content) == mask ? 1 : 0; }

// A node of one element per object, points at x 0 and 5.
ResultNode* Node(int family, int number, int layers, std::vector<void*> objects, int flags = 0) {
  ResultNode* n = Create_Result_Node(family, number, 2, 1, 1, layers, static_cast<int>(objects.size()));
  for (size_t b = 0; b < objects.size(); ++b) {
    n->row_objects[b] = objects[b];
    n->combined_flags[b] = flags;
  }
  n->extra_values[0] = 0.0;
  n->extra_values[1] = 5.0;
  return n;
}

double& Value(ResultNode* n, int element, int point, int component) {
  return n->row_values[element * n->row_stride + point * n->layer_stride + component];
}

// A load case of a permanent action with head values {H_x, H_y, N, M_x, M_y, T}.
void Add_Head_Load(const double head[6]) {
  Einwirkungen* c = Current_Einwirkungen();
  Einwirkung* action = Add_New_Einwirkung(c, 0, kKlasseStaendig, 0, kKlasseStaendig, kKlasseStaendig, "E", 0, nullptr);
  Lastfall* lf = Add_New_Lastfall(action, kLastfallAdditiv, 1, 1, "T", 0, nullptr, nullptr);
  if (PfhLastfall* ext = Get_PfhLastfall(lf))
    for (int i = 0; i < 3; ++i) {
      ext->force[i] = head[i];
      ext->moment[i] = head[3 + i];
    }
}

class ResultSets : public ::testing::Test {
 protected:
  void SetUp() override {
    Init_Pfahl_Startwerte();
    Install_PfhLastfall_Ops();
    Current_PfhParam()->external_stability = 0;
    Current_PfhParam()->internal_stability = 1;
    // The pile's section: a chain of 5 m whose member has section data.
    New_Abschnitt_Record(nullptr, nullptr, -1)->length = 5.0;
    New_Abschnitt_Record(First_Abschnitt(), nullptr, -1);
    Update_Abschnitt_Positions();
    member.data = reinterpret_cast<AbschnittData*>(&member);
    First_Abschnitt()->member = &member;
    Set_Pfahl_Abschnitt(First_Abschnitt());
    resview_testing::Load_Shipped_Output_Selection();
    g_options = 0xF;
    g_content = 0x3FFFF;
    Set_Global_Option_Word_Source(Options);
    Get_Result_Graphics_Settings().has_content = Content;
    verification.head.number = 2;
    verification.type_id = 1;
    set.head.number = 5;
    set.verification = &verification;
  }
  void TearDown() override {
    Free_All_Result_Nodes();
    Free_Pfahl_Lastfaelle_If_Any();
    Build_Einwirkung_Layout(0);
    Set_Pfahl_Abschnitt(nullptr);
    First_Abschnitt()->member = nullptr;
    Free_All_Abschnitte();
  }
  static void Free_Pfahl_Lastfaelle_If_Any() {
    while (Count_Lastfaelle(Current_Einwirkungen()) > 0)
      Delete_Lastfall(Current_Einwirkungen(), Get_Lastfall_By_Index(Current_Einwirkungen(), 0));
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (int i = 0; i < Result_Set_Count(); ++i) out.push_back(Result_Set_At(i)->name);
    return out;
  }
  BeamMember member{};
  Nachweis verification;
  Extremierung set;
};

using Names_T = std::vector<std::string>;

TEST_F(ResultSets, PileCheckTablesByStandardAndTorsion) {
  Init_Result_Windows();
  EXPECT_EQ(Result_Set_Count(), 0);
  EXPECT_EQ(Ergebnisfenster_Filter(), 0xF0);

  Current_PfhParam()->external_stability = 1;
  Current_PfhParam()->din1054_edition = 1;
  Init_Result_Windows();
  EXPECT_EQ(Names(), (Names_T{"Axial GZ 1B", "Axial GZ 2"}));
  EXPECT_EQ(Ergebnisfenster_Filter(), 0xF8);
  Build_Ergebnisfenster_List();
  EXPECT_EQ(Count_Ergebnisfenster(), 2);  // no construction entry, actions or load cases
  char text[201];
  Ergebnisfenster_Text(text, sizeof text, 0);
  EXPECT_STREQ(text, "Axial GZ 1B");

  Current_PfhParam()->din1054_edition = 2;
  Init_Result_Windows();
  EXPECT_EQ(Names(), (Names_T{"Axial GEO-2", "Axial SLS"}));

  Current_Pfahl()->torsion = 1;
  const double head[6] = {0, 0, 100, 0, 0, 2};
  Add_Head_Load(head);
  Init_Result_Windows();
  EXPECT_EQ(Names(), (Names_T{"Axial GEO-2", "Torsion GEO-2", "Axial SLS", "Torsion SLS"}));
  // Each set shows one table view of 500 pixels, prepared as handed over.
  ResultViewList* list = Result_Set_At(1)->window;
  ASSERT_EQ(list->count, 1);
  EXPECT_EQ(list->before_draw(list, 0, nullptr), 1);
  EXPECT_EQ(Screen_Table_Record(1)[0], 516);
  EXPECT_EQ(Screen_Table_Record(1)[3], -1);
  EXPECT_EQ(list->strips[0].size_fct(0, 1), 500);
}

TEST_F(ResultSets, NodeElementsBecomeNamedSets) {
  Nachweis geo;
  geo.head.number = 3;
  geo.type_id = 406;
  Lastkollektiv lk;
  lk.head.number = 3;
  lk.verification = &geo;
  Nachweis summary_tree;
  Node(1, 100 * 406 + 11, 42, {&lk});
  Node(1, 100 + 7, 108, {&set});
  Node(2, 100 + 7, 28, {&set});  // the same extreme set at the supports
  Node(1, 5, 11, {&summary_tree});
  Node(1, 100 + 2, 42, {&lk});  // load-case nodes make no sets
  Init_Result_Windows();
  EXPECT_EQ(Names(), (Names_T{"DIN1054/LK3", "NW2/EX5", "Bewehrung"}));
  const ResultSetOrigin* o = Result_Set_Origin_Of(Result_Set_At(1));
  ASSERT_NE(o, nullptr);
  EXPECT_NE(o->first_node, nullptr);
  EXPECT_NE(o->second_node, nullptr);
  EXPECT_EQ(o->value_count, 108);
  EXPECT_EQ(Result_Set_Origin_Of(Result_Set_At(0))->value_count, 42);
  EXPECT_EQ(Result_Set_Origin_Of(Result_Set_At(2))->value_count, 11);

  Current_PfhParam()->internal_stability = 0;
  Init_Result_Windows();
  EXPECT_EQ(Names(), (Names_T{"DIN1054/LK3", "NW2/EX5"}));
  Set_Pfahl_Abschnitt(nullptr);  // no section to verify: no sets from nodes
  Init_Result_Windows();
  EXPECT_EQ(Result_Set_Count(), 0);
}

// Collective names by verification type, cut to the 19 places of the name
// field; the supports' node lists the collectives in the other order and
// still joins each to its set.
TEST_F(ResultSets, CollectiveNamesAndJoinInAnyOrder) {
  struct Case {
    int type, number;
    const char* name;
  };
  const Case cases[] = {
      {406, 3, "DIN1054/LK3"},
      {472, 7, "SLS/LK7"},
      {31, 12, "Bem./LK12"},
      {406, 2000000000, "DIN1054/LK200000000"},  // 20 characters cut to 19
      {99, 1, "??? "},
  };
  constexpr int n = sizeof cases / sizeof cases[0];
  Nachweis v[n];
  Lastkollektiv lk[n];
  std::vector<void*> forward, backward;
  for (int i = 0; i < n; ++i) {
    v[i].type_id = cases[i].type;
    lk[i].head.number = cases[i].number;
    lk[i].verification = &v[i];
    forward.push_back(&lk[i]);
    backward.insert(backward.begin(), &lk[i]);
  }
  // Element b of both nodes is one set only when the object is the same:
  // the reversed node pairs lk[i] at element n-1-i, a new set except the
  // middle one.
  Node(1, 100 * 406 + 11, 42, forward);
  Node(2, 100 * 406 + 11, 14, forward);
  Node(2, 100 * 406 + 11, 14, backward);
  Init_Result_Windows();
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.name);
  for (int i = 0; i < n; ++i)
    if (i != n / 2) expected.push_back(cases[n - 1 - i].name);
  EXPECT_EQ(Names(), expected);
  for (int i = 0; i < n; ++i) {
    const ResultSetOrigin* o = Result_Set_Origin_Of(Result_Set_At(i));
    EXPECT_NE(o->first_node, nullptr) << i;
    EXPECT_NE(o->second_node, nullptr) << i;
  }
  EXPECT_EQ(Result_Set_Origin_Of(Result_Set_At(n))->first_node, nullptr);
}

// With structural situations built, a structural collective's name carries
// its group; a geotechnical one (no geotechnical situations) and a form
// without the group do not.
TEST_F(ResultSets, CollectiveNamesCarryTheirGroupBySituation) {
  const_cast<Pfh_Nachweis_Flags*>(Get_Pfh_Nachweis_Flags())->struktur_situation = 1;
  LastkollektivGruppe group;
  group.head.name = const_cast<char*>("BS-P");
  const int types[] = {31, 452, 472};
  Nachweis v[3];
  Lastkollektiv lk[3];
  std::vector<void*> objects;
  for (int i = 0; i < 3; ++i) {
    v[i].type_id = types[i];
    lk[i].head.number = 4;
    lk[i].verification = &v[i];
    lk[i].group = &group;
    objects.push_back(&lk[i]);
  }
  Node(1, 100 * 31 + 11, 42, objects);
  Init_Result_Windows();
  EXPECT_EQ(Names(), (Names_T{"Bem./LK4/BS-P", "GEO-2/LK4", "SLS/LK4"}));
}

TEST(ResultAssembly, DescriptorAndViewCounts) {
  using G = Result_Group;
  const G groups[] = {G::Envelopes, G::Type1, G::Type2, G::StateII, G::Steel, G::Design, G::Cracks, G::Stresses};
  const int set_values[] = {84, 108, 98, 111, 94, 113, 101, 103};
  const int lk_values[] = {42, 66, 56, 63, 52, 70, 59, 61};
  const int views[] = {37, 57, 50, 58, 46, 62, 53, 51};
  for (int i = 0; i < 8; ++i) {
    for (int kind : {7, 15, 21}) {
      EXPECT_EQ(static_cast<int>(Result_Group_Values(kind, groups[i]).size()), set_values[i]) << i << " " << kind;
      EXPECT_EQ(Result_Group_List(kind, groups[i])->count, views[i]) << i << " " << kind;
    }
    EXPECT_EQ(static_cast<int>(Result_Group_Values(11, groups[i]).size()), lk_values[i]) << i;
    EXPECT_EQ(Result_Group_List(11, groups[i])->count, views[i]) << i;
  }
  EXPECT_EQ(Result_Group_List(15, G::Fatigue)->count, 59);
  EXPECT_EQ(static_cast<int>(Result_Group_Values(15, G::Fatigue).size()), 111);
  EXPECT_EQ(Result_Type_Group(7, 33), G::Envelopes);  // fatigue only for verifications
  // The state-II groups of types 7... and 8... are separate lists.
  EXPECT_NE(Result_Group_List(7, G::StateII), Result_Group_List(7, G::StateII_8));
  EXPECT_EQ(Loadcase_View_List()->count, 38);
  EXPECT_EQ(Action_View_List()->count, 32);

  // A descriptor's position is its component; min and max MY share MX's group.
  const std::vector<ResultValueDescriptor>& v = Result_Group_Values(7, G::Type1);
  for (int i = 0; i < static_cast<int>(v.size()); ++i)
    if (v[i].component >= 0) EXPECT_EQ(v[i].component, i);
  EXPECT_STREQ(v[29].symbol, "min MY");
  EXPECT_STREQ(v[71].symbol, "max MY");
  EXPECT_EQ(v[29].group, 29);
  EXPECT_EQ(v[71].group, 29);
  EXPECT_EQ(v[28].group, 29);
  EXPECT_EQ(v[13].component, -1);
  EXPECT_EQ(v[55].component, -1);
  // Keys are kind x 1000 + view code.
  EXPECT_EQ(Result_Group_Filters(15, G::Type1)[0].key, 15701);
  EXPECT_EQ(Result_Group_Filters(11, G::Type1).back().key, 11016);
}

// The visible view codes of a list after its filter.
std::set<int> Visible(int kind, Result_Group group, const ResultNode* node) {
  ResultViewList* list = Result_Group_List(kind, group);
  const std::vector<ResultViewFilter>& f = Result_Group_Filters(kind, group);
  Filter_Result_Views(list, f.data(), static_cast<int>(f.size()), node, 0);
  std::set<int> codes;
  for (int i = 0; i < list->count; ++i)
    if (list->strips[i].key) codes.insert(f[static_cast<size_t>(i)].key % 1000);
  return codes;
}

TEST_F(ResultSets, ViewFilters) {
  using G = Result_Group;
  ResultNode* node = Node(1, 107, 108, {&set}, -1);
  EXPECT_EQ(Visible(7, G::Type1, node).size(), 57u);
  node->combined_flags[0] = 0x3d;  // reinforcement, no shear: design and shear views with 0x2 go
  EXPECT_EQ(Visible(7, G::Type1, node).size(), 57u - 7u);
  node->combined_flags[0] = -1;

  g_options = 0xB;  // without "Berechnung mit Torsion"
  std::set<int> plain = Visible(7, G::Type1, node);
  for (int code : {706, 710, 724, 728, 744, 16, 781, 782, 783}) EXPECT_FALSE(plain.count(code)) << code;
  EXPECT_TRUE(plain.count(709));

  g_options = 0xF;
  g_content = 0x3FFFF & ~0x10000;  // a plane system
  std::set<int> flat = Visible(7, G::Type1, node);
  for (int code : {702, 704, 708, 713, 723, 725, 729, 734, 12, 14}) EXPECT_FALSE(flat.count(code)) << code;
  EXPECT_FALSE(flat.count(743));  // content 0x30004
  g_content = 0x3FFFF;

  setSelectedForOutput(1, 7709, 0);  // the selection switches "extr MY" off
  EXPECT_FALSE(Visible(7, G::Type1, node).count(709));
  setSelectedForOutput(1, 7709, 1);

  node->combined_flags[0] = 0x2;  // no reinforcement flag
  std::set<int> bare = Visible(7, G::Type1, node);
  for (int code = 751; code <= 760; ++code) EXPECT_FALSE(bare.count(code)) << code;
  EXPECT_TRUE(bare.count(778));

  node->combined_flags[0] = -1;
  EXPECT_FALSE(Visible(7, G::StateII, node).count(841));  // mask 0
  EXPECT_TRUE(Visible(7, G::StateII, nullptr).count(841));  // without a node no flag test
}

TEST(ResultViewHeight, FollowsDisplayScaleWithAFloor) {
  const double scales[] = {1.0, 0.5, 1.5};
  const int heights[] = {90, 60, 135};
  for (int i = 0; i < 3; ++i) {
    Current_Display_Scales()->scale[4] = scales[i];
    EXPECT_EQ(Result_View_Height(0, 1), heights[i]) << scales[i];
  }
}

TEST_F(ResultSets, EnvelopeRangeSharedWithItsGroup) {
  // Components 28, 29, 70, 71 (min MX, min MY, max MX, max MY) over
  // -10..0, -5..0, 0..30, 0..5: the MY view keeps its own extremes and is
  // widened evenly to MX's span 30: lower -5 - (30 - 5.01) / 2 = -17.495.
  ResultNode* node = Node(1, 107, 108, {&set}, -1);
  Value(node, 0, 1, 28) = -10.0;
  Value(node, 0, 1, 29) = -5.0;
  Value(node, 0, 1, 70) = 30.0;
  Value(node, 0, 1, 71) = 5.0;
  Init_Result_Windows();
  Build_Ergebnisfenster_List();
  ASSERT_EQ(Current_Ergebnisfenster_Kind(), kFensterErgebnis);
  Draw_Result_Envelope(0, 0, 400, 90, 29, 71, "extr MY");
  const XYPlotSimple r = Last_XYPlotSimple();
  EXPECT_NEAR(r.lower, -17.495, 1e-4);
  EXPECT_NEAR(r.upper, 12.505, 1e-4);
  EXPECT_EQ(r.curves, 2);
  // A value without component draws nothing.
  const int calls = XYPlot_Call_Count();
  Draw_Result_Value(0, 0, 400, 90, 13);
  EXPECT_EQ(XYPlot_Call_Count(), calls);
}

// The envelope whose title comes from its caller keeps it in the pile's
// variant and names the first twelve values by the other variants' axes.
TEST_F(ResultSets, TitledEnvelopeNamesTheValueInOtherVariants) {
  struct Variant_Guard {
    int saved = Result_Program_Variant();
    ~Variant_Guard() { Set_Result_Program_Variant(saved); }
  } guard;
  Node(1, 107, 108, {&set}, -1);
  Init_Result_Windows();
  Build_Ergebnisfenster_List();
  ASSERT_EQ(Current_Ergebnisfenster_Kind(), kFensterErgebnis);
  struct Case {
    int variant, main;
    const char* title;
  };
  const Case cases[] = {{6, 11, "extr Mx"},  {3, 11, "extr. My"}, {2, 1, "extr. uy"}, {4, 9, "extr. Qz"},
                        {3, 3, "???"},       {3, 10, "???"},      {3, 12, "extr. Mz"}, {3, 0, "???"}};
  int y = 0;  // each in a place of its own: a text drawn on itself counts once
  for (const Case& c : cases) {
    Set_Result_Program_Variant(c.variant);
    const size_t before = Find_Screen_Texts(c.title).size();
    const int calls = XYPlot_Call_Count();
    Draw_Result_Envelope_Titled(0, y, 400, y + 90, c.main, c.main + 42, "extr Mx");
    y += 100;
    EXPECT_EQ(XYPlot_Call_Count(), calls + 1) << c.variant << " " << c.main;
    EXPECT_EQ(Find_Screen_Texts(c.title).size(), before + 1) << c.variant << " " << c.main;
  }
}

TEST_F(ResultSets, ReactionPairsAndTitles) {
  Node(2, 6, 28, {nullptr});  // the actions' support node
  ResultNode* n = First_Result_Node();
  Value(n, 0, 1, 7) = 3.0;
  Value(n, 0, 1, 21) = 8.0;
  Build_Ergebnisfenster_List();
  EXPECT_GT(Reaction_Bars_Height(Reaction_Source::Actions, 7), 0);
  Reaction_Record* r = Reaction_Record_Of(7);
  double x = 0, v[2] = {0, 0};
  r->diagram.callback(1, 0, r->diagram.user, &x, v);
  EXPECT_EQ(x, 5.0);
  EXPECT_EQ(v[0], 3.0);
  EXPECT_EQ(v[1], 8.0);  // c + 14
  Draw_Reaction_Bars(0, 0, 400, 120, Reaction_Source::Actions, 7);
  EXPECT_NE(Find_Screen_Text("extr A,Fuß"), nullptr);
  Reaction_Bars_Height(Reaction_Source::Actions, 10);
  Draw_Reaction_Bars(0, 200, 400, 320, Reaction_Source::Actions, 10);
  EXPECT_NE(Find_Screen_Text("AMX"), nullptr);
  // Without a node the record is reset and takes no room.
  EXPECT_EQ(Reaction_Bars_Height(Reaction_Source::Loadcases, 7), 0);
  EXPECT_EQ(Reaction_Record_Of(7)->diagram.callback, nullptr);
}

TEST(ResultLabels, FromOrigins) {
  Nachweis v;
  Set_VUKParam(1, 2, 0, "Biegung", &v.head);
  Lastkollektiv lk;
  Set_VUKParam(1, 4, 0, "Wind", &lk.head);
  lk.verification = &v;
  ResultNode* lk_node = Create_Result_Node(1, 11, 1, 0, 1, 1, 1);
  ResultSetOrigin o{0, lk_node, nullptr, 0, 0, nullptr, &lk};
  char text[201];
  EXPECT_EQ(Label_Result_Set_Origin(text, sizeof text, 0xFFFF, &o), 1);
  EXPECT_STREQ(text, "Nachweis 2: Biegung: Lastkollektiv 4: Wind");
  v.head.number = 12;
  EXPECT_EQ(Label_Result_Set_Origin(text, 10, 0xFFFF, &o), 1);
  EXPECT_STREQ(text, "Nachweis ");

  Nachweis bem;
  Set_VUKParam(1, 5, 0, "Bemessung", &bem.head);
  ResultNode* nw_node = Create_Result_Node(1, 15, 1, 0, 1, 1, 1);
  o = {0, nw_node, nullptr, 0, 0, nullptr, &bem};
  Label_Result_Set_Origin(text, sizeof text, 0xFFFF, &o);
  EXPECT_STREQ(text, "Nachweis 5: Bemessung: Zusammenfassung");

  Einwirkung action;
  action.head.number = 1;
  Lastfall lf;
  Set_VUKParam(0, 3, 0, "Eigengewicht  ", &lf.head);
  lf.action = &action;
  ResultNode* lf_node = Create_Result_Node(1, 2, 1, 0, 1, 1, 1);
  o = {0, lf_node, nullptr, 0, 0, nullptr, &lf};
  Label_Result_Set_Origin(text, sizeof text, 0xFFFF, &o);
  EXPECT_STREQ(text, "Einwirkung 1: Lastfall 3: Eigengewicht");

  action.flags = kEinwirkungFlagImperfektion;
  Set_VUKParam(0, 50002, 0, "", &lf.head);
  Label_Result_Set_Origin(text, sizeof text, 0xFFFF, &o);
  EXPECT_STREQ(text, "Imperfektion 2");

  const char* name = "Axial GZ 1B";
  o = {1, nullptr, nullptr, 0, 0, nullptr, name};
  Label_Result_Set_Origin(text, sizeof text, 0xFFFF, &o);
  EXPECT_STREQ(text, "Axial GZ 1B");
  EXPECT_EQ(Label_Result_Set_Origin(text, sizeof text, 0xFFFF, nullptr), 0);
  EXPECT_STREQ(text, "");

  Free_VUKParam(&v.head);
  Free_VUKParam(&lk.head);
  Free_VUKParam(&bem.head);
  Free_VUKParam(&lf.head);
  Free_All_Result_Nodes();
}

}  // namespace resultwin_test
