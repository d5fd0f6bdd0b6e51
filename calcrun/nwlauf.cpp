#include "calcrun/nwlauf.h"

#include <cstdio>

#include "calcrun/calcmsg.h"
#include "itools/compfile.h"
#include "itools/rounding.h"
#include "platform/vukstate.h"
#include "tarvextr/nwinput.h"
#include "tarvextr/tarvctx.h"
#include "vank/bewiter.h"

namespace {

struct NwLaufState {
  int einwirkungen_gelesen = 0;
  const Nachweis_Slot_Tabelle* slots = nullptr;
};

NwLaufState& State() {
  static NwLaufState s;
  return s;
}

const int kReset = Register_State_Reset([] { State() = NwLaufState{}; });

}  // namespace

int Is_Nachweis_Schritt_Faellig() {
  const Bewehrungsiteration_State& it = Bewiter_State();
  if (it.mode == 0) return 1;
  if (it.unstable || !Is_Berechnung_Nachweise()) return 0;
  if (Is_Nachweise_Bei_Instabilitaet()) return 1;
  return it.not_held <= 0 && Round_Value(it.max_factor - 1.0, 5) <= 0.0 ? 1 : 0;
}

int Read_Nwin_Einwirkungen() {
  State().einwirkungen_gelesen = 1;
  FILE* f = Open_Component_File("NWIN.TMP", "r");
  int ok = 0;
  if (f) {
    Einwirkungen* actions = Current_Einwirkungen();
    ok = Read_Einwirk_Sections(f, &actions);
    // The reader freed the container it replaced; the new one is current.
    Set_Current_Einwirkungen(actions);
    std::fclose(f);
  }
  if (!ok) Add_Calc_Message(0, kCalcFehler, "Fehler beim Lesen der Einwirkungen !!!");
  return ok;
}

int Nwin_Einwirkungen_Gelesen() { return State().einwirkungen_gelesen; }

void Clear_Nwin_Einwirkungen_Gelesen() { State().einwirkungen_gelesen = 0; }

void Set_Nachweis_Slot_Tabelle(const Nachweis_Slot_Tabelle* table) { State().slots = table; }

int Get_Nachweis_Slot_Value(int kind, int index) {
  const Nachweis_Slot_Tabelle* t = State().slots;
  if (!t || !t->values || index < 1 || index > t->count) return 0;
  if (t->kinds && t->kinds[index - 1] != kind) return 0;
  return t->values[index - 1];
}
