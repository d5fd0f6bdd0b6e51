#include "frame/globdat.h"

#include "btnfelka2/bemopseiten.h"
#include "frame/framestate.h"
#include "itools/compfile.h"
#include "itools/textfile.h"
#include "nad/nadactive.h"
#include "outlist/olisel.h"
#include "pfahl1/pfahl.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "resview/outkeys.h"
#include "viewer/resultview.h"
#include "tarvextr/profiles/qdescr_text.h"
#include "vank/Stbnw/stbnw2a_brand.h"
#include "vank/itereinst.h"

namespace {

// Stored per group: the first translation, the first rotation, the warping value.
constexpr int kStoredTolerance[3] = {0, 3, 6};

bool Line(int written) { return written >= 0; }

void Spread_Tolerances(double* group) {
  group[1] = group[2] = group[0];
  group[4] = group[5] = group[3];
}

// The values read replace the defaults only where they make sense.
void Take_Iteration_Limits(int count, const double* a, const double* b, int stored) {
  Iteration_Limits& l = Frame().global.limits;
  if (count > 0) l.max_iterations = count;
  for (int i = 0; i < stored; ++i) {
    if (a[i] > 0.0) l.group_a[kStoredTolerance[i]] = a[i];
    if (b[i] > 0.0) l.group_b[kStoredTolerance[i]] = b[i];
  }
  Spread_Tolerances(l.group_a);
  Spread_Tolerances(l.group_b);
}

int Read_Fields(FILE* f, int v) {
  Global_Data& g = Frame().global;
  if (v >= 17 && std::fscanf(f, " %d", &g.program_mode) != 1) return 1;
  if (v >= 16 && std::fscanf(f, " %d", &g.second_mode) != 1) return 1;
  if (v >= 13 && std::fscanf(f, " %d", &g.design_standard) != 1) return 1;
  if (v >= 12 && Read_Pfahl_Globaldaten(f) != 0) return 1;
  if (v >= 9) {
    // Older documents kept the annex as local definitions; the reading goes
    // on behind whichever block stands here.
    if (Read_Old_NAD_EC2_Block(f) != 0)
      Set_Active_NAD(Get_Old_NAD_Name());
    else
      Read_Active_NAD_Name(f);
  }
  if (v >= 8) {
    if (std::fscanf(f, " %d", &g.bemop_flag) != 1) return 1;
    Set_Bemop_Global_Flag(g.bemop_flag);
  }
  if (v >= 7 && Read_Iteration_Settings(f, Current_Iteration_Settings()) != 0) return 1;
  if (v >= 5 && !readResultTablesBlock(f)) return 1;
  if (v >= 4 && std::fscanf(f, " %d", &g.exchange_mode) != 1) return 1;
  if (v >= 3 && (std::fscanf(f, " %d", &g.orientation) != 1 ||
                 !Read_Finite_Doubles(f, &g.direction[0], &g.direction[1], &g.direction[2])))
    return 1;
  int bits = 0, count = 0;
  double a[3] = {}, b[3] = {};
  if (v >= 2) {
    int mode = 0, divisions = 0;
    double d[5] = {};  // d1, d3, d4, d2, d5 as stored
    if (std::fscanf(f, " %d", &bits) != 1 || std::fscanf(f, " %d", &count) != 1 ||
        !Read_Finite_Doubles(f, &a[0], &a[1], &a[2], &b[0], &b[1], &b[2]) ||
        std::fscanf(f, " %d%d", &mode, &divisions) != 2 ||
        !Read_Finite_Doubles(f, &d[0], &d[1], &d[2], &d[3], &d[4]))
      return 1;
    Division_Settings& div = g.division;
    div = Division_Settings{};
    div.mode = mode;
    if (mode == 0) {
      if (d[0] > 0.0) div.d1 = d[0];
      if (d[1] > 0.0) div.d3 = d[1];
      if (d[2] > 0.0) div.d4 = d[2];
      if (d[3] > 0.0) div.d2 = d[3];
      if (divisions > 0) div.count = divisions;
    }
    if (d[4] > 0.0) div.d5 = d[4];
    int* r = g.reserve;
    if (std::fscanf(f, " %d%d%d%d%d%d%d%d%d", &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7],
                    &r[8]) != 9)
      return 1;
    g.option_bits = (bits & 0x2000000F) | 0xB;
    Take_Iteration_Limits(count, a, b, 3);
  } else if (v == 1) {
    if (std::fscanf(f, " %d", &bits) != 1 || std::fscanf(f, " %d", &count) != 1 ||
        !Read_Finite_Doubles(f, &a[0], &a[1], &b[0], &b[1]))
      return 1;
    g.option_bits = (bits & 0x2000000F) | 0xB;
    Take_Iteration_Limits(count, a, b, 2);
  } else {
    int unused_i[7];
    double unused_d[5];
    for (int& i : unused_i)
      if (std::fscanf(f, " %d", &i) != 1) return 1;
    for (double& d : unused_d)
      if (!Read_Finite_Double(f, &d)) return 1;
  }
  return 0;
}

}  // namespace

int Write_Global_Data(FILE* f) {
  if (!f) return 1;
  // The output selections beside the document; a failure is shown and the
  // document is still written.
  writeSelectionFiles();
  Store_QImport_Sections();
  const Global_Data& g = Frame().global;
  const Iteration_Limits& l = g.limits;
  const Division_Settings& d = g.division;
  const int* r = g.reserve;
  if (!Line(Vuk_Fprintf(f, "%d\n", kGlobalDataVersion)) ||
      !Line(Vuk_Fprintf(f, " %d\n", g.program_mode)) ||
      !Line(Vuk_Fprintf(f, " %d\n", g.second_mode)) ||
      !Line(Vuk_Fprintf(f, "%d\n", g.design_standard)) || Write_Pfahl_Globaldaten(f) != 0)
    return 1;
  // The annex block too: a save must not take a cut chapter as written.
  if (Write_Active_NAD_Name(f) < 0) return 1;
  if (!Line(Vuk_Fprintf(f, "%d\n", g.bemop_flag)) ||
      Write_Iteration_Settings(f, Current_Iteration_Settings()) != 0 ||
      !writeResultTablesBlock(f) || !Line(Vuk_Fprintf(f, "%d\n", g.exchange_mode)) ||
      !Line(Vuk_Fprintf(f, "%d %.6E %.6E %.6E\n", g.orientation, g.direction[0], g.direction[1],
                           g.direction[2])) ||
      !Line(Vuk_Fprintf(f, "%d\n", g.option_bits)) ||
      !Line(Vuk_Fprintf(f, "%d %.6E %.6E %.6E %.6E %.6E %.6E\n", l.max_iterations, l.group_a[0],
                           l.group_a[3], l.group_a[6], l.group_b[0], l.group_b[3], l.group_b[6])) ||
      !Line(Vuk_Fprintf(f, "%d %d %.6E %.6E %.6E %.6E %.6E\n", d.mode, d.count, d.d1, d.d3, d.d4,
                           d.d2, d.d5)) ||
      !Line(Vuk_Fprintf(f, "%d %d %d %d %d %d %d %d %d\n", r[0], r[1], r[2], r[3], r[4], r[5],
                           r[6], r[7], r[8])))
    return 1;
  // The temperature profiles beside the document: a cache, so a failure
  // only leaves no file.
  Write_HOT_Datei();
  return 0;
}

int Read_Global_Data(FILE* f) {
  Global_Data& g = Frame().global;
  g.limits = Iteration_Limits{};
  g.exchange_mode = 2;
  g.orientation = 2;
  g.direction[0] = g.direction[1] = 0.0;
  g.direction[2] = 1.0;
  Reload_QImport_Sections();
  int v = 0;
  if (!f || std::fscanf(f, " %d", &v) != 1) return 1;
  if (v <= 5) {
    // Output selections of such old documents no longer fit.
    Remove_Component_File("Q000.PSL");
    Remove_Component_File("T000.PSL");
  }
  // The component's output selections (the program's defaults without them).
  readSelectionFiles(0);
  // Documents from before the annex chapter print it.
  if (v < 14) Set_Output_Selected(kSelNationaleAnhaenge, 1);
  Set_Active_NAD(nullptr);
  if (v > kGlobalDataVersion) {
    PrintMessage("Alte Programmversion -> kann Daten nicht lesen!");
    return 1;
  }
  if (v < 0) return 0;
  if (Read_Fields(f, v) != 0) return 1;
  Read_HOT_Datei();
  return 0;
}
