/*
 * Turns the imported cross-section list into a text file for the cross-section program.
 * Write_Querschnittsdatei walks the list by position, writes a head for each entry and passes
 * kinds 1 and 2 to a geometry writer; other kinds get the head alone. The geometry writers pull
 * their data from the entry's text through one shared reading position: Find_QImport_Block sets it
 * and Next_QImport_Line moves it on, so a block must be read out before the next one is sought.
 * The file-wide state holds the suffix, the modeller switch and the remembered installation test,
 * which together decide where the file goes and how much a thin-walled entry contains.
 */
#include "tarvextr/profiles/qimport_liro.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "itools/compfile.h"
#include "platform/vukenv.h"
#include "platform/vukfmt.h"
#include "platform/vukmsg.h"
#include "platform/vukpath.h"
#include "platform/vukstate.h"
#include "tarvextr/thinwall/dwqb.h"
#include "tarvextr/profiles/qimport.h"
#include "tarvextr/profiles/qimport_text.h"

namespace {

constexpr size_t kMaxSuffix = 100;
// Radians in one degree; 90 in the text becomes 1.570796 in the file.
constexpr double kDegree = 0.017453292519943295;

// A reset puts installed back to -1, so the next use with the switch on tests the installation
// again.
struct Liro_State {
  std::string suffix = "LIRO.EIN";
  bool modeller_on = false;
  int installed = -1;  // -1 not tested yet
};
Liro_State g_liro;
const int kQimportLiroRegistered = Register_State_Reset([] { g_liro = Liro_State{}; });

// The next line of the block; "" when the text has no more (the values then
// stay 0).
const char* Qimport_Liro_Line() {
  const char* line = Next_QImport_Line();
  return line ? line : "";
}

// Counts come from the text: every loop also ends when the text runs out, so
// a count the text does not back costs no more than the text's lines.
void Write_Thin_Walled(FILE* f, const QImport_Entry* e, int modeller) {
  int nodes = 0;
  // Without nodes the -1 ends the entry: walls and modeller data are not written even if the text
  // has them.
  if (!Find_QImport_Block(e, "NODES", &nodes)) {
    std::fputs(" -1\n", f);
    return;
  }
  // The announced count goes out before the lines are read, so it can be larger than the number of
  // records that follow.
  std::fprintf(f, " %d /\n", nodes);
  for (int i = 0; i < nodes; ++i) {
    const char* line = Next_QImport_Line();
    if (!line) break;
    int number = 0;
    double y = 0.0, z = 0.0;
    // Fields the line lacks keep their 0, so even an unreadable line gives a complete record.
    std::sscanf(line, "%d%lf%lf", &number, &y, &z);
    std::fprintf(f, " %d %f %f /\n", number, y, z);
  }
  int lines = 0;
  // The search does not go on from the reading position: LINES is found even when the node loop
  // has already run over its line.
  if (!Find_QImport_Block(e, "LINES", &lines)) {
    std::fputs(" -1\n", f);
    return;
  }
  std::fprintf(f, " %d /\n", lines);
  for (int i = 0; i < lines; ++i) {
    const char* line = Next_QImport_Line();
    if (!line) break;
    int number = 0, start = 0, end = 0;
    double t = 0.0;
    std::sscanf(line, "%d%d%d%lf", &number, &start, &end, &t);
    std::fprintf(f, " %d %d %d %f /\n", number, start, end, t);
  }
  if (!modeller) return;
  // The wall count is written a second time for the modeller's records, and stands before the -1
  // too when NEWLINES is absent.
  std::fprintf(f, " %d /\n", lines);
  if (Find_QImport_Block(e, "NEWLINES", nullptr)) {
    // No count of its own: as many lines as LINES announced.
    for (int i = 0; i < lines; ++i) {
      const char* line = Next_QImport_Line();
      if (!line) break;
      int number = 0, start = 0, end = 0, code = 0;
      double t1 = 0, t2 = 0, t3 = 0, v[4] = {}, a1 = 0, a2 = 0;
      // Of 17 fields four are skipped: the fourth and fifth, the one after the four v values, and
      // the last. The record written below moves code to the front.
      std::sscanf(line, "%d%d%d%*d%*d%lf%lf%lf%d%lf%lf%lf%lf%*d%lf%lf%*d", &number, &start, &end, &t1, &t2,
                  &t3, &code, &v[0], &v[1], &v[2], &v[3], &a1, &a2);
      std::fprintf(f, " %d %d %d %d %f %f %f %f %f %f %f %f %f /\n", code, number, start, end, t1, t2, t3, v[0],
                   v[1], v[2], v[3], a1 * kDegree, a2 * kDegree);
    }
  } else {
    std::fputs(" -1\n", f);
  }
  int c = 0;
  double w[10] = {};
  // Stays 0 without the block, and sscanf gives EOF for an empty line; both lead to the record of
  // zeros.
  int read = 0;
  if (Find_QImport_Block(e, "FEMVALUES", nullptr))
    read = std::sscanf(Qimport_Liro_Line(), "%d%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf", &c, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5],
                       &w[6], &w[7], &w[8], &w[9]);
  // The announced count and the numbers really read must both back a form. "10 1 2 3" announces
  // ten but reads four numbers in all, so it falls to the 12 record. Each form has eight values;
  // the 44 record leaves out w[2] and w[3].
  if (read == 11 && c >= 10)
    std::fprintf(f, " %d %f %f %f %f %f %f %f %f /\n", 44, w[0], w[1], w[4], w[5], w[6], w[7], w[8], w[9]);
  else if (read >= 3 && c >= 2)
    std::fprintf(f, " %d %f %f %f %f %f %f %f %f /\n", 12, w[0], w[1], 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  else if (read >= 2 && c >= 1)
    std::fprintf(f, " %d %f %f %f %f %f %f %f %f /\n", 4, w[0], 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
  else
    std::fprintf(f, " %d %f %f %f %f %f %f %f %f /\n", 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
}

void Write_Thick_Walled(FILE* f, const QImport_Entry* e) {
  int last = 0;
  if (!Find_QImport_Block(e, "POLYS", &last)) {
    std::fputs(" -1\n", f);
    return;
  }
  std::fprintf(f, " %d /\n", last);
  // POLYS gives the highest polygon index, not the number of polygons: POLYS 1 means polygons 0
  // and 1, hence the <=.
  for (int p = 0; p <= last; ++p) {
    const char* head = Next_QImport_Line();
    if (!head) break;
    int points = 0;
    std::sscanf(head, "%d", &points);
    std::fprintf(f, " %d /\n", points);
    for (int i = 0; i < points; ++i) {
      const char* line = Next_QImport_Line();
      // The text is used up, so no further polygon can follow either.
      if (!line) return;
      int number = 0;
      double y = 0.0, z = 0.0, a = 0.0;
      std::sscanf(line, "%d%lf%lf%lf", &number, &y, &z, &a);
      std::fprintf(f, " %d %f %f %f /\n", number, y, z, a);
    }
  }
}

}  // namespace

void Set_Querschnittsdatei_Name(const char* suffix) {
  (void)kQimportLiroRegistered;
  if (suffix) g_liro.suffix = std::string(suffix).substr(0, kMaxSuffix);
}

FILE* Open_Querschnittsdatei(const char* mode) { return Open_Component_File(g_liro.suffix.c_str(), mode); }

int Write_Querschnittsdatei() {
  FILE* f = Open_Querschnittsdatei("w");
  if (!f) {
    Init_Message();
    Fill_Message("Dateieröffnungsfehler:");
    Fill_Message("%s", "");
    Fill_Message("Die Querschnittsdatei kann");
    Fill_Message("nicht erzeugt werden!");
    return Draw_Message();
  }
  // Asked once before the loop, so all entries of a file carry the same flag.
  const int modeller = Use_QImport_Modeller();
  const int count = Count_QImport_Entries();
  for (int n = 1; n <= count; ++n) {
    // Cannot be null here, because n stays within the count and nothing in the loop changes the
    // list.
    const QImport_Entry* e = Get_QImport_Entry(n);
    std::fprintf(f, "\n#Q%06d\n", n);
    std::fprintf(f, " %d %d /\n", e->kind, modeller);
    std::fprintf(f, " '%s' /\n", e->name);
    if (e->kind == 1) Write_Thin_Walled(f, e, modeller);
    else if (e->kind == 2) Write_Thick_Walled(f, e);
  }
  return std::fclose(f);
}

void Enable_QImport_Modeller() {
  (void)kQimportLiroRegistered;
  g_liro.modeller_on = true;
  dwqb_extended = 1;
}

int Is_QImport_Modeller_Installed() {
  const char* exec = VUKGetEnv("EXEC");
  if (!exec) return 0;
  for (const char* program : {"L.EXE", "Trapzel.exe"}) {
    const std::string path = Vuk_Find_Path(Vuk_Format("%s\\KX-LIRO\\%s", exec, program));
    // Existing is not enough, the file must be executable; the first program that fails settles
    // the answer.
    if (::access(path.c_str(), X_OK) != 0) return 0;
  }
  return 1;
}

int Use_QImport_Modeller() {
  if (!g_liro.modeller_on) return 0;
  // Runs only with the switch on, so calls made before Enable_QImport_Modeller leave the test
  // still open.
  if (g_liro.installed < 0) g_liro.installed = Is_QImport_Modeller_Installed();
  return g_liro.installed;
}
