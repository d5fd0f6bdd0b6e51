// What a calculation leaves behind: the clean-up after the run takes the
// generated load cases (skin friction, eccentricities, imperfections) out of
// the actions, while the run's verification sets and result rows, which
// name them, stay for the result viewer, the printing and the dialogs until
// the next run. Whatever these name must still be readable then, also after
// a second calculation and after saving.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "calcrun/clcrun.h"
#include "frame/framestate.h"
#include "frame/inpdoc.h"
#include "frame/save.h"
#include "frame/testing/frame_testing.h"
#include "outlist/reslabel.h"
#include "outlist/resrec.h"
#include "platform/testing/test_files.h"
#include "tarvextr/actions/lkgruppe.h"
#include "tarvextr/actions/loadcase.h"
#include "tarvextr/actions/loadnchw.h"
#include "tarvextr/actions/tarvctx.h"
#include "tarvextr/results/resnode.h"

namespace pfahl_nachlauf_test {

using frame_testing::Started_Program;
using testing_files::Read_All;
using testing_files::Source_File;
using testing_files::Write_All;

// The bundled example with the verification types beside the program.
bool Load_Example(Started_Program& program) {
  return Write_All(program.dir.File("Pfahl2-.INP"), Source_File("examples/Pfahl2-.INP")) &&
         Write_All(program.dir.path() + "/MORA.def", Source_File("nachweise/data/nachweis-sample.def")) &&
         Set_Component_Id((program.dir.path() + "/Pfahl2").c_str()) != nullptr && Load_Input_Document() == 1;
}

bool Is_Skin_Friction(const Lastfall* lf) { return lf->head.name && std::strcmp(lf->head.name, "qs,k") == 0; }

int Count_Load_Cases() { return Count_Lastfaelle(Current_Einwirkungen()); }

int Count_Generated_In_Actions() {
  int n = 0;
  Einwirkungen* c = Current_Einwirkungen();
  for (int i = 0; i < Count_Einwirkungen(c); ++i) {
    const Einwirkung* a = Get_Einwirkung(c, i);
    if (a->flags & kEinwirkungFlagImperfektion) ++n;
    for (int j = 0; j < Count_Lastfaelle_Of_Einwirkung(a); ++j) {
      const char* name = Get_Lastfall(a, j)->head.name;
      if (Is_Skin_Friction(Get_Lastfall(a, j)) || (name && std::strncmp(name, "Exzentr.", 8) == 0)) ++n;
    }
  }
  return n;
}

// Reads every load case the collectives of the verification sets name (the
// rule groups' collectives the run made) and labels every load-case and
// action row of the results as the result viewer does; the number of
// collective entries and of row labels that name the skin friction "qs,k",
// and of the result nodes of load cases.
struct Named_After_Run {
  int entries = 0, skin_friction_entries = 0, rows = 0, skin_friction_rows = 0, load_case_nodes = 0;
};
Named_After_Run Read_What_The_Run_Left() {
  Named_After_Run n;
  Nachweise* tree = Current_Nachweise();
  for (int v = 0; v < Count_Nachweise(tree); ++v) {
    Nachweis* verification = Get_Nachweis(tree, v);
    for (int g = 0; g < Count_LastkollektivGruppen(verification); ++g) {
      LastkollektivGruppe* group = Get_LastkollektivGruppe(verification, g);
      for (int k = 0; k < Count_Gruppe_Lastkollektive_Present(group); ++k) {
        const Lastkollektiv* c = Get_Gruppe_Lastkollektiv(group, k);
        for (int e = 0; e < Count_Lastkollektiv_Entries(c); ++e) {
          const Lastkollektiv_Entry* entry = Get_Lastkollektiv_Entry(c, e);
          ++n.entries;
          if (entry->kind == kLastkollektiv_Lastfall && Is_Skin_Friction(static_cast<const Lastfall*>(entry->target)))
            ++n.skin_friction_entries;
        }
      }
    }
  }
  for (ResultNode* node = First_Result_Node(); node; node = node->next) {
    const int type = node->number % 100;
    if ((type != 2 && type != 6) || !node->row_objects) continue;
    if (type == 2) ++n.load_case_nodes;
    for (int r = 0; r < node->rows; ++r) {
      ResultSetOrigin origin{0, node, nullptr, r, 0, nullptr, node->row_objects[r]};
      char label[200];
      Label_Result_Set_Origin(label, sizeof label, kLabelOwnNumber | kLabelOwnName | 0x30, &origin);
      ++n.rows;
      if (std::strstr(label, "qs,k")) ++n.skin_friction_rows;
    }
  }
  return n;
}

// The example pile with skin friction: its collectives take "qs,k" in, and
// the run computes it as a load case of its own. After the run the actions
// hold none of the generated load cases, yet every collective entry and
// result row can still be read, "qs,k" among them. A second run in the same
// session leaves the same; so does saving with the automatic calculation
// (a third run, the printed list and the document), and the saved document
// holds only the entered load cases.
TEST(PfahlNachlauf, GeneratedLoadCasesStayReadableWhileTheRunsResultsNameThem) {
  Started_Program program;
  ASSERT_TRUE(Load_Example(program));
  const int entered = Count_Load_Cases();
  ASSERT_EQ(Count_Generated_In_Actions(), 0);
  Named_After_Run first;
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    ASSERT_NE(Run_Calculation(), 0);
    EXPECT_EQ(Count_Load_Cases(), entered);
    EXPECT_EQ(Count_Generated_In_Actions(), 0);
    const Named_After_Run n = Read_What_The_Run_Left();
    EXPECT_GT(n.entries, 0);
    EXPECT_GT(n.skin_friction_entries, 0);
    EXPECT_GT(n.load_case_nodes, 0);
    EXPECT_EQ(n.skin_friction_rows, n.load_case_nodes) << "one row per load case in the axis' and the supports' node";
    if (run == 1) first = n;
    EXPECT_EQ(n.entries, first.entries);
    EXPECT_EQ(n.skin_friction_entries, first.skin_friction_entries);
    EXPECT_EQ(n.rows, first.rows);
  }

  Frame().auto_calc = 1;
  Frame().stale |= kStale_Results;
  ASSERT_EQ(Save_Input_Document(), 1);
  EXPECT_EQ(Frame().stale & kStale_Results, 0) << "saving calculated first";
  EXPECT_EQ(Read_What_The_Run_Left().skin_friction_entries, first.skin_friction_entries);
  const std::string document = Read_All(program.dir.File("Pfahl2-.INP"));
  EXPECT_EQ(document.find("qs,k"), std::string::npos);
  EXPECT_EQ(document.find("Exzentr."), std::string::npos);
  ASSERT_EQ(Load_Input_Document(), 1);
  EXPECT_EQ(Count_Load_Cases(), entered);
}

}  // namespace pfahl_nachlauf_test
