/*
 * Ties the print selection to the chapter contents: a positive answer about a piece writes the
 * chapter's entry ahead of it. Title and written flag are shared state, so a chapter sets its
 * title before its pieces ask. The sketch switch and the table caption stand apart from this path.
 */
#include "outlist/olisel.h"

#include <string>

#include "platform/olilayout.h"
#include "platform/vukstate.h"
#include "resview/outkeys.h"

namespace {

struct Contents_State {
  bool has_title = false;
  std::string title;
  int written = 0;
  int skizze = 1;
  void Reset() { *this = Contents_State{}; }
};
Contents_State g_contents;
const int kContentsRegistered = Register_State_Reset([] { g_contents.Reset(); });

}  // namespace

void Oli_Set_Contents_Title(const char* title) {
  (void)kContentsRegistered;
  // The flag keeps null apart from an empty title: an empty one still gets an entry, null gets
  // none.
  g_contents.has_title = title != nullptr;
  g_contents.title = title ? title : "";
  g_contents.written = 0;
}

const char* Oli_Contents_Title() { return g_contents.has_title ? g_contents.title.c_str() : nullptr; }

int Oli_Contents_Written() { return g_contents.written; }

void Oli_Ensure_Contents_Entry(FILE* file) {
  if (!file) {
    g_contents.written = 0;
    return;
  }
  if (g_contents.written || !g_contents.has_title) return;
  std::fprintf(file, "#CONTENTS\n %s\n\n", g_contents.title.c_str());
  g_contents.written = 1;
}

int Is_Output_Selected(FILE* file, int key) {
  if (!isSelectedForOutput(0, key)) return 0;
  // With a null file this clears the written flag, so the next real file gets the entry again.
  Oli_Ensure_Contents_Entry(file);
  return 1;
}

void Set_Output_Selected(int key, int state) { setSelectedForOutput(0, key, state); }

void Set_Skizze_Switch(int value) {
  (void)kContentsRegistered;
  g_contents.skizze = value;
}

int Get_Skizze_Switch() { return g_contents.skizze; }

void Oli_Print_Caption(FILE* file, const char* text) {
  if (!file) return;
  std::fprintf(file, "#SHOWTABLE\n 1 0 0\n %s\n 0 0 0 0\n", text ? text : "");
  OLI_setYPositionCM(file, 1, -0.9f);
}
