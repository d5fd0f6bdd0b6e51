/*
 * Writes the component's output list as text commands that pull in separately written lists by
 * name. Both list writers follow one course: the start commands and the system description go out,
 * then the stale bit in the caller's state word chooses between the pile's input protocol and the
 * result includes, and the end commands close the list. The 3D result file is produced on the way,
 * just before its include line. The desktop writer differs in opening its own file and including
 * copies.
 */
#include "outlist/outlist.h"

#include <cerrno>

#include "calcrun/res3d.h"
#include "feview/bexa3dfile.h"
#include "itools/compfile.h"
#include "itools/ioliwrt.h"
#include "outlist/olisel.h"
#include "outlist/sysdesc.h"
#include "outlist/zusammen.h"
#include "pfahl1/pfh_eingabeprotokoll.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "stbem/bemoli.h"

namespace {

constexpr int kResultsStale = 1;
constexpr int kListFlagsStart = 640;
constexpr int kListFlagsEnd = 960;
constexpr int kBookmarkPileList = 15;
constexpr int kBookmarkVerificationList = 14;
constexpr int kBemIncludeMinLines = 7;
constexpr const char* k3DTitle = "Stahlbetonstütze";

struct Outlist_State {
  const int* recalc_flags = nullptr;
  int (*graphics)(FILE*) = nullptr;
  Result_Colours colours{};
  double value_cells[4] = {};
  // Null until registration and again after a state reset. They point into this object, so a copy
  // of it would still refer to the original's cells.
  double* value_cell_pointers[4] = {};
  void Reset() { *this = Outlist_State{}; }
};
Outlist_State g_outlist;
const int kRegistered = Register_State_Reset([] { g_outlist.Reset(); });

// The word is read through the pointer at each call, so its owner can change it in place and must
// keep it alive while it is set.
bool Results_Stale() { return !g_outlist.recalc_flags || (*g_outlist.recalc_flags & kResultsStale); }

void Start_List(FILE* file) {
  OLI_setYPositionCM(file, 4, 0.0f);
  OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
  OLI_setFlags(file, kListFlagsStart);
}

void End_List(FILE* file) {
  OLI_setYPositionCM(file, 4, 0.0f);
  OLI_setMarginsCM(file, 1, 0.0f, 0.0f);
  OLI_setFlags(file, kListFlagsEnd);
}

void Write_Include(FILE* file, const char* suffix) { std::fprintf(file, "\n#INCLUDE\n%%PROJ%%%s\n", suffix); }

// The 3D result file under the suffix and its include line, the remark
// and the section-wise summary.
void Write_Result_Head(FILE* file, const char* suffix) {
  // One suffix names both the file and its include line, which gives the two list writers separate
  // result files.
  writeBexa3DResultFile(suffix, k3DTitle, &Get_3D_Result_Value, &Write_3D_Result_Tables, 0);
  Write_Include(file, suffix);
  // Asking the key can itself write the chapter's contents entry, so the question belongs directly
  // before the piece it guards.
  if (Is_Output_Selected(file, kSelBemerkung)) Oli_Print_Text(file, "Bemerkung zur Zusammenfassung ...");
  if (Is_Output_Selected(file, kSelZusammenstellung)) Write_Abschnitt_Zusammenstellung(file);
}

}  // namespace

void Set_Result_Colours(const Result_Colours& colours) {
  (void)kRegistered;
  g_outlist.colours = colours;
}

const Result_Colours& Get_Result_Colours() { return g_outlist.colours; }

void Set_Recalc_Flags(const int* word) {
  (void)kRegistered;
  g_outlist.recalc_flags = word;
}

void Set_Result_Graphics_Writer(int (*writer)(FILE* file)) {
  (void)kRegistered;
  g_outlist.graphics = writer;
}

int Write_Output_List(FILE* file) {
  Oli_Reset_Positions();
  if (!file) return 1;
  Start_List(file);
  Write_Systembeschreibung(file);
  if (Results_Stale()) {
    Pfh_Write_Eingabeprotokoll(file);
  } else {
    Write_Result_Head(file, "_ERG.OLI");
    Write_Include(file, "_pfh.oli");
    OLI_setBookmark(file, kBookmarkPileList, "");
    Write_Include(file, "NWLS.OLI");
    OLI_setBookmark(file, kBookmarkVerificationList, "");
    if (g_outlist.graphics) g_outlist.graphics(file);
  }
  End_List(file);
  return 0;
}

int Write_Output_List_View(FILE* file) { return Write_Output_List(file); }

int Write_Desktop_Output_List() {
  // Exactly this component's copies: a pattern would also take those of a
  // component whose identifier extends this one.
  for (const char* suffix : {"_VUK.OLI", "5VUK.OLI", "11VUK.OLI", "3VUK.OLI"}) Remove_Component_File(suffix);
  FILE* file = Open_Component_File("_VUK.OLI", "w");
  if (!file) return 0;
  Oli_Reset_Positions();
  Start_List(file);
  Write_Systembeschreibung(file);
  if (Results_Stale()) {
    Pfh_Write_Eingabeprotokoll(file);
  } else {
    // The 3D results are written anew under this suffix instead of being copied, and their include
    // line follows without a condition.
    Write_Result_Head(file, "5VUK.OLI");
    if (Copy_Component_File("_pfh.oli", "11VUK.OLI", 0)) Write_Include(file, "11VUK.OLI");
    if (Copy_Component_File("NWLS.OLI", "3VUK.OLI", 0)) Write_Include(file, "3VUK.OLI");
  }
  End_List(file);
  const char* name = Component_File_Name("_VUK.OLI");
  // A close that reports failure removes the list rather than leaving a file that may be cut
  // short.
  if (!Close_Written_File(file, name ? name : "_VUK.OLI", errno)) Remove_Component_File("_VUK.OLI");
  return 0;
}

int Register_Output_Value_Cells() {
  (void)kRegistered;
  for (int i = 0; i < 4; ++i) g_outlist.value_cell_pointers[i] = &g_outlist.value_cells[i];
  return 0;
}

double** Output_Value_Cell_Pointers() { return g_outlist.value_cell_pointers; }

int Count_File_Lines(const char* path) {
  FILE* f = path ? std::fopen(path, "r") : nullptr;
  if (!f) return 0;
  // fgets keeps one byte for the terminator, so 450 characters and their line feed take three
  // reads: 198, 198 and 55.
  char line[199];
  int n = 0;
  while (std::fgets(line, sizeof line, f)) ++n;
  std::fclose(f);
  return n;
}

int Include_Bem_File(FILE* file, int slot_key) {
  const char* name = Get_Bem_Oli_Name(slot_key, 0);
  if (!name) return 0;
  FILE* probe = std::fopen(name, "r");
  if (!probe) return 0;
  std::fclose(probe);
  if (Count_File_Lines(name) < kBemIncludeMinLines) return 0;
  // A null file still gives 1: the call then tells whether the list qualifies, without writing.
  if (file) std::fprintf(file, "\n#INCLUDE\n%s\n", name);
  return 1;
}
