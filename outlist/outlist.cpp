#include "outlist/outlist.h"

#include "itools/compfile.h"
#include "itools/ioliwrt.h"
#include "platform/olilayout.h"
#include "platform/vukstate.h"

namespace {

constexpr int kResultsStale = 1;
constexpr int kListFlagsStart = 640;
constexpr int kListFlagsEnd = 960;
constexpr int kBookmarkPileList = 15;
constexpr int kBookmarkVerificationList = 14;

struct Outlist_State {
  const int* recalc_flags = nullptr;
  int (*graphics)(FILE*) = nullptr;
  Result_Colours colours{};
  void Reset() { *this = Outlist_State{}; }
};
Outlist_State g_outlist;
const int kRegistered = Register_State_Reset([] { g_outlist.Reset(); });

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
  if (!Results_Stale()) {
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
  Remove_Component_Files("*VUK.OLI");
  FILE* file = Open_Component_File("_VUK.OLI", "w");
  if (!file) return 0;
  Oli_Reset_Positions();
  Start_List(file);
  if (!Results_Stale()) {
    if (Copy_Component_File("_pfh.oli", "11VUK.OLI", 0)) Write_Include(file, "11VUK.OLI");
    if (Copy_Component_File("NWLS.OLI", "3VUK.OLI", 0)) Write_Include(file, "3VUK.OLI");
  }
  End_List(file);
  std::fclose(file);
  return 0;
}
