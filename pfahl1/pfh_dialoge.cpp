#include "pfahl1/pfh_dialoge.h"

#include "pfahl1/pfh_bettung.h"
#include "platform/vukstate.h"

namespace {

struct Dialoge_State {
  Pfh_Dialog_Hook_Set hooks;
  void Reset() { *this = Dialoge_State{}; }
};
Dialoge_State g_pfh_dialoge;
const int kPfhDialogeRegistered = Register_State_Reset([] { g_pfh_dialoge.Reset(); });

}  // namespace

Pfh_Dialog_Hook_Set& Pfh_Dialog_Hooks() {
  (void)kPfhDialogeRegistered;
  return g_pfh_dialoge.hooks;
}

void Pfahl_Diskretisieren(const PfahlDaten* pile, const BodenProfil* soil) {
  if (!pile || !soil) return;
  Set_Pfahl_Laenge(pile);
  Build_Pfahl_Bettung(pile, soil);
}

// Until the dialogs are built they open nothing and change nothing.
int Edit_Bodenkennwerte() { return 0; }
int Edit_Pfahlgeometrie() { return 0; }
int Edit_Pfahlbelastung() { return 0; }
int Edit_Nachweisoptionen() { return 0; }
