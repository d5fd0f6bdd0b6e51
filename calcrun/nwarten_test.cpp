#include "calcrun/nwarten.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Wendrat/holznachweis.h"
#include "Wendrat/testing/holz_abschnitt.h"
#include "calcrun/nwlayout.h"
#include "calcrun/nwstab.h"
#include "calcrun/nwtreiber.h"
#include "calcrun/stahltxt.h"
#include "calcrun/stbsolmek.h"
#include "itools/compfile.h"
#include "pfahl1/pfh_nwclc.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/apphooks.h"
#include "tarvextr/results/nwpoints.h"
#include "tarvextr/results/xtrfile.h"
#include "vank/Stbnw/stbnw2a.h"
#include "vank/stbnwpkt.h"
#include "platform/vukstate.h"
#include "tarvextr/actions/extrinfo.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/nchwdata.h"
#include "tarvextr/superpos/nwnode.h"
#include "tarvextr/results/nwrun.h"
#include "tarvextr/actions/tarvctx.h"
#include "vank/rckern.h"

namespace nwarten_test {

TEST(Nachweisart, FilterGivesTheDescriptorOfTheKindsRow) {
  Reset_All_State();
  struct Case {
    int kind, descriptor;
  } cases[] = {
      {1, 17},   {2, 18},  {3, 19},   {9, 1},    {39, 4},   {69, 4},   {7, 8},    {82, 8},   {31, 20},
      {71, 20},  {32, 21}, {43, 22},  {64, 23},  {12, 25},  {212, 25}, {125, 11}, {225, 11}, {121, 27},
      {221, 27}, {122, 28}, {123, 29}, {124, 30}, {224, 30}, {222, 31},
      // The library does not know 51 (normalised to 999) nor the
      // geotechnical kinds: the default descriptor, no own values.
      {51, -1},  {452, -1}, {405, -1}, {0, -1},  {226, -1}};
  for (const Case& c : cases) EXPECT_EQ(Objekt_Result_Type_Filter(c.kind), c.descriptor) << "kind " << c.kind;
  // Descriptors i and 16 + i carry row i.
  for (int i = 0; i < kNachweisartZeilen; ++i) {
    EXPECT_EQ(Nachweisart_Descriptor(i)->n_nw, Nachweisart_Tabelle()[i].count) << i;
    EXPECT_EQ(Nachweisart_Descriptor(16 + i)->n_nw, Nachweisart_Tabelle()[i].count) << i;
  }
  EXPECT_EQ(Nachweisart_Descriptor(-1), nullptr);
  EXPECT_EQ(Nachweisart_Descriptor(32), nullptr);
}

// The lists and graphics read a kind's own values through its component
// layout; every own value a layout names must lie within the values its
// descriptor computes.
TEST(Nachweisart, LayoutsReadOnlyOwnValuesTheKindComputes) {
  Reset_All_State();
  for (int kind : {1, 2, 7, 8, 9, 11, 12, 31, 32, 33, 34, 37, 39, 41, 62, 63, 64, 72, 82, 121, 122, 123, 124, 125, 211,
                   212, 221, 222, 224, 225}) {
    const Node_Ops* d = Nachweisart_Descriptor(Objekt_Result_Type_Filter(kind));
    ASSERT_NE(d, nullptr) << kind;
    for (int type : {6, 15}) {
      const std::vector<Nw_Component> layout = Objekt_Component_Layout(type, kind);
      ASSERT_GT(layout.size(), static_cast<size_t>(kAchsComponents)) << kind;
      for (size_t j = type == 6 ? kAchsComponents : 2 * kAchsComponents; j < layout.size(); ++j) {
        const int index = layout[j].block == 12 ? layout[j].index / 65536 : layout[j].index;
        EXPECT_LT(index, d->n_nw) << "kind " << kind << " type " << type << " slot " << j;
        if (layout[j].block == 12) {
          EXPECT_LT(layout[j].index % 65536, d->n_nw) << kind;
        }
      }
    }
  }
}

int Own_Node_Data(NachweisDaten*, int, Nachweis_Layout*) { return 1; }

TEST(Nachweisart, AxisRunBindsTheRowsAndKeepsADriversOwn) {
  Reset_All_State();
  Node_Ops own{};
  own.n_nw = 3;
  own.Node_Data = &Own_Node_Data;
  Set_Nachweisart_Node_Ops(41, &own);
  Install_Nachweisart_Tabelle();
  EXPECT_EQ(Nachweisart_Node_Ops(41), &own) << "a driver's binding stays";
  const Node_Ops* rc = Nachweisart_Node_Ops(31);
  ASSERT_EQ(rc, Nachweisart_Descriptor(20));
  EXPECT_EQ(rc->Node_Data, &Rc_Nachweis_Driver);
  EXPECT_EQ(rc->n_nw, 28);
  const Node_Ops* steel = Nachweisart_Node_Ops(212);
  ASSERT_EQ(steel, Nachweisart_Descriptor(25));
  EXPECT_EQ(steel->Node_Data, &Steel_Nachweis_Driver);
  EXPECT_EQ(steel->Store_Node, &Steel_Extremal_Check);
  const Node_Ops* timber = Nachweisart_Node_Ops(225);
  ASSERT_EQ(timber, Nachweisart_Descriptor(11));
  EXPECT_EQ(timber->Node_Data, nullptr);
  EXPECT_EQ(timber->Extremierung_Node, &Timber_Kombination_Check);
  EXPECT_EQ(timber->Lastkollektiv_Node, &Timber_Kollektiv_Check);
  EXPECT_EQ(timber->Store_Node, &Timber_Extremal_Check);
  EXPECT_EQ(Nachweisart_Node_Ops(452), nullptr) << "not a cross-section kind";
  EXPECT_EQ(Nachweisart_Node_Ops(51), nullptr) << "a kind the library does not know";
  // A second run refreshes the table's bindings, the driver's stays.
  Install_Nachweisart_Tabelle();
  EXPECT_EQ(Nachweisart_Node_Ops(41), &own);
  EXPECT_EQ(Nachweisart_Node_Ops(31), Nachweisart_Descriptor(20));
  EXPECT_EQ(Nachweisart_Tabelle()[0].texts, Get_RC_Nachweis_Texts());
  EXPECT_EQ(Nachweisart_Tabelle()[9].texts, nullptr);
}

// The concrete rows hand the library's result steps to the column
// verification: the merge into the group row of the point, the flag check
// that marks failed values, the finish of the point's blocks.
TEST(Nachweisart, ConcreteRowsFoldMarkAndFinishThePointsResults) {
  Reset_All_State();
  Install_Nachweisart_Tabelle();
  const Node_Ops* rc = Nachweisart_Node_Ops(31);
  ASSERT_NE(rc, nullptr);
  ASSERT_NE(rc->Store_Node, nullptr);
  ASSERT_NE(rc->Check_Row, nullptr);
  ASSERT_NE(rc->Check_Point, nullptr);
  for (int kind : {1, 9, 2, 3, 39, 37, 32, 33, 34}) {
    const Node_Ops* d = Nachweisart_Node_Ops(kind);
    ASSERT_NE(d, nullptr) << kind;
    EXPECT_EQ(d->Store_Node, rc->Store_Node) << kind;
    EXPECT_EQ(d->Check_Row, rc->Check_Row) << kind;
  }
  NachweisDaten data{};
  data.kind = 31;
  std::vector<double> first(28, 0.0), second(28, 0.0), group(15, 7.0);
  first[0] = 12.5, first[1] = 4.0, first[3] = 0.9, first[17] = 3.0;
  second[0] = 10.0, second[1] = 6.0, second[17] = -1.0;
  // The supports' run keeps no values per point: nothing is written.
  Set_Gruppe_Values_Per_Point(0);
  rc->Store_Node(0, &data, 0, first.data(), group.data(), nullptr, nullptr);
  EXPECT_EQ(group[3], 7.0);
  // One row for all verifications of the point: the first row sets it
  // (no design section: no provided reinforcement), later rows raise it and
  // a value not determinable stays.
  Set_Gruppe_Values_Per_Point(15);
  rc->Store_Node(0, &data, 0, first.data(), group.data(), nullptr, nullptr);
  rc->Store_Node(1, &data, 0, second.data(), group.data(), nullptr, nullptr);
  EXPECT_EQ(group[0], 0.0);
  EXPECT_EQ(group[3], 12.5);
  EXPECT_EQ(group[4], 6.0);
  EXPECT_EQ(group[6], 0.9);
  EXPECT_EQ(group[7], -1.0);
  EXPECT_EQ(group[11], 7.0) << "beyond the point row";
  // A failed point (result word 0x11000080) turns values 0..6 into markers.
  int flags = 0x11000080;
  std::vector<double> row(28, 2.0);
  EXPECT_EQ(rc->Check_Row(&data, 0, &flags, row.data()), 0);
  for (int k = 0; k <= 6; ++k) EXPECT_EQ(row[k], -1.0) << k;
  EXPECT_EQ(row[7], 2.0);
  // The finish runs on both blocks (no section at the point: the ratio
  // rows stay as the design wrote them).
  const int n = 28;
  std::vector<double> mn(n * n, 1.0), mx(n * n, 1.0);
  flags = 0;
  EXPECT_EQ(rc->Check_Point(&data, 0, &flags, n, mn.data(), mx.data()), 0);
  EXPECT_EQ(mx[3 * n + 3], 1.0);
}

// The merge keeps where the point's governing values come from: an index of
// the point row that a row sets or raises takes the row's origin (its slot
// among the point's MIN slots, then its MAX slots, as the library folds the
// rows).
TEST(Nachweisart, ConcreteMergeKeepsTheOriginsOfThePointsValues) {
  Reset_All_State();
  Install_Nachweisart_Tabelle();
  const Node_Ops* rc = Nachweisart_Node_Ops(31);
  ASSERT_NE(rc, nullptr);
  Set_Gruppe_Values_Per_Point(15);
  NachweisDaten data{};
  data.kind = 31;
  constexpr int n = 28;
  ExtrInfo* origins = Create_ExtrInfo(1, n, 0);
  ExtrInfo* kept = Create_ExtrInfo(1, 1, 15);
  ASSERT_NE(origins, nullptr);
  ASSERT_NE(kept, nullptr);
  int objects[2 * n] = {};
  for (int j = 0; j < 2 * n; ++j) {
    const ExtrOrigin o{kOrigin_Lastkollektiv, 1.0f, 1.0f, &objects[j], -1};
    ASSERT_EQ(Add_ExtrInfo_Origin(&o, Get_ExtrInfo_Slot(origins, 0, j % n, j / n)), 1) << j;
  }
  // Value 0 is 2 in every row but the MAX row of value 0 (5); value 17 is
  // largest (4) in the MAX row of value 17, value 10 (3) in the MAX row of
  // value 10; value 1 is 1 throughout.
  std::vector<double> group(15, 0.0);
  for (int j = 0; j < 2 * n; ++j) {
    std::vector<double> row(n, 1.0);
    row[0] = j == n ? 5.0 : 2.0;
    row[17] = j == n + 17 ? 4.0 : 1.0;
    row[10] = j == n + 10 ? 3.0 : 1.0;
    rc->Store_Node(j == 0 ? 0 : 1, &data, 0, row.data(), group.data(), origins, kept);
  }
  EXPECT_EQ(group[3], 5.0);
  EXPECT_EQ(group[7], 4.0);
  EXPECT_EQ(group[10], 3.0);
  auto object_of = [&](int r) -> const void* {
    const ExtrSlot* slot = Get_ExtrInfo_Extra_Slot(kept, 0, r);
    if (!slot || slot->count != 1 || slot->first < 0) return nullptr;
    return slot->owner->pool[slot->first].object;
  };
  EXPECT_EQ(object_of(3), &objects[n]) << "the MAX row of value 0";
  EXPECT_EQ(object_of(7), &objects[n + 17]);
  EXPECT_EQ(object_of(4), &objects[0]) << "never raised: the first row's";
  EXPECT_EQ(object_of(6), nullptr) << "the ratio keeps no origin";
  EXPECT_EQ(object_of(10), &objects[0]) << "the design's last value: the first row's";

  // A state II kind (buckling, 37) starts from the point's store: the
  // required 9 cm² (slot 0) until the MAX row of value 0 raises it to 12,
  // and 5 (slot 1) that no row reaches; only what a row replaced takes its
  // origin, the store's own value none.
  Stb_Punkt_Umgebung_State().point_count = [] { return 1; };
  Invalidate_Result_Point_Table();
  ASSERT_EQ(Build_Result_Point_Table(), 1);
  Stb_Ergebnispunkt* stored = Get_Result_Point(0);
  ASSERT_NE(stored, nullptr);
  stored->store[0] = 9.0, stored->store[1] = 5.0;
  for (int r = 0; r < 15; ++r) Clear_ExtrInfo_Slot(Get_ExtrInfo_Extra_Slot(kept, 0, r));
  NachweisDaten buckling{};
  buckling.kind = 37;
  std::fill(group.begin(), group.end(), 0.0);
  for (int j = 0; j < 2 * n; ++j) {
    std::vector<double> row(n, 1.0);
    row[0] = j == n ? 12.0 : 2.0;
    Nachweisart_Node_Ops(37)->Store_Node(j == 0 ? 0 : 1, &buckling, 0, row.data(), group.data(), origins, kept);
  }
  EXPECT_EQ(group[3], 12.0);
  EXPECT_EQ(group[4], 5.0);
  EXPECT_EQ(object_of(3), &objects[n]) << "state II: the MAX row of value 0";
  EXPECT_EQ(object_of(4), nullptr) << "state II: the store's own value";
  Free_ExtrInfo(origins);
  Free_ExtrInfo(kept);
  Reset_All_State();
}

// What the run gives the point driver of the concrete verifications: the
// governing point's section and position for the compression-reinforcement
// warning, the first failed point's position for the detail-point offer,
// and the sections' message slot of the verification under way. Points of
// the run: section 2 at x = 0.5 and 1.5 m (a section end: -2), section 3
// at x = 2.75 m.
TEST(Nachweisart, ConcreteDriverTakesThePointsOfTheRun) {
  Reset_All_State();
  testing_files::ScratchDir dir;
  Set_Component_Id((dir.path() + "/K1").c_str());
  Set_Point_Value_Count(1);
  struct Point {
    int member;
    double x;
  };
  static const Point kPoints[] = {{2, 0.5}, {-2, 1.5}, {3, 2.75}};
  XtrPointSource source{3, 3, 1, 0,
                        [](void*, int i, XtrPoint* p) {
                          p->member = kPoints[i].member;
                          p->values[0] = static_cast<float>(kPoints[i].x);
                          return 1;
                        },
                        [](void*, int, int32_t*) { return 0; }, nullptr};
  ASSERT_EQ(Write_Xtr_Points("sys2.xtr", &source), 1);
  FILE* f = Open_Component_File("sys2.xtr", "rb");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(Load_Detail_Points(f), 1);
  std::fclose(f);
  Select_Point_Window(0, 3);

  Install_Nachweisart_Tabelle();
  const Stb_Punkt_Umgebung& u = Stb_Punkt_Umgebung_State();
  ASSERT_NE(u.lastfall_result, nullptr);
  ASSERT_NE(u.design_error, nullptr);
  ASSERT_NE(u.protocol, nullptr);
  EXPECT_EQ(u.protocol(0), nullptr) << "no verification list open";
  EXPECT_EQ(Stbnw_Setup_State().build_solmek, &Build_Solmek_Querschnitt_Default);
  EXPECT_NE(Stbnw_Setup_State().delete_solmek, nullptr);
  ASSERT_NE(u.state_header, nullptr);
  u.state_header(0, -1, 0, nullptr);  // a state without origin has no heading
  double x = 0.0;
  EXPECT_EQ(u.lastfall_result(1, &x), 2) << "the section, not the end marker";
  EXPECT_EQ(x, 1.5);
  EXPECT_EQ(u.lastfall_result(2, &x), 3);
  EXPECT_EQ(x, 2.75);
  EXPECT_EQ(u.lastfall_result(7, &x), 0) << "no such point";
  // The first failed point is kept.
  EXPECT_EQ(Pfh_Design_Error_X(), -1.0);
  u.design_error(2);
  u.design_error(0);
  EXPECT_EQ(Pfh_Design_Error_X(), 2.75);

  // The driver's section messages go to the slot of the verification.
  Set_Nachweis_Run_Flags(0);
  Stbnw_Setup_State().entry = 5;
  NachweisDaten data{};
  data.kind = 31;
  Nachweis_Layout table;
  // The design names the components of its headings only while it runs.
  const app_hooks::Component_Name own = [](int, int, void*) -> const char* { return "own"; };
  Get_App_Hooks().Component_Name_NW = own;
  Rc_Nachweis_Driver(&data, 0, &table);
  EXPECT_EQ(Get_App_Hooks().Component_Name_NW, own);
  EXPECT_EQ(Stbnw_Setup_State().entry, Nachweis_Result_Slot());
  EXPECT_EQ(Stbnw_Setup_State().entry, 0);
  Reset_All_State();
}

// The design situation of each state the point driver gets: an extreme
// set's or a collective's own bits; of a group's rows (the pile's groups
// "außergew." and "Erdbeben" are of no situation themselves) the bits of
// the generated collective a row belongs to, and for the group's envelope
// rows those of the collective their origin record names.
TEST(Nachweisart, ConcreteStatesTakeTheSituationOfTheirOwnCollective) {
  Extremierung set;
  set.head.type = kExtr_Accidental;
  Lastkollektiv collective, accidental, plain, earthquake;
  collective.head.type = kExtr_Earthquake;
  accidental.head.type = kLastkollektiv_Lastfall | kExtr_Accidental;
  plain.head.type = kLastkollektiv_Lastfall;
  earthquake.head.type = kLastkollektiv_Lastfall | kExtr_Earthquake;
  LastkollektivGruppe group;
  group.head.type = 1;  // as the pile makes its situation groups
  ExtrInfo* origins = Create_ExtrInfo(1, 1, 2);
  ASSERT_NE(origins, nullptr);
  ExtrSlot* named = Get_ExtrInfo_Slot(origins, 0, 0, 1);
  const ExtrOrigin header{kOrigin_Lk_Header, 1.0f, 1.0f, &earthquake, -1};
  ASSERT_EQ(Add_ExtrInfo_Origin(&header, named), 1);
  ExtrSlot* empty = Get_ExtrInfo_Slot(origins, 0, 0, 0);

  struct Row {
    const char* name;
    void* owner;
    ExtrSlot* origin;
    int accidental, earthquake;
  };
  const Row rows[] = {
      {"accidental extreme set", &set, nullptr, 1, 0},
      {"earthquake collective", &collective, nullptr, 0, 1},
      {"group envelope, origin names an earthquake collective", &group, named, 0, 1},
      {"group envelope without origin", &group, empty, 0, 0},
      {"generated accidental collective", &accidental, nullptr, 1, 0},
      {"generated plain collective", &plain, nullptr, 0, 0},
  };
  const int n = static_cast<int>(std::size(rows));
  std::vector<int> pairs(2 * n, 1);
  std::vector<double> values(n, 0.0);
  Nachweis_Layout table;
  for (int i = 0; i < n; ++i)
    table.rows.push_back(Layout_Row{i < 4 ? 0 : -1, 1, -1, -1, &pairs[2 * i], &values[i], nullptr, rows[i].owner,
                                    rows[i].origin});
  // Blocks: the set, the collective, the group with two envelope rows and
  // its two generated collectives.
  table.blocks.push_back(Layout_Block{1, &set, 0, 1, 0, 0, 0, nullptr, nullptr});
  table.blocks.push_back(Layout_Block{2, &collective, 1, 1, 0, 0, 0, nullptr, nullptr});
  table.blocks.push_back(Layout_Block{3, &group, 2, 4, 0, 0, 2, origins, nullptr});
  const std::vector<Rc_Kernel_Row> states = Rc_Kernel_Zeilen(&table);
  ASSERT_EQ(states.size(), static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(states[i].accidental, rows[i].accidental) << rows[i].name;
    EXPECT_EQ(states[i].earthquake, rows[i].earthquake) << rows[i].name;
    EXPECT_EQ(states[i].origin, rows[i].owner) << rows[i].name << ": states of one object stay together";
  }
  Free_ExtrInfo(origins);
}

// --- Steel -------------------------------------------------------------------------

struct Seen {
  int calls = 0;
  int accidental = -1;
  double factor = 0;
  double forces[8] = {};
};
Seen g_seen;

// σmax 120, σmin -80, τ 30, σv 140, utilisation 0.6, c/t ratios 0.7 and 0.2.
int Check(const NachweisDaten*, int, int accidental, const double forces[8], double factor, double out[7]) {
  ++g_seen.calls;
  g_seen.accidental = accidental;
  g_seen.factor = factor;
  std::copy_n(forces, 8, g_seen.forces);
  const double r[7] = {120, -80, 30, 140, 0.6, 0.7, 0.2};
  std::copy_n(r, 7, out);
  return kStp_Elastic | kStp_Ct_Checked;
}

int Steel_Class(int) { return 2; }

int Build_Section(const Nachweis*, Stp_Daten* d) {
  d->gamma_m = 1.1;
  return 1;
}

std::string Read(FILE* f) {
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

// A point's table: a collective row (component -1), the extreme rows of N
// (component 7, a combination row) and of u_x (component 0, not one), and
// an unused row.
struct Table {
  Nachweis_Layout layout;
  double values[4][42] = {};
  double node[4][10] = {};
  int pairs[4][2] = {{1, 0}, {1, 0}, {1, 0}, {0, 0}};
  Lastkollektiv collective;
  explicit Table(int collective_type) {
    collective.head.type = collective_type;
    const int components[4] = {-1, 7, 0, 7};
    for (int r = 0; r < 4; ++r) {
      for (int k = 0; k < 42; ++k) values[r][k] = 100 * r + k;
      layout.rows.push_back(Layout_Row{components[r], r == 0 ? -1 : 1, -1, -1, pairs[r], values[r], node[r],
                                       r == 0 ? static_cast<void*>(&collective) : nullptr, nullptr});
    }
  }
};

TEST(SteelDriver, ChecksTheUsedStatesAndWritesTheListAtTheFirstPoint) {
  Reset_All_State();
  g_seen = Seen{};
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "mora_nwarten_test";
  std::filesystem::create_directories(dir);
  Set_Component_Id((dir / "P1").string().c_str());
  Get_Stp_Quelle().check = &Check;
  Get_Stp_Quelle().build = &Build_Section;
  Get_Nws_Achs_Run().section_class = &Steel_Class;
  Nachweise* tree = Create_Nachweise(0, 0, 0, nullptr, 0, nullptr);
  Nachweise* old = Set_Current_Nachweise(tree);
  Create_Nachweis_In(tree, 0, 1, 1, "Stahl", 12, nullptr);
  NachweisDaten* data = New_NachweisDaten(12, 2, 0, nullptr);
  data->values[0] = 1.0;
  data->values[1] = 0.8;

  Table t(0x100000);  // an accidental collective
  ASSERT_EQ(Steel_Nachweis_Driver(data, 0, &t.layout), 1);
  EXPECT_EQ(g_seen.calls, 2) << "the collective and N's row; u_x's row is no combination row, the last is unused";
  // The last state's eight forces: N, Q┴, QË, T, M┴, MË, the bimoment, Ts.
  const double expected[8] = {7, 8, 9, 10, 11, 12, 13, 15};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(g_seen.forces[k], 100 + expected[k]) << k;
  // Record: σmin, σmax, τ, σv, σel and U(el) (the utilisation of an
  // elastic check), U(pl) (none), c/t o-o, c/t --o, U (the largest).
  const double record[10] = {-80, 120, 30, 140, 0.6, 0.6, 0, 0.7, 0.2, 0.7};
  for (int k = 0; k < 10; ++k) {
    EXPECT_DOUBLE_EQ(t.node[0][k], record[k]) << k;
    EXPECT_DOUBLE_EQ(t.node[1][k], record[k]) << k;
    EXPECT_EQ(t.node[2][k], 0.0) << k;
  }
  EXPECT_EQ(t.pairs[0][1], kStp_Elastic | kStp_Ct_Checked);
  EXPECT_EQ(t.pairs[2][1], 0);
  EXPECT_EQ(t.pairs[3][1], 0);
  EXPECT_EQ(g_seen.accidental, 0) << "the last check: N's row of an ordinary extreme set";
  EXPECT_DOUBLE_EQ(g_seen.factor, 1.0);

  // The accidental collective alone uses the second factor; a non-positive
  // one falls back to the first.
  double out[10] = {};
  Steel_Kollektiv_Check(data, 3, t.values[0], out, &t.collective, nullptr);
  EXPECT_EQ(g_seen.accidental, 1);
  EXPECT_DOUBLE_EQ(g_seen.factor, 0.8);
  data->values[1] = 0.0;
  Steel_Kollektiv_Check(data, 3, t.values[0], out, &t.collective, nullptr);
  EXPECT_DOUBLE_EQ(g_seen.factor, 1.0);
  // A section that is not steel is not checked.
  Get_Nws_Achs_Run().section_class = nullptr;
  EXPECT_EQ(Steel_Kollektiv_Check(data, 3, t.values[0], out, &t.collective, nullptr), 0);

  // The first point wrote the steel list of this run; the next run forgets
  // it, so the result list includes nothing until that run writes its own.
  const std::string name = (dir / "P1_stp.oli").string();
  EXPECT_TRUE(std::filesystem::exists(name));
  FILE* f = std::tmpfile();
  EXPECT_EQ(Include_Stp_Oli(f), 1);
  EXPECT_EQ(Read(f), "\n#INCLUDE\n" + name + "\n");
  std::fclose(f);
  Forget_Stp_Oli();
  f = std::tmpfile();
  EXPECT_EQ(Include_Stp_Oli(f), 0);
  EXPECT_EQ(Read(f), "");
  std::fclose(f);
  EXPECT_FALSE(std::filesystem::exists(name));

  Free_NachweisDaten(data);
  Set_Current_Nachweise(old);
  Free_Nachweise(tree);
  std::filesystem::remove_all(dir);
}

TEST(SteelDriver, ExtremalCheckKeepsEachUtilisationAtItsLargest) {
  double kept[15] = {};
  const double a[10] = {0, 0, 0, 0, 0, 0.5, 0.1, 0.3, 0.2, 0.5};
  const double b[10] = {0, 0, 0, 0, 0, 0.4, 0.6, 0.2, 0.3, 0.6};
  EXPECT_EQ(Steel_Extremal_Check(0, nullptr, 0, b, kept, nullptr, nullptr), 256);
  EXPECT_EQ(Steel_Extremal_Check(0, nullptr, 0, a, kept, nullptr, nullptr), 256) << "first call: taken as it is";
  EXPECT_DOUBLE_EQ(kept[5], 0.5);
  EXPECT_DOUBLE_EQ(kept[6], 0.1);
  EXPECT_EQ(Steel_Extremal_Check(1, nullptr, 0, b, kept, nullptr, nullptr), 256);
  const double largest[10] = {0, 0, 0, 0, 0, 0.5, 0.6, 0.3, 0.3, 0.6};
  for (int k = 5; k < 10; ++k) EXPECT_DOUBLE_EQ(kept[k], largest[k]) << k;
  for (int k = 0; k < 5; ++k) EXPECT_EQ(kept[k], 0.0) << "stresses are not kept";
}

// --- Timber ------------------------------------------------------------------------

TEST(TimberRows, InactiveWithoutATimberSection) {
  Reset_All_State();
  EXPECT_EQ(Timber_Check_Active(21, 0), 1) << "without the section test";
  EXPECT_EQ(Timber_Check_Active(121, 0), 0);
  NachweisDaten* data = New_NachweisDaten(121, 0, 0, nullptr);
  double row[42] = {}, node[9] = {-1};
  EXPECT_EQ(Timber_Kombination_Check(data, 0, 8, 1, row, node, nullptr, nullptr), 0);
  EXPECT_EQ(Timber_Kollektiv_Check(data, 0, row, node, nullptr, nullptr), 0);
  EXPECT_EQ(node[0], -1.0) << "nothing checked, nothing written";
  Free_NachweisDaten(data);
  // The largest utilisation is kept (always on the first call).
  double kept[15] = {};
  const double u1[1] = {0.4}, u2[1] = {0.3}, u3[1] = {0.9};
  EXPECT_EQ(Timber_Extremal_Check(0, nullptr, 0, u2, kept, nullptr, nullptr), 0x100000);
  EXPECT_EQ(Timber_Extremal_Check(1, nullptr, 0, u1, kept, nullptr, nullptr), 0x100000);
  EXPECT_EQ(Timber_Extremal_Check(1, nullptr, 0, u2, kept, nullptr, nullptr), 0);
  EXPECT_DOUBLE_EQ(kept[0], 0.4);
  EXPECT_EQ(Timber_Extremal_Check(0, nullptr, 0, u2, kept, nullptr, nullptr), 0x100000);
  EXPECT_DOUBLE_EQ(kept[0], 0.3);
  EXPECT_EQ(Timber_Extremal_Check(1, nullptr, 0, u3, kept, nullptr, nullptr), 0x100000);
  EXPECT_DOUBLE_EQ(kept[0], 0.9);
}

// A timber section through the section-data hook: C24 by DIN 1052:2008,
// rectangle 10/20 cm, the stress check and the rare deflection check on,
// L_v 5 m.
void Timber_Section() {
  holz_testing::Abschnitt& a = holz_testing::Installiere_Abschnitt();
  holz_testing::Rechteck(&a, 10, 20);
  holz_testing::C24_2008(&a);
  a.block.norm[0].verf_selten = 1;
  a.block.norm[0].lv_n = 5;
}

TEST(TimberRows, ATimberSectionIsCheckedWithTheFactorsOfItsCollectiveAndSet) {
  Reset_All_State();
  Timber_Section();
  FILE* lines = std::tmpfile();
  Set_Holz_Ausgabedateien(nullptr, lines);
  // The run reaches the rows through the kinds' descriptors.
  const Node_Ops* ops = Nachweisart_Descriptor(Objekt_Result_Type_Filter(121));
  ASSERT_TRUE(ops);
  ASSERT_EQ(ops->Lastkollektiv_Node, &Timber_Kollektiv_Check);
  // The collective of kind 121 carries {γ_M, k_mod} = {1.3, 0.8}: tension
  // N = 100 kN, σ = 5 MN/m² against f_t,0,d = 14 · 0.8/1.3: U = 0.580.
  Lastkollektiv lk;
  Resize_VUKParamBlock(&lk.params, 0, 2, 0);
  lk.params.doubles[0] = 1.3;
  lk.params.doubles[1] = 0.8;
  NachweisDaten* data = New_NachweisDaten(121, 0, 0, nullptr);
  double row[42] = {}, node[9] = {};
  row[7] = 100;
  EXPECT_NE(ops->Lastkollektiv_Node(data, 0, row, node, &lk, nullptr), 0);
  EXPECT_NEAR(node[0], 5.0 / (14 * 0.8 / 1.3), 1e-4);
  Free_NachweisDaten(data);
  Free_VUKParamBlock(&lk.params);
  // Kind 122: the extreme set's integer names the part (2: Teil B, 1/200):
  // u_z 10 mm against 25 mm gives 0.4; only the deflection rows 1 and 2.
  Extremierung set;
  Resize_VUKParamBlock(&set.params, 1, 0, 0);
  set.params.ints[0] = 2;
  data = New_NachweisDaten(122, 0, 0, nullptr);
  double state[42] = {};
  state[2] = 10;
  double u[11] = {};
  EXPECT_EQ(Timber_Kombination_Check(data, 0, 8, 1, state, u, &set, nullptr), 0) << "a force row";
  EXPECT_EQ(u[0], 0.0);
  EXPECT_EQ(Timber_Kombination_Check(data, 0, 2, 1, state, u, &set, nullptr), (1 << 20) + 0x800);
  EXPECT_NEAR(u[0], 0.4, 1e-9);
  Free_NachweisDaten(data);
  Free_VUKParamBlock(&set.params);
  Set_Holz_Ausgabedateien(nullptr, nullptr);
  std::fflush(lines);
  EXPECT_GT(std::ftell(lines), 0) << "the checks write their lines";
  std::fclose(lines);
  Reset_All_State();
}

}  // namespace nwarten_test
