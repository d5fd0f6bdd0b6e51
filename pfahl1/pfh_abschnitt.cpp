/*
 * Keeps one section, the member data fetched from it and a 0/1 steel-profile flag in a single
 * file-wide record. The setter replaces section and data together, and the getters only hand out
 * what it stored.
 */
#include "pfahl1/pfh_abschnitt.h"

#include "platform/vukstate.h"
#include "vank/vankbeam.h"

namespace {
struct PileSection {
  Abschnitt* section = nullptr;
  AbschnittData* data = nullptr;
  int steel_profile = 0;
};
PileSection g_pile_section;
// A state reset puts the whole record back to null pointers and 0, the steel flag included.
const int kPfhAbschnittRegistered = Register_State_Reset([] { g_pile_section = PileSection{}; });
}  // namespace

AbschnittData* Set_Pfahl_Abschnitt(Abschnitt* section) {
  (void)kPfhAbschnittRegistered;
  g_pile_section.section = section;
  g_pile_section.data = section ? Get_Abschnitt_Data(section) : nullptr;
  return g_pile_section.data;
}

Abschnitt* Get_Pfahl_Abschnitt() { return g_pile_section.section; }
AbschnittData* Get_Pfahl_Abschnitt_Data() { return g_pile_section.data; }
Stbemop* Get_Pfahl_Bemop() { return g_pile_section.data ? g_pile_section.data->bemop : nullptr; }

int Pfahl_Stahlprofil_Flag() { return g_pile_section.steel_profile; }
void Set_Pfahl_Stahlprofil_Flag(int on) { g_pile_section.steel_profile = on ? 1 : 0; }
